// Split archives: one ZIP archive cut into parts, as zip tools write them, read as one.
//
// Two kinds are known by their names:
//   - name.z01, name.z02, ..., name.zip (zip -s, WinZip, 7-Zip's "split" zip): the last part
//     is the .zip, whose end record gives its own part number (the number of .zNN parts) and
//     every offset is counted from the start of the part it lies in;
//   - name.zip.001, name.zip.002, ... (7-Zip's volumes, file splitters): the archive's bytes
//     cut at fixed sizes, the parts numbered without a gap, the last being the highest.
// Whichever part a user names stands for the whole set.
//
// The engines and the entry-list reader read one file, so the parts are joined into an
// unnamed temporary file (the directory's offsets made those of one file), which is read
// in the archive's place and goes when it is closed. A split archive is never changed.
#pragma once

#include <string>
#include <vector>

#include "rtl/Exceptions.h"

namespace tarvil {

// A set whose part is missing: "part name.z02 is missing".
class ESplitArchiveError : public rtl::EStreamError {
 public:
  using EStreamError::EStreamError;
};

struct SplitParts {
  enum Style { kZipSplit, kNumbered };
  Style style = kNumbered;
  std::vector<std::string> paths;  // in order; the one that ends the archive last
};

// True when path names a part of a split archive (its name, and for a .zip its end record,
// say so). Reads at most the end of the file.
bool IsSplitArchivePart(const std::string& path);

// The parts of the set path belongs to. Raises ESplitArchiveError naming the first part
// missing; false when path is no part of a split archive.
bool FindSplitParts(const std::string& path, SplitParts* parts);

// The parts joined into one archive, held in an unnamed temporary file while this lives.
class JoinedArchive {
 public:
  // Raises ESplitArchiveError for a missing or unreadable part, rtl::EInOutError when the
  // temporary file cannot be written.
  explicit JoinedArchive(const SplitParts& parts);
  ~JoinedArchive();
  JoinedArchive(const JoinedArchive&) = delete;
  JoinedArchive& operator=(const JoinedArchive&) = delete;

  // A path that opens the joined archive, in this process only.
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace tarvil
