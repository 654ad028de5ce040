// tarvil-cli's command line: the commands, their options and the parse.
//
// Options are recognised anywhere before a "--", which ends them; an argument that begins
// with "-" before it is an option, so an unknown one is bad usage wherever it stands and no
// archive, folder or name beginning with "-" is taken unless it follows "--". A value option
// takes the next argument whole ("--level -1") or its own "=" part ("--level=6").
//
// A new option is one line of kOptions in Options.cpp (its field goes in CommandLine); the
// usage lines, each command's --help and the shell completion are made from that table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tarvil::cli {

// The commands, one bit each, so that an option names the commands it belongs to.
enum CommandId : unsigned {
  kNoCommand = 0,
  kList = 1u << 0,
  kAdd = 1u << 1,
  kDelete = 1u << 2,
  kExtract = 1u << 3,
  kTest = 1u << 4,
  kRename = 1u << 5,
  kMkdir = 1u << 6,
  kComment = 1u << 7,
  kConvert = 1u << 8,
};
constexpr unsigned kEveryCommand = ~0u;

// What one command line asks for, filled by Parse.
struct CommandLine {
  CommandId command = kNoCommand;
  std::vector<std::string> operands;  // ARCHIVE first, then the command's paths or names

  bool help = false, version = false, quiet = false, verbose = false;
  // add and extract
  bool dirNames = false, update = false, freshen = false;
  // add
  bool recurse = false, forceDos = false, move = false, zipTime = false;
  std::optional<int32_t> level;
  // extract
  bool overwrite = false, toStdout = false;
  // list
  bool longListing = false;
  // list (output) and --names-from (input): names end with NUL instead of a line break
  bool nul = false;
  // delete and extract: more names, one a line ("-" is standard input)
  std::optional<std::string> namesFrom;
  // list, delete and extract: the code page of legacy names, as names::CodePages() names it
  std::string encoding;
  // add: encrypt with this password; extract and test: decrypt with it (or with the first
  // line of the file)
  std::optional<std::string> password, passwordFile;
  // convert: open IN's encrypted entries with this password instead (or the file's line)
  std::optional<std::string> sourcePassword, sourcePasswordFile;
  // comment: the new comment, given or read from a file ("-": standard input)
  std::optional<std::string> commentText, commentFile;
  // Where every --password and --source-password value stands: (index in the arguments, offset of
  // the value in that argument), so that each can be blanked, not only the one that counts.
  std::vector<std::pair<size_t, size_t>> secretArguments;
};

struct CommandSpec {
  const char* name;
  CommandId id;
  const char* operands;  // as the usage line shows them
  const char* summary;
};

// Stores an option's value (or sets its flag); returns a problem text, empty when it is fine.
using OptionSetter = std::string (*)(CommandLine&, const std::string& value);

struct OptionSpec {
  const char* name;   // "--level", "-0"
  unsigned commands;  // CommandId bits of the commands that take it
  const char* value;  // the value's name in the help ("N", "FILE"), nullptr for a flag
  OptionSetter set;
  const char* help;
};

std::span<const CommandSpec> Commands();
std::span<const OptionSpec> Options();
const CommandSpec* FindCommand(CommandId id);

// Empty on success; otherwise the problem, for a usage error (exit status 2).
std::string Parse(const std::vector<std::string>& args, CommandLine& cmd);

// The overview of every command, and one command's usage with its options.
std::string UsageText();
std::string CommandHelp(CommandId id);

}  // namespace tarvil::cli
