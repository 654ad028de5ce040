// What the window keeps from one run to the next, and nothing more: the archives opened
// last (for File > Recent), the folder the Open and New dialogs start in and whether the
// listing is browsed by folder. Both live in
// the user's configuration folder, $XDG_CONFIG_HOME/tarvil/tarvil.conf (~/.config when
// the variable is unset), read and written whole on each call.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvil::settings {

constexpr int kRecentArchives = 8;

// The settings file's path, from the environment as it is now.
QString SettingsFile();

// Most recent first, at most kRecentArchives, no path twice.
QStringList RecentArchives();
void SetRecentArchives(const QStringList& paths);
// The list with path put first (moved there when it is already in it), cut to the limit.
QStringList WithRecent(QStringList paths, const QString& path);

// The folder the Open and New dialogs start in; empty when none has been kept.
QString ArchiveFolder();
void SetArchiveFolder(const QString& folder);

// Whether the listing is browsed by folder (View > Folders); off until chosen.
bool FolderView();
void SetFolderView(bool on);

}  // namespace tarvil::settings
