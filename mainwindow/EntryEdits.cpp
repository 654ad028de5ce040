/*
 * Builds the actions for editing and inspecting the open archive and carries out what they
 * trigger, each trigger passing through run_. A command that edits first checks for an archive or
 * a row, asks through a dialog, and then makes its Archiver1 call inside RunEngineCall. Rename and
 * New Folder read SuccessCount afterwards and leave the window alone when it is zero. Rows are
 * matched to entries by stored name bytes, not by position. The dialogs are made on first use,
 * kept for the next one and owned by the form.
 */
#include "mainwindow/EntryEdits.h"

#include <set>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "archive/ArchiveDetails.h"
#include "mainwindow/CommentDialog.h"
#include "mainwindow/NameDialog.h"
#include "mainwindow/PropertiesDialog.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Utf8(const QString& s) {
  return s.toUtf8().toStdString();
}

}  // namespace

EntryEdits::EntryEdits(TMainform& form, CommandRunner run)
    : QObject(&form), form_(form), run_(std::move(run)) {
  // Makes an action and ties its trigger to a member function by way of run_. A shortcut works
  // only once the action is added to a widget, and the context sets its reach: Qt::WindowShortcut
  // anywhere in the owner's window, Qt::WidgetShortcut only while the owner itself has the focus.
  auto make = [this](const char* name, const QString& caption, const QKeySequence& key,
                     void (EntryEdits::*slot)(), QWidget* owner, Qt::ShortcutContext context) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    if (!key.isEmpty()) action->setShortcut(key);
    action->setShortcutContext(context);
    owner->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, slot] { run_([this, slot] { (this->*slot)(); }); });
    return action;
  };
  QWidget* grid = form.StringGrid1;
  Rename = make("Rename1", tr("&Rename..."), QKeySequence(Qt::Key_F2), &EntryEdits::RenameClick,
                &form, Qt::WindowShortcut);
  NewFolder = make("NewFolder1", tr("New F&older..."), {}, &EntryEdits::NewFolderClick, &form,
                   Qt::WindowShortcut);
  Comment =
      make("Comment1", tr("&Comment..."), {}, &EntryEdits::CommentClick, &form, Qt::WindowShortcut);
  Properties = make("Properties1", tr("&Properties"), QKeySequence(Qt::ALT | Qt::Key_Return),
                    &EntryEdits::PropertiesClick, &form, Qt::WindowShortcut);
  // Qt treats Return and the keypad's Enter as two keys, so both are listed; setShortcuts replaces
  // the single one that make has set.
  Properties->setShortcuts(
      {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
  Reread = make("Reread1", tr("&Reread"), QKeySequence(Qt::Key_F5), &EntryEdits::RereadClick, &form,
                Qt::WindowShortcut);
  // Bound to the grid with Qt::WidgetShortcut, so that pressing Delete while another widget has
  // the focus does not start a deletion of entries.
  DeleteKey = new QAction(grid);
  DeleteKey->setObjectName("DeleteKey");
  DeleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
  DeleteKey->setShortcutContext(Qt::WidgetShortcut);
  grid->addAction(DeleteKey);
  connect(DeleteKey, &QAction::triggered, this,
          [this] { run_([this] { form_.DeleteButClick(); }); });
  ViewKey = new QAction(grid);
  ViewKey->setObjectName("ViewKey");
  ViewKey->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  ViewKey->setShortcutContext(Qt::WidgetShortcut);
  grid->addAction(ViewKey);
  connect(ViewKey, &QAction::triggered, this,
          [this] { run_([this] { form_.StringGrid1DblClick(); }); });
  SelectAll = make("SelectAll1", tr("Select &All"), QKeySequence::SelectAll,
                   &EntryEdits::SelectAllClick, grid, Qt::WidgetShortcut);

  CommentMark = new QLabel(tr("Comment"), form.StatusBar1);
  CommentMark->setObjectName("CommentMark");
  CommentMark->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  CommentMark->hide();
  form.StatusBar1->addPermanentWidget(CommentMark);
}

// False also for an archive that has a name but no file on disk yet; NewFolderClick therefore
// tests the name instead and can work on such an archive.
bool EntryEdits::ArchiveExists() const {
  return rtl::FileExists(form_.Archiver1.ZipFilename());
}

int EntryEdits::SelectedEntry() const {
  const TSortGrid& grid = *form_.StringGrid1;
  // A selection that starts above the data rows is raised to the first of them: with one fixed
  // row, a top of 0 becomes row 1. A grid without fixed rows counts as having no listing and gives
  // -1.
  const int row = std::max(grid.SelectionTop(), grid.FixedRows());
  if (grid.FixedRows() == 0 || row >= grid.RowCount()) return -1;
  const std::string stored = grid.CellBytes(row).toStdString();
  // The search compares stored bytes, so a row for a folder that has no entry of its own finds
  // nothing and gives -1. Where several entries share a name, the first one is returned.
  const std::vector<ZipDirEntry>& entries = form_.Archiver1.DirEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].FileName == stored) return static_cast<int>(i);
  return -1;
}

