// The decrypted copies that View leaves in the temporary folder for another program: a
// secret in the clear on disk for as long as they are there. They are removed when the
// program ends, also when it ends on SIGTERM, SIGINT, SIGHUP or SIGQUIT; a list of them in the
// temporary folder lets the next start remove those a crash left behind.
#pragma once

#include <string>

namespace tarvil {

namespace decrypted {

// Records a copy (a path inside TempDir) and installs the signal handlers the first time.
void Add(const std::string& path);
// Removes every copy recorded in this run, and the list.
void RemoveAll();
// Removes the copies a run that did not end cleanly left listed (only paths inside TempDir).
void RemoveStale();

}  // namespace decrypted

}  // namespace tarvil
