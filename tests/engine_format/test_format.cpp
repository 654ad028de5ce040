#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/format/ArchiveEnd.h"
#include "engine/format/Cursor.h"
#include "engine/format/DosTime.h"
#include "engine/format/Records.h"

namespace tarvil::engine::format {
namespace {

using Bytes = std::vector<unsigned char>;

TEST(CursorTest, AnOverrunFailsForGoodAndReadsNothing) {
  const unsigned char data[] = {0x01, 0x02, 0x03, 0x04, 0x05};
  Cursor c(data, sizeof data);
  EXPECT_EQ(c.U16(), 0x0201);
  EXPECT_EQ(c.U32(), 0u);  // three bytes left
  EXPECT_FALSE(c.ok());
  EXPECT_EQ(c.pos(), 2u);
  // Even a read that would fit now fails: the record is already known to be short.
  EXPECT_EQ(c.U16(), 0);
  EXPECT_EQ(c.Take(1), nullptr);
  EXPECT_EQ(c.left(), 0u);
}

TEST(CursorTest, ASizeNearTheTopOfTheRangeDoesNotWrapAround) {
  const unsigned char data[4] = {};
  Cursor c(data, sizeof data);
  c.Skip(2);
  EXPECT_EQ(c.Take(SIZE_MAX), nullptr);
  EXPECT_FALSE(c.ok());
}

Bytes EndRecord(uint16_t entries, uint32_t dir_size, uint32_t dir_at, const std::string& comment) {
  Bytes out;
  AppendEndRecords(out, entries, dir_at, dir_size, false, 0, 0,
                   Bytes(comment.begin(), comment.end()));
  return out;
}

TEST(EndRecordTest, TheCommentRuleDecidesBetweenTwoCandidates) {
  // An end record whose comment holds a second, shorter "end record": the one whose
  // comment reaches the end is the real one; the looser rule takes the last that fits.
  Bytes inner = EndRecord(7, 0, 0, "");
  Bytes outer = EndRecord(1, 46, 100, std::string(inner.begin(), inner.end()) + "xyz");
  int64_t exact = FindEndRecord(outer.data(), outer.size(), true);
  int64_t fits = FindEndRecord(outer.data(), outer.size(), false);
  EXPECT_EQ(exact, 0);
  EXPECT_EQ(fits, static_cast<int64_t>(kEndRecordSize));
  struct EndRecord e;
  ASSERT_EQ(ReadEndRecord(outer.data(), outer.size(), &e), ReadResult::kOk);
  EXPECT_EQ(e.entries, 1);
  EXPECT_EQ(e.dir_size, 46u);
  EXPECT_EQ(e.dir_at, 100u);
  EXPECT_EQ(e.comment_size, inner.size() + 3);
}

TEST(EndRecordTest, NoneInShortOrForeignBytes) {
  Bytes end = EndRecord(0, 0, 0, "");
  EXPECT_EQ(FindEndRecord(end.data(), end.size() - 1, false), -1);
  end[1] = 'X';
  EXPECT_EQ(FindEndRecord(end.data(), end.size(), false), -1);
  struct EndRecord e;
  EXPECT_EQ(ReadEndRecord(end.data(), end.size(), &e), ReadResult::kNotThisRecord);
  EXPECT_EQ(ReadEndRecord(end.data(), 3, &e), ReadResult::kShort);
}

TEST(EndRecordTest, Zip64RecordsCarryWhatTheEndRecordCannot) {
  Bytes out;
  const uint64_t entries = 70000, dir_at = 5ull << 32, dir_size = 46 * 70000ull;
  ASSERT_TRUE(EndNeedsZip64(entries, dir_at, dir_size));
  AppendEndRecords(out, entries, dir_at, dir_size, true, 0x33f, 45, {});
  ASSERT_EQ(out.size(), kZip64EndSize + kZip64LocatorSize + kEndRecordSize);
  Zip64End z;
  ASSERT_EQ(ReadZip64End(out.data(), out.size(), &z), ReadResult::kOk);
  EXPECT_EQ(z.record_size, 44u);
  EXPECT_EQ(z.made_by, 0x33f);
  EXPECT_EQ(z.entries, entries);
  EXPECT_EQ(z.dir_at, dir_at);
  EXPECT_EQ(z.dir_size, dir_size);
  Zip64Locator l;
  ASSERT_EQ(ReadZip64Locator(out.data() + kZip64EndSize, kZip64LocatorSize, &l), ReadResult::kOk);
  EXPECT_EQ(l.end_at, dir_at + dir_size);
  EXPECT_EQ(l.disks, 1u);
  struct EndRecord e;
  ASSERT_EQ(ReadEndRecord(out.data() + kZip64EndSize + kZip64LocatorSize, kEndRecordSize, &e),
            ReadResult::kOk);
  EXPECT_EQ(e.entries, kMarker16);
  EXPECT_EQ(e.dir_at, kMarker32);
  EXPECT_EQ(e.dir_size, dir_size);
}

TEST(EndRecordTest, AnEmptyArchiveIsOneEndRecordPointingPastThePrefix) {
  Bytes end = EmptyArchiveEnd(1234);
  ASSERT_EQ(end.size(), kEndRecordSize);
  struct EndRecord e;
  ASSERT_EQ(ReadEndRecord(end.data(), end.size(), &e), ReadResult::kOk);
  EXPECT_EQ(e.entries, 0);
  EXPECT_EQ(e.dir_size, 0u);
  EXPECT_EQ(e.dir_at, 1234u);
  EXPECT_EQ(EmptyArchiveEnd(uint64_t{1} << 33)[16], 0xFF);  // capped at the marker
}

// A reader over bytes in memory that can be made to fail on reads touching [fail_from, end).
struct MemoryFile {
  Bytes bytes;
  uint64_t fail_from = UINT64_MAX;
  ReadAt Reader() {
    return [this](void* out, size_t n, uint64_t at) {
      if (at + n > fail_from) return IoStatus::Error(EIO);
      if (at > bytes.size() || n > bytes.size() - at) return IoStatus::Error(EIO);
      std::memcpy(out, bytes.data() + at, n);
      return IoStatus();
    };
  }
};

TEST(ArchiveEndTest, TheEndRecordTheLocatorAndTheZip64RecordAsFound) {
  MemoryFile f;
  f.bytes.assign(100, 'x');  // stands for the entries and the directory
  AppendEndRecords(f.bytes, 70000, 40, 60, true, 0x33f, 45, {'h', 'i'});
  ArchiveEnd ends = ReadArchiveEnd(f.Reader(), f.bytes.size(), CommentRule::kReachesEnd);
  ASSERT_TRUE(ends.end.ok());
  EXPECT_EQ(ends.end.at, 100u + kZip64EndSize + kZip64LocatorSize);
  EXPECT_EQ(ends.end_bytes.size(), kEndRecordSize + 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ends.end.record.comment), 2), "hi");
  ASSERT_TRUE(ends.locator.ok());
  EXPECT_EQ(ends.locator.at, 100u + kZip64EndSize);
  ASSERT_TRUE(ends.zip64.ok());
  EXPECT_EQ(ends.zip64.at, 100u);
  EXPECT_EQ(ends.zip64.record.entries, 70000u);

