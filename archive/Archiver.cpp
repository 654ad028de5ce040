#include "archive/Archiver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_set>

#include "archive/FileKind.h"
#include "archive/LocalHeaderReader.h"
#include "archive/SplitArchive.h"
#include "engine/codec/Secret.h"
#include "engine/common/EntryNames.h"
#include "engine/foreign/ConvertSource.h"
#include "engine/foreign/Names.h"
#include "engine/format/DosTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"

namespace tarvil {

namespace {

// Every TArchiver alive, so that a callback's Caller is checked before it is used.
std::mutex registryMutex;
std::unordered_set<const void*>& Registry() {
  static std::unordered_set<const void*> live;
  return live;
}

TArchiver* LiveArchiver(void* caller) {
  std::lock_guard<std::mutex> lock(registryMutex);
  return Registry().count(caller) ? static_cast<TArchiver*>(caller) : nullptr;
}

// The component whose engine call runs on this thread: a callback whose Caller is not a
// live component can only be blamed on it.
thread_local TArchiver* runningCall = nullptr;

constexpr int32_t kSlots = TARVIL_FILESPEC_SLOTS;

// One engine call's texts, each in a buffer sized to it and its NUL.
class CallBuffers {
 public:
  char* Add(const std::string& text) {
    auto buf = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buf.get(), text.data(), text.size());
    buf[text.size()] = '\0';
    buffers_.push_back(std::move(buf));
    return buffers_.back().get();
  }
  // The archive's path first, then the file specifications from the last to the first.
  ~CallBuffers() {
    if (buffers_.empty()) return;
    buffers_.front().reset();
    while (buffers_.size() > 1) buffers_.pop_back();
  }

