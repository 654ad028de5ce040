// The engines' temporary files, and those that a killed operation left behind.
//
// A temporary file is named ".tarvil-PID-NONCE-TAG" + suffix (".part" for a file being
// extracted, ".tmp" for an archive being written): NONCE is random and TAG a keyed hash of
// the rest of the name under a key of the user's own (`$XDG_CACHE_HOME/tarvil/temp-key`,
// made once, readable by the user alone). Only a name whose TAG checks was made by this
// program for this user, so the clean-up never takes a file of anybody else's, or one that an
// archive put there: no one without the key can make such a name, and the extraction refuses
// every entry named like a temporary file at all (LooksLikeTempName).
//
// A file is left behind once its writer is gone: the zip engine holds an exclusive lock on
// its temporary file while it lives, the unzip engine's partial files carry its process id.
#pragma once

#include <string>

namespace tarvil::engine {

// A new name of this naming, for a file of this process. When no key file could be read or
// made the name is tagged under a key of this process alone: no later process can tell it
// from anyone else's, so none ever removes it as stale.
std::string NewTempName(const std::string& suffix);

// Whether `name` is one of ours: of this naming, and its tag checks under the user's key.
bool IsOwnTempName(const std::string& name, const std::string& suffix);
// The process id a name of ours carries (0 when it is not one).
long TempNameProcess(const std::string& name);

// Whether a file name could pass for a temporary file of this program, of any version
// (".tarvil-" ... ".part" or ".tmp"): such a name is never made from an archive's entries.
bool LooksLikeTempName(const std::string& leaf);

// Removes from the folder dir_fd the regular files of ours (IsOwnTempName) with this suffix
// that have not changed for ten minutes and that `abandoned` (given the file open read-only
// and its name) says no living writer holds. Links and other kinds of file are left alone.
void RemoveStaleTemps(int dir_fd, const std::string& suffix,
                      bool (*abandoned)(int fd, const std::string& name));

}  // namespace tarvil::engine