  // A locator pointing past the file: found, and the record it names is not looked for.
  SetZip64LocatorEndAt(&f.bytes[ends.locator.at], f.bytes.size() - 10);
  ends = ReadArchiveEnd(f.Reader(), f.bytes.size(), CommentRule::kReachesEnd);
  EXPECT_TRUE(ends.locator.ok());
  EXPECT_EQ(ends.zip64.result, ReadResult::kShort);
  EXPECT_TRUE(ends.zip64.io.ok());
  // The record right before the locator is there for a caller that looks for it itself.
  EXPECT_TRUE(ReadZip64EndAt(f.Reader(), 100, f.bytes.size()).ok());

  // Bytes after the archive: only the looser rule finds the end record.
  f.bytes.push_back('!');
  EXPECT_EQ(ReadArchiveEnd(f.Reader(), f.bytes.size(), CommentRule::kReachesEnd).end.result,
            ReadResult::kNotThisRecord);
  EXPECT_TRUE(ReadArchiveEnd(f.Reader(), f.bytes.size(), CommentRule::kFits).end.ok());
}

TEST(ArchiveEndTest, NoRecordAndFailedReadsAreToldApart) {
  MemoryFile f;
  f.bytes.assign(30, 0);
  AppendEndRecords(f.bytes, 0, 30, 0, false, 0, 0, {});
  // No locator before a plain end record; a file shorter than one holds none.
  ArchiveEnd plain = ReadArchiveEnd(f.Reader(), f.bytes.size(), CommentRule::kReachesEnd);
  ASSERT_TRUE(plain.end.ok());
  EXPECT_EQ(plain.locator.result, ReadResult::kNotThisRecord);
  ArchiveEnd tiny = ReadArchiveEnd(f.Reader(), kEndRecordSize - 1, CommentRule::kFits);
  EXPECT_EQ(tiny.end.result, ReadResult::kShort);
  EXPECT_TRUE(tiny.end.io.ok());

  // The tail that cannot be read; then a tail read and every read after it failing.
  f.fail_from = f.bytes.size() - 1;
  ArchiveEnd unread = ReadArchiveEnd(f.Reader(), f.bytes.size(), CommentRule::kFits);
  EXPECT_FALSE(unread.end.ok());
  EXPECT_EQ(unread.end.io.err(), EIO);
  f.fail_from = UINT64_MAX;
  int reads = 0;
  ReadAt whole = f.Reader();
  ArchiveEnd partly = ReadArchiveEnd(
      [&](void* out, size_t n, uint64_t at) {
        return reads++ == 0 ? whole(out, n, at) : IoStatus::Error(EIO);
      },
      f.bytes.size(), CommentRule::kReachesEnd);
  EXPECT_TRUE(partly.end.ok());
  EXPECT_EQ(partly.locator.result, ReadResult::kShort);
  EXPECT_EQ(partly.locator.io.err(), EIO);
}

