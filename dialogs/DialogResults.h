// The dialogs' answers, read by the main window's commands once a modal dialog has closed.
#pragma once

#include <QString>

namespace tarvil {

extern bool DialogCancelled;   // the dialog was not left by OK
extern QString ExtractDir;     // destination folder; empty after Cancel
extern bool ExpandDirs;        // recreate the entries' folders
extern bool OverwriteFiles;    // overwrite existing files
extern bool ConvertLongNames;  // never read
extern bool ExtractAll;        // every entry, not only the selected ones

}  // namespace tarvil
