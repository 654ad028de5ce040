// The ZIP record readers on arbitrary bytes, as both engines use them: the end record is
// looked for in the tail (also with the Zip64 locator and record behind it, through a reader
// that refuses anything past the bytes), then every central record from the start of the bytes and
// each one's extra fields walked. Whatever the bytes, a reader takes nothing beyond them, and what
// it says it read lies inside them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/format/ArchiveEnd.h"
#include "engine/format/Cursor.h"
#include "engine/format/Records.h"
#include "fuzz/FuzzSupport.h"

using namespace tarvil::engine::format;

namespace {

void Inside(const unsigned char* p, size_t n, const unsigned char* begin, size_t size,
            const char* what) {
  if (n > 0 && (p == nullptr || p < begin || p + n > begin + size)) fuzzsupport::Fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool exact : {true, false}) {
    int64_t at = FindEndRecord(data, size, exact);
    if (at < 0) continue;
    EndRecord e;
    if (ReadEndRecord(data + at, size - static_cast<size_t>(at), &e) != ReadResult::kOk)
      fuzzsupport::Fail("a found end record does not read");
    uint64_t end = static_cast<uint64_t>(at) + kEndRecordSize + e.comment_size;
    if (exact ? end != size : end > size) fuzzsupport::Fail("the comment breaks the rule");
    Inside(e.comment, e.comment_size, data, size, "end record comment");
  }
  ReadAt read = [&](void* out, size_t n, uint64_t at) {
    if (at > size || n > size - at) fuzzsupport::Fail("a read past the file");
    std::memcpy(out, data + at, n);
    return tarvil::engine::IoStatus();
  };
  for (CommentRule rule : {CommentRule::kReachesEnd, CommentRule::kFits}) {
    ArchiveEnd ends = ReadArchiveEnd(read, size, rule);
    if (ends.end.ok() && ends.end.at + ends.end_bytes.size() != size)
      fuzzsupport::Fail("the end record's bytes do not reach the end");
    if (ends.zip64.ok() && !ends.locator.ok()) fuzzsupport::Fail("a Zip64 record without locator");
  }
  size_t pos = 0;
  while (pos < size) {
    CentralRecord c;
    if (ReadCentralRecord(data + pos, size - pos, &c) != ReadResult::kOk) {
      ++pos;  // look for the next one byte by byte, as a scan would
      continue;
    }
    Inside(c.name, c.name_size, data, size, "record name");
    Inside(c.extra, c.extra_size, data, size, "record extra field");
    Inside(c.comment, c.comment_size, data, size, "record comment");
    ForEachExtra(c.extra, c.extra_size, [&](uint16_t, const unsigned char* d, size_t len) {
      Inside(d, len, c.extra, c.extra_size, "extra field data");
      Cursor v(d, len);
      while (v.ok()) v.U64();
      if (v.pos() > len) fuzzsupport::Fail("the cursor read past its bytes");
      return true;
    });
    pos += c.length();
  }
  LocalHeader h;
  if (ReadLocalHeader(data, size, &h) == ReadResult::kOk && size < kLocalHeaderSize)
    fuzzsupport::Fail("a short local header read");
  return 0;
}
