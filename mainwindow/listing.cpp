// The listing: filling it from the entry list, fitting it to the window, and the rule that
// keeps the context menu off its fixed header row.
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLocale>

#include "mainwindow/mainunit.h"
#include "rtl/DosDateTime.h"
#include "toolkit/SortKinds.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

// Formats DOS date-times as the locale's short date, two blanks and its short time. The
// date and time halves are formatted once each per distinct value: archives of many
// entries share few of them, and QLocale's formatting is the dear part of a fill.
class DateTimeCells {
 public:
  QString Format(uint32_t dos) {
    rtl::DateTimeParts p;
    if (!rtl::TryDecodeDosDateTime(dos, p)) return QString();  // a date that does not convert
    auto whole = cells_.constFind(dos);
    if (whole != cells_.constEnd()) return *whole;
    const auto datePart = static_cast<uint16_t>(dos >> 16);
    const auto timePart = static_cast<uint16_t>(dos & 0xFFFF);
    auto d = dates_.find(datePart);
    if (d == dates_.end())
      d = dates_.insert(datePart, locale_.toString(QDate(p.year, p.month, p.day), dateFormat_));
    auto t = times_.find(timePart);
    if (t == times_.end())
      t = times_.insert(timePart, locale_.toString(QTime(p.hour, p.minute, p.second), timeFormat_));
    return *cells_.insert(dos, *d + QStringLiteral("  ") + *t);
  }

 private:
  QLocale locale_;
  // The locale's short formats as the column holds them whole and the sort reads them back.
  QString dateFormat_ = sortgrid::CellDateFormat(locale_);
  QString timeFormat_ = sortgrid::CellTimeFormat(locale_);
  QHash<uint16_t, QString> dates_;
  QHash<uint16_t, QString> times_;
  QHash<uint32_t, QString> cells_;  // entries often share a time stamp
};

}  // namespace

void TMainform::Archiver1DirUpdate() {
  FillGrid();
  ShowEntryCount();
  ShowNameEncoding();
  ViewedArchiveRead();
  emit ArchiveListed();
}

void TMainform::FillGrid() {
  DateTimeCells dateTimes;
  StringGrid1->BeginUpdate();
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetRowCount(1);
  const int count = Archiver1.EntryCount();
  StringGrid1->ReserveRows(count + 1);
  for (int i = 0; i < count; ++i) {
    const ZipDirEntry& e = Archiver1.DirEntry(i);
    QString shown =
        QString::fromUtf8(e.DisplayName.data(), static_cast<qsizetype>(e.DisplayName.size()));
    // Only a name shown otherwise than stored needs its bytes kept beside the shown text.
    QByteArray nameBytes;
    if (e.DisplayName != e.FileName)
      nameBytes = QByteArray(e.FileName.data(), static_cast<qsizetype>(e.FileName.size()));
    StringGrid1->AppendRow(nameBytes, shown, QString::number(e.CompressedSize),
                           QString::number(e.UncompressedSize), dateTimes.Format(e.DateTime));
  }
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
