// The three forms of `list`: tab-separated lines for scripts (the default), names ended by
// NUL (-0), and a readable table (--long).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "archive/ArchiveDetails.h"
#include "archive/Archiver.h"

namespace tarvil::cli {

enum class ListForm { Lines, NulNames, Long };

// `complete`: the walk reached the archive's directory (OnDirUpdate fired). Entries read
// before a read error are printed with complete false. The readable table takes each
// entry's level, encryption and comment from the central directory (details); for an archive
// of another format (foreignFormat, as TArchiver::ForeignFormat names it) it shows the format
// as the method and "-" for what the format does not tell.
void PrintListing(FILE* out, ListForm form, const std::vector<ZipDirEntry>& entries, bool complete,
                  const ArchiveDetails& details = {}, const std::string& foreignFormat = {});

}  // namespace tarvil::cli
