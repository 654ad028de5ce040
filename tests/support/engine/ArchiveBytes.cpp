/*
 * Builds ZIP archives in memory by concatenating little-endian fields, letting a test override
 * values that would otherwise follow from the entry's data. Both whole-archive functions run
 * through Build, which writes the local records while noting their offsets, then the directory
 * that uses those offsets, then the end records. The hand-layout functions share the same header
 * helpers, so their bytes agree with Build's. The bzip2, xz and Zstandard encoders stand apart:
 * Build calls none of them, so their output has to be passed in as an entry's data with method
 * set.
 */
#include "tests/support/engine/ArchiveBytes.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <stdexcept>

namespace tarvil::test {

namespace {

constexpr uint32_t kLocalSig = 0x04034B50, kCentralSig = 0x02014B50, kEndSig = 0x06054B50;
constexpr uint32_t kZip64EndSig = 0x06064B50, kZip64LocatorSig = 0x07064B50;
constexpr uint32_t kDescriptorSig = 0x08074B50;
constexpr uint32_t kAll32 = 0xFFFFFFFFu;
constexpr uint16_t kAll16 = 0xFFFF;

uint16_t Method(const ZipEntry& e) {
  // An explicit method changes only the field, not the bytes: deflate alone decides whether the
  // data is compressed.
  return e.method.value_or(e.deflate ? 8 : 0);
}
uint32_t Crc(const ZipEntry& e) {
  return e.crc.value_or(Crc32(e.data));
}
uint64_t Size(const ZipEntry& e) {
  return e.size.value_or(e.data.size());
}
uint16_t MadeBy(const ZipEntry& e) {
  // The high byte is the host system (3 is Unix, 0 is FAT) and the low byte the version, 45 for
  // 4.5. With a mode set this gives 0x032D.
  return e.madeBy.value_or(e.unixMode != 0 ? (3 << 8) | 45 : 45);
}
uint32_t External(const ZipEntry& e) {
  // Unix mode sits in the upper half: 0100644 becomes 0x81A40000.
  return e.external.value_or(e.unixMode << 16);
}

// stored is the payload's real length, used unless compSize overrides it. The nameLength override
// applies here only; the central record gives the true length, so the two can disagree.
std::string LocalHeaderOf(const ZipEntry& e, uint64_t stored) {
  return Le32(kLocalSig) + Le16(e.versionNeeded) + Le16(e.flags) + Le16(Method(e)) +
         Le32(e.dosDateTime) + Le32(Crc(e)) +
         Le32(static_cast<uint32_t>(e.compSize.value_or(stored))) +
         Le32(static_cast<uint32_t>(Size(e))) +
         Le16(e.nameLength.value_or(static_cast<uint16_t>(e.name.size()))) +
         Le16(static_cast<uint16_t>(e.localExtra.size())) + e.name + e.localExtra;
}

// The central record of e, its local header at offset, with the Zip64 fields options ask for.
std::string CentralRecord(const ZipEntry& e, uint64_t stored, uint64_t offset,
                          const ZipOptions& options) {
  const uint64_t comp = e.compSize.value_or(stored), size = Size(e);
  std::string extra;
  if (options.zip64) {
    // The Zip64 field has a fixed order: uncompressed size, compressed size, offset. Its length is
    // 24 for three 8-byte values, and 8 below where the offset stands alone.
    extra = Le16(1) + Le16(24) + Le64(size) + Le64(comp) + Le64(offset);
  } else if (options.zip64Offsets) {
    extra = Le16(1) + Le16(8) + Le64(offset);
  }
  extra += e.centralExtra;
  // big saturates the two sizes, far the offset. Each must match what went into the extra field
  // above, because a reader looks there only for values whose 32-bit field is all ones.
  const bool big = options.zip64, far = options.zip64 || options.zip64Offsets;
  return Le32(kCentralSig) + Le16(MadeBy(e)) + Le16(far ? 45 : e.versionNeeded) + Le16(e.flags) +
         Le16(Method(e)) + Le32(e.dosDateTime) + Le32(Crc(e)) +
         Le32(big ? kAll32 : static_cast<uint32_t>(comp)) +
         Le32(big ? kAll32 : static_cast<uint32_t>(size)) +
         Le16(static_cast<uint16_t>(e.name.size())) + Le16(static_cast<uint16_t>(extra.size())) +
         Le16(0) + Le16(0) + Le16(0) + Le32(External(e)) +
         Le32(far ? kAll32 : static_cast<uint32_t>(offset)) + e.name + extra;
}

std::string Build(const std::vector<ZipEntry>& entries, const std::vector<ZipEntry>* directory,
                  const ZipOptions& options) {
  std::string file = options.prefix;
  std::vector<std::string> records;
  std::vector<uint64_t> offsets;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ZipEntry& e = entries[i];
    const std::string stored = StoredBytes(e);
    // With a 100-byte prefix and offsetsFrom 100, the first header sits at byte 100 but is
    // recorded as offset 0. offsetsFrom must not exceed the prefix length, or this unsigned
    // subtraction wraps.
    uint64_t offset = file.size() - options.offsetsFrom;
    if (e.sameDataAs) {
      // The index must name an earlier entry, since offsets holds only those already laid out. No
      // local header, data or trailing bytes are written for this one.
      offset = offsets[*e.sameDataAs];
    } else {
      file += LocalHeaderOf(e, stored.size()) + stored + e.after;
    }
    // Pushed for shared entries as well, so that indexes into offsets stay equal to entry indexes.
    offsets.push_back(offset);
    // directory needs at least as many elements as entries. sameDataAs is read from the entry, but
    // headerOffset from the directory's version of it.
    const ZipEntry& d = directory == nullptr ? e : (*directory)[i];
    const uint64_t storedSize = directory == nullptr ? stored.size() : StoredBytes(d).size();
    records.push_back(CentralRecord(d, storedSize, d.headerOffset.value_or(offset), options));
  }
  // Each record already carries its offset, so reversing changes the listing order and nothing
  // else.
  if (options.reverseDirectory) std::reverse(records.begin(), records.end());
  std::string central;
  for (const std::string& r : records) central += r;
  const uint64_t cdOffset = file.size() - options.offsetsFrom, count = entries.size();
  file += central;
  if (options.zip64 || options.zip64End) {
    const uint64_t end64 = file.size() - options.offsetsFrom;
    // 44 counts the bytes after the signature and this 8-byte length: 2+2+4+4 and four 8-byte
    // values.
    file += Le32(kZip64EndSig) + Le64(44) + Le16(45) + Le16(45) + Le32(0) + Le32(0) + Le64(count) +
            Le64(count) + Le64(central.size()) + Le64(cdOffset);
    // The locator gives the position of the Zip64 end record, measured from offsetsFrom like the
    // other offsets.
    file += Le32(kZip64LocatorSig) + Le32(0) + Le64(end64) + Le32(1);
  }
  // Full zip64 saturates counts, size and offset alike; zip64End alone falls through and saturates
  // only the directory offset.
  if (options.zip64)
    return file + Le32(kEndSig) + Le16(0) + Le16(0) + Le16(kAll16) + Le16(kAll16) + Le32(kAll32) +
           Le32(kAll32) + Le16(static_cast<uint16_t>(options.comment.size())) + options.comment;
  const std::string end =
      EndRecord(static_cast<uint16_t>(count), static_cast<uint32_t>(central.size()),
                options.zip64End ? kAll32 : static_cast<uint32_t>(cdOffset), options.comment);
  return file + end;
}

}  // namespace

