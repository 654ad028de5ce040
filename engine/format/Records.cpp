/*
 * Turns ZIP records into structs and structs back into bytes. A reader checks the signature, takes
 * the fields in their stored order and tests the cursor once after them, so the output may be
 * partly filled when the result is not kOk. Writers put fields at fixed offsets, and local headers
 * and central records share one run of fields for both directions. The end records are built last,
 * from the directory's final place and size.
 */
#include "engine/format/Records.h"

#include <cstring>

namespace tarvil::engine::format {

namespace {

// Reads a record's signature: kOk when it is `sig`.
ReadResult Signature(Cursor& c, uint32_t sig) {
  if (c.U32() == sig) return ReadResult::kOk;
  // No match can also come from too few bytes, so the cursor's state tells the two cases apart.
  return c.ok() ? ReadResult::kNotThisRecord : ReadResult::kShort;
}

ReadResult Ended(const Cursor& c) {
  return c.ok() ? ReadResult::kOk : ReadResult::kShort;
}

// The fields a local header and a central record share, in the order both hold them.
template <class Header>
void ReadSharedFields(Cursor& c, Header* out) {
  // Each call moves the cursor on, so the order of these lines is the layout itself.
  out->needed = c.U16();
  out->flags = c.U16();
  out->method = c.U16();
  out->dos_time = c.U32();
  out->crc = c.U32();
  out->comp_size = c.U32();
  out->size = c.U32();
  out->name_size = c.U16();
  out->extra_size = c.U16();
}

// The same fields written at p, the name's and the extra field's sizes given; returns what
// follows them.
template <class Header>
unsigned char* PutSharedFields(unsigned char* p, const Header& h, size_t name_size,
                               size_t extra_size) {
  // Offsets count from the version field, at byte 4 of a local header and byte 6 of a central
  // record. The 26 bytes thus end a local header at 30, while a central record goes on at 32.
  Put16(p, h.needed);
  Put16(p + 2, h.flags);
  Put16(p + 4, h.method);
  Put32(p + 6, h.dos_time);
  Put32(p + 10, h.crc);
  Put32(p + 14, h.comp_size);
  Put32(p + 18, h.size);
  Put16(p + 22, name_size);
  Put16(p + 24, extra_size);
  return p + 26;
}

}  // namespace

int64_t FindEndRecord(const unsigned char* tail, size_t n, bool comment_to_end) {
  // Also keeps the unsigned subtraction below from wrapping.
  if (n < kEndRecordSize) return -1;
  for (int64_t i = static_cast<int64_t>(n - kEndRecordSize); i >= 0; --i) {
    const unsigned char* p = tail + i;
    if (Le32(p) != kEndSig) continue;
    // With n = 100, a signature at 70 and a comment length of 8 give 70 + 22 + 8 = 100, which
    // passes in both modes; a length of 5 gives 97, which passes only when comment_to_end is
    // false.
    uint64_t end = static_cast<uint64_t>(i) + kEndRecordSize + Le16(p + 20);
    if (comment_to_end ? end == n : end <= n) return i;
  }
  return -1;
}

ReadResult ReadEndRecord(const unsigned char* p, size_t n, EndRecord* out) {
  Cursor c(p, n);
  if (ReadResult r = Signature(c, kEndSig); r != ReadResult::kOk) return r;
  out->disk = c.U16();
  out->dir_disk = c.U16();
  out->disk_entries = c.U16();
  out->entries = c.U16();
  out->dir_size = c.U32();
  out->dir_at = c.U32();
  out->comment_size = c.U16();
  // Tested before the comment is taken, so a comment cut short still gives kOk and leaves a null
  // pointer.
  if (!c.ok()) return ReadResult::kShort;
  out->comment = c.Take(out->comment_size);
  return ReadResult::kOk;
}

ReadResult ReadZip64Locator(const unsigned char* p, size_t n, Zip64Locator* out) {
  Cursor c(p, n);
  if (ReadResult r = Signature(c, kZip64LocatorSig); r != ReadResult::kOk) return r;
  out->end_disk = c.U32();
  out->end_at = c.U64();
  out->disks = c.U32();
  return Ended(c);
}

ReadResult ReadZip64End(const unsigned char* p, size_t n, Zip64End* out) {
  Cursor c(p, n);
  if (ReadResult r = Signature(c, kZip64EndSig); r != ReadResult::kOk) return r;
  out->record_size = c.U64();
  out->made_by = c.U16();
  out->needed = c.U16();
  out->disk = c.U32();
  out->dir_disk = c.U32();
  out->disk_entries = c.U64();
  out->entries = c.U64();
  out->dir_size = c.U64();
  out->dir_at = c.U64();
  return Ended(c);
}

ReadResult ReadCentralHeader(const unsigned char* p, size_t n, CentralRecord* out) {
  Cursor c(p, n);
  if (ReadResult r = Signature(c, kCentralSig); r != ReadResult::kOk) return r;
  out->made_by = c.U16();
  ReadSharedFields(c, out);
  out->comment_size = c.U16();
  out->disk = c.U16();
  out->internal = c.U16();
  out->external = c.U32();
  out->header_at = c.U32();
  return Ended(c);
}

ReadResult ReadCentralRecord(const unsigned char* p, size_t n, CentralRecord* out) {
  ReadResult r = ReadCentralHeader(p, n, out);
  if (r != ReadResult::kOk) return r;
  // The first pass gave the three lengths; this cursor skips the fixed part and takes that many
  // bytes for each.
  Cursor c(p, n);
  c.Skip(kCentralHeaderSize);
  out->name = c.Take(out->name_size);
  out->extra = c.Take(out->extra_size);
  out->comment = c.Take(out->comment_size);
  return Ended(c);
}

void AppendCentralRecord(std::vector<unsigned char>& out, const CentralRecord& r,
                         const std::string& name, const unsigned char* extra, size_t extra_size) {
  const size_t at = out.size();
  // This may move the vector's bytes, so the pointer is taken afterwards, and extra must not point
  // into out.
  out.resize(at + kCentralHeaderSize + name.size() + extra_size);
  unsigned char* c = out.data() + at;
  Put32(c, kCentralSig);
  Put16(c + 4, r.made_by);
  unsigned char* rest = PutSharedFields(c + 6, r, name.size(), extra_size);
  Put16(rest, 0);  // no comment
  Put16(rest + 2, r.disk);
  Put16(rest + 4, r.internal);
  Put32(rest + 6, r.external);
  Put32(rest + 10, r.header_at);
  std::memcpy(c + 46, name.data(), name.size());
  if (extra_size > 0) std::memcpy(c + 46 + name.size(), extra, extra_size);
}

Zip64Values ReadZip64Values(const unsigned char* data, size_t n, bool size, bool comp_size,
                            bool header_at, bool disk) {
  Zip64Values out;
  Cursor c(data, n);
  auto take = [&](bool marked, uint64_t* value, bool* has) {
    if (!marked) return;
    const uint64_t v = c.U64();
    if (c.ok())
      *value = v, *has = true;
    else
      out.complete = false;
  };
  take(size, &out.size, &out.has_size);
  take(comp_size, &out.comp_size, &out.has_comp_size);
  // Noted before the offset is read, so that it gives the offset's own place: 0 with neither size
  // marked, 8 with one, 16 with both.
  out.header_at_pos = c.pos();
  take(header_at, &out.header_at, &out.has_header_at);
  // The disk number takes 4 bytes, not the 8 that take reads.
  if (disk) {
    const uint32_t v = c.U32();
    if (c.ok())
      out.disk = v, out.has_disk = true;
    else
      out.complete = false;
  }
  return out;
}

ReadResult ReadLocalHeader(const unsigned char* p, size_t n, LocalHeader* out) {
  Cursor c(p, n);
  if (ReadResult r = Signature(c, kLocalSig); r != ReadResult::kOk) return r;
  ReadSharedFields(c, out);
  return Ended(c);
}

void WriteLocalHeader(unsigned char* h, const LocalHeader& l, const std::string& name,
                      const unsigned char* extra, size_t extra_size) {
  Put32(h, kLocalSig);
  PutSharedFields(h + 4, l, name.size(), extra_size);
  std::memcpy(h + 30, name.data(), name.size());
  if (extra_size > 0) std::memcpy(h + 30 + name.size(), extra, extra_size);
}

bool FindExtra(const unsigned char* p, size_t n, uint16_t id, const unsigned char** data,
               size_t* size) {
  bool found = false;
  // The walk's own result is not used: it tells whether the block is well formed, not whether the
  // id was found. Without a match, data and size stay as they were.
  ForEachExtra(p, n, [&](uint16_t field, const unsigned char* d, size_t len) {
    if (field != id) return true;
    *data = d;
    *size = len;
    found = true;
    return false;
  });
  return found;
}

void AppendExtraField(std::vector<unsigned char>& out, uint16_t id, const unsigned char* data,
                      size_t size) {
  unsigned char h[4];
  Put16(h, id);
  // The length field has 16 bits, so size must not exceed 65535.
  Put16(h + 2, size);
  out.insert(out.end(), h, h + 4);
  out.insert(out.end(), data, data + size);
}

bool EndNeedsZip64(uint64_t entries, uint64_t dir_at, uint64_t dir_size) {
  // A value equal to its marker needs Zip64 too: 65534 entries fit the plain record, 65535 would
  // read as the marker.
  return entries >= kMarker16 || dir_at >= kMarker32 || dir_size >= kMarker32;
}

void AppendEndRecords(std::vector<unsigned char>& out, uint64_t entries, uint64_t dir_at,
                      uint64_t dir_size, bool zip64, uint16_t made_by, uint16_t needed,
                      const std::vector<unsigned char>& comment) {
  if (zip64) {
    unsigned char z[kZip64EndSize + kZip64LocatorSize] = {};
    Put32(z, kZip64EndSig);
    // The size leaves out the 4-byte signature and this 8-byte field: 56 - 12 = 44.
    Put64(z + 4, kZip64EndSize - 12);
    Put16(z + 12, made_by);
    Put16(z + 14, needed);
    Put64(z + 24, entries);
    Put64(z + 32, entries);
    Put64(z + 40, dir_size);
    Put64(z + 48, dir_at);
    unsigned char* l = z + kZip64EndSize;
    Put32(l, kZip64LocatorSig);
    // The Zip64 end record is taken to start right where the directory ends, so nothing may be
    // written between them.
    Put64(l + 8, dir_at + dir_size);
    Put32(l + 16, 1);
    out.insert(out.end(), z, z + sizeof z);
  }
  unsigned char e[kEndRecordSize] = {};
  Put32(e, kEndSig);
  // The count goes in twice, for this disk and for the whole archive, as there is only one disk.
  Put16(e + 8, entries < kMarker16 ? entries : kMarker16);
  Put16(e + 10, entries < kMarker16 ? entries : kMarker16);
  Put32(e + 12, dir_size < kMarker32 ? dir_size : kMarker32);
  Put32(e + 16, dir_at < kMarker32 ? dir_at : kMarker32);
  Put16(e + 20, comment.size());
  out.insert(out.end(), e, e + sizeof e);
  out.insert(out.end(), comment.begin(), comment.end());
}

std::vector<unsigned char> EmptyArchiveEnd(uint64_t prefix,
                                           const std::vector<unsigned char>& comment) {
  std::vector<unsigned char> out;
  // An empty directory starts where the prefix ends; the versions can be 0 because only the Zip64
  // record holds them.
  AppendEndRecords(out, 0, prefix, 0, false, 0, 0, comment);
  return out;
}

}  // namespace tarvil::engine::format
