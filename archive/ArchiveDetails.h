// What an archive's central directory and end record say beyond the entry list: the facts
// an entry's and the archive's properties show, the archive's comment, and the readable
// words for methods, levels, encryptions and hosts that the window and tarvil-cli share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvil {

struct ZipDirEntry;
class TArchiver;

// One central directory record, with its Zip64 values in place.
struct CentralDetails {
  uint16_t MadeBy = 0, Needed = 0, Flags = 0, Method = 0, Internal = 0;
  uint32_t External = 0, DosTime = 0, Crc = 0;
  uint64_t CompressedSize = 0, Size = 0, HeaderAt = 0;
  std::string Name, Extra, Comment;  // bytes as stored
};

struct ArchiveDetails {
  bool Read = false;    // the end record was found and the directory read whole
  std::string Comment;  // the end record's comment, as stored
  bool Zip64 = false;   // the archive has the Zip64 end records
  uint64_t Prefix = 0;  // bytes before the first local header (a self-extracting program)
  uint64_t FileSize = 0;
  std::vector<CentralDetails> Entries;  // directory order
};

// Reads them; never throws (Read stays false when the file or its directory does not read).
ArchiveDetails ReadArchiveDetails(const std::string& path);
// The archive's comment alone (its end record's), as stored; "" when there is none.
std::string ReadArchiveComment(const std::string& path);

// For each entry of the list, the index of its record in details.Entries, or -1: the
// record at the same place when the names agree, else the first unused one of that name.
std::vector<int> MatchCentral(const std::vector<ZipDirEntry>& entries,
                              const ArchiveDetails& details);

// The comment as people read it: valid UTF-8 as it is, else in the archive's code page.
std::string DecodeComment(const std::string& bytes, const std::string& codePage);
// The bytes a comment typed as text is written in. The end record cannot say what encoding
// its comment has, so it is written as the names are: in the archive's legacy code page when
// its names use one and every character has a place there, otherwise in UTF-8 (which reads
// back as UTF-8 because the decoding tries it first). *encoding receives "UTF-8", "ASCII" or
// the page.
std::string EncodeComment(const std::string& text, const TArchiver& archiver,
                          std::string* encoding);

// The stored bytes of what `name` names among the entries: an entry's stored or listed name,
// or the path of a folder (with or without its final "/") that may exist only as the start
// of other names, given stored or as listed. "" when it names nothing.
std::string StoredPath(const std::vector<ZipDirEntry>& entries, const std::string& name);

// Readable words.
std::string MethodName(uint16_t method);
// Deflate's level as the flags tell it ("Normal", "Maximum", "Fast", "Super fast"); "" for
// other methods.
std::string LevelName(uint16_t method, uint16_t flags);
// "None", "ZipCrypto", "AES-128", "AES-192", "AES-256" (from the 0x9901 field), or
// "Strong encryption" for PKWARE's, which is not read.
std::string EncryptionName(uint16_t flags, uint16_t method, const std::string& extra);
// The method an AES entry's data is packed with (its own method field says 99).
uint16_t RealMethod(uint16_t method, const std::string& extra);
std::string HostName(uint16_t madeBy);

// The extended times of an extra field, as Unix seconds (0: not there).
struct ExtendedTimes {
  int64_t Modified = 0, Accessed = 0, Created = 0;
};
ExtendedTimes ReadExtendedTimes(const std::string& extra);

}  // namespace tarvil
