/*
 * Converts between packed local date-times and Unix seconds; both ways back add WithinHour to
 * HourStart's result, which the converter keeps by date and hour.
 */
#include "engine/format/DosTime.h"

#include <algorithm>

namespace tarvil::engine::format {

namespace {

// The local time of the date's hour (the minutes and seconds are added to it).
int64_t HourStart(uint16_t date, uint16_t time) {
  std::tm tm{};
  tm.tm_year = (date >> 9) + 80;
  // Without the clamp a month of 0 would become -1, which mktime carries back into the previous
  // December.
  tm.tm_mon = std::max(((date >> 5) & 15) - 1, 0);
  tm.tm_mday = std::max(date & 31, 1);
  tm.tm_hour = time >> 11;
  // Leaves it to mktime whether daylight saving holds at that hour.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

int64_t WithinHour(uint16_t time) {
  return ((time >> 5) & 63) * 60 + (time & 31) * 2;
}

}  // namespace

uint32_t DosTimeFromUnix(time_t t) {
  struct tm tm;
  localtime_r(&t, &tm);
  if (tm.tm_year < 80) return ((1u << 5) | 1) << 16;  // 1980-01-01 00:00, the earliest DOS time
  return static_cast<uint32_t>(((tm.tm_year - 80) << 25) | ((tm.tm_mon + 1) << 21) |
                               (tm.tm_mday << 16) | (tm.tm_hour << 11) | (tm.tm_min << 5) |
                               (tm.tm_sec >> 1));
}

int64_t UnixFromDosTime(uint32_t dos) {
  const auto date = static_cast<uint16_t>(dos >> 16), time = static_cast<uint16_t>(dos);
  return HourStart(date, time) + WithinHour(time);
}

int64_t DosTimeConverter::Convert(uint32_t dos) {
  const auto date = static_cast<uint16_t>(dos >> 16), time = static_cast<uint16_t>(dos);
  // The hour takes 5 bits, so shifting the date by 5 gives each pair its own key.
  uint32_t key = static_cast<uint32_t>(date) << 5 | (time >> 11);
  auto it = hours_.find(key);
  if (it == hours_.end()) it = hours_.emplace(key, HourStart(date, time)).first;
  return it->second + WithinHour(time);
}

}  // namespace tarvil::engine::format
