// What an extraction or an add left out without an error: the engines tell each case as an
// information message, which a console shows only with --verbose; these gather them into the
// lines shown at the end whatever the verbosity (all but --quiet), as the window's summary
// notice does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "archive/Archiver.h"

namespace tarvil::cli {

// An extraction: the files kept as the options ask, by reason.
class ExtractSummary {
 public:
  // An information message of the kind TArchiver tells.
  void Note(MessageKind kind);
  // Empty when nothing was skipped; else one line with the count extracted and the skips.
  std::string Line(int extracted, bool overwrite) const;

 private:
  std::map<std::string, int> reasons_;
  int skipped_ = 0;
};

// An add: the sources given (as typed, and as handed to the engine) and what was left out
// below them.
class AddSummary {
 public:
  AddSummary(std::vector<std::string> typed, std::vector<std::string> absolute)
      : typed_(std::move(typed)), absolute_(std::move(absolute)) {}
  // An information message of the kind TArchiver tells, about the path subject.
  void Note(MessageKind kind, const std::string& subject);
  // One line per source that had something left out, saying what and why.
  std::vector<std::string> Lines() const;
  // Whether the engine had anything to consider at all: a file that was up to date counts.
  bool AnyUnchanged() const { return unchanged_ > 0; }

 private:
  struct Left {
    int folders = 0;
    int links = 0;
    bool itself_link = false;
  };
  size_t SourceOf(const std::string& path) const;

  std::vector<std::string> typed_, absolute_;
  std::map<size_t, Left> left_;
  int unchanged_ = 0;
  bool itself_ = false;  // the archive was among what the sources named
};

}  // namespace tarvil::cli