TEST(CentralRecordTest, WrittenAndReadBack) {
  CentralRecord r;
  r.made_by = 0x033f;
  r.needed = 20;
  r.flags = kFlagUtf8;
  r.method = kMethodDeflated;
  r.dos_time = 0x5a8b6c21;
  r.crc = 0xdeadbeef;
  r.comp_size = 17;
  r.size = 99;
  r.external = 0x81a40000;
  r.header_at = 4321;
  const unsigned char extra[] = {0x55, 0x54, 0x01, 0x00, 0x00};
  Bytes out;
  AppendCentralRecord(out, r, "dir/name.txt", extra, sizeof extra);
  CentralRecord back;
  ASSERT_EQ(ReadCentralRecord(out.data(), out.size(), &back), ReadResult::kOk);
  EXPECT_EQ(back.length(), out.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.name), back.name_size), "dir/name.txt");
  EXPECT_EQ(back.extra_size, sizeof extra);
  EXPECT_EQ(std::memcmp(back.extra, extra, sizeof extra), 0);
  EXPECT_EQ(back.made_by, r.made_by);
  EXPECT_EQ(back.flags, r.flags);
  EXPECT_EQ(back.method, r.method);
  EXPECT_EQ(back.dos_time, r.dos_time);
  EXPECT_EQ(back.crc, r.crc);
  EXPECT_EQ(back.comp_size, r.comp_size);
  EXPECT_EQ(back.size, r.size);
  EXPECT_EQ(back.external, r.external);
  EXPECT_EQ(back.header_at, r.header_at);
  // A record whose name runs past the directory is short, not read beyond.
  EXPECT_EQ(ReadCentralRecord(out.data(), out.size() - 1, &back), ReadResult::kShort);
  EXPECT_EQ(ReadCentralHeader(out.data(), kCentralHeaderSize, &back), ReadResult::kOk);
  SetCentralHeaderAt(out.data(), 77);
  ASSERT_EQ(ReadCentralHeader(out.data(), out.size(), &back), ReadResult::kOk);
  EXPECT_EQ(back.header_at, 77u);
}

TEST(LocalHeaderTest, WrittenAndReadBack) {
  LocalHeader h;
  h.needed = 45;
  h.method = kMethodStored;
  h.crc = 1;
  h.comp_size = kMarker32;
  h.size = kMarker32;
  const unsigned char extra[20] = {0x01, 0x00, 16};
  Bytes out(kLocalHeaderSize + 3 + sizeof extra);
  WriteLocalHeader(out.data(), h, "a/b", extra, sizeof extra);
  LocalHeader back;
  ASSERT_EQ(ReadLocalHeader(out.data(), out.size(), &back), ReadResult::kOk);
  EXPECT_EQ(back.length(), out.size());
  EXPECT_EQ(back.comp_size, kMarker32);
  EXPECT_EQ(ReadLocalHeader(out.data(), kLocalHeaderSize - 1, &back), ReadResult::kShort);
}

