/*
 * Turns the arguments into a CommandLine and builds the help text, both from two tables, kCommands
 * and kOptions. Parse finds the command first, then looks up each option among the rows whose mask
 * includes that command and lets the row's setter write into CommandLine. CheckOperands runs last,
 * over the whole line, because its rules combine operands and options that may come in any order.
 * Problems travel as returned texts, and an empty text means success. Parse adds to the
 * CommandLine it is given without clearing it, so each call needs a fresh one.
 */
#include "cli/Options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/common/EntryNames.h"

namespace tarvil::cli {

namespace {

// The field is a template argument, so each instance is a plain function with the OptionSetter
// signature and can stand in kOptions. The value is ignored; Parse rejects one for a row without a
// value name.
template <bool CommandLine::*Field>
std::string Flag(CommandLine& cmd, const std::string&) {
  cmd.*Field = true;
  return "";
}

// Sets the optional even for an empty value, so CheckOperands can tell --password "" from no
// password, and --set "" still counts as a comment given.
template <std::optional<std::string> CommandLine::*Field>
std::string Text(CommandLine& cmd, const std::string& value) {
  cmd.*Field = value;
  return "";
}

template <std::optional<int32_t> CommandLine::*Field>
std::string Number(CommandLine& cmd, const std::string& value) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(value.c_str(), &end, 10);
  // For an empty text strtol leaves end at the start, where *end is already NUL, hence the
  // separate test. "6x" stops at x and is refused; a value beyond long sets errno, and one that
  // fits long but not int32_t fails the range tests.
  if (value.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
    return "a number is needed, not \"" + value + "\"";
  cmd.*Field = static_cast<int32_t>(v);
  return "";
}

// An empty result from CodePageNamed counts as an unknown name. The message takes its list from
// names::CodePages(), so it follows that table.
std::string Encoding(CommandLine& cmd, const std::string& value) {
  cmd.encoding = names::CodePageNamed(value);
  if (!cmd.encoding.empty()) return "";
  std::string pages;
  for (const std::string& p : names::CodePages()) pages += " " + p;
  return "unknown encoding \"" + value + "\"; one of" + pages;
}

const CommandSpec kCommands[] = {
    {"list", kList, "ARCHIVE", "print the archive's entries"},
    {"add", kAdd, "ARCHIVE PATH...", "add files and folders to the archive (made when missing)"},
    {"delete", kDelete, "ARCHIVE NAME...", "delete entries from the archive"},
    {"extract", kExtract, "ARCHIVE FOLDER [NAME...]",
     "extract all or the named entries below FOLDER (made when missing)"},
    {"test", kTest, "ARCHIVE [NAME...]",
     "read all or the named entries and check them, writing nothing"},
    {"rename", kRename, "ARCHIVE OLD NEW",
     "rename an entry, or a folder with every entry below it, without packing anything again"},
    {"mkdir", kMkdir, "ARCHIVE NAME", "add a folder entry"},
    {"comment", kComment, "ARCHIVE",
     "print the archive's comment, or set it with --set or --from (\"\" removes it)"},
    {"convert", kConvert, "IN OUT.zip",
     "write every entry of IN (a ZIP, tar, 7z, RAR, ISO, cpio ... archive) into a new ZIP OUT"},
};

// A name may have several rows, as --password does for add, for convert and for extract with test.
// Their masks must not overlap, because FindOption returns the first row that fits. Rows for every
// command carry exactly kEveryCommand, which Parse, Synopsis and OptionLines compare with ==. A
// null help text hides a row from the help while Parse still accepts it, as with -h. The help
// lists options in row order.
const OptionSpec kOptions[] = {
    {"--long", kList, nullptr, Flag<&CommandLine::longListing>,
     "a readable listing: date and time, sizes, ratio, method, a total line"},
    {"--level", kAdd | kConvert, "N", Number<&CommandLine::level>,
     "compression level, 0 (store) to 9 (default)"},
    {"--dirnames", kAdd | kExtract, nullptr, Flag<&CommandLine::dirNames>,
     "keep the folder part of the names"},
    {"--recurse", kAdd, nullptr, Flag<&CommandLine::recurse>, "add the folders below a folder too"},
    {"--force-dos", kAdd, nullptr, Flag<&CommandLine::forceDos>,
     "store each part of a name as an upper-case 8.3 name"},
    {"--move", kAdd, nullptr, Flag<&CommandLine::move>,
     "delete each file once the archive holds it"},
    {"--update", kAdd | kExtract, nullptr, Flag<&CommandLine::update>,
     "only what is newer or missing"},
    {"--freshen", kAdd | kExtract, nullptr, Flag<&CommandLine::freshen>,
     "only replace what exists and is older"},
    {"--ziptime", kAdd, nullptr, Flag<&CommandLine::zipTime>,
     "set the archive's time to its newest entry's"},
    {"--password", kAdd, "TEXT", Text<&CommandLine::password>,
     "encrypt the files added (WinZip AES-256) with this password"},
    {"--password-file", kAdd, "FILE", Text<&CommandLine::passwordFile>,
     "the same with the first line of FILE (\"-\": standard input), kept off the command line"},
    {"--password", kConvert, "TEXT", Text<&CommandLine::password>,
     "encrypt OUT (WinZip AES-256) with this password, which also opens IN's encrypted entries "
     "unless --source-password is given"},
    {"--password-file", kConvert, "FILE", Text<&CommandLine::passwordFile>,
     "the same with the first line of FILE (\"-\": standard input), kept off the command line"},
    {"--source-password", kConvert, "TEXT", Text<&CommandLine::sourcePassword>,
     "open IN's encrypted entries with this password only (OUT is not encrypted by it)"},
    {"--source-password-file", kConvert, "FILE", Text<&CommandLine::sourcePasswordFile>,
     "the same with the first line of FILE (\"-\": standard input)"},
    {"--overwrite", kExtract, nullptr, Flag<&CommandLine::overwrite>, "replace existing files"},
    {"--stdout", kExtract, nullptr, Flag<&CommandLine::toStdout>,
     "write the named entries' bytes to standard output (no FOLDER)"},
    {"--password", kExtract | kTest, "TEXT", Text<&CommandLine::password>,
     "the password of encrypted entries"},
    {"--password-file", kExtract | kTest, "FILE", Text<&CommandLine::passwordFile>,
     "read the password from the first line of FILE (\"-\": standard input)"},
    {"--names-from", kDelete | kExtract | kTest, "FILE", Text<&CommandLine::namesFrom>,
     "more names, one a line, read from FILE (\"-\": standard input)"},
    {"--encoding", kList | kDelete | kExtract | kTest, "CP", Encoding,
     "the code page of names stored without UTF-8 (CP437, CP850, CP852, CP866, CP1250, CP1251, "
     "CP1252, CP932, CP936, CP949, CP950); detected by default"},
    {"-0", kList | kDelete | kExtract | kTest, nullptr, Flag<&CommandLine::nul>,
     "names end with NUL, not a line break (list output, --names-from input)"},
    {"--set", kComment, "TEXT", Text<&CommandLine::commentText>, "make TEXT the comment"},
    {"--from", kComment, "FILE", Text<&CommandLine::commentFile>,
     "make the bytes of FILE (\"-\": standard input) the comment"},
    {"--quiet", kEveryCommand, nullptr, Flag<&CommandLine::quiet>, "show errors only"},
    {"--verbose", kEveryCommand, nullptr, Flag<&CommandLine::verbose>,
     "also show the engines' information messages"},
    {"--help", kEveryCommand, nullptr, Flag<&CommandLine::help>, "show this help"},
    {"-h", kEveryCommand, nullptr, Flag<&CommandLine::help>, nullptr},
    {"--version", kEveryCommand, nullptr, Flag<&CommandLine::version>, "show the version"},
};

// Matches the whole name, without abbreviations. A mask of kEveryCommand fits every row, so a
// caller that wants only the common options must also check the row's own mask.
const OptionSpec* FindOption(const std::string& name, unsigned command) {
  for (const OptionSpec& o : kOptions)
    if (name == o.name && (o.commands & command) != 0) return &o;
  return nullptr;
}

// The operand rules each command adds to the grammar; empty when the line is complete.
std::string CheckOperands(const CommandLine& cmd) {
  const size_t n = cmd.operands.size();
  // Must come before the tests below, which read operands[0].
  if (n == 0) return "the archive is missing";
  if (cmd.operands[0].empty()) return "the archive's path is empty";
  switch (cmd.command) {
    case kList:
      if (n > 1) return "list takes one archive";
      if (cmd.longListing && cmd.nul) return "--long and -0 do not go together";
      break;
    case kAdd:
      if (n < 2) return "no path to add";
      break;
    case kDelete:
      if (n < 2 && !cmd.namesFrom) return "no name to delete";
      break;
    case kExtract:
      // With --stdout there is no FOLDER, so the operand after the archive is already a name, and
      // --names-from can supply the names instead. Without it the second operand is the folder and
      // is required even with --names-from.
      if (cmd.toStdout && n < 2 && !cmd.namesFrom) return "no name to write";
      if (!cmd.toStdout && n < 2) return "the folder is missing";
      break;
    case kTest:
      break;
    case kRename:
      if (n != 3) return "rename takes an archive, a name and the new name";
      break;
    case kMkdir:
      if (n != 2) return "mkdir takes an archive and a folder's name";
      break;
    case kComment:
      if (n > 1) return "comment takes one archive";
      if (cmd.commentText && cmd.commentFile) return "--set and --from do not go together";
      break;
    case kConvert:
      if (n != 2) return "convert takes an archive and the new ZIP's path";
      if (cmd.operands[1].empty()) return "the new ZIP's path is empty";
      break;
    case kNoCommand:
      break;
  }
  if (cmd.quiet && cmd.verbose) return "--quiet and --verbose do not go together";
  if (cmd.password && cmd.passwordFile) return "--password and --password-file do not go together";
  // ReadPasswordLine reads in blocks and drops what follows the first line, so names behind the
  // password on the same input would be lost. An unset optional does not equal "-".
  if (cmd.passwordFile == "-" && cmd.namesFrom == "-")
    return "--password-file and --names-from cannot both read standard input";
  if (cmd.password && cmd.password->empty()) return "the password is empty";
  if (cmd.sourcePassword && cmd.sourcePasswordFile)
    return "--source-password and --source-password-file do not go together";
  if (cmd.sourcePassword && cmd.sourcePassword->empty()) return "the source password is empty";
  if (cmd.sourcePasswordFile == "-" && (cmd.passwordFile == "-" || cmd.namesFrom == "-"))
    return "--source-password-file and another option cannot both read standard input";
  return "";
}

}  // namespace

std::span<const CommandSpec> Commands() {
  return kCommands;
}
std::span<const OptionSpec> Options() {
  return kOptions;
}

// Gives nullptr for kNoCommand, which has no row; CommandHelp relies on that.
const CommandSpec* FindCommand(CommandId id) {
  for (const CommandSpec& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

std::string Parse(const std::vector<std::string>& args, CommandLine& cmd) {
  size_t i = 0;
  // Before the command only the options every command takes (--help, --version).
  for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
    const OptionSpec* o = FindOption(args[i], kEveryCommand);
    // The lookup also finds rows of single commands, so the row's own mask is compared: --level
    // before the command is found but refused.
    if (o == nullptr || o->commands != kEveryCommand || o->value != nullptr)
      return "unknown option " + args[i];
    o->set(cmd, "");
  }
  // --help or --version alone is a complete line.
  if (i == args.size()) return (cmd.help || cmd.version) ? "" : "no command given";
  for (const CommandSpec& c : kCommands)
    if (args[i] == c.name) cmd.command = c.id;
  if (cmd.command == kNoCommand) return "unknown command " + args[i];
  const std::string commandName = args[i++];

  bool optionsEnded = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-') {
      cmd.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    // Only long options split at '=', and at the first one: --password=a=b keeps a=b as the value.
    // For -0=x eq is npos, so the whole argument is looked up and not found.
    const size_t eq = a.compare(0, 2, "--") == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    const OptionSpec* o = FindOption(name, cmd.command);
    if (o == nullptr) return "unknown option " + name + " for " + commandName;
    std::string value;
    std::pair<size_t, size_t> at{i, 0};  // where the value stands
    if (o->value != nullptr) {
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
        // For --level=6 the '=' is at offset 7, so the value stands at (i, 8).
        at.second = eq + 1;
      } else if (++i < args.size()) {
        // The next argument is taken whatever it begins with, so "-" for standard input and even
        // "--" can be values. The increment of i keeps the loop from reading it again as an option
        // or operand.
        value = args[i];
        at.first = i;
      } else {
        return name + " needs " + o->value;
      }
    } else if (eq != std::string::npos) {
      return name + " takes no value";
    }
    // Comparing the setter's address covers each row that uses it, whatever its command. Every
    // occurrence is recorded, since a repeated --password replaces the value but leaves the
    // earlier text in the arguments. The file options are left out, as their value is a path.
    if (o->set == &Text<&CommandLine::password> || o->set == &Text<&CommandLine::sourcePassword>)
      cmd.secretArguments.push_back(at);
    const std::string problem = o->set(cmd, value);
    if (!problem.empty()) return name + ": " + problem;
  }
  // Help and version need no operands, so "add --help" passes; unknown options and missing values
  // have already been reported above.
  if (cmd.help || cmd.version) return "";
  return CheckOperands(cmd);
}

