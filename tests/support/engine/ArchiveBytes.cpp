#include "tests/support/engine/ArchiveBytes.h"

#include <zlib.h>

namespace tarvil::test {

namespace {

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}
void Put64(std::string& s, uint64_t v) {
  Put32(s, static_cast<uint32_t>(v));
  Put32(s, static_cast<uint32_t>(v >> 32));
}

}  // namespace

uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string RawDeflate(const std::string& data, int level) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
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

std::string BuildZip(const std::vector<ZipEntry>& entries, const ZipOptions& options) {
  std::string file = options.prefix;
  std::string central;
  std::vector<uint64_t> offsets;
  for (const ZipEntry& e : entries) {
    std::string stored = e.deflate ? RawDeflate(e.data) : e.data;
    if (e.truncateData) stored.resize(stored.size() / 2);
    uint16_t method = e.method.value_or(e.deflate ? 8 : 0);
    uint32_t crc = e.crc.value_or(Crc32(e.data));
    uint64_t size = e.size.value_or(e.data.size());
    uint64_t comp = e.compSize.value_or(stored.size());
    uint64_t offset = file.size();
    if (e.sameDataAs) {
      offset = offsets[*e.sameDataAs];
    } else {
      file += std::string("PK\3\4", 4);
      Put16(file, 20);
      Put16(file, e.flags);
      Put16(file, method);
      Put16(file, e.dosTime);
      Put16(file, e.dosDate);
      Put32(file, crc);
      Put32(file, static_cast<uint32_t>(comp));
      Put32(file, static_cast<uint32_t>(size));
      Put16(file, static_cast<uint32_t>(e.name.size()));
      Put16(file, static_cast<uint32_t>(e.localExtra.size()));
      file += e.name;
      file += e.localExtra;
      file += stored;
    }
    offsets.push_back(offset);

    std::string extra;
    if (options.zip64) {
      Put16(extra, 1);
      Put16(extra, 24);
      Put64(extra, size);
      Put64(extra, comp);
      Put64(extra, offset);
    }
    extra += e.centralExtra;
    central += std::string("PK\1\2", 4);
    Put16(central, e.unixMode != 0 ? (3 << 8) | 45 : 45);
    Put16(central, options.zip64 ? 45 : 20);
    Put16(central, e.flags);
    Put16(central, method);
    Put16(central, e.dosTime);
    Put16(central, e.dosDate);
    Put32(central, crc);
    Put32(central, options.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(comp));
    Put32(central, options.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(size));
    Put16(central, static_cast<uint32_t>(e.name.size()));
    Put16(central, static_cast<uint32_t>(extra.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, e.unixMode << 16);
    Put32(central, options.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(offset));
    central += e.name;
    central += extra;
  }
  uint64_t cdOffset = file.size();
  file += central;
  if (options.zip64) {
    uint64_t end64 = file.size();
    file += std::string("PK\6\6", 4);
    Put64(file, 44);
    Put16(file, 45);
    Put16(file, 45);
    Put32(file, 0);
    Put32(file, 0);
    Put64(file, entries.size());
    Put64(file, entries.size());
    Put64(file, central.size());
    Put64(file, cdOffset);
    file += std::string("PK\6\7", 4);
    Put32(file, 0);
    Put64(file, end64);
    Put32(file, 1);
  }
  file += std::string("PK\5\6", 4);
  Put16(file, 0);
  Put16(file, 0);
  Put16(file, options.zip64 ? 0xFFFF : static_cast<uint32_t>(entries.size()));
  Put16(file, options.zip64 ? 0xFFFF : static_cast<uint32_t>(entries.size()));
  Put32(file, options.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(central.size()));
  Put32(file, options.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(cdOffset));
  Put16(file, 0);
  return file;
}

}  // namespace tarvil::test
