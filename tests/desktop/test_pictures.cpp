// The pictures are compiled into every program that has the main window, and each one
// renders at the toolbar's size and at twice that (200% scale).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

const char* const kPictures[] = {
    ":/icons/exit.svg",    ":/icons/new.svg",  ":/icons/open.svg",   ":/icons/erase.svg",
    ":/icons/extract.svg", ":/icons/add.svg",  ":/icons/delete.svg", ":/icons/view.svg",
    ":/icons/install.svg", ":/icons/help.svg", ":/icons/tarvil.svg", ":/images/strip.svg",
};

// A picture that renders fully transparent (an SVG renderer that is missing, say, or a
// drawing outside its view box) counts as no picture.
bool HasInk(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

TEST(Pictures, AreBundledInTheProgram) {
  for (const char* name : kPictures) EXPECT_TRUE(QFile::exists(name)) << name;
  EXPECT_EQ(QDir(":/icons").entryList().size(), 11);
}

TEST(Pictures, RenderAtOneAndTwoTimesTheirSize) {
  for (const char* name : kPictures) {
    const QIcon icon(name);
    ASSERT_FALSE(icon.isNull()) << name << " (is Qt's SVG support installed? scripts/install-deps)";
    const QSize base = QString(name).contains("strip")    ? QSize(100, 20)
                       : QString(name).contains("tarvil") ? QSize(32, 32)
                                                          : QSize(16, 16);
    for (int factor : {1, 2}) {
      const QPixmap pixmap = icon.pixmap(base * factor);
      EXPECT_EQ(pixmap.size(), base * factor) << name;
      EXPECT_TRUE(HasInk(pixmap)) << name << " at " << factor << "x";
    }
  }
}

}  // namespace
