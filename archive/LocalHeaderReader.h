// The entry-list reader: walks an archive's local file headers from its first byte.
#pragma once

#include <string>
#include <vector>

namespace tarvil {

struct ZipDirEntry;
class NameStore;

// Appends the entries of the archive at path to entries, in file order, until a central
// directory header or the end record. The file is held under an exclusive advisory lock
// while it is read. Raises rtl::EFOpenError when it cannot be opened or locked, and
// rtl::EStreamError with one of the five "Error N reading Zip file" texts when the walk
// fails; the entries appended before the failure stay.
//
// Where the walk cannot see every entry (one whose sizes were left to a data descriptor, a
// list shorter than the end record counts, headers off the walk's 4-byte grid in a file that
// ends with an end record) and the central directory holds up against the local headers, the
// entries are the directory's instead, in its order, and the read succeeds.
//
// The entries' names are kept in names. Every entry's DisplayName is decided, with codePage for
// legacy names ("" detects one); *chosen receives the page used.
void ReadLocalHeaders(const std::string& path, std::vector<ZipDirEntry>& entries, NameStore& names,
                      const std::string& codePage, std::string* chosen);

}  // namespace tarvil
