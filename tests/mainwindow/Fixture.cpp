/*
 * Creates and destroys the windows for each test and drives them the way a user does, by
 * arguments, drops and dialog answers, then reads back the state of their controls. SetUp fills
 * form, which the helpers act on. The two Answer methods merely store a callback in desk, so they
 * have to be called before the command that opens the dialog.
 */
#include "tests/mainwindow/Fixture.h"

#include "tests/support/window/WindowSetup.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cstdlib>

#include "dialogs/Addunit.h"
#include "dialogs/extrunit.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {

namespace {
// {true, true} gives "1", {false, false} "0" and {true, false} "mixed". An empty list would give
// "1", since that is tested first.
std::string Group(std::initializer_list<bool> states) {
  bool all = true, none = true;
  for (bool s : states) {
    all = all && s;
    none = none && !s;
  }
  return all ? "1" : none ? "0" : "mixed";
}
}  // namespace

void MainformTest::SetUp() {
  form = MakeTestWindows(dir);
}

void MainformTest::TearDown() {
  // An immutable file would block the removal of the test folder, so the flag is cleared while the
  // paths are still known.
  for (const std::string& p : immutable_) {
    std::string cmd = "chattr -i '" + p + "' 2>/dev/null";
    [[maybe_unused]] int rc = std::system(cmd.c_str());  // best effort: the folder goes anyway
  }
  DestroyForms();
  QApplication::processEvents();
}

void MainformTest::Show(const QStringList& args) {
  // Must come before show, which runs FormShow and with it the handling of the arguments.
  form->ParamStr = args;
  form->show();
  QApplication::processEvents();
}

QString MainformTest::Zip(const std::string& name, const std::vector<ZipEntry>& items) {
  const std::string path = dir / name;
  WriteFile(path, BuildZip(items));
  return Q(path);
}

void MainformTest::DropFiles(const QStringList& paths) {
  // May live on the stack because sendEvent delivers both events before it returns.
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(10, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &enter);
  QDropEvent drop(QPointF(10, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &drop);
}

void MainformTest::AnswerAddFiles(const QStringList& lines, bool dirNames) {
  // Captures by value: the callback runs after this method has returned and its arguments are
  // gone. A dialog of another type fails the assertion and leaves the callback early.
  desk.onModal = [=](QDialog* d) {
    auto* add = qobject_cast<TAddForm*>(d);
    ASSERT_NE(add, nullptr);
    // Lines can be left from an earlier, cancelled opening.
    add->SelectedList->clear();
    for (const QString& l : lines) add->SelectedList->addItem(l);
    add->DirNameCB->setChecked(dirNames);
    add->RecurseCB->setChecked(true);
    add->OKBut->click();
  };
}

void MainformTest::AnswerExtract(const QString& folder, int which, bool expand) {
  desk.onModal = [=](QDialog* d) {
    auto* ex = qobject_cast<TExtract*>(d);
    ASSERT_NE(ex, nullptr);
    ex->ComboBox1->setText(folder);
    ex->SetRadioGroup3Index(which);
    ex->CheckBox1->setChecked(expand);
    ex->CheckBox2->setChecked(true);
    ex->OKBtn->click();
  };
}

std::string MainformTest::AddGroup() const {
  return Group(
      {form->AddToBtn->isEnabled(), form->AddtoZIP1->isEnabled(), form->AddtoZIP2->isEnabled()});
}

std::string MainformTest::ArchiveGroup() const {
  return Group({form->ExtractBtn->isEnabled(), form->ExtractfromZIP1->isEnabled(),
                form->ExtractfromZIP2->isEnabled(), form->DelFromBtn->isEnabled(),
                form->DeletefromZIP1->isEnabled(), form->DeletefromZIP2->isEnabled(),
                form->OpenViewBtn->isEnabled(), form->OpenView1->isEnabled(),
                form->OpenView2->isEnabled(), form->DelZipBtn->isEnabled(),
                form->DeleteZIP1->isEnabled(), form->DeleteZIP2->isEnabled(),
                form->Test1->isEnabled(), form->Test2->isEnabled()});
}

std::string MainformTest::InstallGroup() const {
  return Group(
      {form->InstallBtn->isEnabled(), form->Install1->isEnabled(), form->Install2->isEnabled()});
}

std::vector<std::string> MainformTest::Column(int col) const {
  std::vector<std::string> cells;
  // Starts at 1 because row 0 holds the headings.
  for (int r = 1; r < form->StringGrid1->RowCount(); ++r)
    cells.push_back(form->StringGrid1->Cell(col, r).toStdString());
  return cells;
}

void MainformTest::MakeUndeletable(const std::string& path) {
  // Root ignores permission bits, so it needs the immutable flag. For other users deleting depends
  // on write access to the folder, so every entry directly in it becomes undeletable.
  if (::geteuid() == 0) {
    std::string cmd = "chattr +i '" + path + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "chattr is needed to make a file undeletable as root";
    immutable_.push_back(path);
  } else {
    std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  }
}

}  // namespace tarvil::test