TEST(ExtraFieldTest, Zip64ValuesAreThoseTheRecordMarksInOrder) {
  Bytes data(28);
  Put64(&data[0], 111);
  Put64(&data[8], 222);
  Put64(&data[16], 333);
  Put32(&data[24], 4);
  struct Case {
    size_t n;
    bool size, comp, offset, disk;
    uint64_t want_size, want_comp, want_offset;
    bool complete;
  };
  const Case cases[] = {
      {28, true, true, true, true, 111, 222, 333, true},
      // Only the offset marked: it is the first value.
      {28, false, false, true, false, 0, 0, 111, true},
      // Too short for the offset: it is missing, the sizes before it stand.
      {20, true, true, true, false, 111, 222, 0, false},
      // Too short for the first: nothing after it is taken.
      {7, true, true, false, false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    Zip64Values v = ReadZip64Values(data.data(), c.n, c.size, c.comp, c.offset, c.disk);
    SCOPED_TRACE(testing::Message() << c.n << c.size << c.comp << c.offset << c.disk);
    EXPECT_EQ(v.has_size ? v.size : 0, c.want_size);
    EXPECT_EQ(v.has_comp_size ? v.comp_size : 0, c.want_comp);
    EXPECT_EQ(v.has_header_at ? v.header_at : 0, c.want_offset);
    EXPECT_EQ(v.complete, c.complete);
    if (c.offset && v.has_header_at) {
      EXPECT_EQ(Le64(&data[v.header_at_pos]), c.want_offset);
    }
  }
  EXPECT_EQ(ReadZip64Values(data.data(), 28, true, true, true, true).disk, 4u);
}

TEST(ExtraFieldTest, WalkStopsAtAFieldThatClaimsTooMuch) {
  Bytes block;
  const unsigned char a[] = {1, 2, 3};
  AppendExtraField(block, 0x7075, a, sizeof a);
  AppendExtraField(block, kExtraZip64, a, 2);
  Bytes good = block;
  block.insert(block.end(), {0x0a, 0x00, 0x10, 0x00, 0xEE});  // claims 16 bytes, has 1
  std::vector<uint16_t> seen;
  auto record = [&](uint16_t id, const unsigned char*, size_t) {
    seen.push_back(id);
    return true;
  };
  EXPECT_FALSE(ForEachExtra(block.data(), block.size(), record));
  EXPECT_EQ(seen, (std::vector<uint16_t>{0x7075, kExtraZip64}));
  seen.clear();
  good.push_back(0x99);  // fewer bytes than a field's header: ignored
  EXPECT_TRUE(ForEachExtra(good.data(), good.size(), record));
  EXPECT_EQ(seen.size(), 2u);
  const unsigned char* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(FindExtra(block.data(), block.size(), kExtraZip64, &data, &size));
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(data[0], 1);
  EXPECT_FALSE(FindExtra(block.data(), block.size(), kExtraNtfs, &data, &size));
}

TEST(DosTimeTest, ConversionsAgree) {
  struct Case {
    time_t unix_time;
    uint32_t dos;
  } cases[] = {
      {315532800, (1 << 5 | 1) << 16},  // 1980-01-01 00:00:00
      {1700000000, (43u << 25) | (11u << 21) | (14u << 16) | (22u << 11) | (13u << 5) | 10},
  };
  DosTimeConverter converter;
  for (const Case& c : cases) {
    EXPECT_EQ(DosTimeFromUnix(c.unix_time), c.dos);
    EXPECT_EQ(UnixFromDosTime(c.dos), c.unix_time);
    EXPECT_EQ(converter.Convert(c.dos), c.unix_time);
    EXPECT_EQ(converter.Convert(c.dos + 1), c.unix_time + 2);  // the same hour, from the cache
  }
  // Before 1980 there is no DOS time: the earliest is used, its date in the high half.
  EXPECT_EQ(DosTimeFromUnix(0), DosTimeFromUnix(315532800));
  EXPECT_EQ(UnixFromDosTime(DosTimeFromUnix(-86400 * 365)), 315532800);
  // An odd second rounds down.
  EXPECT_EQ(UnixFromDosTime(DosTimeFromUnix(1700000001)), 1700000000);
  // A month or day of 0 is the first, not the last of the month before.
  EXPECT_EQ(UnixFromDosTime(0), 315532800);
}

}  // namespace
}  // namespace tarvil::engine::format
