// The entry-list reader: walks an archive's local file headers from its first byte.
#pragma once

#include <string>
#include <vector>

namespace tarvil {

struct ZipDirEntry;

// Appends the entries of the archive at path to entries, in file order, until a central
// directory header or the end record. The file is held under an exclusive advisory lock
// while it is read. Raises rtl::EFOpenError when it cannot be opened or locked, and
// rtl::EStreamError with one of the five "Error N reading Zip file" texts when the walk
// fails; the entries appended before the failure stay.
void ReadLocalHeaders(const std::string& path, std::vector<ZipDirEntry>& entries);

}  // namespace tarvil
