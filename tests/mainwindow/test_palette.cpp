// The desktop's colours: the listing and the strip's labels take the palette's roles, so a
// dark theme shows light text; the default light palette keeps the specified black labels.
#include <QApplication>
#include <QLabel>
#include <QPalette>

#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

QPalette Dark() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  p.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  p.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  return p;
}

TEST_F(MainformTest, DarkPaletteGivesLightTextInTheListingAndTheStrip) {
  const QPalette before = QApplication::palette();
  Show({Zip("a.zip", {{"a.txt", "x"}})});
  EXPECT_EQ(form->Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(form->Image2->isVisibleTo(form));

  QApplication::setPalette(Dark());
  QApplication::processEvents();
  for (QLabel* l : {form->Label2, form->ZipFName, form->FilesLabel, form->Label1})
    EXPECT_GT(l->palette().color(QPalette::WindowText).lightness(), 200)
        << l->objectName().toStdString();
  EXPECT_GT(form->StringGrid1->palette().color(QPalette::Text).lightness(), 200);
  EXPECT_LT(form->StringGrid1->palette().color(QPalette::Base).lightness(), 64);
  EXPECT_FALSE(form->Image2->isVisibleTo(form));  // the light picture gives way

  QApplication::setPalette(before);
  QApplication::processEvents();
  EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(form->Image2->isVisibleTo(form));
}

}  // namespace
}  // namespace tarvil::test
