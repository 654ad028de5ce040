// The window's language: Qt's own strings (its dialogs' buttons and captions) from the Qt
// translations installed on the system, and the program's strings from the .qm files beside
// the executable, each in the first of the user's languages (LANGUAGE, then LC_ALL,
// LC_MESSAGES and LANG) that has one. English needs neither: it is the source text.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace tarvil {

class Translations {
 public:
  Translations();
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // Installs the translators for locale into the running application, replacing any this
  // object installed before. folder holds tarvil_LANG.qm. Answers whether the program's own
  // strings were found for it.
  bool Install(const QLocale& locale, const QString& folder);
  void Remove();

  // The folder of the program's .qm files: translations/ beside the executable.
  static QString DefaultFolder();
  // The languages shipped, as the .qm files name them (de, pt_BR, ...).
  static QStringList Shipped(const QString& folder);

 private:
  std::unique_ptr<QTranslator> qt_;
  std::unique_ptr<QTranslator> own_;
};

}  // namespace tarvil
