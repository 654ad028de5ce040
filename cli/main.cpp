// tarvil-cli: the window's commands from a console, through the same TArchiver.
//
// Entries go to standard output (list); engine messages, notices and the progress bar go
// to standard error. Exit status 0 on success, 1 when an operation reported an error,
// 2 for bad usage or an archive that does not read.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "rtl/Exceptions.h"

namespace {

using tarvil::TArchiver;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage:\n"
    "  tarvil-cli list ARCHIVE\n"
    "  tarvil-cli add [--level N] [--dirnames] [--recurse] [--force-dos] [--move] [--update]\n"
    "                 [--freshen] [--ziptime] ARCHIVE PATH...\n"
    "  tarvil-cli delete ARCHIVE NAME...\n"
    "  tarvil-cli extract [--dirnames] [--overwrite] [--update] [--freshen] ARCHIVE FOLDER "
    "[NAME...]\n";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "tarvil-cli: %s\n", problem.c_str());
  std::fputs(kUsageText, stderr);
  return kUsage;
}

// Made absolute before anything changes the current folder.
std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(std::filesystem::path(path)).string();
}

class StderrNotifier : public tarvil::Notifier {
 public:
  void ShowNotice(const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    failed = true;
  }
  bool failed = false;
};

// A one-line bar of the current file, drawn only on a terminal.
class ProgressBar {
 public:
  void Report(tarvil::ProgressType type, const std::string& name, int32_t size) {
    if (!enabled_) return;
    switch (type) {
      case tarvil::FileStarted:
        name_ = name.size() > 50 ? "..." + name.substr(name.size() - 47) : name;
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
  std::string name_;
  int64_t steps_ = 2;
  int64_t done_ = 0;
};

struct Command {
  std::string name;
  std::vector<std::string> positional;
  bool dirNames = false, recurse = false, forceDos = false, move = false, update = false,
       freshen = false, zipTime = false, overwrite = false;
  bool levelGiven = false;
  int32_t level = 9;
};

// Options come before the positional arguments; "--" ends them.
std::string Parse(const std::vector<std::string>& args, Command& cmd) {
  cmd.name = args[0];
  const bool add = cmd.name == "add", extract = cmd.name == "extract";
  if (!add && !extract && cmd.name != "list" && cmd.name != "delete")
    return "unknown command " + cmd.name;
  size_t i = 1;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) break;
    if (a == "--dirnames" && (add || extract))
      cmd.dirNames = true;
    else if (a == "--update" && (add || extract))
      cmd.update = true;
    else if (a == "--freshen" && (add || extract))
      cmd.freshen = true;
    else if (a == "--recurse" && add)
      cmd.recurse = true;
    else if (a == "--force-dos" && add)
      cmd.forceDos = true;
    else if (a == "--move" && add)
      cmd.move = true;
    else if (a == "--ziptime" && add)
      cmd.zipTime = true;
    else if (a == "--overwrite" && extract)
      cmd.overwrite = true;
    else if (a == "--level" && add) {
      if (++i == args.size()) return "--level needs a number";
      char* end = nullptr;
      errno = 0;
      const long v = std::strtol(args[i].c_str(), &end, 10);
      if (args[i].empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
        return "--level needs a number, not " + args[i];
      cmd.level = static_cast<int32_t>(v);
    } else {
      return "unknown option " + a + " for " + cmd.name;
    }
  }
  cmd.positional.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  const size_t need = cmd.name == "list" ? 1 : 2;
  if (cmd.positional.size() < need) return "missing arguments";
  if (cmd.name == "list" && cmd.positional.size() > 1) return "too many arguments";
  if (cmd.positional[0].empty()) return "empty archive path";
  return "";
}

void PrintEntries(const TArchiver& a) {
  for (const tarvil::ZipDirEntry& e : a.DirEntries()) {
    std::fwrite(e.FileName.data(), 1, e.FileName.size(), stdout);
    std::printf("\t%" PRIu64 "\t%" PRIu64 "\t%08" PRIx32 "\n", e.CompressedSize, e.UncompressedSize,
                e.DateTime);
  }
}

int Run(const Command& cmd) {
  TArchiver a;
  StderrNotifier notices;
  ProgressBar bar;
  bool messageError = false;
  bool complete = false;
  a.SetNotifier(&notices);
  a.OnDirUpdate = [&](TArchiver*) { complete = true; };
  a.OnProgress = [&](TArchiver*, tarvil::ProgressType t, const std::string& n, int32_t s) {
    bar.Report(t, n, s);
  };
  a.OnMessage = [&](TArchiver*, int32_t code, const std::string& text) {
    bar.Clear();
    std::fprintf(stderr, "%s\n", text.c_str());
    if (code > 0) messageError = true;
  };

  const std::string archive = Absolute(cmd.positional[0]);
  try {
    a.SetZipFilename(archive);
  } catch (const tarvil::rtl::Exception& e) {
    if (cmd.name == "list") PrintEntries(a);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.what());
    return kUsage;
  }

  if (cmd.name == "list") {
    PrintEntries(a);
    if (complete) std::printf("# complete %d\n", a.EntryCount());
    return std::fflush(stdout) == 0 ? kOk : kFailed;
  }

  std::vector<std::string> specs(cmd.positional.begin() + 1, cmd.positional.end());
  try {
    if (cmd.name == "add") {
      for (std::string& s : specs) s = Absolute(s);
      a.AddOptions.Clear();
      if (cmd.dirNames) a.AddOptions.Include(tarvil::AddDirNames);
      if (cmd.recurse) a.AddOptions.Include(tarvil::AddRecurseDirs);
      if (cmd.move) a.AddOptions.Include(tarvil::AddMove);
      if (cmd.freshen) a.AddOptions.Include(tarvil::AddFreshen);
      if (cmd.update) a.AddOptions.Include(tarvil::AddUpdate);
      if (cmd.zipTime) a.AddOptions.Include(tarvil::AddZipTime);
      if (cmd.forceDos) a.AddOptions.Include(tarvil::AddForceDOS);
      a.AddCompLevel = cmd.level;
      a.FSpecArgs = specs;
      a.AddFiles();
    } else if (cmd.name == "delete") {
      a.FSpecArgs = specs;
      a.DeleteFiles();
    } else {
      const std::string folder = Absolute(specs.front());
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      if (ec) {
        std::fprintf(stderr, "Cannot create folder %s: %s\n", folder.c_str(), ec.message().c_str());
        return kFailed;
      }
      a.ExtrBaseDir = folder;
      a.ExtrOptions.Clear();
      if (cmd.dirNames) a.ExtrOptions.Include(tarvil::ExtrDirNames);
      if (cmd.overwrite) a.ExtrOptions.Include(tarvil::ExtrOverWrite);
      if (cmd.freshen) a.ExtrOptions.Include(tarvil::ExtrFreshen);
      if (cmd.update) a.ExtrOptions.Include(tarvil::ExtrUpdate);
      a.FSpecArgs.assign(specs.begin() + 1, specs.end());
      a.ExtractFiles();
    }
  } catch (const tarvil::rtl::Exception& e) {
    bar.Clear();
    std::fprintf(stderr, "%s\n", e.what());
    return kUsage;
  }
  bar.Clear();
  return (notices.failed || messageError) ? kFailed : kOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("");
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsageText, stdout);
    return kOk;
  }
  Command cmd;
  const std::string problem = Parse(args, cmd);
  if (!problem.empty()) return Usage(problem);
  try {
    return Run(cmd);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvil-cli: %s\n", e.what());
    return kFailed;
  }
}
