/*
 * Converts the listed archive into a new ZIP and opens the result. SaveClick runs the whole
 * course: it proposes a name, asks where to save and whether to overwrite, takes level and
 * password from SaveAsZipDialog, asks for the source's password when an entry is encrypted, and
 * then hands the archiver the job while the progress dialog is shown. Backing out of any question
 * returns before the archiver's settings are touched. ArchiveListed enables the action according
 * to whether the archive's file exists.
 */
#include "mainwindow/SaveAsZip.h"

#include <string.h>

#include <algorithm>

#include <QAction>
#include <QByteArray>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/EntryPasswordDialog.h"
#include "dialogs/msgunit.h"
#include "mainwindow/Forms.h"
#include "mainwindow/OkCancelButtons.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

SaveAsZipDialog::SaveAsZipDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("SaveAsZipDialog");
  setWindowTitle(tr("Save as ZIP"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Level = new QSpinBox(this);
  Level->setObjectName("Level");
  Level->setRange(0, 9);
  Level->setValue(6);
  Level->setToolTip(tr("0 stores the files as they are, 9 packs them smallest"));
  form->addRow(tr("Compression &level:"), Level);
  Password = new QLineEdit(this);
  Password->setObjectName("Password");
  Password->setEchoMode(QLineEdit::Password);
  Password->setPlaceholderText(tr("none: not encrypted"));
  form->addRow(tr("&Password:"), Password);
  Confirmation = new QLineEdit(this);
  Confirmation->setObjectName("Confirmation");
  Confirmation->setEchoMode(QLineEdit::Password);
  form->addRow(tr("&Confirm password:"), Confirmation);
  layout->addLayout(form);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  layout->addWidget(buttons);
  // OK is available only while both password fields agree. Two empty fields are equal, so it
  // starts enabled and an archive without a password needs no typing.
  auto agree = [this, buttons] {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(Password->text() == Confirmation->text());
  };
  connect(Password, &QLineEdit::textChanged, this, agree);
  connect(Confirmation, &QLineEdit::textChanged, this, agree);
}

SaveAsZip::SaveAsZip(TMainform& form, Runner run)
    : QObject(&form), form_(form), run_(std::move(run)) {
  Save = new QAction(tr("Save as &ZIP..."), &form);
  Save->setObjectName("SaveAsZip1");
  // Disabled until ArchiveListed finds an archive on disk.
  Save->setEnabled(false);
  connect(Save, &QAction::triggered, this, [this] { run_([this] { SaveClick(); }); });
}

void SaveAsZip::ArchiveListed() {
  Save->setEnabled(rtl::FileExists(form_.Archiver1.ZipFilename()));
}

void SaveAsZip::SaveClick() {
  TArchiver& archiver = form_.Archiver1;
  if (!rtl::FileExists(archiver.ZipFilename())) return;
  // The new file's name: the archive's own without its archive suffixes, and ".zip".
  QString base = QFileInfo(PathText(archiver.ZipFilename())).fileName();
  // Each suffix is tried once, in this order, with the compression suffixes ahead of ".tar":
  // "backup.tar.gz" loses ".gz", then ".tar", and is proposed as "backup.zip". The size test keeps
  // a file named just ".zip" from ending up with an empty base.
  for (const char* suffix : {".gz", ".bz2", ".xz", ".zst", ".lz", ".lz4", ".lzma", ".Z", ".tar",
                             ".tgz", ".tbz2", ".txz", ".7z", ".rar", ".iso", ".cpio", ".zip"})
    if (base.endsWith(QLatin1String(suffix), Qt::CaseInsensitive) &&
        base.size() > int(strlen(suffix)))
      base.chop(static_cast<int>(strlen(suffix)));
  Desktop::OpenFileSettings s;
  s.title = tr("Save as ZIP");
  s.filter = TMainform::tr("ZIP Files (*.ZIP)") + "|*.zip";
  s.initialName = base + ".zip";
  s.initialFolder = QFileInfo(PathText(archiver.ZipFilename())).absolutePath();
  s.fileMustExist = false;
  std::optional<QString> chosen = TheDesktop().OpenFileDialog(&form_, s);
  if (!chosen) return;
  QString target = *chosen;
  // Added before the existence check, so that the overwrite question is about the file that will
  // really be written.
  if (!target.endsWith(".zip", Qt::CaseInsensitive)) target += ".zip";
  if (rtl::FileExists(PathBytes(target)) &&
      TheDesktop().Confirm(TMainform::tr("Overwrite Existing File (%1)?").arg(target),
                           Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
    return;
  // Made on first use and kept, so the level chosen last time is offered again; the passwords are
  // cleared for each save.
  if (!dialog_) dialog_ = new SaveAsZipDialog(&form_);
  dialog_->Password->clear();
  dialog_->Confirmation->clear();
  if (TheDesktop().ShowModal(dialog_) != QDialog::Accepted) return;
  // Comes before the archiver's level and password are set, so that a cancel here leaves both as
  // they were.
  if (!AskSourcePassword()) return;
  archiver.AddCompLevel = dialog_->Level->value();
  // Password is for the new ZIP, SourcePassword for reading the old one. The temporary bytes are
  // overwritten with explicit_bzero, which the compiler may not drop as a dead store.
  QByteArray password = dialog_->Password->text().toUtf8();
  archiver.Password.assign(password.constData(), static_cast<size_t>(password.size()));
  explicit_bzero(password.data(), static_cast<size_t>(password.size()));
  dialog_->Password->clear();
  dialog_->Confirmation->clear();
  // The progress dialog shows the entries as they go in, and what was left out.
  Msgform->Memo1->clear();
  Msgform->show();
  RunEngineCall(form_, [&] { archiver.ConvertToZip(PathBytes(target)); },  // wipes the password
                QString(), {.raise = true});
  Msgform->EndOperation();
  Msgform->hide();
  // With no entry converted, the window stays on the source archive.
  if (archiver.SuccessCount() > 0) form_.OpenArchive(target);
}

// Returns false only when the user cancels; true also covers the cases where no password is
// needed.
bool SaveAsZip::AskSourcePassword() {
  TArchiver& archiver = form_.Archiver1;
  // Only a ZIP's encrypted entries can be opened; another format's fail by name.
  if (!archiver.ForeignFormat().empty()) return true;
  const auto& entries = archiver.DirEntries();
  // Bit 0 of the flags marks an encrypted entry. The first one found gives the prompt its name,
  // and the single password entered is set for the whole conversion.
  const auto locked = std::find_if(entries.begin(), entries.end(),
                                   [](const ZipDirEntry& e) { return (e.GeneralFlags & 1u) != 0; });
  if (locked == entries.end()) return true;
  if (sourcePassword_ == nullptr) sourcePassword_ = new EntryPasswordDialog(&form_);
  sourcePassword_->Prepare(PathText(locked->DisplayName), false);
  if (TheDesktop().ShowModal(sourcePassword_) != QDialog::Accepted) {
    sourcePassword_->TakePassword();
    return false;
  }
  QByteArray password = sourcePassword_->TakePassword().toUtf8();
  archiver.SourcePassword.assign(password.constData(), static_cast<size_t>(password.size()));
  explicit_bzero(password.data(), static_cast<size_t>(password.size()));
  return true;
}

}  // namespace tarvil
