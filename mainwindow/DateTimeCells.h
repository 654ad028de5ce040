// The listing's Date/Time cells, shared by the flat listing and the folder view.
#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>

#include "rtl/DosDateTime.h"
#include "toolkit/SortKinds.h"

namespace tarvil {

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

}  // namespace tarvil
