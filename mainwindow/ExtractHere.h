// Extract Here: where an archive's entries go beside it. When they make one item (a single
// file, or one folder that holds everything else) they go straight into the archive's own
// folder; otherwise into a new folder named after the archive. What would land on an
// existing file or folder is asked about first.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "archive/ZipDirEntry.h"

namespace tarvil {

struct HereTarget {
  QString baseDir;         // the folder the extraction writes below
  QString item;            // what the extraction makes there: the one item, or baseDir itself
  bool newFolder = false;  // baseDir is a folder made for this archive
};

HereTarget ExtractHereTarget(const QString& archivePath, const std::vector<ZipDirEntry>& entries);
// Always a new folder named after the archive (Extract to NAME/).
HereTarget ExtractToFolderTarget(const QString& archivePath);
// The folder an archive's entries get when they need one: photos.zip gives photos.
QString FolderNamedAfter(const QString& archivePath);
// path itself when nothing has that name, else "path (2)", "path (3)", ...
QString FreePath(const QString& path);

// Settles a target whose item exists already, asking through the Desktop: into it (existing
// files are kept), into a new folder beside it, or not at all (nothing returned).
std::optional<HereTarget> SettleExisting(const HereTarget& target, const QString& archivePath);

}  // namespace tarvil
