// The window in another language: its own strings from the .qm files the build makes beside
// the program, Qt's own from the system's Qt translations.
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/Files.h"
#include "toolkit/TSortGrid.h"
#include "toolkit/Translations.h"

namespace tarvil::test {
namespace {

class GermanWindowTest : public MainformTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(translations.Install(QLocale(QLocale::German, QLocale::Germany),
                                     Translations::DefaultFolder()));
    MainformTest::SetUp();
  }
  void TearDown() override {
    MainformTest::TearDown();
    translations.Remove();
  }
  Translations translations;
};

QStringList Titles(const QList<QAction*>& actions) {
  QStringList titles;
  for (QAction* a : actions)
    if (!a->isSeparator()) titles << a->text();
  return titles;
}

TEST_F(GermanWindowTest, MenusToolbarAndGridSpeakGerman) {
  Show();
  EXPECT_EQ(Titles(form->menuBar()->actions()),
            (QStringList{"&Datei", "&Aktionen", "A&nsicht", "&Hilfe"}));
  EXPECT_EQ(Titles(form->File1->actions()).first(), "&Neues ZIP...");
  EXPECT_TRUE(Titles(form->Actions1->actions()).contains("Aus ZIP &entpacken..."));
  EXPECT_EQ(form->NewBtn->text(), "Neu");
  EXPECT_EQ(form->NewBtn->toolTip(), "Neues ZIP anlegen");
  EXPECT_EQ(form->StringGrid1->Cell(3, 0), "Datum/Zeit");
  // Object names stay what the code finds them by.
  EXPECT_EQ(form->NewBtn->objectName(), "NewBtn");
  // Qt's own dialogs (the file dialog's labels) come from the installed Qt translations.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
}

TEST_F(GermanWindowTest, NoticesAreTranslatedWithTheirValues) {
  const QString path = Zip("a.zip", {{"a.txt", "x"}});
  Show({path});
  AnswerExtract(Q(dir / "out"), 0, true);
  form->ExtractBtn->click();
  ASSERT_FALSE(desk.notices.empty());
  EXPECT_EQ(desk.notices.back(), "1 Dateien wurden entpackt");
}

TEST(Translations, EveryShippedLanguageLoadsAndEnglishNeedsNone) {
  const QStringList shipped = Translations::Shipped(Translations::DefaultFolder());
  EXPECT_EQ(shipped, (QStringList{"de", "es", "fr", "it", "ja", "pl", "pt_BR", "ru", "zh_CN"}));
  Translations t;
  for (const QString& lang : shipped) {
    EXPECT_TRUE(t.Install(QLocale(lang), Translations::DefaultFolder())) << lang.toStdString();
    EXPECT_NE(QCoreApplication::translate("tarvil::TMainform", "&Help"), "&Help")
        << lang.toStdString();
  }
  EXPECT_FALSE(
      t.Install(QLocale(QLocale::English, QLocale::UnitedStates), Translations::DefaultFolder()));
  EXPECT_EQ(QCoreApplication::translate("tarvil::TMainform", "&File"), "&File");
}

// An archive of another format: the strip's mark and the refusal of a change in German, the
// format's own name as it is.
TEST_F(GermanWindowTest, TheReadOnlyMarkAndRefusalSpeakGerman) {
  WriteFile(dir / "src/a.txt", "alpha");
  ASSERT_EQ(Sh("tar -czf " + ShellQuote(dir / "a.tgz") + " -C " + ShellQuote(dir / "src") +
               " a.txt && cp " + ShellQuote(dir / "a.tgz") + " " + ShellQuote(dir / "b.tgz")),
            0);
  Show({Q(dir / "a.tgz")});
  EXPECT_EQ(form->findChild<QLabel*>("ReadOnlyMark")->text(),
            "schreibgeschützt: ein tar.gz-Archiv");
  // A change the window lets through (an edited entry put back) is refused in German too.
  form->Archiver1.FSpecArgs = {dir / "src/a.txt"};
  form->Archiver1.AddFiles();
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_EQ(desk.notices[0],
            "Fehler - ein tar.gz-Archiv ist schreibgeschützt: Tarvil ändert nur ZIP-Archive (Als "
            "ZIP speichern macht eines daraus)");
  EXPECT_EQ(ReadFile(dir / "a.tgz"), ReadFile(dir / "b.tgz"));
}

}  // namespace
}  // namespace tarvil::test

namespace tarvil::test {
namespace {

// The window's fixed places hold every language's texts: toolbar captions within their
// buttons, the strip's labels apart from each other.
class EveryLanguageTest : public MainformTest, public ::testing::WithParamInterface<QString> {
 protected:
  void SetUp() override {
    if (GetParam() != "en") {
      ASSERT_TRUE(translations.Install(QLocale(GetParam()), Translations::DefaultFolder()));
    }
    MainformTest::SetUp();
  }
  void TearDown() override {
    MainformTest::TearDown();
    translations.Remove();
  }
  Translations translations;
};

TEST_P(EveryLanguageTest, CaptionsFitTheirPlaces) {
  Show();
  for (QToolButton* b : form->Panel1->findChildren<QToolButton*>()) {
    const int text = b->fontMetrics().horizontalAdvance(b->text());
    EXPECT_LE(text, b->width() - 2) << b->text().toStdString();
  }
  EXPECT_LE(form->Label2->x() + form->Label2->width(), form->ZipFName->x())
      << form->Label2->text().toStdString();
  EXPECT_LE(form->FilesLabel->x() + form->FilesLabel->width(), form->Label1->x());
  EXPECT_LE(form->Label1->x() + form->Label1->width(), form->Panel2->width())
      << form->Label1->text().toStdString();
}

// The key of an item: the letter after its single '&' ("&&" is a plain ampersand), lower-case;
// empty when it has none.
QString AcceleratorKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text.mid(i + 1, 1).toLower();
    ++i;
  }
  return {};
}

// Items that share a key in one menu: "key: first | second" each.
QStringList Clashes(const QString& menu, const QList<QAction*>& actions) {
  QMap<QString, QString> byKey;
  QStringList clashes;
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    const QString key = AcceleratorKey(a->text());
    if (key.isEmpty()) continue;
    if (byKey.contains(key))
      clashes << menu + " '" + key + "': " + byKey[key] + " | " + a->text();
    else
      byKey[key] = a->text();
  }
  return clashes;
}

// Within the menu bar and within each menu (the bar's, their submenus, the context menus) no
// two items share a key, with no archive and with one listed (items then carry its name).
TEST_P(EveryLanguageTest, MenuKeysDiffer) {
  Show();
  for (const QAction* title : form->menuBar()->actions())
    EXPECT_FALSE(AcceleratorKey(title->text()).isEmpty()) << title->text().toStdString();
  for (const char* state : {"no archive", "an archive"}) {
    SCOPED_TRACE(state);
    if (state[0] == 'a') form->OpenArchive(Zip("photos.zip", {{"a.txt", "a"}}));
    QStringList clashes = Clashes("menu bar", form->menuBar()->actions());
    for (QMenu* menu : form->findChildren<QMenu*>())
      clashes +=
          Clashes(menu->title().isEmpty() ? menu->objectName() : menu->title(), menu->actions());
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join('\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLanguageTest,
                         ::testing::Values("en", "de", "es", "fr", "it", "ja", "pl", "pt_BR", "ru",
                                           "zh_CN"));

}  // namespace
}  // namespace tarvil::test
