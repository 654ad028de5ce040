// The listing and the extraction read one archive: the entry-list reader (the walk of the
// local headers, the directory where the walk cannot stand for it) and the unzip engine's
// index (the directory, checked against the local headers) are given the same crafted bytes,
// and nothing the extraction would write is missing from the listing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/unzip/ArchiveIndex.h"
#include "tests/archive/ReaderFixture.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace tarvil {
namespace {

using test::BuildZip;
using test::BuildZipWithDirectory;
using test::CentralHeader;
using test::EndRecord;
using test::Le16;
using test::Le32;
using test::Le64;
using test::LocalRecord;
using test::ZipEntry;
using ::testing::ElementsAreArray;
using namespace std::string_literals;

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> listed;     // the listing's names ("" error: a complete read)
  std::vector<std::string> extracted;  // the index's entries that hold up; none when it refuses
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class Agreement : public test::ReaderTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Agreement, NothingExtractedIsMissingFromTheListing) {
  const Case& c = GetParam();
  Open(c.bytes);
  EXPECT_THAT(test::Names(archiver), ElementsAreArray(c.listed));

  std::unique_ptr<engine::unzip::ArchiveIndex> index;
  const std::string message = engine::unzip::ArchiveIndex::Open(path, "", &index).message();
  std::vector<std::string> extracted;
  std::map<std::string, std::pair<uint64_t, uint64_t>> byName;  // sizes, kept past the index
  if (index != nullptr) {
    for (const engine::unzip::EntryInfo& e : index->Entries()) {
      if (!e.range_fault.empty()) continue;
      extracted.push_back(e.name);
      byName[e.name] = {e.comp_size, e.size};
    }
  }
  index.reset();  // its lock
  EXPECT_THAT(extracted, ElementsAreArray(c.extracted)) << message;

  for (const ZipDirEntry& listed : archiver.DirEntries()) {
    auto it = byName.find(listed.FileName);
    if (it == byName.end()) continue;
    EXPECT_EQ(listed.CompressedSize, it->second.first) << listed.FileName;
    EXPECT_EQ(listed.UncompressedSize, it->second.second) << listed.FileName;
    byName.erase(it);
  }
  for (const auto& [name, entry] : byName) ADD_FAILURE() << name << " is extracted, not listed";
}

const ZipEntry kA{.name = "a.txt", .data = "alpha"};
const ZipEntry kB{.name = "b/b.txt", .data = "bravo!"};

// A program's 300 bytes hold a local header whose data runs over the archive appended to it,
// so that the walk meets only that header; the directory lists the appended entry and the
// planted one, both at the appended archive's offset 0.
std::string PlantedHeaderInAPrefix() {
  const ZipEntry real{.name = "real.txt", .data = "real content"};
  const std::string body = LocalRecord(real);
  const ZipEntry decoyCentral{.name = "decoy.txt", .data = "I am the decoy"};
  ZipEntry decoy = decoyCentral;
  decoy.compSize = 300 - 30 - decoy.name.size() + body.size();
  std::string prefix = test::LocalHeader(decoy) + decoy.data;
  prefix.resize(300, '\0');
  const std::string central = CentralHeader(real, 0) + CentralHeader(decoyCentral, 0);
  return prefix + body + central +
         EndRecord(2, static_cast<uint32_t>(central.size()), static_cast<uint32_t>(body.size()));
}

// The Zip64 locator names a place that holds no Zip64 end record; `before` keeps one right
// before the locator (where a program put in front leaves it).
std::string Zip64LocatorWrong(bool before) {
  std::string bytes = BuildZip({kA, kB}, {.zip64 = true});
  const size_t locator = bytes.size() - 22 - 20;
  bytes.replace(locator + 8, 8, Le64(3));
  if (!before) bytes.replace(locator - 56, 4, "XXXX");
  return bytes;
}

// The local header marks only its compressed size and carries only it in its Zip64 field.
std::string Zip64LocalWithOneSize() {
  ZipEntry local = kA;
  local.compSize = 0xFFFFFFFFu;
  local.localExtra = Le16(1) + Le16(8) + Le64(kA.data.size());
  return BuildZipWithDirectory({local, kB}, {kA, kB});
}

