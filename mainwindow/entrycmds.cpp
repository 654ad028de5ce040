// The commands that change or unpack the open archive (Add, Extract, Delete), and the two
// handlers through which the archive component reports while the engine works.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cstring>

#include "dialogs/Addunit.h"
#include "dialogs/DialogResults.h"
#include "dialogs/EntryPasswordDialog.h"
#include "dialogs/NewPasswordDialog.h"
#include "dialogs/extrunit.h"
#include "dialogs/msgunit.h"
#include "mainwindow/EngineMessages.h"
#include "mainwindow/Forms.h"
#include "mainwindow/Progress.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/FolderListBox.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

// For display only: fromUtf8 replaces invalid sequences, so a name that is not UTF-8 cannot be
// turned back into its stored bytes from this text.
QString Text(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

namespace {
// Held in a function's static so that it is built on first use, whatever the order in which other
// files' globals start. SelectedNames goes without it while none is set.
SelectionExpander& Expander() {
  static SelectionExpander expander;
  return expander;
}
}  // namespace

void SetSelectionExpander(SelectionExpander expander) {
  Expander() = std::move(expander);
}

namespace {
// One folder for the whole process, empty until SetShownFolder is called. Dragging out reads it to
// decide which part of a stored name to offer.
std::string& Shown() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetShownFolder(const std::string& folder) {
  Shown() = folder;
}

// The reference is to the static itself, so a later SetShownFolder changes what a caller still
// holding it sees.
const std::string& ShownFolder() {
  return Shown();
}

// The selection is clamped to the data rows: with one fixed row and five rows in all, a selection
// of 0 to 9 gives rows 1 to 4. A selection wholly outside them gives no names. The expander, when
// set, has the last word on the list, even an empty one.
std::vector<std::string> SelectedNames(const TSortGrid& grid) {
  std::vector<std::string> names;
  const int top = std::max(grid.SelectionTop(), grid.FixedRows());
  const int bottom = std::min(grid.SelectionBottom(), grid.RowCount() - 1);
  for (int row = top; row <= bottom && row >= 0; ++row)
    names.push_back(grid.CellBytes(row).toStdString());
  return Expander() ? Expander()(names) : names;
}

void TMainform::AddButClick() {
  AddThroughDialog(false);
}

void TMainform::AddEncryptedClick() {
  AddThroughDialog(true);
}

void TMainform::AddThroughDialog(bool encrypted) {
  if (Archiver1.ZipFilename().empty()) {
    TheDesktop().Notice(tr("ERROR - you must open a zip file first."));
    return;
  }
  // The flag is shared by the dialogs, so it is cleared first; a value left true by an earlier one
  // would end this add.
  DialogCancelled = false;
  TheDesktop().ShowModal(AddForm);
  if (DialogCancelled) return;
  const QStringList lines = AddForm->SelectedLines();
  if (lines.isEmpty()) {
    TheDesktop().Notice(tr("ERROR - no files selected."));
    return;
  }
  if (encrypted) {
    // Asked for each add and held only until the add ends (AddFiles wipes it). Cancel adds
    // nothing and keeps the list for the next time, as the Add Files dialog's Cancel does.
    NewPasswordDialog ask(this);
    if (TheDesktop().ShowModal(&ask) != QDialog::Accepted) return;
    QByteArray password = ask.TakePassword();
    if (password.isEmpty()) return;
    Archiver1.Password.assign(password.constData(), static_cast<size_t>(password.size()));
    // explicit_bzero, because a plain memset of a buffer that is not read again may be optimised
    // away.
    explicit_bzero(password.data(), static_cast<size_t>(password.size()));
  }
  AddOpts options;
  if (AddForm->RecurseCB->isChecked()) options.Include(AddRecurseDirs);
  if (AddForm->DirNameCB->isChecked()) options.Include(AddDirNames);
  if (AddForm->ForceDOSCB->isChecked()) options.Include(AddForceDOS);
  // Cleared only after the last early return, so a declined password leaves the chosen files in
  // the dialog. The lines were copied out above.
  AddForm->ClearSelectedList();
  AddSources(lines, options);
}

void TMainform::AddSources(const QStringList& paths, AddOpts options) {
  Msgform->Memo1->clear();
  // Cancel is off for the length of an add and must be switched on again below: extraction and
  // testing show this same dialog without enabling the button themselves.
  Msgform->CancelBut->setEnabled(false);
  Msgform->show();
  Archiver1Message(0, "Beginning Add to " + Archiver1.ZipFilename());

  Archiver1.AddOptions = options;
  Archiver1.FSpecArgs.clear();
  for (const QString& path : paths) Archiver1.FSpecArgs.push_back(PathBytes(path));
  // Needs FSpecArgs and AddOptions already filled in, since it is given both the sources and
  // whether folders are followed.
  BeginAddProgress(*Msgform, Archiver1.FSpecArgs, Archiver1.AddOptions.Has(AddRecurseDirs));

  RunEngineCall(
      *this, [this] { Archiver1.AddFiles(); },
      tr("ERROR - unable to add the selected files to the current archive."));
  Msgform->EndOperation();
  TheDesktop().Notice(tr("%1 files have been added").arg(Archiver1.SuccessCount()));
  Msgform->CancelBut->setEnabled(true);
  Msgform->hide();
  RestoreOtherButtonsAndMenus();
  RememberRecent(PathText(Archiver1.ZipFilename()));  // a new archive now exists
}

void TMainform::ExtractButClick() {
  const QString path = ZipFName->text();
  if (!rtl::FileExists(PathBytes(path))) {
    TheDesktop().Notice(tr("ERROR - file not found (%1).").arg(path));
    return;
  }
  // The first time in the archive's own folder, then in the folder chosen last (the
  // process's current folder is the home folder from a menu launch, or an extraction's).
  const QString start =
      !lastExtractFolder_.isEmpty() && rtl::DirectoryExists(PathBytes(lastExtractFolder_))
          ? lastExtractFolder_
          : QFileInfo(path).absolutePath();
  Extract->DirectoryListBox1->SetDirectory(start);
  TheDesktop().ShowModal(Extract);
  // An empty folder counts as a refusal too. The dialog leaves its answers in shared variables,
  // which are passed on as arguments here; ExtractAll is inverted into selectedOnly.
  if (ExtractDir.isEmpty() || DialogCancelled) return;
  lastExtractFolder_ = ExtractDir;
  ExtractInto(ExtractDir, !ExtractAll, ExpandDirs, OverwriteFiles);
}

void TMainform::ExtractInto(const QString& folder, bool selectedOnly, bool expand, bool overwrite) {
  // All means every entry of the archive, whatever the filter shows.
  if (selectedOnly ? StringGrid1->RowCount() < 2 : Archiver1.EntryCount() == 0) {
    TheDesktop().Notice(tr("ERROR - no files to extract."));
    return;
  }
  Archiver1.FSpecArgs.clear();
  if (selectedOnly) {
    Archiver1.FSpecArgs = SelectedNames(*StringGrid1);
    // An empty FSpecArgs stands for the whole archive in the call below, so an empty selection has
    // to stop here or everything would be extracted.
    if (Archiver1.FSpecArgs.empty()) {
      TheDesktop().Notice(tr("ERROR - no files selected."));
      return;
    }
  }
  Msgform->Memo1->clear();
  Msgform->show();
  Archiver1Message(0, "Beginning Extract from " + Archiver1.ZipFilename());

  Archiver1.ExtrBaseDir = PathBytes(folder);
  // Archiver1 keeps its options between calls, and a drag out of the listing sets them as well, so
  // they are rebuilt from nothing.
  Archiver1.ExtrOptions.Clear();
  if (expand) Archiver1.ExtrOptions.Include(ExtrDirNames);
  if (overwrite) Archiver1.ExtrOptions.Include(ExtrOverWrite);

  keptFiles_ = 0;
  // Zero also switches the counting on: Archiver1Message counts password skips only while
  // lockedFiles_ is not negative. All four values must be reset before the engine starts, or an
  // earlier run's skips would be told again.
  lockedFiles_ = 0;
  wrongPasswords_ = 0;
  passwordDeclined_ = false;
  BeginExtractProgress(*Msgform, Archiver1, Archiver1.FSpecArgs);
  RunEngineCall(
      *this, [this] { Archiver1.ExtractFiles(); },
      tr("ERROR: unable to extract the selected file(s)."));
  Msgform->EndOperation();
  QString done = tr("%1 files have been extracted").arg(Archiver1.SuccessCount());
  // The files kept are told once here rather than one box each.
  if (keptFiles_ > 0)
    done += "\n" + tr("%1 files were skipped: they exist already and \"Overwrite Existing "
                      "Files\" is off")
                       .arg(keptFiles_);
  if (lockedFiles_ > 0)
    done += "\n" + tr("%1 encrypted files were skipped: no password was given").arg(lockedFiles_);
  if (wrongPasswords_ > 0)
    done +=
        "\n" + tr("%1 encrypted files were skipped: the password is wrong").arg(wrongPasswords_);
  // Back to -1 once the counts are in the text, so that password errors outside an extraction or a
  // test are shown in a box of their own.
  lockedFiles_ = -1;
  passwordDeclined_ = false;
  TheDesktop().Notice(done);
  Msgform->hide();
}

void TMainform::DeleteButClick() {
  if (StringGrid1->RowCount() < 2) {
    TheDesktop().Notice(tr("ERROR - no files to delete."));
    return;
  }
  if (TheDesktop().Confirm(tr("Delete selected files from: %1?").arg(Text(Archiver1.ZipFilename())),
                           Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
    return;
  // Read after the question is answered, so the names are those selected at the moment of
  // deletion.
  Archiver1.FSpecArgs = SelectedNames(*StringGrid1);
  if (Archiver1.FSpecArgs.empty()) {
    TheDesktop().Notice(tr("ERROR - no files selected."));
    return;
  }
  Archiver1Message(0, "Beginning delete from " + Archiver1.ZipFilename());
  RunEngineCall(
      *this, [this] { Archiver1.DeleteFiles(); }, tr("ERROR: unable to delete selected file(s)."));
  TheDesktop().Notice(tr("%1 files were Deleted").arg(Archiver1.SuccessCount()));
}

void TMainform::TestButClick() {
  const QString path = ZipFName->text();
  if (!rtl::FileExists(PathBytes(path))) {
    TheDesktop().Notice(tr("ERROR - file not found (%1).").arg(path));
    return;
  }
  // Taken before the engine runs; the verdict below compares the successes with this total.
  const int entries = Archiver1.EntryCount();
  if (entries == 0) {
    TheDesktop().Notice(tr("ERROR - no files to test."));
    return;
  }
  Msgform->Memo1->clear();
  Msgform->show();
  Archiver1Message(0, "Beginning Test of " + Archiver1.ZipFilename());
  Archiver1.FSpecArgs.clear();
  QStringList failures;
  // While this points at the local list, Archiver1Message collects errors there instead of opening
  // a box for each. It must be null again before this method returns, including on the broken
  // path, because the list ends with the method.
  testFailures_ = &failures;
  lockedFiles_ = 0;
  wrongPasswords_ = 0;
  passwordDeclined_ = false;
  BeginExtractProgress(*Msgform, Archiver1, {});
  const bool broken = !RunEngineCall(*this, [this] { Archiver1.TestFiles(); });
  Msgform->EndOperation();
  // Encrypted entries read without their password were not tested: neither intact nor failed.
  const int noPassword = lockedFiles_;
  // Both counts are copied before lockedFiles_ returns to -1, as the notice is put together only
  // afterwards.
  const int wrongPassword = wrongPasswords_;
  testFailures_ = nullptr;
  lockedFiles_ = -1;
  passwordDeclined_ = false;
  Msgform->hide();
  if (broken) {
    TheDesktop().Notice(tr("ERROR: unable to test the archive."));
    return;
  }
  QStringList untested;
  if (noPassword > 0)
    untested << tr("%1 encrypted entries were not tested: no password was given").arg(noPassword);
  if (wrongPassword > 0)
    untested
        << tr("%1 encrypted entries were not tested: the password is wrong").arg(wrongPassword);
  // All three conditions are needed: a test that ended early can have no failures and nothing
  // untested, and only the count gives it away. With 10 entries and 7 successes it falls through
  // to "stopped after 7 of 10".
  if (failures.isEmpty() && untested.isEmpty() && Archiver1.SuccessCount() >= entries) {
    TheDesktop().Notice(tr("All %1 entries are intact.").arg(entries));
    return;
  }
  // One notice: the count, then each failure with its reason (a long list is cut short).
  constexpr int kShown = 20;
  QString text = tr("%1 of %2 entries failed the test:").arg(failures.size()).arg(entries);
  for (int i = 0; i < failures.size() && i < kShown; ++i) text += "\n" + failures[i];
  // 23 failures give 20 lines and then "... and 3 more".
  if (failures.size() > kShown) text += "\n" + tr("... and %1 more").arg(failures.size() - kShown);
  // Without failures the heading is replaced. Of 10 entries with 2 lacking a password and 8
  // successes, the text reads "8 of 10 entries are intact", and the untested line follows it.
  if (failures.isEmpty() && !untested.isEmpty())
    text = tr("%1 of %2 entries are intact.").arg(Archiver1.SuccessCount()).arg(entries);
  else if (failures.isEmpty())
    text =
        tr("The test stopped after %1 of %2 entries.").arg(Archiver1.SuccessCount()).arg(entries);
  for (const QString& line : untested) text += "\n" + line;
  TheDesktop().Notice(text);
}

// Called by the engine during its work, and so modal: the engine waits for the answer. The form is
// made at the first need and reused, with the window as its parent. False means the user declined,
// which is remembered in passwordDeclined_ so that Archiver1Message can count the skipped entries;
// true comes with the password as UTF-8 bytes.
bool TMainform::Archiver1Password(const std::string& EntryName, bool Retry, std::string& Password) {
  if (PasswordForm == nullptr) PasswordForm = new EntryPasswordDialog(this);
  PasswordForm->Prepare(Text(EntryName), Retry);
  PasswordForm->setCursor(Qt::ArrowCursor);
  if (TheDesktop().ShowModal(PasswordForm) != QDialog::Accepted) {
    PasswordForm->TakePassword();
    passwordDeclined_ = true;
    return false;
  }
  const QByteArray bytes = PasswordForm->TakePassword().toUtf8();
  Password.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

// Every message goes into the log first; only then is it decided whether to count it, add it to
// the test's failures or show a box. A positive ErrCode is an error, zero is information.
void TMainform::Archiver1Message(int32_t ErrCode, const std::string& Message) {
  const QString text = Text(Message);
  Msgform->Memo1->appendPlainText(text);
  // Skipped for want of a password (the prompt cancelled, or the password given wrong each
  // time): counted, told once at the end of the extraction or the test.
  const MessageKind kind = Archiver1.LastMessageKind();
  // Counted only after a refusal at the prompt. A NoPassword error without one goes on below as an
  // ordinary error.
  if (ErrCode > 0 && lockedFiles_ >= 0 && passwordDeclined_ && kind == MessageKind::NoPassword) {
    ++lockedFiles_;
    return;
  }
  if (ErrCode > 0 && lockedFiles_ >= 0 && kind == MessageKind::WrongPassword) {
    ++wrongPasswords_;
    return;
  }
  const QString shown = ShownEngineMessage(Archiver1, ErrCode, Message);
  // The test's list takes precedence over the box, so a damaged archive does not stop the test
  // with a notice per entry.
  if (ErrCode > 0 && testFailures_ != nullptr)
    testFailures_->append(shown);
  else if (ErrCode > 0)
    TheDesktop().Notice(tr("Error Message from Zip Engine: %1").arg(shown));
  // A skip reported as information is one the options asked for (a file that exists while
  // overwriting is off).
  else if (ErrCode == 0 && IsKept(kind))
    ++keptFiles_;
}

void TMainform::Archiver1Progress(ProgressType ProgrType, const std::string& Filename,
                                  int32_t FileSize) {
  ShowEngineProgress(*Msgform, ProgrType, Filename, FileSize);
}

}  // namespace tarvil
