// File > "Save as ZIP...": a new ZIP archive of every entry of the listed archive (a ZIP, to
// pack it at another level or to encrypt it, or an archive of another format), streamed
// from it into the zip engine through TArchiver::ConvertToZip. The user chooses the new
// file, then the level and an optional password; when the archive has encrypted entries,
// their password is asked for before anything starts (a wrong one converts nothing); the
// window then shows the new archive.
#pragma once

#include <QDialog>
#include <QObject>
#include <functional>

class QAction;
class QLineEdit;
class QSpinBox;

namespace tarvil {

class EntryPasswordDialog;
class TMainform;

// The level and the password of the new archive.
class SaveAsZipDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SaveAsZipDialog(QWidget* parent = nullptr);

  QSpinBox* Level = nullptr;
  QLineEdit* Password = nullptr;
  QLineEdit* Confirmation = nullptr;  // the password once more: OK waits until they agree
};

class SaveAsZip : public QObject {
  Q_OBJECT

 public:
  using Runner = std::function<void(const std::function<void()>&)>;
  SaveAsZip(TMainform& form, Runner run);

  QAction* Save = nullptr;  // File > Save as ZIP...

  void ArchiveListed();
  void SaveClick();

 private:
  // The password of the archive's encrypted entries into archiver's SourcePassword; false
  // when the user declines.
  bool AskSourcePassword();

  TMainform& form_;
  Runner run_;
  SaveAsZipDialog* dialog_ = nullptr;
  EntryPasswordDialog* sourcePassword_ = nullptr;
};

}  // namespace tarvil
