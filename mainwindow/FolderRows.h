// The rows the folder view shows for one folder: its folders first (by name, each standing
// for everything below it), then its files in the archive's order, each under its own part
// of the name. Column 0 carries every row's stored bytes, so that the commands act on the
// entries shown.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "mainwindow/FolderIndex.h"

namespace tarvil {

class TSortGrid;

// Fills grid with folder's rows; *folderRows receives the stored bytes of each folder row
// with the folder it stands for. Without packedSizesKnown the Compr Size cells stay empty.
void FillFolderRows(TSortGrid& grid, const std::vector<ZipDirEntry>& entries,
                    const FolderIndex& index, int folder,
                    std::unordered_map<std::string, int>* folderRows, bool packedSizesKnown = true);

}  // namespace tarvil
