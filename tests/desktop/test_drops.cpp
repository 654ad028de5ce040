// Archives dropped from a file manager arrive as text/uri-list: file:// URLs, one a line,
// ended by CR LF, with every byte outside the unreserved set percent-encoded.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "tests/desktop/Window.h"

namespace tarvil::test {
namespace {

class DropsTest : public WindowTest {
 protected:
  // Drops this text/uri-list on the window, as a file manager's drag does.
  bool Drop(const QByteArray& uriList) {
    QMimeData data;
    data.setData("text/uri-list", uriList);
    const QPoint at(300, 200);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
  }
  // The path's UTF-8 bytes, percent-encoded except for "/" and the unreserved characters.
  static QByteArray FileUrl(const QString& path) {
    return "file://" + path.toUtf8().toPercentEncoding("/");
  }
};

TEST_F(DropsTest, EncodedNamesOpenTheArchiveTheyName) {
  const char* const names[] = {
      "plain.zip",
      "with two  blanks.zip",
      "na\xc3\xafve \xc3\xa4rchive.ZIP",           // Latin letters outside ASCII
      "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.zip",  // CJK
      "100% #1 & more.zip",                        // characters with a meaning in URLs
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const QString path = EmptyZip(name);
    desk.log.clear();
    EXPECT_TRUE(Drop(FileUrl(path) + "\r\n"));
    EXPECT_EQ(form->ZipFName->text(), path);
    EXPECT_TRUE(desk.notices.empty()) << desk.notices.front().toStdString();
  }
}

TEST_F(DropsTest, UriListAsFileManagersWriteIt) {
  const QString path = EmptyZip("in a folder/my archive.zip");
  struct Case {
    const char* what;
    QByteArray list;
  };
  const Case cases[] = {
      {"no final line end", FileUrl(path)},
      {"a comment line first", "# dragged from Files\r\n" + FileUrl(path) + "\r\n"},
      {"bare LF", FileUrl(path) + "\n"},
      {"Qt's own encoding", QUrl::fromLocalFile(path).toEncoded() + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->OpenArchive(EmptyZip("other.zip"));
    EXPECT_TRUE(Drop(c.list));
    EXPECT_EQ(form->ZipFName->text(), path);
  }
}

TEST_F(DropsTest, TwoFilesAreRefused) {
  const QString a = EmptyZip("a b.zip"), b = EmptyZip("c d.zip");
  Drop(FileUrl(a) + "\r\n" + FileUrl(b) + "\r\n");
  EXPECT_EQ(form->ZipFName->text(), "None");
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - Tarvil can only open one file at a time."});
}

}  // namespace
}  // namespace tarvil::test
