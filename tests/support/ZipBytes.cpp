/*
 * Serialises zip records field by field into strings. The local and central headers take CRC and
 * sizes from the same helpers, which prefer a value set in the entry and otherwise work it out
 * from the data, so an override shows in both. BuildArchive writes the local records first and
 * notes where each begins, because the directory needs those offsets and the end record needs the
 * directory's size and place.
 */
#include "tests/support/ZipBytes.h"

namespace tarvil::test {

uint32_t Crc32(const std::string& data) {
  // Built once, on the first call: each slot holds the result of shifting one byte through the
  // reflected CRC-32 polynomial, so the loop over data handles a byte per step instead of a bit.
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  // Empty data gives 0, as this inversion then undoes the starting value.
  return crc ^ 0xFFFFFFFFu;
}

std::string Le16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string Le32(uint32_t v) {
  // Low half first: 0x04034B50 becomes the bytes 50 4B 03 04.
  return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16));
}
std::string Le64(uint64_t v) {
  return Le32(static_cast<uint32_t>(v)) + Le32(static_cast<uint32_t>(v >> 32));
}

namespace {
uint32_t CompSize(const LocalEntry& e) {
  return e.compSize.value_or(static_cast<uint32_t>(e.data.size()));
}
uint32_t Size(const LocalEntry& e) {
  return e.size.value_or(static_cast<uint32_t>(e.data.size()));
}
uint32_t Crc(const LocalEntry& e) {
  return e.crc.value_or(Crc32(e.data));
}
uint16_t NameLength(const LocalEntry& e) {
  return e.nameLength.value_or(static_cast<uint16_t>(e.name.size()));
}
}  // namespace

std::string LocalHeader(const LocalEntry& e) {
  return Le32(0x04034B50) + Le16(e.versionNeeded) + Le16(e.flags) + Le16(e.method) +
         Le32(e.dosDateTime) + Le32(Crc(e)) + Le32(CompSize(e)) + Le32(Size(e)) +
         Le16(NameLength(e)) + Le16(static_cast<uint16_t>(e.extra.size())) + e.name + e.extra;
}

std::string LocalRecord(const LocalEntry& e) {
  return LocalHeader(e) + e.data;
}

std::string CentralHeader(const LocalEntry& e, uint32_t localOffset) {
  // The name length here is the real one; the nameLength override reaches the local header only.
  return Le32(0x02014B50) + Le16(e.madeBy) + Le16(e.versionNeeded) + Le16(e.flags) +
         Le16(e.method) + Le32(e.dosDateTime) + Le32(Crc(e)) + Le32(CompSize(e)) + Le32(Size(e)) +
         Le16(static_cast<uint16_t>(e.name.size())) +
         Le16(static_cast<uint16_t>(e.centralExtra.size())) + Le16(0) + Le16(0) + Le16(0) +
         Le32(e.external) + Le32(localOffset) + e.name + e.centralExtra;
}

std::string EndRecord(uint16_t entries, uint32_t cdSize, uint32_t cdOffset) {
  return Le32(0x06054B50) + Le16(0) + Le16(0) + Le16(entries) + Le16(entries) + Le32(cdSize) +
         Le32(cdOffset) + Le16(0);
}

std::string Zip64Extra(uint64_t size, uint64_t compSize) {
  // 16 counts the two 8-byte values, not the four bytes of id and length before them.
  return Le16(0x0001) + Le16(16) + Le64(size) + Le64(compSize);
}

std::string BuildArchive(const std::vector<LocalEntry>& entries, const std::string& prefix,
                         uint32_t offsetsFrom) {
  std::string out = prefix;
  std::vector<uint32_t> offsets;
  for (const LocalEntry& e : entries) {
    // With a 100-byte prefix the first offset is 100, or 0 when offsetsFrom is 100 too. An
    // offsetsFrom larger than the prefix would wrap around.
    offsets.push_back(static_cast<uint32_t>(out.size()) - offsetsFrom);
    out += LocalRecord(e) + e.after;
  }
  const uint32_t cdOffset = static_cast<uint32_t>(out.size()) - offsetsFrom;
  for (size_t i = 0; i < entries.size(); ++i) out += CentralHeader(entries[i], offsets[i]);
  // cdOffset already has offsetsFrom taken off, so both are subtracted to leave the directory's
  // plain length.
  const uint32_t cdSize = static_cast<uint32_t>(out.size()) - offsetsFrom - cdOffset;
  return out + EndRecord(static_cast<uint16_t>(entries.size()), cdSize, cdOffset);
}

}  // namespace tarvil::test
