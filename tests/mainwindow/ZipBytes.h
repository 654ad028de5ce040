// Builds small stored ZIP archives byte by byte, so that a test can give an entry any name
// bytes and any DOS date-time (a zero date, say) that no archiver would write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvil::test {

struct ZipItem {
  std::string name;
  std::string data;
  uint32_t dosDateTime = 0x5A215C00;  // 2025-01-01 11:32:00
};

std::string StoredZip(const std::vector<ZipItem>& items, const std::string& prefix = "");

// The DOS value of a date-time.
uint32_t Dos(int year, int month, int day, int hour, int minute, int second);

}  // namespace tarvil::test
