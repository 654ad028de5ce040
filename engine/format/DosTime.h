// MS-DOS date-time, the entries' time in the records: local time, two-second steps, from
// 1980. The date is the high 16 bits of the 32-bit value, the time the low 16.
#pragma once

#include <cstdint>
#include <ctime>
#include <unordered_map>

namespace tarvil::engine::format {

// A time as the archive holds it; times before 1980 become 1980-01-01 00:00.
uint32_t DosTimeFromUnix(time_t t);
// Seconds since the epoch. A month or day of 0 is read as the first.
int64_t UnixFromDosTime(uint32_t dos);

// The same conversion for many entries: mktime looks the zone up on every call, so each
// (date, hour) is converted once; zones change their offset on whole hours.
class DosTimeConverter {
 public:
  int64_t Convert(uint32_t dos);

 private:
  std::unordered_map<uint32_t, int64_t> hours_;
};

}  // namespace tarvil::engine::format
