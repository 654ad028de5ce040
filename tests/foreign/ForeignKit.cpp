/*
 * Writes a fixed tree of files, packs it through shell command templates, and works out what each
 * archive should list and extract to. The tree is written in MakeTree and spelled out again in
 * TreeNames, so the two must change together. KeptNames narrows those names to what a format
 * keeps, and ExtractedTree builds on its result. RecordingArchiver gathers messages until the
 * caller clears them, and its error queries search that record.
 */
#include "tests/foreign/ForeignKit.h"

#include <algorithm>

#include "tests/support/engine/Files.h"

namespace tarvil::test {

void MakeTree(const std::string& root) {
  WriteFile(root + "/a.txt", "hello\n");
  std::string binary(300000, '\0');
  uint32_t x = 12345;
  // The 32-bit product wraps and the top byte is kept, so the fixed seed gives the same noisy
  // bytes on every run.
  for (char& c : binary) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(root + "/sub/b.bin", binary);
  WriteFile(root + "/sub/\xc3\xbc \xc3\xb1.txt", "unicode\n");
  WriteFile(root + "/sub/zero", "");
  std::string log;
  // Stops at the first whole line that brings the size to 5 MiB (5242880 bytes) or more.
  for (uint64_t i = 0; log.size() < (5u << 20); ++i)
    log += "line " + std::to_string(i * 7919) + "\n";
  WriteFile(root + "/sub/large.log", log);
  Sh("mkdir " + ShellQuote(root + "/empty"));
}

const std::vector<PackedFormat>& PackedFormats() {
  // Test-name generators drop the first two characters of the file name and turn dots into
  // underscores: t.tar.gz becomes tar_gz. What is left must stay unique, as GoogleTest rejects
  // duplicate names.
  static const std::vector<PackedFormat> formats = {
      {"t.tar", "tar", "tar -cf {out} -C {src} ."},
      {"t.tar.gz", "tar.gz", "tar -czf {out} -C {src} ."},
      {"t.tar.bz2", "tar.bz2", "tar -cjf {out} -C {src} ."},
      {"t.tar.xz", "tar.xz", "tar -cJf {out} -C {src} ."},
      {"t.tar.zst", "tar.zst", "bsdtar --zstd -cf {out} -C {src} ."},
      {"t.pax.lz4", "tar.lz4", "bsdtar --format=pax --lz4 -cf {out} -C {src} ."},
      {"t.7z", "7z", "cd {src} && 7zz a -bso0 -bsp0 {out} a.txt sub empty"},
      {"t.cpio", "cpio", "cd {src} && find . | cpio -o -H newc --quiet > {out}"},
      {"t.cpio.gz", "cpio.gz", "cd {src} && find . | cpio -o -H odc --quiet | gzip > {out}"},
      {"t.iso", "ISO 9660", "xorriso -as mkisofs -quiet -R -J -o {out} {src}"},
      {"t.xar", "xar", "bsdtar --format=xar -cf {out} -C {src} ."},
      {"t.rpm", "RPM", "sh {kit}/make_rpm.sh {src} {out}"},
      {"t.cab", "cab", "cd {src} && gcab -cz {out} a.txt sub/*", Holds::kFiles},
      {"t.a", "ar", "cd {src} && ar rc {out} a.txt sub/*", Holds::kFlat},
      // No program on the machine writes these: scripts of ours write them stored, checked
      // against bsdtar, lsar/unar and (LHA) 7-Zip.
      {"t.rar", "RAR", "python3 {kit}/make_rar.py 5 {src} {out}"},
      {"t.rar4.rar", "RAR", "python3 {kit}/make_rar.py 4 {src} {out}"},
      {"t.lha", "LHA", "python3 {kit}/make_lha.py 2 {src} {out}"},
      {"t.level0.lzh", "LHA", "python3 {kit}/make_lha.py 0 {src} {out}"},
  };
  return formats;
}

void PrintTo(const PackedFormat& f, std::ostream* os) {
  *os << f.file;
}

// Both paths should be absolute, since several commands change into the source folder before they
// name the output.
int Pack(const PackedFormat& f, const std::string& src, const std::string& out) {
  std::string command = f.command;
  for (auto [key, value] :
       {std::pair<std::string, std::string>{"{src}", ShellQuote(src)},
        {"{out}", ShellQuote(out)},
        {"{kit}", ShellQuote(std::string(TARVIL_SOURCE_DIR) + "/tests/foreign")}}) {
    // The search restarts at the beginning after each replacement, so a value containing its own
    // key would loop forever.
    for (size_t at; (at = command.find(key)) != std::string::npos;)
      command.replace(at, key.size(), value);
  }
  return Sh(command);
}

// A trailing slash marks a folder; KeptNames and the tests tell folders from files by it alone.
std::vector<std::string> TreeNames() {
  return {"a.txt",
          "empty/",
          "sub/",
          "sub/b.bin",
          "sub/large.log",
          "sub/zero",
          "sub/\xc3\xbc \xc3\xb1.txt"};
}

std::vector<KeptName> KeptNames(Holds holds) {
  std::vector<KeptName> kept;
  for (const std::string& name : TreeNames()) {
    if (holds != Holds::kTree && name.back() == '/') continue;
    std::string listed = name;
    // For sub/b.bin the slash is at 3, leaving b.bin; a.txt has none, and npos + 1 wraps to 0,
    // keeping the whole name.
    if (holds == Holds::kFlat) listed = name.substr(name.rfind('/') + 1);
    kept.push_back({listed, name});
  }
  std::sort(kept.begin(), kept.end(),
            [](const KeptName& a, const KeptName& b) { return a.listed < b.listed; });
  return kept;
}

std::vector<std::string> ExtractedTree(Holds holds) {
  std::vector<std::string> tree;
  for (const KeptName& k : KeptNames(holds)) tree.push_back(k.listed);
  // The folders that files are written into come with them.
  if (holds == Holds::kFiles) tree.push_back("sub/");
  // The appended sub/ belongs before sub/b.bin.
  std::sort(tree.begin(), tree.end());
  return tree;
}

// The notifier and the callback both hold this object's address, so it must not be copied or
// moved.
RecordingArchiver::RecordingArchiver() {
  a.Verbose = true;
  a.SetNotifier(this);
  a.OnMessage = [this](TArchiver* sender, int32_t code, const std::string& text) {
    messages.push_back({code, text, sender->LastMessageKind()});
  };
}

std::vector<Message> RecordingArchiver::Errors() const {
  // Only codes above zero count as errors, here and in HasError.
  std::vector<Message> errors;
  for (const Message& m : messages)
    if (m.code > 0) errors.push_back(m);
  return errors;
}

bool RecordingArchiver::HasError(const std::string& part) const {
  for (const Message& m : messages)
    if (m.code > 0 && m.text.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> RecordingArchiver::Names() const {
  std::vector<std::string> names;
  for (const ZipDirEntry& e : a.DirEntries()) names.push_back(e.DisplayName);
  return names;
}

}  // namespace tarvil::test
