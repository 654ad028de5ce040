// The entry names a command acts on: those of the command line, those read with
// --names-from, and wildcards turned into the stored names they match.
#pragma once

#include <string>
#include <vector>

#include "archive/Archiver.h"

namespace tarvil::cli {

// Appends the names of `path` ("-" is standard input), one a line or each ended by NUL.
// Empty lines are skipped; a final line without its break counts. False (with errno set)
// when the file cannot be read.
bool ReadNames(const std::string& path, bool nulSeparated, std::vector<std::string>& names);

// A name that is some entry's stored name stays as it is, whatever characters it holds; one
// that is an entry's decoded name (DisplayName) becomes the stored names shown so; one that
// holds *, ? or [...] and matches no entry exactly becomes the stored names whose stored or
// decoded name it matches as a whole (in archive order, each once); any other name stays for
// the engine to report.
// A pattern that matches nothing goes into `unmatched`.
std::vector<std::string> ExpandNames(const std::vector<std::string>& names,
                                     const std::vector<ZipDirEntry>& entries,
                                     std::vector<std::string>& unmatched);

}  // namespace tarvil::cli
