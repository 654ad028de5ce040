#include "mainwindow/FolderRows.h"

#include "mainwindow/DateTimeCells.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QByteArray Bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

void FillFolderRows(TSortGrid& grid, const std::vector<ZipDirEntry>& entries,
                    const FolderIndex& index, int folder,
                    std::unordered_map<std::string, int>* folderRows, bool packedSizesKnown) {
  DateTimeCells dateTimes;
  auto packed = [packedSizesKnown](const ZipDirEntry& e) {
    return packedSizesKnown ? QString::number(e.CompressedSize) : QString();
  };
  const FolderIndex::Folder& f = index.At(folder);
  folderRows->clear();
  grid.BeginUpdate();
  grid.SetFixedRows(0);
  grid.SetRowCount(1);
  grid.ReserveRows(static_cast<int>(f.folders.size() + f.files.size()) + 1);
  for (int sub : f.folders) {
    const FolderIndex::Folder& s = index.At(sub);
    const std::string stored = index.Stored(sub);
    folderRows->emplace(stored, sub);
    if (s.entry >= 0) {
      const ZipDirEntry& e = entries[static_cast<size_t>(s.entry)];
      grid.AppendRow(Bytes(stored), Text(s.name), packed(e), QString::number(e.UncompressedSize),
                     dateTimes.Format(e.DateTime));
    } else {
      grid.AppendRow(Bytes(stored), Text(s.name), QString(), QString(), QString());
    }
  }
  for (int i : f.files) {
    const ZipDirEntry& e = entries[static_cast<size_t>(i)];
    const size_t slash = e.DisplayName.rfind('/');
    const std::string base =
        slash == std::string::npos ? e.DisplayName : e.DisplayName.substr(slash + 1);
    grid.AppendRow(Bytes(e.FileName), Text(base), packed(e), QString::number(e.UncompressedSize),
                   dateTimes.Format(e.DateTime));
  }
  if (grid.RowCount() > 1) grid.SetFixedRows(1);
  grid.EndUpdate();
}

}  // namespace tarvil
