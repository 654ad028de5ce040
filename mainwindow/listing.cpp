// The listing: filling it from the entry list, fitting it to the window, and the rule that
// keeps the context menu off its fixed header row.
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <memory>

#include "mainwindow/DateTimeCells.h"
#include "mainwindow/mainunit.h"
#include "rtl/DosDateTime.h"
#include "toolkit/SortKinds.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

void TMainform::Archiver1DirUpdate() {
  FillGrid();
  ShowEntryCount();
  ShowNameEncoding();
  ViewedArchiveRead();
  emit ArchiveListed();
}

void TMainform::FillGrid() {
  StringGrid1->BeginUpdate();
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetRowCount(1);
  const int count = Archiver1.EntryCount();
  // The rows read the entry list where it lies: a cell's text is made when the row is drawn,
  // sorted or filtered, so that a large archive costs the list and no second copy of it.
  auto dateTimes = std::make_shared<DateTimeCells>();
  SortGridModel::RowSource source;
  source.cell = [this, dateTimes](int i, int col) -> QString {
    const auto& entries = Archiver1.DirEntries();
    if (i < 0 || size_t(i) >= entries.size()) return {};
    const ZipDirEntry& e = entries[size_t(i)];
    switch (col) {
      case 0:
        return QString::fromUtf8(e.DisplayName.data(), qsizetype(e.DisplayName.size()));
      case 1:
        // Empty where the archive's format tells no packed size.
        if (!Archiver1.PackedSizesKnown()) return {};
        return QString::number(e.CompressedSize);
      case 2:
        return QString::number(e.UncompressedSize);
      case 3:
        return dateTimes->Format(e.DateTime);
      default:
        return {};
    }
  };
  // Only a name shown otherwise than stored needs its bytes beside the shown text.
  source.bytes = [this](int i) -> QByteArray {
    const auto& entries = Archiver1.DirEntries();
    if (i < 0 || size_t(i) >= entries.size()) return {};
    const ZipDirEntry& e = entries[size_t(i)];
    if (e.DisplayName == e.FileName) return {};
    return QByteArray(e.FileName.data(), qsizetype(e.FileName.size()));
  };
  StringGrid1->SetRowSource(std::move(source));
  StringGrid1->AppendSourceRows(count);
  if (count > 0) StringGrid1->SetFixedRows(1);
  StringGrid1->EndUpdate();
}

void TMainform::SizeHeaders() {
  StringGrid1->SetColWidth(0, 312);
  StringGrid1->SetColWidth(1, 84);
  StringGrid1->SetColWidth(2, 84);
  if (width() >= 600) {
    StringGrid1->SetScrollBars(TSortGrid::ScrollBars::Vertical);
    const int client = StringGrid1->ClientWidth();
    StringGrid1->SetColWidth(3, client - 480);
    PlaceStripLabels(client - 200, client - 80, client - 40);
  } else {
    StringGrid1->SetScrollBars(TSortGrid::ScrollBars::Both);
    StringGrid1->SetColWidth(3, 120);
    PlaceStripLabels(410, 520, 560);
  }
  if (StringGrid1->Filtered()) PlaceFilteredCount();
}

void TMainform::PlaceStripLabels(int nameWidth, int countLeft, int filesLeft) {
  // The places are the specified ones; a wider text (a count of many digits, a label in
  // another language) moves left just enough to stay apart from its neighbour and inside
  // the strip.
  ZipFName->move(std::max(120, Label2->x() + Label2->width() + 6), ZipFName->y());
  // The strip spans the window.
  Label1->move(std::min(filesLeft, width() - 4 - Label1->width()), Label1->y());
  FilesLabel->move(std::min(countLeft, Label1->x() - 6 - FilesLabel->width()), FilesLabel->y());
  // The name gives up what its neighbours took.
  ZipFName->resize(std::max(0, nameWidth - (ZipFName->x() - 120) - (countLeft - FilesLabel->x())),
                   ZipFName->height());
}

void TMainform::StringGrid1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  if (!StringGrid1->Focused() || !StringGrid1->ClickSorting) return;
  int col = -1;
  int row = -1;
  StringGrid1->MouseToCell(x, y, col, row);
  if (row >= 0 && row < StringGrid1->FixedRows())
    PopupMenu = nullptr;
  else
    PopupMenu = PopupMenu1;
}

}  // namespace tarvil
