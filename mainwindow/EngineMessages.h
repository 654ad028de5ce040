// The engines' messages as the window shows them. The engines speak English (tarvil-cli
// prints them as they are); the window translates the ones people meet most, chosen by the
// kind the archive component gives each message rather than by its words, and shows the
// others as they came.
#pragma once

#include <QString>
#include <string>

#include "archive/Archiver.h"

namespace tarvil {

// The message the archive component is reporting right now (from OnMessage).
QString ShownEngineMessage(const TArchiver& archiver, int32_t code, const std::string& text);

}  // namespace tarvil