std::string Le16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string Le32(uint32_t v) {
  return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16));
}
std::string Le64(uint64_t v) {
  return Le32(static_cast<uint32_t>(v)) + Le32(static_cast<uint32_t>(v >> 32));
}

uint64_t LeAt(const std::string& bytes, size_t at, int n) {
  uint64_t v = 0;
  // Starts at the highest byte: 34 12 with n = 2 gives 0x12, then 0x1234. The unsigned char cast
  // stops bytes from 0x80 up being sign-extended over the rest.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string RawDeflate(const std::string& data, int level) {
  z_stream z{};
  // Negative window bits ask zlib for raw deflate, without the zlib header and checksum, which is
  // the form ZIP stores.
  deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Sized for the worst case, so a single deflate call with Z_FINISH can complete; the surplus is
  // cut off afterwards.
  std::string out(deflateBound(&z, data.size()) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string Bzip2(const std::string& data, int block_size) {
  // bzip2 guarantees success with room for the input plus 1% plus 600 bytes.
  std::string out(data.size() + data.size() / 100 + 600, '\0');
  unsigned n = static_cast<unsigned>(out.size());
  if (BZ2_bzBuffToBuffCompress(out.data(), &n, const_cast<char*>(data.data()),
                               static_cast<unsigned>(data.size()), block_size, 0, 0) != BZ_OK)
    throw std::runtime_error("bzip2 encoding failed");
  out.resize(n);
  return out;
}

std::string Xz(const std::string& data) {
  std::string out(lzma_stream_buffer_bound(data.size()), '\0');
  size_t pos = 0;
  if (lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr,
                              reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                              reinterpret_cast<uint8_t*>(out.data()), &pos, out.size()) != LZMA_OK)
    throw std::runtime_error("xz encoding failed");
  out.resize(pos);
  return out;
}

std::string Zstd(const std::string& data, int level) {
  std::string out(ZSTD_compressBound(data.size()), '\0');
  size_t n = ZSTD_compress(out.data(), out.size(), data.data(), data.size(), level);
  if (ZSTD_isError(n)) throw std::runtime_error("zstd encoding failed");
  out.resize(n);
  return out;
}

uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second) {
  // 2020-05-17 gives 40<<9 | 5<<5 | 17 = 0x50B1, and 12:00:00 gives 0x6000. The year field has 7
  // bits, so it covers 1980 to 2107; seconds are halved, so odd ones round down.
  const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  const uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return (date << 16) | time;
}

