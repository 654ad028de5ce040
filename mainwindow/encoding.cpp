// File > Name Encoding: the code page of the open archive's legacy names (those stored
// neither as UTF-8 nor with a Unicode Path field). "Automatic" detects it; the others decide
// it for this archive. Choosing relists the archive, and its extraction then writes the names
// as listed.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "engine/common/EntryNames.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

namespace {

struct PageLabel {
  const char* page;
  const char* label;
};

const PageLabel kLabels[] = {
    {"CP437", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP437 (DOS, United States)")},
    {"CP850", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP850 (DOS, Western Europe)")},
    {"CP1252", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP1252 (Windows, Western Europe)")},
    {"CP852", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP852 (DOS, Central Europe)")},
    {"CP1250", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP1250 (Windows, Central Europe)")},
    {"CP857", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP857 (DOS, Turkish)")},
    {"CP1254", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP1254 (Windows, Turkish)")},
    {"CP737", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP737 (DOS, Greek)")},
    {"CP1253", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP1253 (Windows, Greek)")},
    {"CP866", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP866 (DOS, Cyrillic)")},
    {"CP1251", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP1251 (Windows, Cyrillic)")},
    {"KOI8-R", QT_TRANSLATE_NOOP("tarvil::TMainform", "KOI8-R (Unix, Russian)")},
    {"KOI8-U", QT_TRANSLATE_NOOP("tarvil::TMainform", "KOI8-U (Unix, Ukrainian)")},
    {"CP932", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP932 (Japanese, Shift-JIS)")},
    {"CP936", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP936 (Simplified Chinese, GBK)")},
    {"CP949", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP949 (Korean)")},
    {"CP950", QT_TRANSLATE_NOOP("tarvil::TMainform", "CP950 (Traditional Chinese, Big5)")},
};

QString LabelOf(const std::string& page) {
  for (const PageLabel& l : kLabels)
    if (page == l.page) return TMainform::tr(l.label);
  return QString::fromStdString(page);
}

}  // namespace

void TMainform::createEncodingMenu() {
  Encoding1 = new QMenu(tr("Name &Encoding"), this);
  Encoding1->setObjectName("Encoding1");
  // Below Recent, before the separator.
  const QList<QAction*> items = File1->actions();
  const qsizetype recent = items.indexOf(Recent1->menuAction());
  File1->insertMenu(recent + 1 < items.size() ? items[recent + 1] : nullptr, Encoding1);
  auto* group = new QActionGroup(Encoding1);
  EncodingAuto1 = Encoding1->addAction(tr("&Automatic"));
  EncodingAuto1->setObjectName("EncodingAuto1");
  Encoding1->addSeparator();
  std::vector<std::pair<QAction*, std::string>> choices{{EncodingAuto1, ""}};
  for (const std::string& page : names::CodePages())
    choices.emplace_back(Encoding1->addAction(LabelOf(page)), page);
  for (auto& [item, page] : choices) {
    item->setCheckable(true);
    item->setData(QString::fromStdString(page));
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, page = page] {
      if (!EngineRunning()) Guarded([&] { ChooseNameEncoding(page); });
    });
  }
  EncodingAuto1->setChecked(true);
}

void TMainform::ChooseNameEncoding(const std::string& page) {
  Archiver1.NameEncoding = page;
  ShowNameEncoding();
  const std::string path = Archiver1.ZipFilename();
  if (!path.empty() && rtl::FileExists(path)) Archiver1.ReadDirectory();
}

void TMainform::ShowNameEncoding() {
  for (QAction* item : Encoding1->actions())
    if (item->isCheckable())
      item->setChecked(item->data().toString().toStdString() == Archiver1.NameEncoding);
  // Automatic says what it found in the archive open now.
  const bool open = !Archiver1.ZipFilename().empty() && Archiver1.EntryCount() > 0;
  // The page detection found, kept while the user tries another on the same archive.
  if (Archiver1.NameEncoding.empty()) detectedPage_ = Archiver1.NameCodePage();
  std::string found = detectedPage_;
  const std::string suffix = names::kUnixBytesSuffix;
  const bool unixBytes = found.size() > suffix.size() &&
                         found.compare(found.size() - suffix.size(), suffix.size(), suffix) == 0;
  if (unixBytes) found.resize(found.size() - suffix.size());
  QString text = open ? tr("&Automatic (%1)").arg(QString::fromStdString(found)) : tr("&Automatic");
  // Names made on Unix are then shown and written as their bytes.
  if (open && unixBytes)
    text = tr("&Automatic (%1, Unix names as stored)").arg(QString::fromStdString(found));
  EncodingAuto1->setText(text);
}

}  // namespace tarvil
