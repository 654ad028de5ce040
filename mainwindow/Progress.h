// The progress dialog fed by the archive component: the current file on the bar, and the
// whole operation's files and bytes on the line below, for the window's commands and the
// file manager's actions alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/Archiver.h"

namespace tarvil {

class TMsgform;

// One progress event of the engine shown, then the window's pending events handled (the
// Cancel button among them).
void ShowEngineProgress(TMsgform& form, ProgressType type, const std::string& name, int32_t size);
// The size of an extraction or test of these stored names (none: every entry).
void BeginExtractProgress(TMsgform& form, const TArchiver& archiver,
                          const std::vector<std::string>& names);
// The size of an add of these paths (folders walked when recurse, without following links).
void BeginAddProgress(TMsgform& form, const std::vector<std::string>& paths, bool recurse);

}  // namespace tarvil
