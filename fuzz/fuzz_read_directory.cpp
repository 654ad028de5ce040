// The entry-list reader on arbitrary bytes. Whatever the file holds, the walk ends either
// complete (OnDirUpdate fired, no error) or with one of its own stream errors, and every
// entry it kept is well formed. Where the unzip engine's index opens the same bytes too,
// every entry it would extract is in the listing.
#include <cstring>
#include <set>

#include "FuzzSupport.h"
#include "archive/Archiver.h"
#include "engine/unzip/ArchiveIndex.h"
#include "rtl/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzsupport::Scratch() + "/input.zip";
  static const std::set<std::string> kTexts = {
      "Error 1 reading Zip File", "Error 2 reading Zip file", "Error 3 reading Zip file",
      "Error 4 reading Zip file", "Error 5 reading Zip file",
      // An end record that gives itself a part number: the last part of a split archive.
      "part input.z01 is missing"};
  if (!fuzzsupport::WriteAll(path, data, size)) fuzzsupport::Fail("cannot write the input file");

  tarvil::TArchiver archiver;
  int updates = 0;
  archiver.OnDirUpdate = [&](tarvil::TArchiver*) { ++updates; };
  bool raised = false;
  try {
    archiver.SetZipFilename(path);
  } catch (const tarvil::rtl::EFOpenError& e) {
    fuzzsupport::Fail(std::string("the reader could not open its own file: ") + e.what());
  } catch (const tarvil::rtl::EStreamError& e) {
    raised = true;
    // Bytes libarchive takes for another format fail with that reading's own text.
    const std::string what = e.what();
    const bool foreign = !archiver.ForeignFormat().empty() && what.rfind("Error reading ", 0) == 0;
    if (!kTexts.count(what) && !foreign) fuzzsupport::Fail("unexpected error text: " + what);
  }
  // Anything else (std::bad_alloc, std::length_error, ...) escapes and libFuzzer reports it.

  if (raised == (updates != 0))
    fuzzsupport::Fail("OnDirUpdate must fire exactly when the walk completes");
  if (archiver.EntryCount() != static_cast<int32_t>(archiver.DirEntries().size()))
    fuzzsupport::Fail("EntryCount disagrees with the list");
  // What follows holds for a ZIP's list, not for another format's listed by libarchive.
  if (!archiver.ForeignFormat().empty()) return 0;
  uint64_t headerBytes = 0;
  for (const tarvil::ZipDirEntry& e : archiver.DirEntries()) {
    if (e.FileName.size() > e.FileNameLength)
      fuzzsupport::Fail("name longer than its stored length");
    if (std::memchr(e.FileName.data(), 0, e.FileName.size())) fuzzsupport::Fail("name holds a NUL");
    headerBytes += 30 + e.FileNameLength;
  }
  // Every entry kept has its own header and name in the file: the walk never moved backwards.
  if (headerBytes > size) fuzzsupport::Fail("more header bytes listed than the file holds");

  std::unique_ptr<tarvil::engine::unzip::ArchiveIndex> index;
  if (!tarvil::engine::unzip::ArchiveIndex::Open(path, "", &index) || index == nullptr || raised)
    return 0;
  // By stored name, or by the name as shown where the two headers store it differently. (The
  // sizes listed are the local header's where the walk stands, and a local header may declare
  // other sizes than the directory: the extraction checks the data against the directory's.)
  std::set<std::string> listed;
  for (const tarvil::ZipDirEntry& e : archiver.DirEntries()) {
    listed.insert(e.FileName);
    listed.insert(e.DisplayName);
  }
  for (const tarvil::engine::unzip::EntryInfo& e : index->Entries()) {
    if (!e.range_fault.empty()) continue;  // refused by name, nothing written
    const std::string name = e.name.substr(0, e.name.find('\0'));
    if (listed.count(name) == 0 && listed.count(e.shown) == 0)
      fuzzsupport::Fail("the extraction would write " + name + ", which the listing lacks");
  }
  return 0;
}
