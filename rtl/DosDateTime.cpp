/*
 * Packs and unpacks dates by shifting bit fields. Decoding checks every field against the
 * calendar, while encoding checks only the year. For example, 0x5A2B7C3D decodes to 2025-01-11
 * 15:33:58.
 */
#include "rtl/DosDateTime.h"

#include <cstdio>

#include "rtl/Exceptions.h"

namespace tarvil::rtl {

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 2100 does not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool TryDecodeDosDateTime(uint32_t dos, DateTimeParts& out) {
  uint32_t time = dos & 0xFFFF, date = dos >> 16;
  DateTimeParts p;
  // Five bits reach 31, which doubles to 62, so the range check below is needed for seconds too.
  p.second = static_cast<int>(time & 0x1F) * 2;
  p.minute = static_cast<int>((time >> 5) & 0x3F);
  p.hour = static_cast<int>(time >> 11);
  p.day = static_cast<int>(date & 0x1F);
  p.month = static_cast<int>((date >> 5) & 0x0F);
  p.year = static_cast<int>(date >> 9) + 1980;
  if (p.month < 1 || p.month > 12) return false;
  if (p.day < 1 || p.day > DaysInMonth(p.year, p.month)) return false;
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
  // Written only after every check, so a failed call leaves out untouched.
  out = p;
  return true;
}

DateTimeParts DecodeDosDateTime(uint32_t dos) {
  DateTimeParts p;
  if (!TryDecodeDosDateTime(dos, p)) {
    char text[64];
    std::snprintf(text, sizeof text, "'%u' is not a valid date and time", dos);
    throw EConvertError(text);
  }
  return p;
}

uint32_t EncodeDosDateTime(const DateTimeParts& p) {
  if (p.year < 1980) return (1u << 21) | (1u << 16);
  // Seven bits hold at most 127 years past 1980. The other fields are not masked, so an oversized
  // one would spill into its neighbour.
  int year = p.year > 2107 ? 2107 : p.year;
  return (static_cast<uint32_t>(year - 1980) << 25) | (static_cast<uint32_t>(p.month) << 21) |
         (static_cast<uint32_t>(p.day) << 16) | (static_cast<uint32_t>(p.hour) << 11) |
         (static_cast<uint32_t>(p.minute) << 5) | (static_cast<uint32_t>(p.second) / 2);
}

}  // namespace tarvil::rtl
