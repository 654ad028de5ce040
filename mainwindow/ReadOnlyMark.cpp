/*
 * Keeps a status bar label and a set of actions in step with whether the listed archive can be
 * changed. ArchiveListed has to run after each listing: it asks the archiver, then shows or hides
 * the label and switches the actions. Note and Refusal build their sentences through Say, which
 * picks the wording that fits the format and translates it.
 */
#include "mainwindow/ReadOnlyMark.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>

#include "engine/foreign/ForeignArchive.h"
#include "mainwindow/mainunit.h"

namespace tarvil {

ReadOnlyMark::ReadOnlyMark(TMainform& form, std::vector<QAction*> changes)
    : QObject(&form), form_(form), changes_(std::move(changes)) {
  Mark = new QLabel(form.StatusBar1);
  Mark->setObjectName("ReadOnlyMark");
  Mark->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Stays hidden until a listing turns out to be read-only.
  Mark->hide();
  form.StatusBar1->addPermanentWidget(Mark);
}

void ReadOnlyMark::ArchiveListed() {
  const bool readOnly = form_.Archiver1.IsReadOnly();
  Mark->setVisible(readOnly);
  if (!readOnly) {
    // Undoes the disabling left by an earlier read-only archive; the label's old text may stay, as
    // the label is hidden.
    for (QAction* a : changes_) a->setEnabled(true);
    return;
  }
  const std::string& format = form_.Archiver1.ForeignFormat();
  // Read-only without a foreign format means a split ZIP, which has no format name to put in the
  // text.
  Mark->setText(format.empty() ? tr("read-only: a split archive") : Note(format));
  for (QAction* a : changes_) a->setEnabled(false);
}

namespace {

// One text per way the English names a format ("a 7z archive", "an ar archive", "an ISO
// 9660 image", "an RPM package"), so that each translation words it whole.
struct Worded {
  const char* archive;
  const char* anArchive;
  const char* image;
  const char* package;
};

// The noun decides first; the article matters only for plain archives, since images and packages
// have one wording each. The format name is put in after translation, so translators see only the
// %1.
QString Say(const Worded& texts, const std::string& format) {
  using engine::foreign::FormatNoun;
  const engine::foreign::FormatWords words = engine::foreign::WordsFor(format);
  const char* text = words.noun == FormatNoun::kImage     ? texts.image
                     : words.noun == FormatNoun::kPackage ? texts.package
                     : words.an                           ? texts.anArchive
                                                          : texts.archive;
  return QCoreApplication::translate("tarvil::ReadOnlyMark", text)
      .arg(QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size())));
}

}  // namespace

QString ReadOnlyMark::Note(const std::string& format) {
  // QT_TRANSLATE_NOOP only marks the literals for extraction. The lookup happens in Say on each
  // call, so the static table does not fix the language, but the context there must equal the one
  // given here.
  static const Worded kNote = {
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark", "read-only: a %1 archive"),
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark", "read-only: an %1 archive"),
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark", "read-only: an %1 image"),
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark", "read-only: an %1 package"),
  };
  return Say(kNote, format);
}

QString ReadOnlyMark::Refusal(const std::string& format) {
  static const Worded kRefusal = {
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark",
                        "Error - a %1 archive is read-only: Tarvil changes only ZIP archives "
                        "(Save as ZIP makes one of it)"),
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark",
                        "Error - an %1 archive is read-only: Tarvil changes only ZIP archives "
                        "(Save as ZIP makes one of it)"),
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark",
                        "Error - an %1 image is read-only: Tarvil changes only ZIP archives "
                        "(Save as ZIP makes one of it)"),
      QT_TRANSLATE_NOOP("tarvil::ReadOnlyMark",
                        "Error - an %1 package is read-only: Tarvil changes only ZIP archives "
                        "(Save as ZIP makes one of it)"),
  };
  return Say(kRefusal, format);
}

}  // namespace tarvil
