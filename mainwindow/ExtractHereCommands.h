// Actions > Extract Here and Extract to NAME/: the open archive extracted beside itself, by
// the rule of the file manager's Extract Here (mainwindow/ExtractHere.h), or always into a new
// folder named after it; with the window's progress and closing count. Existing files are
// kept, and a folder that exists is asked about first.
#pragma once

#include <QObject>

class QAction;

namespace tarvil {

class TMainform;

class ExtractHereCommands : public QObject {
  Q_OBJECT

 public:
  explicit ExtractHereCommands(TMainform& form);

  QAction* ExtractHere = nullptr;
  QAction* ExtractToFolder = nullptr;  // "Extract to NAME/", named after the archive open

  // The archive has been listed anew: the folder's name follows it.
  void ArchiveListed();
  void ExtractHereClick();
  void ExtractToFolderClick();

 private:
  void Extract(bool toFolder);
  TMainform& form_;
};

}  // namespace tarvil
