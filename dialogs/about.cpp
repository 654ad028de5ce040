#include "dialogs/about.h"

namespace tarvil {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) { setWindowTitle("About Tarvil..."); }

}  // namespace tarvil