void EntryEdits::ArchiveListed() {
  // The end record alone: the whole directory of a large archive is not read for its mark.
  const std::string comment =
      ArchiveExists() ? ReadArchiveComment(form_.Archiver1.ReadPath()) : std::string();
  CommentMark->setVisible(!comment.empty());
  if (!comment.empty())
    CommentMark->setToolTip(Text(DecodeComment(comment, form_.Archiver1.NameCodePage())).left(300));
}

void EntryEdits::RenameClick() {
  const TSortGrid& grid = *form_.StringGrid1;
  // Taken as it is, unlike in SelectedEntry: a top above the first data row brings the notice
  // rather than a rename of an entry nobody selected.
  const int row = grid.SelectionTop();
  if (!ArchiveExists() || grid.FixedRows() == 0 || row < grid.FixedRows() ||
      row >= grid.RowCount()) {
    TheDesktop().Notice(tr("ERROR - select the entry to rename"));
    return;
  }
  // An entry, or a folder the folder view shows that exists only as part of names.
  const int entry = SelectedEntry();
  // Two forms of the name are needed: the stored bytes tell RenameEntry what to rename, while the
  // decoded text is what the user edits. For a row without an entry the text is put together, so
  // that CurrentFolder "a/" and a cell "b/" give "a/b/".
  const std::string stored = grid.CellBytes(row).toStdString();
  const QString shown = entry >= 0 ? Text(form_.Archiver1.DirEntry(entry).DisplayName)
                                   : Text(CurrentFolder) + grid.Cell(0, row);
  if (nameDialog_ == nullptr) nameDialog_ = new NameDialog(&form_);
  nameDialog_->Ask(tr("Rename"),
                   shown.endsWith('/')
                       ? tr("New path of the folder %1 and everything in it:").arg(shown)
                       : tr("New name of %1:").arg(shown),
                   shown);
  if (TheDesktop().ShowModal(nameDialog_) != QDialog::Accepted) return;
  const QString name = nameDialog_->Name();
  if (name == shown) return;
  // The lambda borrows stored and name by reference, so RunEngineCall must have finished with it
  // before it returns; the SuccessCount test below depends on the same thing.
  RunEngineCall(form_, [&] { form_.Archiver1.RenameEntry(stored, Utf8(name)); }, QString(),
                {.raise = true});
  // A folder's new name may be typed without its slash, so it is added for the search: renaming
  // "a/" to "b" looks for the row "b/".
  if (form_.Archiver1.SuccessCount() > 0)
    ShowRenamed(shown.endsWith('/') && !name.endsWith('/') ? name + '/' : name);
}

void EntryEdits::ShowRenamed(const QString& name) {
  // The listing was filled afresh: the row that now carries the name is selected again and
  // scrolled to, rather than the first row. The name is as shown (the whole path); a row
  // holds the entry's stored bytes, or a folder's path where no entry stands for it.
  std::set<QByteArray> stored{name.toUtf8()};
  // An entry's stored bytes may be in another encoding than UTF-8, so the bytes of each entry that
  // displays as this name are accepted too.
  for (const ZipDirEntry& e : form_.Archiver1.DirEntries())
    if (Text(e.DisplayName) == name) stored.insert(QByteArray::fromStdString(e.FileName));
  TSortGrid& grid = *form_.StringGrid1;
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    if (!stored.count(grid.CellBytes(row))) continue;
    grid.SetSelection(row, row);
    grid.scrollTo(grid.currentIndex());
    return;
  }
}

