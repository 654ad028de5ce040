// Temporary files that a killed operation left behind. Each is recognised by its naming, and
// as abandoned by what its writer held while it lived: the zip engine keeps an exclusive lock
// on its temporary file, the unzip engine names its partial files after its process.
#pragma once

#include <string>

namespace tarvil::engine {

// Removes from the folder dir_fd the regular files named prefix...suffix that have not
// changed for ten minutes and that `abandoned` (given the file open read-only and its name)
// says no living writer holds. Links and other kinds of file are left alone.
void RemoveStaleTemps(int dir_fd, const std::string& prefix, const std::string& suffix,
                      bool (*abandoned)(int fd, const std::string& name));

}  // namespace tarvil::engine
