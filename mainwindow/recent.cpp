// File > Recent: the archives opened last, most recent first, kept across runs.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "mainwindow/UserSettings.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

void TMainform::createRecent() {
  Recent1 = new QMenu(tr("&Recent"), this);
  Recent1->setObjectName("Recent1");
  // Below Open, before the separator.
  const QList<QAction*> items = File1->actions();
  const qsizetype open = items.indexOf(OpenZIP1);
  File1->insertMenu(open + 1 < items.size() ? items[open + 1] : nullptr, Recent1);
  // Another window of the program may have opened an archive since.
  connect(Recent1, &QMenu::aboutToShow, this, [this] { Guarded([this] { FillRecentMenu(); }); });
  FillRecentMenu();
}

void TMainform::FillRecentMenu() {
  const QStringList paths = settings::RecentArchives();
  Recent1->clear();
  for (qsizetype i = 0; i < paths.size(); ++i) {
    QString shown = paths[i];
    shown.replace(u'&', QStringLiteral("&&"));
    QAction* item = Recent1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    const QString path = paths[i];
    connect(item, &QAction::triggered, this, [this, path] {
      if (!EngineRunning()) Guarded([&] { OpenRecent(path); });
    });
  }
  Recent1->menuAction()->setEnabled(!paths.isEmpty());
}

QStringList TMainform::RecentArchives() const {
  return settings::RecentArchives();
}

void TMainform::RememberRecent(const QString& archivePath) {
  if (!rtl::FileExists(PathBytes(archivePath))) return;  // a name, not yet an archive
  const QString path = QFileInfo(archivePath).absoluteFilePath();
  settings::SetRecentArchives(settings::WithRecent(settings::RecentArchives(), path));
  FillRecentMenu();
}

void TMainform::OpenRecent(const QString& path) {
  if (!rtl::FileExists(PathBytes(path))) {
    QStringList paths = settings::RecentArchives();
    paths.removeAll(path);
    settings::SetRecentArchives(paths);
    FillRecentMenu();
    TheDesktop().Notice(tr("ERROR - file not found (%1).").arg(path));
    return;
  }
  // As though the file had been chosen in the Open dialog.
  ClearInstallSettings();
  OpenDialogFileName = path;
  OpenArchive(path);
}

}  // namespace tarvil
