// The window's commands beyond the specified ones that change or inspect single entries
// and the archive's records: Rename (F2), New Folder, the archive's Comment, Properties
// (Alt+Enter), and the keys people press on the listing (Delete, Enter, F5, Ctrl+A). It owns
// its actions, dialogs and the comment mark of the status strip; TMainform makes it once
// and puts its actions into the menus. Every change goes through TArchiver.
#pragma once

#include <QObject>
#include <functional>

#include <string>
#include "mainwindow/mainunit.h"

class QAction;
class QLabel;

namespace tarvil {

class TMainform;
class NameDialog;
class CommentDialog;
class PropertiesDialog;

class EntryEdits : public QObject {
  Q_OBJECT

 public:
  // run: runs a command as the window runs its own (refused while an engine call runs,
  // errors reported by the guard).
  EntryEdits(TMainform& form, CommandRunner run);

  QAction* Rename = nullptr;      // Actions > Rename... (F2), context menu
  QAction* NewFolder = nullptr;   // Actions > New Folder...
  QAction* Comment = nullptr;     // File > Comment...
  QAction* Properties = nullptr;  // Actions > Properties (Alt+Enter), context menu
  QAction* Reread = nullptr;      // View > Reread (F5)
  // The listing's keys: Delete, Enter (View), Ctrl+A; active while the listing has focus.
  QAction* DeleteKey = nullptr;
  QAction* ViewKey = nullptr;
  QAction* SelectAll = nullptr;
  QLabel* CommentMark = nullptr;  // in the status strip while the archive has a comment

  // The decoded path of the folder New Folder makes its folder in, and under which a row
  // that is no entry of its own is named ("" the top; the folder view sets it).
  std::string CurrentFolder;

  // The archive has been listed anew: the comment mark follows it.
  void ArchiveListed();

  void RenameClick();
  void NewFolderClick();
  void CommentClick();
  void PropertiesClick();
  void RereadClick();
  void SelectAllClick();

 private:
  // The entry of the listing's selected row (its first when several are), or -1.
  int SelectedEntry() const;
  bool ArchiveExists() const;
  // Selects the row of this name, as shown, and scrolls it into view.
  void ShowRenamed(const QString& name);
  TMainform& form_;
  CommandRunner run_;
  NameDialog* nameDialog_ = nullptr;
  CommentDialog* commentDialog_ = nullptr;
  PropertiesDialog* propertiesDialog_ = nullptr;
};

}  // namespace tarvil
