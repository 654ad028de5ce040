/*
 * Keeps the user's choices as keys of one INI file. Each getter and setter opens its own
 * QSettings, whose destructor writes a change out, so nothing is cached between calls.
 */
#include "mainwindow/UserSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace tarvil::settings {

namespace {

const char kRecentKey[] = "Recent/Archives";
const char kFolderKey[] = "Dialogs/ArchiveFolder";

QSettings Open() {
  return QSettings(SettingsFile(), QSettings::IniFormat);
}

}  // namespace

QString SettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tarvil/tarvil.conf");
}

QStringList RecentArchives() {
  QStringList paths = Open().value(kRecentKey).toStringList();
  // The stored list can have been edited by hand. Blanks and repeats go before the cut, as they
  // would otherwise use up places: eight paths with one repeat would hide a ninth.
  paths.removeAll(QString());
  paths.removeDuplicates();
  return paths.mid(0, kRecentArchives);
}

void SetRecentArchives(const QStringList& paths) {
  QSettings s = Open();
  s.setValue(kRecentKey, paths.mid(0, kRecentArchives));
}

QStringList WithRecent(QStringList paths, const QString& path) {
  paths.removeAll(path);
  paths.prepend(path);
  return paths.mid(0, kRecentArchives);
}

QString ArchiveFolder() {
  return Open().value(kFolderKey).toString();
}

void SetArchiveFolder(const QString& folder) {
  QSettings s = Open();
  s.setValue(kFolderKey, folder);
}

bool FolderView() {
  return Open().value(QStringLiteral("view/folders"), false).toBool();
}

void SetFolderView(bool on) {
  QSettings s = Open();
  s.setValue(QStringLiteral("view/folders"), on);
}

}  // namespace tarvil::settings
