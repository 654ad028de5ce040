#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvil {

Translations::Translations() = default;

Translations::~Translations() {
  Remove();
}

void Translations::Remove() {
  if (qt_) QCoreApplication::removeTranslator(qt_.get());
  if (own_) QCoreApplication::removeTranslator(own_.get());
  qt_.reset();
  own_.reset();
}

bool Translations::Install(const QLocale& locale, const QString& folder) {
  Remove();
  auto own = std::make_unique<QTranslator>();
  // QTranslator tries each of the locale's UI languages in turn (de_DE, then de, ...).
  if (!own->load(locale, QStringLiteral("tarvil"), QStringLiteral("_"), folder)) return false;
  // Qt's own texts only alongside ours: a window half in one language and half in the
  // English of the source would be worse than English throughout.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    qt_ = std::move(qt);
  }
  QCoreApplication::installTranslator(own.get());
  own_ = std::move(own);
  return true;
}

QString Translations::DefaultFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

QStringList Translations::Shipped(const QString& folder) {
  QStringList languages;
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("tarvil_*.qm")}, QDir::Files, QDir::Name);
  for (const QString& f : files) languages << f.mid(7, f.size() - 10);
  return languages;
}

}  // namespace tarvil
