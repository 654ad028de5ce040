/*
 * Works out which folder an archive is extracted into, from its path and the names of its entries.
 * ExtractHereTarget and ExtractToFolderTarget compute a HereTarget from names alone, without
 * looking at the disk. SettleExisting takes that target, checks whether its item is there and, if
 * so, lets the user keep it, switch to a free name or give up. No folder is created here; that and
 * the extraction are left to the caller.
 */
#include "mainwindow/ExtractHere.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

#include "mainwindow/mainunit.h"
#include "toolkit/Desktop.h"

namespace tarvil {

namespace {

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing
// and its name is not given out as free.
bool Exists(const QString& path) {
  struct stat st;
  return ::lstat(PathBytes(path).c_str(), &st) == 0;
}

QString Text(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString ArchiveFolder(const QString& archivePath) {
  return QFileInfo(archivePath).absolutePath();
}

// The name without the suffix that says its format, as the MIME database knows it (both
// parts of "tar.gz", the short "tgz"); empty when it knows none.
QString WithoutFormatSuffix(const QString& name) {
  static const QMimeDatabase mime;
  const QString suffix = mime.suffixForFileName(name);
  // At least one character has to remain before the dot: with the suffix "zip", the name ".zip"
  // has 4 characters, not more than 3 + 1, and gives an empty result.
  if (suffix.isEmpty() || name.size() <= suffix.size() + 1 ||
      !name.endsWith("." + suffix, Qt::CaseInsensitive))
    return {};
  return name.chopped(suffix.size() + 1);
}

}  // namespace

QString FolderNamedAfter(const QString& archivePath) {
  const QFileInfo info(archivePath);
  const QString file = info.fileName();
  QString name = WithoutFormatSuffix(file);
  // A numbered volume (x.zip.001, x.7z.002) is named after its archive.
  const qsizetype dot = file.lastIndexOf('.');
  // Reached only when the whole name had no known suffix. For "x.zip.001" the "001" reads as a
  // number, and "x.zip" without its suffix gives "x". For "notes.001" the rest has no suffix
  // either, so completeBaseName below supplies "notes".
  if (name.isEmpty() && dot > 0 && dot + 1 < file.size()) {
    bool number = false;
    file.mid(dot + 1).toUInt(&number);
    if (number) name = WithoutFormatSuffix(file.left(dot));
  }
  if (name.isEmpty()) name = info.completeBaseName();
  if (name.isEmpty()) name = file;
  return info.absolutePath() + "/" + name;
}

QString FreePath(const QString& path) {
  if (!Exists(path)) return path;
  for (int n = 2;; ++n) {
    const QString candidate = QStringLiteral("%1 (%2)").arg(path).arg(n);
    if (!Exists(candidate)) return candidate;
  }
}

HereTarget ExtractToFolderTarget(const QString& archivePath) {
  const QString folder = FolderNamedAfter(archivePath);
  return {folder, folder, true};
}

HereTarget ExtractHereTarget(const QString& archivePath, const std::vector<ZipDirEntry>& entries) {
  // The first component of every name as it is written on disk.
  QString top;
  // An archive without entries is not one item and gets a folder of its own. Otherwise "a/x" and
  // "a/y" share the top "a" and stay one item, while "a/x" and "b" do not.
  bool one = !entries.empty();
  bool holdsMore = false;
  for (const ZipDirEntry& e : entries) {
    QString name = Text(e.DiskName());
    while (name.startsWith("./")) name.remove(0, 2);
    const qsizetype slash = name.indexOf('/');
    const QString first = slash < 0 ? name : name.left(slash);
    // Separates a folder from a repeated file name: two entries both called "a", without a slash,
    // share their top but are not one item, so they go into a new folder.
    if (slash >= 0) holdsMore = true;  // a folder, or something inside one
    if (top.isNull()) top = first;
    // A name that starts with a slash has an empty first part; neither that nor ".." can name an
    // item inside the archive's folder.
    if (first != top || first.isEmpty() || first == "..") one = false;
  }
  // One top-level folder, or a single file.
  if (one && (holdsMore || entries.size() == 1))
    return {ArchiveFolder(archivePath), ArchiveFolder(archivePath) + "/" + top, false};
  return ExtractToFolderTarget(archivePath);
}

std::optional<HereTarget> SettleExisting(const HereTarget& target, const QString& archivePath) {
  if (!Exists(target.item)) return target;
  // The free name comes from the archive, not from the item in the way: if x.zip holds "docs" and
  // "docs" exists, No leads to "x", or to "x (2)" when "x" is taken as well.
  const QString fresh = FreePath(FolderNamedAfter(archivePath));
  // The three names go into a single arg call, which fills all places at once, so a "%2" inside a
  // file name is not mistaken for a place.
  const QString question =
      QCoreApplication::translate("tarvil::ExtractHere",
                                  "%1 exists already.\nExtract %2 into it (files that exist "
                                  "are kept)?\nNo extracts it into a new folder %3.")
          .arg(target.item, QFileInfo(archivePath).fileName(), QFileInfo(fresh).fileName());
  switch (TheDesktop().Confirm(question, Desktop::Buttons::YesNoCancel)) {
    case Desktop::Answer::Yes:
      return target;
    case Desktop::Answer::No:
      return HereTarget{fresh, fresh, true};
    case Desktop::Answer::Cancel:
      break;
  }
  return std::nullopt;
}

}  // namespace tarvil
