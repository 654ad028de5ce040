// tarvil-cli: the window's commands from a console, through the same TArchiver.
//
// Entries go to standard output (list); engine messages, notices and the progress bar go
// to standard error. Exit status 0 on success, 1 when an operation reported an error,
// 2 for bad usage or an archive that does not read.
#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "archive/ArchiveDetails.h"
#include "archive/Archiver.h"
#include "archive/FileKind.h"
#include "cli/Listing.h"
#include "cli/Names.h"
#include "cli/Options.h"
#include "cli/Password.h"
#include "cli/Summary.h"
#include "engine/common/EntryNames.h"
#include "engine/common/Printable.h"
#include "rtl/Exceptions.h"

namespace {

using tarvil::TArchiver;
using tarvil::cli::CommandLine;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Every text on standard error may carry a name (an entry's, a path's, an option's): it goes
// out through the engines' one escaping, so that no escape sequence reaches a terminal.
void ErrorLine(const std::string& text) {
  std::fprintf(stderr, "%s\n", tarvil::engine::Printable(text).c_str());
}

int Usage(const std::string& problem) {
  ErrorLine("tarvil-cli: " + problem);
  std::fputs(tarvil::cli::UsageText().c_str(), stderr);
  return kUsage;
}

// Made absolute before anything changes the current folder.
std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(std::filesystem::path(path)).string();
}

class StderrNotifier : public tarvil::Notifier {
 public:
  void ShowNotice(const std::string& text) override {
    ErrorLine(text);
    failed = true;
  }
  bool failed = false;
};

// A one-line bar of the current file, drawn only on a terminal and at most ten times a second
// (an engine reports every 32 KiB); the name through the engines' escaping.
class ProgressBar {
 public:
  void Report(tarvil::ProgressType type, const std::string& name, int32_t size) {
    if (!enabled_) return;
    switch (type) {
      case tarvil::FileStarted:
        name_ = tarvil::engine::Printable(name.size() > 50 ? "..." + name.substr(name.size() - 47)
                                                           : name);
        steps_ = std::max<int64_t>(2, size / TARVIL_PROGRESS_STEP);
        done_ = 0;
        break;
      case tarvil::FileAdvanced:
        if (done_ < steps_) ++done_;
        break;
      case tarvil::BatchFinished:
        Clear();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const int width = 30;
    const int filled = static_cast<int>(done_ * width / steps_);
    std::fprintf(stderr, "\r\033[K[%s%s] %s", std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), name_.c_str());
    std::fflush(stderr);
    drawn_ = true;
  }
  void Clear() {
    if (drawn_) std::fputs("\r\033[K", stderr);
    drawn_ = false;
  }

