// The information file that Help shows names every menu command that has a shortcut, with
// its shortcut.
#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "tests/desktop/Window.h"

namespace tarvil::test {
namespace {

using InformationFileTest = WindowTest;

TEST_F(InformationFileTest, NamesEveryMenuShortcut) {
  QFile file(TARVIL_INFORMATION_FILE);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QString text = QString::fromUtf8(file.readAll());
  int shortcuts = 0;
  for (QAction* menu : form->menuBar()->actions()) {
    // Every entry of the menu bar must own a menu, as the pointer is used unchecked. Items inside
    // submenus are not visited.
    for (QAction* item : menu->menu()->actions()) {
      if (item->shortcut().isEmpty()) continue;
      ++shortcuts;
      // Drops the access key mark, so "&Open" is looked up as "Open".
      const QString caption = item->text().remove('&');
      // Portable text does not vary with the platform or language.
      const QString keys = item->shortcut().toString(QKeySequence::PortableText);
      SCOPED_TRACE(caption.toStdString() + " " + keys.toStdString());
      EXPECT_TRUE(text.contains('"' + caption + '"'));
      // The keys must directly follow the quoted caption, as in "Open" or Ctrl+O, or "Open",
      // Ctrl+O.
      EXPECT_TRUE(text.contains(caption + "\" or " + keys) ||
                  text.contains(caption + "\", " + keys));
    }
  }
  // Keeps the test from passing when the loops found nothing to check.
  EXPECT_GT(shortcuts, 0);
}

}  // namespace
}  // namespace tarvil::test
