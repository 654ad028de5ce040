/*
 * Lays out the Add Files dialog and gathers paths into SelectedList, the one store of what will be
 * added. A click on a button passes through the handler wired to it; the file and folder buttons
 * build full paths and hand them to AddEntry, which drops repeats and picks the row. The form
 * keeps its lines and its sorted mode between showings, while showEvent refreshes the folder
 * contents. How the dialog was left travels in the global DialogCancelled, and the collected
 * entries are then fetched with SelectedLines.
 */
#include "dialogs/Addunit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "dialogs/DialogResults.h"
#include "toolkit/Desktop.h"
#include "toolkit/DriveComboBox.h"
#include "toolkit/FileListBox.h"
#include "toolkit/FileNames.h"
#include "toolkit/FolderListBox.h"

namespace tarvil {

namespace {

// The parent given here owns the widget in Qt's object tree, so nothing in this form deletes it.
QPushButton* Button(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(x, y, w, h);
  return b;
}

QCheckBox* Check(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
  auto* c = new QCheckBox(caption, parent);
  c->setGeometry(x, y, w, h);
  return c;
}

// Strictly less: two texts equal but for case give false both ways, which std::stable_sort
// requires. AddEntry uses the same test, so later insertions agree with the sorted order.
bool SortsBefore(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// A line's entry: the path in the form that gives its bytes back (toolkit/FileNames.h); the
// line shows it with undecodable bytes as U+FFFD. A line without one is its own text.
QString EntryOf(const QListWidgetItem* item) {
  const QVariant entry = item->data(Qt::UserRole);
  return entry.isValid() ? entry.toString() : item->text();
}

// The item has no owner until it is put into a list, which then deletes it.
QListWidgetItem* EntryItem(const QString& entry) {
  auto* item = new QListWidgetItem(ShownFileName(entry));
  item->setData(Qt::UserRole, entry);
  return item;
}

}  // namespace

TAddForm::TAddForm(QWidget* parent) : TFixedDialog(parent, 497, 432) {
  setWindowTitle(tr("Add Files"));

  OKBut = Button(this, tr("OK"), 376, 12, 113, 24);
  OKBut->setDefault(true);
  CancelBut = Button(this, tr("Cancel"), 376, 41, 113, 24);
  SetCancelButton(CancelBut);
  DirNameCB = Check(this, tr("Save Relative Path Information"), 8, 168, 179, 14);
  RecurseCB = Check(this, tr("Save Full Path Information"), 8, 188, 169, 14);
  SelectAllBut = Button(this, tr("Select &All Files"), 194, 201, 175, 24);
  AddFileBut = Button(this, tr("Add &File(s) to List"), 376, 173, 113, 24);
  AddDirBut = Button(this, tr("Add &Folder to List"), 376, 201, 113, 24);
  SortBut = Button(this, tr("&Sort Files Alphabetically"), 345, 266, 144, 24);
  RemoveBut = Button(this, tr("&Remove File(s) from List"), 345, 296, 144, 24);
  ClearListBtn = Button(this, tr("&Clear File List"), 345, 326, 144, 24);

  FileListBox1 = new FileListBox(this);
  FileListBox1->setGeometry(195, 12, 173, 181);
  DirectoryListBox1 = new FolderListBox(this);
  DirectoryListBox1->setGeometry(8, 40, 173, 118);
  DriveComboBox1 = new DriveComboBox(this);
  DriveComboBox1->setGeometry(8, 12, 173, 19);
  DriveComboBox1->SetDirList(DirectoryListBox1);
  DirectoryListBox1->SetFileList(FileListBox1);

  SelectedList = new QListWidget(this);
  SelectedList->setGeometry(9, 266, 328, 156);
  SelectedList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SelectedList->setFocusPolicy(Qt::ClickFocus);  // the Tab key skips it

  ForceDOSCB = Check(this, tr("Force 8:3 (DOS) format filenames"), 8, 208, 177, 17);
  ForceDOSCB->setEnabled(false);

  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(8, 240, 481, 4);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Label1 = new QLabel(tr("Added Files"), this);
  Label1->setGeometry(9, 246, 55, 13);

  QWidget* order[] = {OKBut,        CancelBut,         DirNameCB,      RecurseCB, SelectAllBut,
                      AddFileBut,   AddDirBut,         SortBut,        RemoveBut, ClearListBtn,
                      FileListBox1, DirectoryListBox1, DriveComboBox1, ForceDOSCB};
  // Each call links one neighbouring pair, so the array's order is the whole Tab chain; a new
  // control belongs in the array as well.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The handler pointer is captured by value because wire's own arguments are gone by the time a
  // click arrives.
  auto wire = [this](QPushButton* b, void (TAddForm::*handler)()) {
    connect(b, &QPushButton::clicked, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  wire(OKBut, &TAddForm::OKButClick);
  wire(CancelBut, &TAddForm::CancelButClick);
  wire(AddFileBut, &TAddForm::AddFileButClick);
  wire(AddDirBut, &TAddForm::AddDirButClick);
  wire(SelectAllBut, &TAddForm::SelectAllButClick);
  wire(SortBut, &TAddForm::SortButClick);
  wire(RemoveBut, &TAddForm::RemoveButClick);
  wire(ClearListBtn, &TAddForm::ClearListBtnClick);

  // Comes last, since it sets check boxes that must exist by then. Showing the form again does not
  // repeat it, so the user's ticks stay.
  FormCreate();
}

void TAddForm::FormCreate() {
  DirNameCB->setChecked(false);
  RecurseCB->setChecked(false);
}

void TAddForm::showEvent(QShowEvent* event) {
  // The folder and the drive stay; what is in them is read afresh, so that files made since
  // the last showing are there.
  DirectoryListBox1->Reread();
  TFixedDialog::showEvent(event);
}

QString TAddForm::AppendSlash(const QString& path) {
  if (!path.isEmpty() && !path.endsWith('/')) return path + "/";
  return path;
}

// Reads the stored entries, not the shown texts, in which undecodable bytes have already been
// replaced.
QStringList TAddForm::SelectedLines() const {
  QStringList lines;
  for (int i = 0; i < SelectedList->count(); ++i) lines << EntryOf(SelectedList->item(i));
  return lines;
}

// Leaves sorted_ as it is: entries added to the emptied list still go to their sorted places.
void TAddForm::ClearSelectedList() {
  SelectedList->clear();
}

void TAddForm::OKButClick() {
  DialogCancelled = false;
  accept();
}

void TAddForm::CancelButClick() {
  DialogCancelled = true;
  reject();
}

// QDialog's accept and reject both end here. An accepted result leaves the flag untouched, so
// OKButClick has to clear it before calling accept.
void TAddForm::done(int result) {
  if (result != QDialog::Accepted) DialogCancelled = true;
  TFixedDialog::done(result);
}

// Compares stored entries, so two names that look alike on screen only through U+FFFD still count
// as different.
bool TAddForm::HasEntry(const QString& entry) const {
  for (int i = 0; i < SelectedList->count(); ++i)
    if (QString::compare(EntryOf(SelectedList->item(i)), entry, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void TAddForm::AddEntry(const QString& entry) {
  if (HasEntry(entry)) return;
  int at = SelectedList->count();
  if (sorted_) {
    // Stops at the first line that sorts after the entry. With /a and /c listed, /b passes /a,
    // stops at /c and is inserted at row 1; an entry after all others ends at count, which appends
    // it.
    at = 0;
    while (at < SelectedList->count() && !SortsBefore(entry, EntryOf(SelectedList->item(at)))) ++at;
  }
  SelectedList->insertItem(at, EntryItem(entry));
}

void TAddForm::ShowLastLine() {
  // An empty list has no last item, and the pointer is dereferenced below.
  if (SelectedList->count() == 0) return;
  QListWidgetItem* last = SelectedList->item(SelectedList->count() - 1);
  SelectedList->scrollToItem(last);
  last->setSelected(false);
}

// Joins the opened folder to each selected name: /tmp and a.txt give /tmp/a.txt. A name already
// collected is skipped by AddEntry but is deselected all the same.
void TAddForm::AddFileButClick() {
  DialogCancelled = true;
  const QString folder = AppendSlash(DirectoryListBox1->Directory());
  for (int i = 0; i < FileListBox1->FileCount(); ++i) {
    if (!FileListBox1->IsSelected(i)) continue;
    AddEntry(folder + FileListBox1->FileName(i));
    FileListBox1->SetSelected(i, false);
  }
  ShowLastLine();
}

void TAddForm::AddDirButClick() {
  DialogCancelled = true;
  // Always the opened folder: a highlighted sub-folder that was not opened is not added.
  const QString entry = AppendSlash(DirectoryListBox1->Directory());
  // The highlight only decides whether to add: with none, nothing happens; with several, the same
  // entry is offered each time and AddEntry keeps one.
  for (int i = 0; i < DirectoryListBox1->count(); ++i)
    if (DirectoryListBox1->item(i)->isSelected()) AddEntry(entry);
  ShowLastLine();
}

void TAddForm::SelectAllButClick() {
  for (int i = 0; i < FileListBox1->FileCount(); ++i) FileListBox1->SetSelected(i, true);
}

void TAddForm::SortButClick() {
  struct Line {
    QString text;
    bool selected;
  };
  // Text and selection are copied out first because clear() deletes the items that hold them.
  std::vector<Line> lines;
  for (int i = 0; i < SelectedList->count(); ++i)
    lines.push_back({EntryOf(SelectedList->item(i)), SelectedList->item(i)->isSelected()});
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return SortsBefore(a.text, b.text); });
  SelectedList->clear();
  for (const Line& line : lines) {
    SelectedList->addItem(EntryItem(line.text));
    // Selection is restored after the item has joined the list, as it is the view that keeps it.
    SelectedList->item(SelectedList->count() - 1)->setSelected(line.selected);
  }
  // Nothing sets this back; with AddEntry keeping the order from here on, the button has no
  // further use.
  sorted_ = true;
  SortBut->setEnabled(false);
}

void TAddForm::RemoveButClick() {
  // Runs from the end because taking a row shifts those after it. takeItem hands the item over to
  // the caller, hence the delete.
  for (int i = SelectedList->count() - 1; i >= 0; --i)
    if (SelectedList->item(i)->isSelected()) delete SelectedList->takeItem(i);
}

void TAddForm::ClearListBtnClick() {
  for (int i = SelectedList->count() - 1; i >= 0; --i) delete SelectedList->takeItem(i);
}

}  // namespace tarvil