// Both sizes marked in the local header and in the directory.
std::string Zip64BothSizes() {
  ZipEntry local = kA;
  local.compSize = 0xFFFFFFFFu;
  local.size = 0xFFFFFFFFu;
  local.localExtra = test::Zip64Extra(kA.data.size(), kA.data.size());
  return BuildZipWithDirectory({local, kB}, {kA, kB}, {.zip64 = true});
}

// The end record counts one entry more than the directory holds.
std::string CountAboveTheDirectory() {
  std::string bytes = BuildZip({kA, kB});
  bytes.replace(bytes.size() - 22 + 8, 4, Le16(3) + Le16(3));
  return bytes;
}

// The directory lists one entry fewer than the local headers hold.
std::string CountBelowTheWalk() {
  const std::string a = LocalRecord(kA), b = LocalRecord(kB);
  const std::string central = CentralHeader(kA, 0);
  return a + b + central +
         EndRecord(1, static_cast<uint32_t>(central.size()),
                   static_cast<uint32_t>(a.size() + b.size()));
}

// Alignment tools pad an extra field with zero bytes that form no field of their own.
std::string ZeroPadded(const std::string& padding, bool central) {
  ZipEntry a = kA;
  a.localExtra = padding;
  if (central) a.centralExtra = padding;
  return BuildZip({a, kB});
}

// A second directory record points three bytes into the first entry's header.
std::string RecordPointingAtNothing() {
  ZipEntry second = kB;
  second.headerOffset = 3;
  return BuildZip({kA, second});
}

INSTANTIATE_TEST_SUITE_P(
    Archives, Agreement,
    ::testing::Values(
        Case{"Plain", BuildZip({kA, kB}), {"a.txt", "b/b.txt"}, {"a.txt", "b/b.txt"}},
        Case{"ShiftedPrefix",
             BuildZip({kA, kB}, {.prefix = "#!/bin/sh\nexit 0\n"s, .offsetsFrom = 17}),
             {"a.txt", "b/b.txt"},
             {"a.txt", "b/b.txt"}},
        Case{"ShiftedPrefixOffTheGrid",
             BuildZip({kA, kB}, {.prefix = "MZ\x90"s, .offsetsFrom = 3}),
             {"a.txt", "b/b.txt"},
             {"a.txt", "b/b.txt"}},
        // Ours finds the record right before the locator; libzip refuses the archive.
        Case{"Zip64LocatorRecordRightBeforeIt", Zip64LocatorWrong(true), {"a.txt", "b/b.txt"}, {}},
        Case{"Zip64LocatorLeadingNowhere", Zip64LocatorWrong(false), {"a.txt", "b/b.txt"}, {}},
        Case{"Zip64LocalFieldWithOneSize",
             Zip64LocalWithOneSize(),
             {"a.txt", "b/b.txt"},
             {"a.txt", "b/b.txt"}},
        Case{"Zip64BothSizes", Zip64BothSizes(), {"a.txt", "b/b.txt"}, {"a.txt", "b/b.txt"}},
        Case{"PlantedHeaderInAPrefix",
             PlantedHeaderInAPrefix(),
             {"real.txt", "decoy.txt"},
             {"real.txt"}},
        Case{"CountAboveTheDirectory", CountAboveTheDirectory(), {"a.txt", "b/b.txt"}, {}},
        Case{"CountBelowTheWalk", CountBelowTheWalk(), {"a.txt", "b/b.txt"}, {"a.txt"}},
        Case{"ExtraZeroPaddedLocally",
             ZeroPadded("\0\0\0"s, false),
             {"a.txt", "b/b.txt"},
             {"a.txt", "b/b.txt"}},
        Case{"ExtraZeroPaddedAfterAField",
             ZeroPadded("UT\5\0\1\0\0\0\0\0\0"s, true),
             {"a.txt", "b/b.txt"},
             {"a.txt", "b/b.txt"}},
        Case{"ExtraZeroPaddedToAPage",
             ZeroPadded(std::string(4001, '\0'), true),
             {"a.txt", "b/b.txt"},
             {"a.txt", "b/b.txt"}},
        Case{
            "RecordPointingAtNothing", RecordPointingAtNothing(), {"a.txt", "b/b.txt"}, {"a.txt"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tarvil