void EntryEdits::NewFolderClick() {
  if (form_.Archiver1.ZipFilename().empty()) {
    TheDesktop().Notice(tr("ERROR - no archive is open"));
    return;
  }
  if (nameDialog_ == nullptr) nameDialog_ = new NameDialog(&form_);
  nameDialog_->Ask(tr("New Folder"),
                   CurrentFolder.empty()
                       ? tr("Name of the new folder:")
                       : tr("Name of the new folder in %1:").arg(Text(CurrentFolder)),
                   tr("New Folder"));
  if (TheDesktop().ShowModal(nameDialog_) != QDialog::Accepted) return;
  RunEngineCall(form_,
                [this] { form_.Archiver1.MakeFolder(CurrentFolder + Utf8(nameDialog_->Name())); },
                QString(), {.raise = true});
  if (form_.Archiver1.SuccessCount() > 0) form_.RestoreButtonsAndMenus();
}

void EntryEdits::CommentClick() {
  if (!ArchiveExists()) {
    TheDesktop().Notice(tr("ERROR - no archive is open"));
    return;
  }
  const TArchiver& archiver = form_.Archiver1;
  // Read tells a failed read from an archive without a comment. Without that test the dialog would
  // come up empty after a failure, and text typed there would replace a comment the user never
  // saw.
  const ArchiveDetails details = ReadArchiveDetails(archiver.ReadPath());
  if (!details.Read) {
    TheDesktop().Notice(tr("ERROR - the comment of this archive cannot be read"));
    return;
  }
  const QString old = Text(DecodeComment(details.Comment, archiver.NameCodePage()));
  // The editor works with "\n", so CR LF is taken out for it and put back afterwards. "a\r\nb"
  // accepted unedited is then equal to old again and nothing is written. One CR LF in the old
  // comment is enough for all line ends to come back as CR LF.
  const bool crlf = old.contains(QStringLiteral("\r\n"));
  std::string page;
  // Encodes a non-ASCII sample just to learn the name of the encoding for the note, since the
  // user's text is not known yet; the encoded bytes are dropped.
  EncodeComment("\xC3\xA9", archiver, &page);
  if (commentDialog_ == nullptr) commentDialog_ = new CommentDialog(&form_);
  commentDialog_->Show(QFileInfo(PathText(archiver.ZipFilename())).fileName(),
                       QString(old).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                       tr("Text that is not plain ASCII is written in %1, as the archive's names "
                          "are; the archive cannot record which encoding its comment has.")
                           .arg(Text(page)));
  if (TheDesktop().ShowModal(commentDialog_) != QDialog::Accepted) return;
  QString text = commentDialog_->Comment();
  if (crlf) text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  if (text == old) return;
  std::string encoding;
  const std::string bytes = EncodeComment(Utf8(text), archiver, &encoding);
  RunEngineCall(form_, [&] { form_.Archiver1.SetComment(bytes); }, QString(), {.raise = true});
  // The mark is refreshed from the file rather than from text, so it shows what the archive now
  // holds.
  ArchiveListed();
}

void EntryEdits::PropertiesClick() {
  if (!ArchiveExists()) {
    TheDesktop().Notice(tr("ERROR - no archive is open"));
    return;
  }
  if (propertiesDialog_ == nullptr) propertiesDialog_ = new PropertiesDialog(&form_);
  // SelectedEntry may give -1, when no row stands for an entry, and Fill has to accept that.
  propertiesDialog_->Fill(form_.Archiver1, SelectedEntry());
  TheDesktop().ShowModal(propertiesDialog_);
}

void EntryEdits::RereadClick() {
  const std::string path = form_.Archiver1.ZipFilename();
  // Only an empty name stops a reread; an archive whose file has gone from disk is still passed to
  // OpenArchive.
  if (path.empty()) return;
  form_.OpenArchive(PathText(path));
}

void EntryEdits::SelectAllClick() {
  TSortGrid& grid = *form_.StringGrid1;
  if (grid.FixedRows() == 0) return;
  // Leaves the heading out: with one fixed row and ten rows in all, rows 1 to 9 are selected.
  grid.SetSelection(grid.FixedRows(), grid.RowCount() - 1);
}

}  // namespace tarvil
