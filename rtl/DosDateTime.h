// MS-DOS date-time: the time in the low 16 bits (seconds/2, minutes, hours), the date in
// the high 16 bits (day, month, years since 1980).
#pragma once

#include <cstdint>

namespace tarvil::rtl {

struct DateTimeParts {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

// False when the month is not 1 to 12, the day is 0 or past the month's end (leap years
// counted), the hour above 23, the minute above 59 or the seconds above 59.
bool TryDecodeDosDateTime(uint32_t dos, DateTimeParts& out);

// As above; raises EConvertError when the value does not convert.
DateTimeParts DecodeDosDateTime(uint32_t dos);

// The DOS value of a date-time (years before 1980 clamp to 1980-01-01 00:00:00, odd
// seconds round down).
uint32_t EncodeDosDateTime(const DateTimeParts& parts);

int DaysInMonth(int year, int month);

}  // namespace tarvil::rtl
