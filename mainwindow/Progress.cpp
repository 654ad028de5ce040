/*
 * Feeds the progress dialog. One of the two Begin functions first totals files and bytes and
 * passes them to BeginOperation; ShowEngineProgress then turns each engine event into a dialog
 * call and lets the desktop process pending events.
 */
#include "mainwindow/Progress.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "dialogs/msgunit.h"
#include "toolkit/Desktop.h"

namespace tarvil {

void ShowEngineProgress(TMsgform& form, ProgressType type, const std::string& name, int32_t size) {
  switch (type) {
    case FileStarted:
      form.FileStarted(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), size);
      break;
    case FileAdvanced:
      form.FileAdvanced();
      break;
    case BatchFinished:
      form.BatchFinished();
      break;
  }
  TheDesktop().ProcessEvents();
}

void BeginExtractProgress(TMsgform& form, const TArchiver& archiver,
                          const std::vector<std::string>& names) {
  const std::set<std::string> wanted(names.begin(), names.end());
  int files = 0;
  qint64 bytes = 0;
  for (const ZipDirEntry& e : archiver.DirEntries()) {
    // An empty list of names sets no restriction, so every entry that is not a folder counts.
    if (!wanted.empty() && wanted.count(e.FileName) == 0) continue;
    if (!e.FileName.empty() && e.FileName.back() == '/') continue;  // a folder reads nothing
    ++files;
    bytes += static_cast<qint64>(e.UncompressedSize);
  }
  form.BeginOperation(files, bytes);
}

void BeginAddProgress(TMsgform& form, const std::vector<std::string>& paths, bool recurse) {
  namespace fs = std::filesystem;
  int files = 0;
  qint64 bytes = 0;
  std::error_code ec;
  auto count = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file(ec)) {
      ++files;
      bytes += static_cast<qint64>(entry.file_size(ec));
    }
  };
  for (const std::string& path : paths) {
    const fs::directory_entry top(path, ec);
    // The link test comes first because is_directory follows links. A linked folder therefore goes
    // to count, which adds nothing for it, while a link to a regular file adds the file's size.
    if (top.is_symlink(ec) || !top.is_directory(ec)) {
      count(top);
      continue;
    }
    if (!recurse) {
      for (const auto& entry : fs::directory_iterator(path, ec)) count(entry);
      continue;
    }
    for (auto it = fs::recursive_directory_iterator(
             path, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // A folder that cannot be read further ends this path's walk; what was counted so far stays
      // in the totals.
      if (ec) break;
      count(*it);
    }
  }
  form.BeginOperation(files, bytes);
}

}  // namespace tarvil
