// What the foreign-format tests share: a tree to pack, the commands that pack it in each
// format, and a TArchiver whose messages and notices are kept.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "archive/Archiver.h"

namespace tarvil::test {

// Writes the tree the format tests pack: a small text, a folder with binary data, a
// non-ASCII name, a file above the zip engine's whole-file limit, an empty file and an empty
// folder.
void MakeTree(const std::string& root);

// What a format keeps of MakeTree's tree: all of it; its files under their paths but no
// folders (cab); or its files under their own names alone (ar).
enum class Holds { kTree, kFiles, kFlat };

// One way of packing a folder: the archive's file name, the format the component is to name,
// the shell command ("{src}" and "{out}" stand for the quoted paths, {kit} for the folder of
// the tests' own writers) and what it keeps.
struct PackedFormat {
  const char* file;
  const char* format;
  const char* command;
  Holds holds = Holds::kTree;
};
const std::vector<PackedFormat>& PackedFormats();
void PrintTo(const PackedFormat& f, std::ostream* os);
// Packs src into out with the format's command; its exit status.
int Pack(const PackedFormat& f, const std::string& src, const std::string& out);

// The display names MakeTree's tree lists as, sorted.
std::vector<std::string> TreeNames();

// What an archive packed with holds lists, sorted: each entry's display name, and the path
// below the tree of the file or folder it stands for.
struct KeptName {
  std::string listed;
  std::string source;
};
std::vector<KeptName> KeptNames(Holds holds);
// The folders and files an extraction of it with folder names writes (as Tree() lists them).
std::vector<std::string> ExtractedTree(Holds holds);

struct Message {
  int code;
  std::string text;
  MessageKind kind = MessageKind::Other;  // what TArchiver says the message is
};

// A TArchiver whose messages (all of them: Verbose) and notices are recorded.
class RecordingArchiver : public Notifier {
 public:
  RecordingArchiver();
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  std::vector<Message> Errors() const;
  bool HasError(const std::string& part) const;
  // The DisplayName of every entry, in order.
  std::vector<std::string> Names() const;

  TArchiver a;
  std::vector<Message> messages;
  std::vector<std::string> notices;
};

}  // namespace tarvil::test
