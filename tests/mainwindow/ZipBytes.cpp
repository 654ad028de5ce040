/*
 * Packs a calendar date-time into the 32-bit DOS form and turns plain test items into the entries
 * that BuildArchive writes out.
 */
#include "tests/mainwindow/ZipBytes.h"

#include "tests/support/ZipBytes.h"

namespace tarvil::test {

uint32_t Dos(int year, int month, int day, int hour, int minute, int second) {
  const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  // Five bits hold the seconds, so they are halved and odd ones round down: 59 is stored as 29 and
  // reads back as 58.
  const uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return (date << 16) | time;
}

std::string StoredZip(const std::vector<ZipItem>& items, const std::string& prefix) {
  std::vector<LocalEntry> entries;
  entries.reserve(items.size());
  for (const ZipItem& item : items) {
    LocalEntry e;
    e.name = item.name;
    e.data = item.data;
    e.dosDateTime = item.dosDateTime;
    entries.push_back(std::move(e));
  }
  return BuildArchive(entries, prefix);
}

}  // namespace tarvil::test
