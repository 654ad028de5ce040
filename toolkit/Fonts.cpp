/*
 * Registers one list of fallback families for two font names; Qt turns to it when the named family
 * is missing.
 */
#include "toolkit/Fonts.h"

#include <QFont>
#include <QStringList>

namespace tarvil {

void InstallFontSubstitutes() {
  const QStringList narrowSans{"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L"};
  QFont::insertSubstitutions("MS Sans Serif", narrowSans);
  QFont::insertSubstitutions("Arial", narrowSans);
}

}  // namespace tarvil