std::string StoredBytes(const ZipEntry& e) {
  std::string stored = e.deflate ? RawDeflate(e.data) : e.data;
  // Callers take the length after this cut, so the compressed size matches the shortened bytes (5
  // become 2) unless compSize is set, while the CRC and uncompressed size still describe the full
  // data.
  if (e.truncateData) stored.resize(stored.size() / 2);
  return stored;
}

std::string LocalHeader(const ZipEntry& e) {
  return LocalHeaderOf(e, StoredBytes(e).size());
}

std::string LocalRecord(const ZipEntry& e) {
  const std::string stored = StoredBytes(e);
  return LocalHeaderOf(e, stored.size()) + stored;
}

std::string CentralHeader(const ZipEntry& e, uint32_t localOffset) {
  // Default options mean plain 32-bit fields and no Zip64 extra. The entry's headerOffset is
  // ignored here; localOffset is written as given.
  return CentralRecord(e, StoredBytes(e).size(), localOffset, {});
}

std::string EndRecord(uint16_t entries, uint32_t cdSize, uint32_t cdOffset,
                      const std::string& comment) {
  // The two zeros are disk numbers. The entry count appears twice, for this disk and for the whole
  // archive.
  return Le32(kEndSig) + Le16(0) + Le16(0) + Le16(entries) + Le16(entries) + Le32(cdSize) +
         Le32(cdOffset) + Le16(static_cast<uint16_t>(comment.size())) + comment;
}

std::string DataDescriptor(uint32_t crc, uint32_t compSize, uint32_t size) {
  return Le32(kDescriptorSig) + Le32(crc) + Le32(compSize) + Le32(size);
}

std::string Zip64Extra(uint64_t size, uint64_t compSize) {
  // Holds no offset, hence length 16.
  return Le16(0x0001) + Le16(16) + Le64(size) + Le64(compSize);
}

std::string BuildZip(const std::vector<ZipEntry>& entries, const ZipOptions& options) {
  return Build(entries, nullptr, options);
}

std::string BuildZipWithDirectory(const std::vector<ZipEntry>& entries,
                                  const std::vector<ZipEntry>& directory,
                                  const ZipOptions& options) {
  return Build(entries, &directory, options);
}

}  // namespace tarvil::test
