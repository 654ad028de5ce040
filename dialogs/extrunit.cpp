#include "dialogs/extrunit.h"

namespace tarvil {

TExtract::TExtract(QWidget* parent) : QDialog(parent) { setWindowTitle("Select Folder:"); }

}  // namespace tarvil
