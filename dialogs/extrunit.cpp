/*
 * Asks for a destination folder and the extraction options, and passes the answers on through
 * variables declared outside the class. The folder list and the text box are kept in step: a
 * change in the list rewrites the box, and OK moves the list to the folder typed. Each showing
 * runs FormShow and then FormActivate, which marks the dialog as cancelled. Only an OK that gets
 * through all its steps takes that mark back, so any other way of closing counts as cancelling.
 */
#include "dialogs/extrunit.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/DialogResults.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/DriveComboBox.h"
#include "toolkit/FileNames.h"
#include "toolkit/FolderListBox.h"

namespace tarvil {

TExtract::TExtract(QWidget* parent) : TFixedDialog(parent, 417, 288) {
  setWindowTitle(tr("Select Folder:"));

  OKBtn = new QPushButton(tr("OK"), this);
  OKBtn->setGeometry(280, 8, 129, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(tr("Cancel"), this);
  CancelBtn->setGeometry(280, 40, 129, 25);
  SetCancelButton(CancelBtn);

  ComboBox1 = new QLineEdit(this);
  ComboBox1->setGeometry(8, 24, 259, 21);
  ComboBox1->setToolTip(tr("If you type in the name of a new folder, Tarvil will create it."));

  CheckBox1 = new QCheckBox(tr("Expand Folders"), this);
  CheckBox1->setGeometry(280, 72, 130, 17);
  CheckBox1->setChecked(true);
  CheckBox2 = new QCheckBox(tr("Overwrite Existing Files"), this);
  CheckBox2->setGeometry(280, 96, 130, 17);

  RadioGroup3 = new QGroupBox(tr("Extract:"), this);
  RadioGroup3->setGeometry(280, 160, 129, 89);
  const char* items[] = {"All Files in Archive", "Selected Files Only"};
  for (int i = 0; i < 2; ++i) {
    RadioGroup3Items[i] = new QRadioButton(items[i], RadioGroup3);
    RadioGroup3Items[i]->setGeometry(8, 22 + i * 28, 117, 20);
  }
  // As in a radio group of old, Tab enters the group at the chosen item only; the arrow keys
  // move between the items.
  for (QRadioButton* item : RadioGroup3Items) {
    // Must be connected before the first item is checked below: that toggle is what gives the item
    // its Tab stop, while the other stays at ClickFocus.
    connect(item, &QRadioButton::toggled, item,
            [item](bool on) { item->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
    item->setFocusPolicy(Qt::ClickFocus);
    item->installEventFilter(this);
  }
  RadioGroup3Items[0]->setChecked(true);

  DirectoryListBox1 = new FolderListBox(this);
  DirectoryListBox1->setGeometry(8, 72, 259, 177);
  DriveComboBox1 = new DriveComboBox(this);
  DriveComboBox1->setGeometry(8, 258, 259, 19);
  DriveComboBox1->SetDirList(DirectoryListBox1);

  CheckBox3 = new QCheckBox(tr("Convert LFNs"), this);
  CheckBox3->setGeometry(280, 120, 130, 17);
  CheckBox3->setEnabled(false);

  Label2 = new QLabel(tr("Selected Folder:"), this);
  Label2->setGeometry(8, 8, 77, 13);
  Label1 = new QLabel(tr("Folders/Drives:"), this);
  Label1->setGeometry(8, 56, 72, 13);

  QWidget* order[] = {OKBtn,
                      CancelBtn,
                      ComboBox1,
                      CheckBox1,
                      CheckBox2,
                      RadioGroup3Items[0],
                      RadioGroup3Items[1],
                      DirectoryListBox1,
                      DriveComboBox1,
                      CheckBox3};
  // Each call places one widget after its predecessor, so the pairs have to be linked from front
  // to back.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(OKBtn, &QPushButton::clicked, this, [this] { Guarded([this] { OKButClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this,
          [this] { Guarded([this] { CancelButClick(); }); });
  connect(DirectoryListBox1, &FolderListBox::DirectoryChanged, this,
          [this](const QString& d) { Guarded([&] { DirectoryListBox1Change(d); }); });
  // Fills the box with the folder the list already holds, without waiting for a change to be
  // signalled.
  DirectoryListBox1Change(DirectoryListBox1->Directory());
}

int TExtract::RadioGroup3Index() const {
  return RadioGroup3Items[1]->isChecked() ? 1 : 0;
}

void TExtract::SetRadioGroup3Index(int index) {
  // An index other than 0 or 1 is ignored. Checking one item unchecks the other, as both share a
  // parent.
  if (index >= 0 && index < 2) RadioGroup3Items[index]->setChecked(true);
}

bool TExtract::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == RadioGroup3Items[0] || watched == RadioGroup3Items[1])) {
    int key = static_cast<QKeyEvent*>(event)->key();
    // With two items, each arrow key means "the other one". Returning true keeps the button from
    // handling the key a second time.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
      QRadioButton* other =
          watched == RadioGroup3Items[0] ? RadioGroup3Items[1] : RadioGroup3Items[0];
      other->setChecked(true);
      other->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return TFixedDialog::eventFilter(watched, event);
}

void TExtract::showEvent(QShowEvent* event) {
  FormShow();
  TFixedDialog::showEvent(event);
  // The modal showing makes the dialog active at once; the activation the window system
  // reports later lands in changeEvent and does the same.
  FormActivate();
}

void TExtract::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  TFixedDialog::changeEvent(event);
}