 private:
  bool enabled_ = ::isatty(STDERR_FILENO) == 1;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_;
  std::string name_;
  int64_t steps_ = 2;
  int64_t done_ = 0;
};

// extract --stdout: the engine writes each named entry's bytes to standard output as it
// decodes them, in the order named; nothing goes on disk. A reader that goes away ends the
// command by SIGPIPE, quietly, as it does any other filter's.
int ExtractToStdout(TArchiver& a, const std::vector<std::string>& names,
                    const std::string& password, bool& failed) {
  std::signal(SIGPIPE, SIG_DFL);
  if (std::fflush(stdout) != 0) failed = true;
  for (const std::string& name : names) {
    a.ExtrOptions.Clear();
    a.FSpecArgs = {name};
    a.Password = password;
    a.ExtractToOutput(STDOUT_FILENO);
  }
  return kOk;
}

// The archive's comment on standard output, as it decodes; on a terminal its control
// characters other than line breaks and tabs are escaped.
int PrintComment(const std::string& archive, const tarvil::TArchiver& a) {
  const std::string& codePage = a.NameCodePage();
  const tarvil::ArchiveDetails details = tarvil::ReadArchiveDetails(a.ReadPath());
  if (!details.Read) {
    ErrorLine("Cannot read the comment of " + archive);
    return kUsage;
  }
  std::string text = tarvil::DecodeComment(details.Comment, codePage);
  if (::isatty(STDOUT_FILENO) == 1) {
    std::string shown;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      shown += tarvil::engine::Printable(line);
      if (end < text.size()) shown += '\n';
      start = end + 1;
    }
    if (!shown.empty() && shown.back() != '\n') shown += '\n';
    text = shown;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? kOk : kFailed;
}

// The whole of a file ("-": standard input); false with errno set when it does not read.
bool ReadWhole(const std::string& path, std::string& out) {
  FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = std::ferror(f) == 0;
  if (f != stdin) std::fclose(f);
  return ok;
}

// rename, mkdir and comment --set/--from.
int Edit(const CommandLine& cmd, TArchiver& a) {
  if (cmd.command == tarvil::cli::kRename) {
    const std::string stored = tarvil::StoredPath(a.DirEntries(), cmd.operands[1]);
    if (stored.empty()) {
      ErrorLine("Not in the archive: " + cmd.operands[1]);
      return kFailed;
    }
    a.RenameEntry(stored, cmd.operands[2]);
  } else if (cmd.command == tarvil::cli::kMkdir) {
    a.MakeFolder(cmd.operands[1]);
  } else {
    std::string text;
    if (cmd.commentText) {
      text = *cmd.commentText;
    } else if (!ReadWhole(*cmd.commentFile, text)) {
      ErrorLine("Cannot read " + *cmd.commentFile + ": " + std::strerror(errno));
      return kUsage;
    }
    // Text that is not UTF-8 is taken as the bytes to store.
    std::string encoding = "bytes as given";
    const std::string bytes =
        tarvil::names::IsUtf8(text) ? tarvil::EncodeComment(text, a, &encoding) : text;
    a.SetComment(bytes);
    if (cmd.verbose) ErrorLine("Comment written in " + encoding);
  }
  return kOk;
}

int Run(CommandLine& cmd) {
  TArchiver a;
  StderrNotifier notices;
  ProgressBar bar;
  bool messageError = false;
  bool complete = false;
  // What an add or an extraction leaves out is told as information: asked for always, shown
  // one by one with --verbose and summed up at the end otherwise.
  a.Verbose =
      cmd.verbose || cmd.command == tarvil::cli::kAdd || cmd.command == tarvil::cli::kExtract;
  tarvil::cli::ExtractSummary extractSummary;
  std::optional<tarvil::cli::AddSummary> addSummary;
  a.SetNotifier(&notices);
  a.OnDirUpdate = [&](TArchiver*) { complete = true; };
  a.OnProgress = [&](TArchiver*, tarvil::ProgressType t, const std::string& n, int32_t s) {
    if (!cmd.quiet) bar.Report(t, n, s);
  };
  a.OnMessage = [&](TArchiver* sender, int32_t code, const std::string& text) {
    if (code > 0) messageError = true;
    if (code <= 0) {
      extractSummary.Note(sender->LastMessageKind());
      if (addSummary) addSummary->Note(sender->LastMessageKind(), sender->LastMessageSubject());
    }
    if (code <= 0 && (cmd.quiet || !cmd.verbose)) return;
    bar.Clear();
    if (cmd.command == tarvil::cli::kConvert &&
        sender->LastMessageKind() == tarvil::MessageKind::NoPassword)
      ErrorLine(text + " (give it with --password or --source-password)");
    else
      ErrorLine(text);
  };

  const std::string archive = Absolute(cmd.operands[0]);
  if (cmd.command == tarvil::cli::kList) {
    struct stat st;
    if (::stat(archive.c_str(), &st) != 0 && errno == ENOENT) {
      ErrorLine("No such file: " + cmd.operands[0]);
      return kUsage;
    }
  }
  const auto form = cmd.longListing ? tarvil::cli::ListForm::Long
                    : cmd.nul       ? tarvil::cli::ListForm::NulNames
                                    : tarvil::cli::ListForm::Lines;
  a.NameEncoding = cmd.encoding;
  // Every entry of an archive of another format is extracted, tested or converted in one
  // pass: no listing is read before.
  const size_t namesAt = (cmd.command == tarvil::cli::kExtract && !cmd.toStdout) ||
                                 cmd.command == tarvil::cli::kConvert
                             ? 2
                             : 1;
  const bool unlisted =
      (cmd.command & (tarvil::cli::kExtract | tarvil::cli::kTest | tarvil::cli::kConvert)) != 0 &&
      !cmd.toStdout && cmd.operands.size() == namesAt && !cmd.namesFrom;
  try {
    if (unlisted)
      a.SetZipFilenameUnlisted(archive);
    else
      a.SetZipFilename(archive);
  } catch (const tarvil::rtl::EArchiveInUse& e) {
    // Another process is changing it: a failure of this run, as the engines report a lock
    // they cannot take, not a usage error.
    ErrorLine(std::string(e.what()) + ": it is in use");
    return kFailed;
  } catch (const tarvil::rtl::Exception& e) {
    if (cmd.command == tarvil::cli::kList)
      tarvil::cli::PrintListing(stdout, form, a.DirEntries(), false, tarvil::ArchiveDetails(),
                                a.ForeignFormat());
    std::fflush(stdout);
    // A file of another known format is named for what it is, not for the walk's failure.
    const tarvil::FileContent content = tarvil::IdentifyFile(archive);
    if (content.kind == tarvil::FileKind::kOther && !content.what.empty())
      ErrorLine("Tarvil only reads ZIP or self-extracting EXE files: " + cmd.operands[0] + " is " +
                content.what);
    else
      ErrorLine(e.what());
    return kUsage;
  }

  if (cmd.command == tarvil::cli::kList) {
    tarvil::cli::PrintListing(stdout, form, a.DirEntries(), complete,
                              form == tarvil::cli::ListForm::Long && a.ForeignFormat().empty()
                                  ? tarvil::ReadArchiveDetails(a.ReadPath())
                                  : tarvil::ArchiveDetails(),
                              a.ForeignFormat());
    return std::fflush(stdout) == 0 ? kOk : kFailed;
  }
  if (cmd.command == tarvil::cli::kComment && !cmd.commentText && !cmd.commentFile)
    return PrintComment(archive, a);
  if (cmd.command & (tarvil::cli::kRename | tarvil::cli::kMkdir | tarvil::cli::kComment)) {
    if (int status = Edit(cmd, a); status != kOk) return status;
    return (notices.failed || messageError) ? kFailed : kOk;
  }

  // The operands after the archive (and extract's folder), then those of --names-from.
  const bool hasFolder = cmd.command == tarvil::cli::kExtract && !cmd.toStdout;
  const bool converting = cmd.command == tarvil::cli::kConvert;
  std::vector<std::string> specs(cmd.operands.begin() + (hasFolder || converting ? 2 : 1),
                                 cmd.operands.end());
  if (cmd.namesFrom && !tarvil::cli::ReadNames(*cmd.namesFrom, cmd.nul, specs)) {
    ErrorLine("Cannot read " + *cmd.namesFrom + ": " + std::strerror(errno));
    return kUsage;
  }
  bool unmatchedPatterns = false;
  if (cmd.command != tarvil::cli::kAdd) {
    std::vector<std::string> unmatched;
    const size_t asked = specs.size();
    specs = tarvil::cli::ExpandNames(specs, a.DirEntries(), unmatched);
    for (const std::string& u : unmatched) ErrorLine("No entry matches " + u);
    unmatchedPatterns = !unmatched.empty();
    // Names that all matched nothing never become "every entry".
    if (asked > 0 && specs.empty()) return kFailed;
  }
  if (cmd.command == tarvil::cli::kDelete && specs.empty()) return Usage("no name to delete");
  // The password is handed to each operation; the component wipes its copy after it.
  std::string password, sourcePassword;
  struct Wiper {
    std::string& text;
    ~Wiper() { explicit_bzero(text.data(), text.size()); }
  } wiper{password}, sourceWiper{sourcePassword};
  for (auto [given, file, into] :
       {std::tuple{&cmd.password, &cmd.passwordFile, &password},
        {&cmd.sourcePassword, &cmd.sourcePasswordFile, &sourcePassword}}) {
    if (*file) {
      const std::string problem = tarvil::cli::ReadPasswordLine(**file, *into);
      if (!problem.empty()) {
        ErrorLine("Cannot read a password from " + **file + ": " + problem);
        return kUsage;
      }
    }
    if (*given) {
      *into = **given;
      tarvil::cli::Wipe(**given);
    }
  }
  a.OnPassword = [&](TArchiver*, const std::string&, bool, std::string&) { return false; };
  if (cmd.toStdout && specs.empty()) return Usage("no name to write");

  bool outputFailed = false;
  try {
    if (cmd.command == tarvil::cli::kAdd) {
      std::vector<std::string> typed = specs;
      for (std::string& s : specs) s = Absolute(s);
      addSummary.emplace(std::move(typed), specs);
      a.AddOptions.Clear();
      if (cmd.dirNames) a.AddOptions.Include(tarvil::AddDirNames);
      if (cmd.recurse) a.AddOptions.Include(tarvil::AddRecurseDirs);
      if (cmd.move) a.AddOptions.Include(tarvil::AddMove);
      if (cmd.freshen) a.AddOptions.Include(tarvil::AddFreshen);
      if (cmd.update) a.AddOptions.Include(tarvil::AddUpdate);
      if (cmd.zipTime) a.AddOptions.Include(tarvil::AddZipTime);
      if (cmd.forceDos) a.AddOptions.Include(tarvil::AddForceDOS);
      a.AddCompLevel = cmd.level.value_or(9);
      a.Password = password;
      a.FSpecArgs = specs;
      a.AddFiles();  // wipes a.Password
      bar.Clear();
      if (!cmd.quiet)
        for (const std::string& line : addSummary->Lines()) ErrorLine(line);
      if (a.SuccessCount() == 0 && !notices.failed && !messageError &&
          !addSummary->AnyUnchanged()) {
        ErrorLine("Nothing was added to " + cmd.operands[0]);
        return kFailed;
      }
    } else if (converting) {
      a.AddCompLevel = cmd.level.value_or(9);
      a.Password = password;
      a.SourcePassword = sourcePassword;
      a.ConvertToZip(Absolute(cmd.operands[1]));  // wipes both
    } else if (cmd.command == tarvil::cli::kDelete) {
      a.FSpecArgs = specs;
      a.DeleteFiles();
    } else if (cmd.command == tarvil::cli::kTest) {
      a.FSpecArgs = specs;
      a.Password = password;
      a.TestFiles();
      if (!messageError && !notices.failed && !cmd.quiet)
        std::fprintf(stderr, "%d entries intact\n", a.SuccessCount());
    } else if (cmd.toStdout) {
      if (ExtractToStdout(a, specs, password, outputFailed) != kOk) return kFailed;
    } else {
      const std::string folder = Absolute(cmd.operands[1]);
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      if (ec) {
        ErrorLine("Cannot create folder " + folder + ": " + ec.message());
        return kFailed;
      }
      a.ExtrBaseDir = folder;
      a.ExtrOptions.Clear();
      if (cmd.dirNames) a.ExtrOptions.Include(tarvil::ExtrDirNames);
      if (cmd.overwrite) a.ExtrOptions.Include(tarvil::ExtrOverWrite);
      if (cmd.freshen) a.ExtrOptions.Include(tarvil::ExtrFreshen);
      if (cmd.update) a.ExtrOptions.Include(tarvil::ExtrUpdate);
      a.FSpecArgs = specs;
      a.Password = password;
      a.ExtractFiles();
      bar.Clear();
      const std::string summary = extractSummary.Line(a.SuccessCount(), cmd.overwrite);
      if (!cmd.quiet && !summary.empty()) ErrorLine(summary);
    }
  } catch (const tarvil::rtl::Exception& e) {
    bar.Clear();
    ErrorLine(e.what());
    return kUsage;
  }
  bar.Clear();
  return (notices.failed || messageError || unmatchedPatterns || outputFailed) ? kFailed : kOk;
}

}  // namespace

int main(int argc, char** argv) {
  // A command builds its tables in a few large steps and ends soon after: freed memory is
  // kept for the next step rather than handed back to the system and faulted in again, which
  // cost a listing a fifth of its time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 8 << 20);
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cmd;
  const std::string problem = tarvil::cli::Parse(args, cmd);
  // Other users see the argument list for as long as the process runs.
  tarvil::cli::BlankArguments(argv, cmd.secretArguments);
  for (const auto& [index, offset] : cmd.secretArguments)
    explicit_bzero(args[index].data(), args[index].size());
  if (!problem.empty()) return Usage(problem);
  if (cmd.help) {
    const std::string text = cmd.command == tarvil::cli::kNoCommand
                                 ? tarvil::cli::UsageText()
                                 : tarvil::cli::CommandHelp(cmd.command);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? kOk : kFailed;
  }
  if (cmd.version) {
    std::printf("tarvil-cli %s\n", TARVIL_VERSION);
    return std::fflush(stdout) == 0 ? kOk : kFailed;
  }
  try {
    return Run(cmd);
  } catch (const std::exception& e) {
    ErrorLine(std::string("tarvil-cli: ") + e.what());
    return kFailed;
  }
}
