// Edits of an archive's records that leave every entry's data as it stands: renaming an
// entry or a folder (with everything below it), making a folder entry, setting the archive's
// comment. libzip stages the change on the archive as it was read and copies each entry's
// packed bytes unchanged; the commit is the one every change has (a temporary file beside
// the archive, fsync, rename), so a kill leaves the old archive or the new one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/common/Reporter.h"
#include "engine/zip/ArchiveFile.h"

namespace tarvil::engine::zip {

struct EditRequest {
  int mode = 0;           // TARVIL_EDIT_RENAME, _MAKE_FOLDER or _COMMENT
  std::string name;       // the entry or folder renamed, or the folder made
  std::string new_name;   // a rename's new name, UTF-8
  std::string code_page;  // of the archive's legacy names
  std::string comment;    // the comment's bytes
};

// The problem with a name as a new entry's name ("" when there is none): empty, absolute,
// an empty, "." or ".." part, a backslash.
std::string NameProblem(const std::string& name);

// archive: opened and locked (a folder may be made in an archive that does not exist yet).
// Returns the number of entries renamed or made, 1 for a comment set, 0 on a refusal or an
// error (reported).
int32_t EditArchive(ArchiveFile& archive, Reporter& reporter, const EditRequest& request);

}  // namespace tarvil::engine::zip
