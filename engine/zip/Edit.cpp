/*
 * Carries out one edit of an archive: renaming an entry or folder, adding a folder entry, or
 * setting the archive comment. EditArchive picks the handler by mode; each one checks its input
 * before it opens an UpdateWriter, stages the change through the libzip handle and ends in
 * Committed. Rename and MakeFolder also compare the wanted name with the stored ones first. An
 * error or a stop from the Reporter on the way returns 0 without reaching the commit. A comment
 * for an archive without entries is written directly instead.
 */
#include "engine/zip/Edit.h"

#include <zip.h>

#include <ctime>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/EntryNames.h"
#include "engine/common/FileIo.h"
#include "engine/common/MessageCodes.h"
#include "engine/format/Records.h"
#include "engine/zip/UpdateWriter.h"

namespace tarvil::engine::zip {
namespace {

// Folders are stored as "docs/" but may be requested with or without the slash, so both forms are
// brought to "docs" before comparing. A name of slashes only becomes empty.
std::string WithoutFinalSlash(std::string name) {
  while (!name.empty() && name.back() == '/') name.pop_back();
  return name;
}

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The entry itself, the folder entry of that path, or anything below it.
bool Under(const std::string& name, const std::string& path) {
  // The character after the prefix decides: for path "docs", "docs/a.txt" matches and "docs2" does
  // not. Indexing it is in range, because a name equal in length to the path has already returned.
  if (name.compare(0, path.size(), path) != 0) return false;
  return name.size() == path.size() || name[path.size()] == '/';
}

// Nothing is deleted by an edit, hence the empty set. The count is passed through only once the
// commit has succeeded, so callers never report a change that was not written.
int32_t Committed(UpdateWriter& writer, Reporter& reporter, int32_t count) {
  if (Outcome committed = writer.Commit({}, SourceFault{}); !committed) {
    committed.Report(reporter);
    return 0;
  }
  return count;
}

// The new stored name of an entry whose leading `from` becomes `to`, and how libzip is to
// take it. The rest of the name keeps its bytes; where they are in the archive's legacy
// code page and the new part is not ASCII, the whole name is written in UTF-8 instead, so
// that no name mixes two encodings.
std::pair<std::string, zip_flags_t> NewName(const std::string& old, const std::string& from,
                                            const std::string& to, const std::string& page) {
  // old must begin with from, which Under has ensured. The rest is empty or starts with a slash,
  // so a folder entry keeps its final one: "a/" with a -> b becomes "b/".
  const std::string rest = old.substr(from.size());
  std::string name = to + rest;
  if (names::IsUtf8(name)) return {name, ZIP_FL_ENC_UTF_8};
  // Reached only when the joined name is not valid UTF-8. With "b" in front, a rest holding the
  // lone byte 0x82 keeps that byte under the CP437 flag; with "é" in front, the rest is decoded
  // through the code page and the whole goes out as UTF-8.
  if (IsAscii(to)) return {name, ZIP_FL_ENC_CP437};
  names::NameFacts facts;
  facts.stored = rest;
  return {to + names::DecideName(facts, page).display, ZIP_FL_ENC_UTF_8};
}

int32_t Rename(ArchiveFile& archive, Reporter& reporter, const EditRequest& q) {
  const std::string from = WithoutFinalSlash(q.name), to = WithoutFinalSlash(q.new_name);
  if (std::string problem = NameProblem(to); !problem.empty()) {
    reporter.Error(kCodeFailed, "Cannot rename " + q.name + " to " + q.new_name + ": " + problem);
    return 0;
  }
  UpdateWriter writer(archive);
  if (Outcome opened = writer.Open(); !opened) {
    opened.Report(reporter);
    return 0;
  }
  const std::vector<std::string>& names = writer.names();
  std::vector<zip_uint64_t> renamed;
  std::vector<std::string> kept;
  for (zip_uint64_t i = 0; i < names.size(); ++i) {
    // An empty from, left by a request such as "/", would otherwise match every stored name that
    // starts with a slash.
    if (!from.empty() && Under(names[i], from))
      renamed.push_back(i);
    else
      kept.push_back(names[i]);
  }
  if (renamed.empty()) {
    reporter.Error(kCodeNotFound, "Not in the archive: " + q.name,
                   About(TARVIL_MESSAGE_NOT_FOUND, "Not in the archive: "));
    return 0;
  }
  // Tested after the search, so renaming a missing entry to itself is still reported as not found.
  if (from == to) return 0;
  for (const std::string& name : kept) {
    // Only names that stay put can block the rename. Moving "a" to "a/b" is allowed although "a/b"
    // exists, since that entry moves on to "a/b/b"; moving "a" to "c" is refused when "c" or "c/x"
    // is kept.
    if (Under(name, to)) {
      reporter.Error(kCodeRefused, "Cannot rename " + q.name + " to " + q.new_name + ": " + name +
                                       " is already in the archive");
      return 0;
    }
  }
  std::vector<std::pair<std::string, zip_flags_t>> targets;
  std::unordered_set<std::string> old_names;
  for (zip_uint64_t i : renamed) {
    targets.push_back(NewName(names[i], from, to, q.code_page));
    old_names.insert(names[i]);
  }
  zip_t* za = writer.zip();
  // A new name may be one still held by an entry renamed later ("a" to "a/a"): every entry
  // first takes a name no entry can hold.
  bool clash = false;
  // libzip refuses a name another entry holds at that moment, so the extra pass is needed only
  // when a target equals one of the old names.
  for (const auto& target : targets) clash = clash || old_names.count(target.first) != 0;
  for (size_t n = 0; clash && n < renamed.size(); ++n) {
    // The parked name keeps the final slash because libzip rejects a rename that turns a folder
    // entry into a file entry or the reverse. back() is valid here: a renamed name is at least as
    // long as the non-empty from.
    const bool folder = names[renamed[n]].back() == '/';
    const std::string parked = "\x01tarvil-renaming-" + std::to_string(n) + (folder ? "/" : "");
    if (zip_file_rename(za, renamed[n], parked.c_str(), ZIP_FL_ENC_RAW) != 0) {
      reporter.Error(kCodeFailed, "Cannot rename " + names[renamed[n]] + ": " + zip_strerror(za));
      return 0;
    }
  }
  for (size_t n = 0; n < renamed.size(); ++n) {
    if (zip_file_rename(za, renamed[n], targets[n].first.c_str(), targets[n].second) != 0) {
      reporter.Error(kCodeFailed, "Cannot rename " + names[renamed[n]] + " to " + targets[n].first +
                                      ": " + zip_strerror(za));
      return 0;
    }
    if (reporter.Info("Renamed: " + names[renamed[n]] + " -> " + targets[n].first)) return 0;
  }
  if (reporter.BatchFinished()) return 0;
  return Committed(writer, reporter, static_cast<int32_t>(renamed.size()));
}

int32_t MakeFolder(ArchiveFile& archive, Reporter& reporter, const EditRequest& q) {
  const std::string path = WithoutFinalSlash(q.name);
  if (std::string problem = NameProblem(path); !problem.empty()) {
    reporter.Error(kCodeFailed, "Cannot make the folder " + q.name + ": " + problem);
    return 0;
  }
  UpdateWriter writer(archive);
  if (Outcome opened = writer.Open(); !opened) {
    opened.Report(reporter);
    return 0;
  }
  // Entries below the path block it too: "docs/a.txt" alone is enough to refuse "docs", even with
  // no "docs/" entry stored.
  for (const std::string& name : writer.names()) {
    if (Under(name, path)) {
      reporter.Error(kCodeRefused, "Cannot make the folder " + path + "/: " + name +
                                       " is already in the archive");
      return 0;
    }
  }
  zip_t* za = writer.zip();
  // zip_dir_add appends the slash itself, so path goes in without one.
  const zip_int64_t index = zip_dir_add(za, path.c_str(), ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    reporter.Error(kCodeFailed, "Cannot make the folder " + path + "/: " + zip_strerror(za));
    return 0;
  }
  const auto at = static_cast<zip_uint64_t>(index);
  zip_file_set_mtime(za, at, std::time(nullptr), 0);
  // The Unix mode of a directory with permissions 755 sits in the upper 16 bits and the folder
  // flag 0x10 in the low ones, giving 0x41ED0010.
  zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_UNIX, (040755u << 16) | 0x10u);
  if (reporter.Info("Added: " + path + "/") || reporter.BatchFinished()) return 0;
  return Committed(writer, reporter, 1);
}

int32_t SetComment(ArchiveFile& archive, Reporter& reporter, const EditRequest& q) {
  // This limit also protects the narrowing to zip_uint16_t further down, where a length of 65,536
  // would wrap to 0.
  if (q.comment.size() > format::kMaxCommentSize) {
    reporter.Error(kCodeFailed, "The comment is longer than an archive can hold (65,535 bytes)");
    return 0;
  }
  UpdateWriter writer(archive);
  if (Outcome opened = writer.Open(); !opened) {
    opened.Report(reporter);
    return 0;
  }
  // Asked before the two paths split, because WriteEmpty changes the archive just as a commit
  // does.
  if (reporter.BatchFinished()) return 0;
  if (writer.count() == 0) {
    // libzip would remove an archive left without entries.
    writer.Discard();
    std::vector<unsigned char> comment(q.comment.begin(), q.comment.end());
    if (IoStatus s = archive.WriteEmpty(archive.prefix(), comment); !s) {
      Outcome::Io(s, "Cannot write the archive " + archive.path()).Report(reporter);
      return 0;
    }
    return 1;
  }
  zip_t* za = writer.zip();
  // A null pointer with length 0 removes the existing comment.
  if (zip_set_archive_comment(za, q.comment.empty() ? nullptr : q.comment.data(),
                              static_cast<zip_uint16_t>(q.comment.size())) != 0) {
    reporter.Error(kCodeFailed, "Cannot set the comment: " + std::string(zip_strerror(za)));
    return 0;
  }
  return Committed(writer, reporter, 1);
}

}  // namespace