// Goes back to "All Files in Archive" and replaces any text left in the box; the check boxes keep
// their state from the last showing.
void TExtract::FormShow() {
  SetRadioGroup3Index(0);
  DirectoryListBox1->Reread();
  DirectoryListBox1Change(DirectoryListBox1->Directory());
}

void TExtract::FormActivate() {
  // Assumed until OK succeeds, so closing through the window system, which presses no button, also
  // reads as cancelled.
  DialogCancelled = true;
}

void TExtract::DirectoryListBox1Change(const QString& directory) {
  ComboBox1->setText(ShownFileName(directory));
}

// With the list at /home/a, "new" gives /home/a/new, "../b" gives /home/b, and "/tmp//x/" gives
// /tmp/x. An empty text stays empty instead of meaning the list's folder, so that OK can refuse
// it.
QString TExtract::TypedFolder() const {
  const QString text = ComboBox1->text();
  if (text.isEmpty()) return text;
  // The list's folder as the box shows it: the list's own path, whose bytes it keeps.
  if (text == ShownFileName(DirectoryListBox1->Directory())) return DirectoryListBox1->Directory();
  if (text.startsWith('/')) return QDir::cleanPath(text);
  return QDir::cleanPath(DirectoryListBox1->Directory() + "/" + text);
}

// Works in the order make, enter, store, accept. A failure in the first two reports the error and
// returns with the dialog still open and the results untouched. A folder already made is not
// removed when entering it fails.
void TExtract::OKButClick() {
  const QString folder = TypedFolder();
  const std::string path = FileNameBytes(folder).toStdString();
  if (!rtl::DirectoryExists(path)) {
    // One level only; an empty text, a missing parent or a name taken by a file fails here.
    try {
      rtl::CreateDir(path);
    } catch (const rtl::EInOutError& e) {
      TheDesktop().ErrorReport(QString::fromStdString(e.Message()));
      return;
    }
  }
  // A folder typed in is where the files go, whether it was made now or was there already.
  if (folder != DirectoryListBox1->Directory() && !DirectoryListBox1->SetDirectory(folder)) {
    TheDesktop().ErrorReport(QString::fromStdString(rtl::InOutErrorText(3)));
    return;
  }
  // Puts the full path in the box even when the list did not move: "." typed at /home/a resolves
  // to the list's own folder, and the box then reads /home/a.
  DirectoryListBox1Change(DirectoryListBox1->Directory());

  DialogCancelled = false;
  // Taken from the list rather than the text, so the result is the folder that was really entered.
  ExtractDir = DirectoryListBox1->Directory();
  ExpandDirs = CheckBox1->isChecked();
  OverwriteFiles = CheckBox2->isChecked();
  ConvertLongNames = CheckBox3->isChecked();
  ExtractAll = RadioGroup3Index() == 0;
  accept();
}

void TExtract::CancelButClick() {
  // DialogCancelled needs no change here, as FormActivate has set it; the folder of an earlier OK
  // is dropped.
  ExtractDir.clear();
  reject();
}

}  // namespace tarvil