namespace {

std::string Synopsis(const CommandSpec& c) {
  std::string line = std::string("tarvil-cli ") + c.name;
  for (const OptionSpec& o : kOptions) {
    // Options of every command are skipped here, since UsageText lists them once below all the
    // commands and CommandHelp lists them with the rest.
    if (o.commands == kEveryCommand || (o.commands & c.id) == 0) continue;
    line += std::string(" [") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
  }
  return line + " " + c.operands;
}

// Wraps at about 100 columns, continuation lines indented under the command's name.
std::string Wrapped(const std::string& line, size_t indent) {
  std::string out, current;
  size_t start = 0;
  while (start < line.size()) {
    // Searching from start + 1 skips the bracket this piece begins with. Breaks fall only before "
    // [", so an option stays on one line with its value.
    size_t end = line.find(" [", start + 1);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    if (!current.empty() && current.size() + word.size() > 96) {
      out += current + "\n";
      // The indent replaces the piece's leading space, which substr(1) drops.
      current = std::string(indent, ' ') + word.substr(1);
    } else {
      current += word;
    }
    start = end;
  }
  return out + current + "\n";
}

// One line per option of the command; only those every command takes when `common`.
std::string OptionLines(unsigned command, bool common) {
  std::string out;
  for (const OptionSpec& o : kOptions) {
    if ((o.commands & command) == 0 || o.help == nullptr) continue;
    // When command is kEveryCommand the mask test lets every row through, so this test is what
    // picks the common ones.
    if (common && o.commands != kEveryCommand) continue;
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // "  --level N" has 11 characters and is padded so that its help starts at column 22. "
    // --password-file FILE" has exactly 22, so it gets two spaces instead and its help starts at
    // column 24.
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "  ";
    out += left + o.help + "\n";
  }
  return out;
}

}  // namespace

std::string UsageText() {
  std::string out = "usage:\n";
  // The 14 counts two spaces, "tarvil-cli" and the spaces before and after the command's name, so
  // continuation lines begin below the first bracket: column 18 for list.
  for (const CommandSpec& c : kCommands)
    out += Wrapped("  " + Synopsis(c), 14 + std::string(c.name).size());
  out +=
      "  tarvil-cli --version | --help | COMMAND --help\n"
      "options anywhere before \"--\", which ends them; every command also takes:\n";
  return out + OptionLines(kEveryCommand, true);
}

// An id without a row gets the overview of all commands. The options listed include the common
// ones, since their mask contains each command's bit.
std::string CommandHelp(CommandId id) {
  const CommandSpec* c = FindCommand(id);
  if (c == nullptr) return UsageText();
  std::string out = "usage:\n" + Wrapped("  " + Synopsis(*c), 14 + std::string(c->name).size());
  out += std::string("\n") + c->summary + ".\n\noptions:\n" + OptionLines(c->id, false);
  return out;
}

}  // namespace tarvil::cli