std::string NameProblem(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.front() == '/') return "the name is absolute";
  if (name.find('\\') != std::string::npos) return "the name holds a backslash";
  size_t start = 0;
  // The bound includes name.size() so that a final slash yields one more, empty part: for "a/" the
  // second round starts at 2 and is refused. Callers that accept a final slash strip it first.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") return "the name holds \"..\"";
    if (part.empty() || part == ".") return "the name holds an empty or \".\" part";
    start = end + 1;
  }
  return std::string();
}

int32_t EditArchive(ArchiveFile& archive, Reporter& reporter, const EditRequest& request) {
  // Only making a folder can start from a missing archive; the other edits need something already
  // stored.
  if (!archive.exists() && request.mode != TARVIL_EDIT_MAKE_FOLDER) {
    reporter.Error(kCodeNotFound, IoErrorMessage(archive.path(), ENOENT));
    return 0;
  }
  switch (request.mode) {
    case TARVIL_EDIT_RENAME:
      return Rename(archive, reporter, request);
    case TARVIL_EDIT_MAKE_FOLDER:
      return MakeFolder(archive, reporter, request);
    case TARVIL_EDIT_COMMENT:
      return SetComment(archive, reporter, request);
    default:
      reporter.Error(kCodeFailed, "Unknown edit " + std::to_string(request.mode));
      return 0;
  }
}

}  // namespace tarvil::engine::zip
