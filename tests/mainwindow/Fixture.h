// A fresh set of the program's windows for each test, on the offscreen platform, with the
// scripted Desktop, a pinned locale and a private executable folder (so TempDir and
// tarvil.txt belong to the test).
#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "mainwindow/Forms.h"
#include "mainwindow/mainunit.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/KeptCurrentFolder.h"
#include "tests/support/engine/TempDir.h"

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace tarvil::test {

class MainformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the window with these command-line arguments (FormShow runs).
  void Show(const QStringList& args = {});
  // Writes an archive into the test folder and returns its path.
  QString Zip(const std::string& name, const std::vector<ZipEntry>& items);
  QString Q(const std::string& s) const { return QString::fromStdString(s); }
  // The enabled state of a group, "1" or "0"; "mixed" when its controls disagree.
  std::string AddGroup() const;
  std::string ArchiveGroup() const;
  std::string InstallGroup() const;
  std::vector<std::string> Column(int col) const;
  // Answers the next Add Files dialog with these lines and check boxes, then OK.
  void AnswerAddFiles(const QStringList& lines, bool dirNames);
  // Answers the next Select Folder dialog: folder, all (0) or selected (1), expand.
  void AnswerExtract(const QString& folder, int which, bool expand);
  // Drops these local files on the window as a file manager does (enter, then drop).
  void DropFiles(const QStringList& paths);
  // Makes a file undeletable (immutable as root, a read-only folder otherwise).
  void MakeUndeletable(const std::string& path);

  ScriptedDesktop desk;
  KeptCurrentFolder cwd;  // extractions move it
  TempDir dir;
  TMainform* form = nullptr;

 private:
  std::vector<std::string> immutable_;
};

}  // namespace tarvil::test