 private:
  std::vector<std::unique_ptr<char[]>> buffers_;
};

using engine::codec::Wipe;

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::string RemoveLineBreak(const std::string& text) {
  const size_t n = text.size();
  std::string result = text;
  if (n >= 1 && IsLineBreak(text[n - 1])) result.resize(n - 1);
  if (n >= 2 && IsLineBreak(text[n - 2])) result.resize(n - 2);
  return result;
}

TArchiver::TArchiver() : zipParams_(new ZipParams()), unzipParams_(new UnzipParams()) {
  std::lock_guard<std::mutex> lock(registryMutex);
  Registry().insert(this);
}

TArchiver::~TArchiver() {
  {
    std::lock_guard<std::mutex> lock(registryMutex);
    Registry().erase(this);
  }
  FreeDirectory();
  delete zipParams_;
  delete unzipParams_;
}

void TArchiver::SetZipFilename(const std::string& path) {
  // Made absolute now: an extraction changes the current folder, and a relative path would
  // then name another file.
  zipFilename_ = path.empty() || path[0] == '/' ? path : rtl::GetCurrentDir() + "/" + path;
  ReadDirectory();
}

void TArchiver::SetZipFilenameUnlisted(const std::string& path) {
  const std::string absolute =
      path.empty() || path[0] == '/' ? path : rtl::GetCurrentDir() + "/" + path;
  const std::string format = engine::foreign::Identify(absolute);
  if (format.empty()) return SetZipFilename(absolute);
  zipFilename_ = absolute;
  FreeDirectory();
  joined_.reset();
  split_ = false;
  foreignFormat_ = format;
  nameCodePage_ = NameEncoding.empty() ? "CP437" : NameEncoding;
}

int32_t TArchiver::EntryCount() const {
  if (zipFilename_.empty()) return 0;
  return static_cast<int32_t>(dirEntries_.size());
}

void TArchiver::FreeDirectory() {
  while (!dirEntries_.empty()) dirEntries_.pop_back();
  names_.Clear();
}

const std::string& TArchiver::ReadPath() const {
  return joined_ ? joined_->Path() : zipFilename_;
}

std::string TArchiver::OwnPathIn(std::string text) const {
  if (!joined_) return text;
  const std::string& joined = joined_->Path();
  for (size_t at = text.find(joined); at != std::string::npos;
       at = text.find(joined, at + zipFilename_.size()))
    text.replace(at, joined.size(), zipFilename_);
  return text;
}

void TArchiver::ReadDirectory() {
  FreeDirectory();
  joined_.reset();
  split_ = false;
  foreignFormat_.clear();
  if (!rtl::FileExists(zipFilename_)) return;
  SplitParts parts;
  if (FindSplitParts(zipFilename_, &parts)) {
    split_ = true;
    joined_ = std::make_unique<JoinedArchive>(parts);
  }
  // An archive of another format is listed without the ZIP reader's walk over it first,
  // which reads much of a large file in vain.
  // libarchive is asked once: its listing says whether it reads the file at all (a 7z's
  // header, decoded to name the format, would otherwise be decoded twice).
  const bool triedForeign = !split_ && !LooksLikeZip(zipFilename_);
  if (triedForeign && ReadForeign()) {
    if (OnDirUpdate) OnDirUpdate(this);
    return;
  }
  try {
    ReadLocalHeaders(ReadPath(), dirEntries_, names_, NameEncoding, &nameCodePage_);
  } catch (const rtl::EFOpenError&) {
    throw;
  } catch (const rtl::EStreamError&) {
    // Not a ZIP (or a damaged one): another format libarchive reads is listed as such; a
    // ZIP's own read error stands otherwise.
    std::vector<ZipDirEntry> readBefore = std::move(dirEntries_);
    dirEntries_.clear();
    if (split_ || triedForeign || !ReadForeign()) {
      dirEntries_ = std::move(readBefore);
      throw;
    }
  }
  if (OnDirUpdate) OnDirUpdate(this);
}

bool TArchiver::ReadForeign() {
  engine::foreign::ForeignListing listing = engine::foreign::List(zipFilename_);
  if (listing.format.empty()) return false;
  foreignFormat_ = listing.format;
  const size_t first = dirEntries_.size();
  dirEntries_.reserve(first + listing.entries.size());
  for (const engine::foreign::ForeignEntry& e : listing.entries) {
    if (engine::foreign::WithoutDotPrefix(e.name).empty()) continue;  // the tree's own root
    ZipDirEntry z;
    z.FileName = names_.Add(e.name);
    z.DateTime = engine::format::DosTimeFromUnix(static_cast<time_t>(e.mtime));
    z.UncompressedSize = e.size;
    // libarchive tells no entry's packed size (a compressed tar packs its whole stream at
    // once): the size stands in, and PackedSizesKnown() says so.
    z.CompressedSize = e.size;
    z.GeneralFlags = e.encrypted ? 1 : 0;
    z.FileNameLength = static_cast<uint16_t>(std::min<size_t>(e.name.size(), UINT16_MAX));
    dirEntries_.push_back(std::move(z));
  }
  // Each name is decided without its leading "./".
  names::DecideEachName(
      dirEntries_.size() - first,
      [&](size_t i) {
        names::NameFacts f;
        f.stored = engine::foreign::WithoutDotPrefix(dirEntries_[first + i].FileName);
        f.host = 3;
        return f;
      },
      NameEncoding, &nameCodePage_,
      [&](size_t i, names::EntryName&& n) {
        ZipDirEntry& z = dirEntries_[first + i];
        if (n.disk != n.display) z.DiskNameIfOther = names_.Add(n.disk);
        z.DisplayName = n.display == z.FileName ? z.FileName : names_.Add(n.display);
      });
  if (!listing.complete) {
    // What was read before the failure stays listed, as for a ZIP.
    throw rtl::EStreamError("Error reading " + engine::foreign::Describe(foreignFormat_) + ": " +
                            listing.error);
  }
  return true;
}

std::string TArchiver::ReadOnlyNote() const {
  if (!foreignFormat_.empty()) return "read-only: " + engine::foreign::Describe(foreignFormat_);
  return split_ ? "read-only: a split archive" : "";
}

std::string TArchiver::ReadOnlyRefusal() const {
  if (foreignFormat_.empty()) return "";
  return "Error - " + engine::foreign::Describe(foreignFormat_) +
         " is read-only: Tarvil changes only ZIP archives (Save as ZIP makes one of it)";
}

bool TArchiver::RefusedAsReadOnly() {
  if (foreignFormat_.empty()) return false;
  if (notifier_) notifier_->ShowReadOnlyRefusal(foreignFormat_, ReadOnlyRefusal());
  return true;
}

// ---------------------------------------------------------------------------------------
// Engine records

void TArchiver::PrepareZipParams() {
  ZipParams& p = *zipParams_;
  p.Reserved0 = 0;
  p.Caller = this;
  p.Version = 110;
  p.Callback = &TArchiver::EngineCallback;
  p.TraceFlag = Trace ? 1 : 0;
  p.Reserved20 = 0;
  p.Reserved28 = 0;
  p.Reserved32 = 0;
  p.Reserved36 = 0;
  p.Reserved40 = 0;
  p.Reserved44 = 1;
  p.Reserved48 = 0;
  p.VerboseFlag = (Verbose || p.TraceFlag == 1) ? 1 : 0;
  p.Reserved56 = 1;
  p.Level = AddCompLevel;
  p.Reserved64 = 0;
  p.Reserved68 = 0;
  p.NoDirNames = AddOptions.Has(AddDirNames) ? 0 : 1;
  p.RecurseDirs = AddOptions.Has(AddRecurseDirs) ? 1 : 0;
  p.Reserved80 = 1;
  p.ForceDOS = AddOptions.Has(AddForceDOS) ? 1 : 0;
  p.MoveFiles = AddOptions.Has(AddMove) ? 1 : 0;
  p.DeleteMode = 0;
  p.Update = AddOptions.Has(AddUpdate) ? 1 : 0;
  p.Freshen = AddOptions.Has(AddFreshen) ? 1 : 0;
  if (p.Update == 1 && p.Freshen == 1) p.Freshen = 0;
  p.Reserved104 = 0;
  p.ZipTime = AddOptions.Has(AddZipTime) ? 1 : 0;
  p.Reserved128 = 7;
  p.EditMode = TARVIL_EDIT_NONE;
  p.NameEncoding = nullptr;
  p.Comment = nullptr;
  p.CommentSize = 0;
  p.Password = Password.empty() ? nullptr : Password.c_str();
}

void TArchiver::PrepareUnzipParams() {
  UnzipParams& p = *unzipParams_;
  p.Reserved0 = 0;
  p.Caller = this;
  p.Version = 110;
  p.Callback = &TArchiver::EngineCallback;
  p.TraceFlag = Trace ? 1 : 0;
  p.Reserved24 = 0;
  p.Reserved28 = 0;
  p.Reserved32 = 0;
  p.Reserved36 = 0;
  p.Reserved40 = 1;
  p.VerboseFlag = (Verbose || p.TraceFlag == 1) ? 1 : 0;
  p.Update = ExtrOptions.Has(ExtrUpdate) ? 1 : 0;
  p.Freshen = ExtrOptions.Has(ExtrFreshen) ? 1 : 0;
  if (p.Update == 1 && p.Freshen == 1) p.Freshen = 0;
  p.DirNames = ExtrOptions.Has(ExtrDirNames) ? 1 : 0;
  p.OverWrite = ExtrOptions.Has(ExtrOverWrite) ? 1 : 0;
  p.Reserved72 = 7;
  // The page the listing decoded names with, copied so that a reread during the call cannot
  // move it.
  callNameEncoding_ = nameCodePage_;
  p.NameEncoding = callNameEncoding_.c_str();
}

bool IsKept(MessageKind kind) {
  return kind == MessageKind::KeptExisting || kind == MessageKind::NotOlder ||
         kind == MessageKind::NoFileToFreshen;
}

namespace {

// An engine's kind (an older engine, or a newer one's kind we do not know, is Other).
MessageKind KindOfMessage(int32_t kind) {
  return kind >= TARVIL_MESSAGE_OTHER && kind <= TARVIL_MESSAGE_ARCHIVE_ITSELF
             ? static_cast<MessageKind>(kind)
             : MessageKind::Other;
}

}  // namespace

void TArchiver::Say(int32_t code, const std::string& text, MessageKind kind, std::string subject) {
  lastKind_ = kind;
  lastSubject_ = std::move(subject);
  if (OnMessage) OnMessage(this, code, text);
}

int32_t TArchiver::EngineCallback(CallbackRecord* record) {
  TArchiver* self = nullptr;
  try {
    if (record == nullptr) throw rtl::EInvalidCast();
    self = LiveArchiver(record->Caller);
    if (self == nullptr) throw rtl::EInvalidCast();
    const size_t textLen = strnlen(record->MessageText, sizeof record->MessageText);
    switch (record->ActionCode) {
      case TARVIL_ACTION_FILE_STARTED:
        if (self->OnProgress)
          self->OnProgress(self, FileStarted, std::string(record->MessageText, textLen),
                           record->FileSize);
        break;
      case TARVIL_ACTION_FILE_ADVANCED:
        if (self->OnProgress) self->OnProgress(self, FileAdvanced, " ", 0);
        break;
      case TARVIL_ACTION_BATCH_FINISHED:
        if (self->OnProgress) self->OnProgress(self, BatchFinished, " ", 0);
        break;
      case TARVIL_ACTION_PASSWORD:
        if (!self->AskPassword(*record)) return 1;
        break;
      case TARVIL_ACTION_MESSAGE: {
        const std::string text(record->MessageText, textLen);
        const bool subject =
            record->SubjectAt >= 0 && static_cast<size_t>(record->SubjectAt) < textLen;
        self->Say(record->ErrorCode, self->OwnPathIn(RemoveLineBreak(text)),
                  KindOfMessage(record->MessageKind),
                  subject ? RemoveLineBreak(text.substr(static_cast<size_t>(record->SubjectAt)))
                          : std::string());
        break;
      }
      default:
        break;
    }
    return self->CancelRequested ? 1 : 0;
  } catch (...) {
    // Nothing may cross back into the engine: stop it, and let the call report the error.
    TArchiver* blamed = self ? self : runningCall;
    if (blamed) blamed->callFailed_ = true;
    return 1;
  }
}

// ---------------------------------------------------------------------------------------
// Operations

bool TArchiver::AskPassword(const CallbackRecord& record) {
  const size_t textLen = strnlen(record.MessageText, sizeof record.MessageText);
  Wipe(Password);
  bool given = false;
  if (OnPassword)
    given =
        OnPassword(this, std::string(record.MessageText, textLen), record.ErrorCode != 0, Password);
  if (!given) Wipe(Password);
  unzipParams_->Password = Password.empty() ? nullptr : Password.c_str();
  return true;
}

void TArchiver::HandPassword(bool zip) {
  const char* password = Password.empty() ? nullptr : Password.c_str();
  if (zip)
    zipParams_->Password = password;
  else
    unzipParams_->Password = password;
}

void TArchiver::WipePassword() {
  Wipe(Password);
  Wipe(SourcePassword);
  zipParams_->Password = nullptr;
  unzipParams_->Password = nullptr;
}

void TArchiver::Notice(const std::string& text) {
  if (notifier_) notifier_->ShowNotice(text);
}

template <typename Params, typename Engine>
bool TArchiver::CallEngine(Engine engine, Params& params, int32_t& result) {
  TArchiver* outerCall = runningCall;
  const bool outerFailed = callFailed_;
  runningCall = this;
  callFailed_ = false;
  bool ok = true;
  try {
    if constexpr (std::is_pointer_v<Engine>) {
      if (engine == nullptr) throw rtl::EInvalidCast();
    }
    result = engine(&params);
  } catch (...) {
    ok = false;
  }
  if (callFailed_) ok = false;
  runningCall = outerCall;
  callFailed_ = outerFailed;
  return ok;
}

template <typename Params, typename Prepare, typename Engine>
void TArchiver::RunBatches(Params& params, Prepare prepare, Engine engine, const char* partsName) {
  // FSpecArgs is handed over in calls of at most kSlots specifications; an empty list is
  // one call with none.
  // handlers may look at FSpecArgs during the call; it is emptied once the calls are over.
  const std::vector<std::string> specs = FSpecArgs;
  int64_t sum = 0;
  bool anyReturned = false;
  bool failed = false;
  size_t next = 0;
  size_t handedOver = 0;  // the file specifications of the calls that returned
  do {
    const size_t count = std::min<size_t>(kSlots, specs.size() - next);
    prepare();
    CallBuffers buffers;
    params.ArchiveName = buffers.Add(ReadPath());
    params.FileSpecCount = 0;
    for (size_t i = 0; i < count; ++i)
      params.FileSpecs[params.FileSpecCount++] = buffers.Add(specs[next + i]);
    next += count;
    int32_t result = 0;
    if (CallEngine(engine, params, result)) {
      sum += result;
      anyReturned = true;
      // A call that returned a count committed its work, even when a cancel came after.
      if (result > 0 || !CancelRequested) handedOver = next;
    } else {
      failed = true;
    }
    // A batch that failed or was cancelled ends the list.
    if (failed || CancelRequested) break;
  } while (next < specs.size());
  FSpecArgs.clear();
  // Each call is a change of its own: when one after the first fails or is cancelled, the
  // archive already holds what the calls before it did, and the user is told how much.
  if (handedOver > 0 && handedOver < specs.size() && partsName != nullptr)
    Say(1,
        "Stopped after " + std::to_string(handedOver) + " of " + std::to_string(specs.size()) +
            " " + partsName + ": the archive holds what the first " + std::to_string(handedOver) +
            " gave, and none of the rest",
        MessageKind::Other, {});
  if (anyReturned)
    successCount_ = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  if (failed) Notice("Fatal DLL Error: abort exception");
}

void TArchiver::AddFiles() {
  struct Wiper {
    TArchiver* self;
    ~Wiper() { self->WipePassword(); }
  } wiper{this};
  if (FSpecArgs.empty()) {
    Notice("Error - no files to zip");
    return;
  }
  if (busy_) return;
  if (zipFilename_.empty()) {
    Notice("Error - no zip file specified");
    return;
  }
  if (RefuseSplitChange() || RefusedAsReadOnly()) return;
  RunZipEngine(false);
}

void TArchiver::DeleteFiles() {
  if (FSpecArgs.empty()) {
    Notice("Error - no files selected for deletion");
    return;
  }
  if (!rtl::FileExists(zipFilename_)) {
    Notice("Error - no zip file specified");
    return;
  }
  if (busy_) return;
  if (RefuseSplitChange() || RefusedAsReadOnly()) return;
  RunZipEngine(true);
}

bool TArchiver::RefuseSplitChange() {
  if (!split_) return false;
  Notice("Error - " + zipFilename_ +
         " is one part of a split archive: split archives are read, never changed");
  return true;
}

void TArchiver::RunZipEngine(bool deleting) {
  busy_ = true;
  CancelRequested = false;
  try {
    RunBatches(
        *zipParams_,
        [this, deleting] {
          PrepareZipParams();
          HandPassword(true);
          if (deleting) {
            zipParams_->Password = nullptr;
            zipParams_->DeleteMode = 1;
            zipParams_->Reserved80 = 0;
            zipParams_->NoDirNames = 0;
          }
        },
        ZipEngine, deleting ? "names" : "paths");
  } catch (...) {
    busy_ = false;  // only an allocation or the notifier can fail here
    WipePassword();
    throw;
  }
  busy_ = false;
  WipePassword();
  if (successCount_ > 0) ReadDirectory();
}

void TArchiver::RenameEntry(const std::string& StoredName, const std::string& NewName) {
  RunEdit(TARVIL_EDIT_RENAME, {StoredName, NewName}, std::string());
}

void TArchiver::MakeFolder(const std::string& Name) {
  RunEdit(TARVIL_EDIT_MAKE_FOLDER, {Name}, std::string());
}

void TArchiver::SetComment(const std::string& CommentBytes) {
  RunEdit(TARVIL_EDIT_COMMENT, {}, CommentBytes);
}

void TArchiver::RunEdit(int32_t mode, const std::vector<std::string>& specs,
                        const std::string& comment) {
  if (busy_) return;
  if (zipFilename_.empty()) {
    Notice("Error - no zip file specified");
    return;
  }
  if (RefuseSplitChange() || RefusedAsReadOnly()) return;
  struct Guard {
    TArchiver* self;
    ~Guard() {
      self->busy_ = false;
      self->zipParams_->Comment = nullptr;
      self->zipParams_->NameEncoding = nullptr;
    }
  } guard{this};
  busy_ = true;
  CancelRequested = false;
  successCount_ = 0;
  ZipParams& p = *zipParams_;
  PrepareZipParams();
  p.Password = nullptr;
  CallBuffers buffers;
  p.ArchiveName = buffers.Add(zipFilename_);
  p.FileSpecCount = 0;
  for (const std::string& fileSpec : specs) p.FileSpecs[p.FileSpecCount++] = buffers.Add(fileSpec);
  p.EditMode = mode;
  p.NameEncoding = nameCodePage_.c_str();
  p.Comment = comment.data();
  p.CommentSize = static_cast<int32_t>(comment.size());
  int32_t result = 0;
  if (!CallEngine(ZipEngine, p, result)) {
    Notice("Fatal DLL Error: abort exception");
    return;
  }
  successCount_ = result;
  busy_ = false;
  if (successCount_ > 0) ReadDirectory();
}

void TArchiver::ConvertToZip(const std::string& zipPath) {
  struct Wiper {
    TArchiver* self;
    ~Wiper() { self->WipePassword(); }
  } wiper{this};
  if (busy_) return;
  if (!rtl::FileExists(zipFilename_)) {
    Notice("Error - no zip file specified");
    return;
  }
  const std::string target =
      zipPath.empty() || zipPath[0] == '/' ? zipPath : rtl::GetCurrentDir() + "/" + zipPath;
  const std::string& opens = SourcePassword.empty() ? Password : SourcePassword;
  std::unique_ptr<engine::foreign::ConvertSource> source;
  if (const engine::Outcome opened = engine::foreign::ConvertSource::Open(
          ReadPath(), nameCodePage_, opens.empty() ? nullptr : opens.c_str(), &source);
      !opened) {
    Notice("Error - cannot read " + zipFilename_ + ": " + opened.message());
    return;
  }
  // The engine makes only new archives: one that is there is replaced once the new one is
  // whole, by a rename from a free name beside it.
  struct stat st;
  const bool replacing = ::lstat(target.c_str(), &st) == 0;
  std::string written = target;
  if (replacing) {
    const size_t slash = target.rfind('/');
    for (int n = 0; written == target || ::lstat(written.c_str(), &st) == 0; ++n)
      written = target.substr(0, slash + 1) + ".tarvil-convert-" + std::to_string(::getpid()) +
                "-" + std::to_string(n) + ".zip";
  }
  busy_ = true;
  CancelRequested = false;
  PrepareZipParams();
  HandPassword(true);
  CallBuffers buffers;
  zipParams_->ArchiveName = buffers.Add(written);
  zipParams_->FileSpecCount = 0;
  int32_t result = 0;
  const bool ok =
      CallEngine([&](ZipParams* params) { return ZipConverter(params, source->Source()); },
                 *zipParams_, result);
  busy_ = false;
  successCount_ = ok ? result : 0;
  if (!ok) {
    ::unlink(written.c_str());
    Notice("Fatal DLL Error: abort exception");
    return;
  }
  if (replacing && result > 0 && ::rename(written.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(written.c_str());
    successCount_ = 0;
    Notice("Error - cannot replace " + target + ": " + std::strerror(err));
  }
}

void TArchiver::ExtractFiles() {
  if (extractBusy_) return;
  RunUnzipEngine(false);
}

void TArchiver::TestFiles() {
  if (extractBusy_) return;
  RunUnzipEngine(true);
}

void TArchiver::ExtractToOutput(int fd) {
  if (extractBusy_) return;
  RunUnzipEngine(false, fd);
}

void TArchiver::RunUnzipEngine(bool testing, int output) {
  extractBusy_ = true;
  CancelRequested = false;
  try {
    if (!testing && output < 0 && rtl::DirectoryExists(ExtrBaseDir)) {
      try {
        rtl::SetCurrentDir(ExtrBaseDir);
      } catch (const rtl::EInOutError& e) {
        // The engine writes into the current folder: going on would put the files where
        // the user did not ask. Refused, with nothing written.
        extractBusy_ = false;
        WipePassword();
        Notice("Error - cannot extract into " + ExtrBaseDir + ": " + e.Message());
        return;
      }
    }
    RunBatches(
        *unzipParams_,
        [this, testing, output] {
          PrepareUnzipParams();
          HandPassword(false);
          unzipParams_->TestOnly = testing ? 1 : 0;
          unzipParams_->ToOutput = output >= 0 ? 1 : 0;
          unzipParams_->OutputFd = output;
        },
        foreignFormat_.empty() ? UnzipEngine : ForeignEngine, nullptr);
  } catch (...) {
    extractBusy_ = false;
    WipePassword();
    throw;
  }
  extractBusy_ = false;
  WipePassword();
}

}  // namespace tarvil
