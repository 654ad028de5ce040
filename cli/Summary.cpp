/*
 * Counts what an extraction or an add left out and words it for the user. Note is called once per
 * message and sorts it by kind; Line and Lines then build the text from the counters without
 * changing them. AddSummary also assigns each left-out path to the source it came from, using
 * typed_ for the name shown and absolute_ for comparing, both under the same index.
 */
#include "cli/Summary.h"

namespace tarvil::cli {

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Why a file was kept, in the engine's words.
const char* Reason(MessageKind kind) {
  switch (kind) {
    case MessageKind::NotOlder:
      return "the file on disk is not older";
    case MessageKind::NoFileToFreshen:
      return "no file to freshen";
    default:
      return "a file of that name exists";
  }
}

}  // namespace

void ExtractSummary::Note(MessageKind kind) {
  if (!IsKept(kind)) return;
  ++reasons_[Reason(kind)];
  ++skipped_;
}

std::string ExtractSummary::Line(int extracted, bool overwrite) const {
  if (skipped_ == 0) return "";
  std::string line = Count(extracted, "file has", "files have") + " been extracted; " +
                     Count(skipped_, "file was", "files were") + " skipped";
  // Note raises skipped_ and reasons_ together, so a non-zero skipped_ means begin() has an entry.
  // A single reason needs no number of its own; several are listed with theirs.
  if (reasons_.size() == 1) {
    line += ": " + reasons_.begin()->first;
  } else {
    const char* between = " (";
    for (const auto& [reason, n] : reasons_) {
      line += between + reason + ": " + std::to_string(n);
      between = "; ";
    }
    line += ")";
  }
  // This text is the key Reason returns by default, so the two must change together.
  if (!overwrite && reasons_.count("a file of that name exists") != 0)
    line += " (--overwrite replaces such files)";
  return line;
}

size_t AddSummary::SourceOf(const std::string& path) const {
  // The source that gave the path: the one it is, or the longest folder that holds it.
  size_t best = typed_.size(), best_length = 0;
  for (size_t i = 0; i < absolute_.size(); ++i) {
    std::string source = absolute_[i];
    while (source.size() > 1 && source.back() == '/') source.pop_back();
    // The character after the source must be '/', so /data does not hold /database/x. The root
    // already ends in its slash: in /etc the next character is e, hence the separate test.
    const bool inside =
        path == source || (StartsWith(path, source) && path.size() > source.size() &&
                           (path[source.size()] == '/' || source == "/"));
    // With /a and /a/b given, /a/b/c belongs to /a/b; of equal sources the first is kept.
    if (inside && (best == typed_.size() || source.size() > best_length)) {
      best = i;
      best_length = source.size();
    }
  }
  // typed_.size() means that no source holds the path; Note then drops the message.
  return best;
}

void AddSummary::Note(MessageKind kind, const std::string& path) {
  if (kind == MessageKind::Unchanged) {
    ++unchanged_;
    return;
  }
  if (kind == MessageKind::ArchiveItself) {
    itself_ = true;
    return;
  }
  const bool folder = kind == MessageKind::FolderLeftOut;
  const bool link = kind == MessageKind::LinkLeftOut;
  if (!folder && !link) return;
  const size_t source = SourceOf(path);
  if (source == typed_.size()) return;
  Left& left = left_[source];
  // Trailing slashes are cut as in SourceOf, so a link given with one still equals its path and is
  // reported as the source itself.
  std::string own = absolute_[source];
  while (own.size() > 1 && own.back() == '/') own.pop_back();
  if (link && path == own)
    left.itself_link = true;
  else
    ++(folder ? left.folders : left.links);
}

std::vector<std::string> AddSummary::Lines() const {
  std::vector<std::string> lines;
  if (itself_) lines.push_back("The archive itself was left out");
  for (const auto& [source, left] : left_) {
    const std::string& name = typed_[source];
    if (left.itself_link) lines.push_back(name + " is a symbolic link to a folder: not followed");
    if (left.folders > 0)
      lines.push_back(
          name + " is a folder: " + Count(left.folders, "folder in it was", "folders in it were") +
          " left out (use --recurse)");
    if (left.links > 0)
      lines.push_back(name + ": " +
                      Count(left.links, "symbolic link to a folder", "symbolic links to folders") +
                      " left out (links to folders are not followed)");
  }
  return lines;
}

}  // namespace tarvil::cli
