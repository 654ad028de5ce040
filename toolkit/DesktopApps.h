// The desktop's applications for a type of file, through GIO: the desktop entries found in
// the XDG data folders that list the MIME type (or one it derives from in the shared MIME
// database), ordered and filtered by the mimeapps.list files as GNOME's and KDE's file
// managers do. No Qt here: GIO's headers and Qt's keywords do not mix.
#pragma once

#include <string>
#include <vector>

namespace tarvil::desktopapps {

struct App {
  std::string id;    // the desktop entry's id
  std::string name;  // its display name
};

// The default application first, then the others recommended or registered for the type.
std::vector<App> ForType(const std::string& mimeType);
// Launches the application on one local file; false (with the reason) when it did not start.
bool Launch(const std::string& id, const std::string& path, std::string* error);

}  // namespace tarvil::desktopapps
