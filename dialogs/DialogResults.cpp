/*
 * Defines the shared answers with their values before any dialog has run.
 */
#include "dialogs/DialogResults.h"

namespace tarvil {

bool DialogCancelled = false;
QString ExtractDir;
bool ExpandDirs = false;
bool OverwriteFiles = false;
bool ConvertLongNames = false;
bool ExtractAll = false;

}  // namespace tarvil
