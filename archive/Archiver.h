// TArchiver: the component through which the program touches an archive. It holds the
// archive's path, reads the entry list itself by walking the local file headers, and
// drives the two engines (add and delete through the zip engine, extract through the
// unzip engine), turning their callbacks into progress and message events.
//
// No Qt here: the component's own notices go through a Notifier the application supplies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/ZipDirEntry.h"
#include "engine/EngineRecords.h"
#include "engine/foreign/ForeignArchive.h"

namespace tarvil {

// A one-byte option set, member n in bit n.
template <typename Enum>
class OptionSet {
 public:
  OptionSet() = default;
  OptionSet(std::initializer_list<Enum> members) {
    for (Enum m : members) Include(m);
  }
  bool Has(Enum m) const { return (bits_ >> static_cast<int>(m)) & 1u; }
  void Include(Enum m) { bits_ = static_cast<uint8_t>(bits_ | (1u << static_cast<int>(m))); }
  void Exclude(Enum m) { bits_ = static_cast<uint8_t>(bits_ & ~(1u << static_cast<int>(m))); }
  void Clear() { bits_ = 0; }
  bool Empty() const { return bits_ == 0; }
  uint8_t Bits() const { return bits_; }
  bool operator==(const OptionSet&) const = default;

 private:
  uint8_t bits_ = 0;
};

enum AddOptsEnum {
  AddDirNames,
  AddRecurseDirs,
  AddMove,
  AddFreshen,
  AddUpdate,
  AddZipTime,
  AddForceDOS
};
enum ExtrOptsEnum { ExtrDirNames, ExtrOverWrite, ExtrFreshen, ExtrUpdate };
using AddOpts = OptionSet<AddOptsEnum>;
using ExtrOpts = OptionSet<ExtrOptsEnum>;

enum ProgressType { FileStarted, FileAdvanced, BatchFinished };

// What an engine's message is, as the engine tells it (each kind as TARVIL_MESSAGE_* of the
// callback record says): the window and tarvil-cli tell messages apart by this, never by
// their words.
enum class MessageKind {
  Other = TARVIL_MESSAGE_OTHER,
  Skipped = TARVIL_MESSAGE_SKIPPED,
  KeptExisting = TARVIL_MESSAGE_KEPT_EXISTING,
  NotOlder = TARVIL_MESSAGE_NOT_OLDER,
  NoFileToFreshen = TARVIL_MESSAGE_NO_FILE_TO_FRESHEN,
  NoPassword = TARVIL_MESSAGE_NO_PASSWORD,
  WrongPassword = TARVIL_MESSAGE_WRONG_PASSWORD,
  NotFound = TARVIL_MESSAGE_NOT_FOUND,
  FolderLeftOut = TARVIL_MESSAGE_FOLDER_LEFT_OUT,
  LinkLeftOut = TARVIL_MESSAGE_LINK_LEFT_OUT,
  Unchanged = TARVIL_MESSAGE_UNCHANGED,
  ArchiveItself = TARVIL_MESSAGE_ARCHIVE_ITSELF
};
// The kinds that say a file was kept as the options ask (information, not an error, unless
// a file of that name appeared while overwriting).
bool IsKept(MessageKind kind);

class TArchiver;
class JoinedArchive;
using TNotifyEvent = std::function<void(TArchiver* Sender)>;
using TProgressEvent = std::function<void(TArchiver* Sender, ProgressType ProgrType,
                                          const std::string& Filename, int32_t FileSize)>;
using TMessageEvent =
    std::function<void(TArchiver* Sender, int32_t ErrCode, const std::string& Message)>;
// The unzip engine needs a password for EntryName (Retry: the last one given was wrong). The
// handler puts it in Password and returns true, or returns false to skip encrypted entries.
using TPasswordEvent = std::function<bool(TArchiver* Sender, const std::string& EntryName,
                                          bool Retry, std::string& Password)>;

// Where the component's own notices ("Error - no files to zip", "Fatal DLL Error: abort
// exception") go; the application shows them modally.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void ShowNotice(const std::string& text) = 0;
  // A change refused because the archive is of another format (`format`, as ForeignFormat
  // names it); `text` is the refusal in English. A notifier that words it otherwise (in the
  // window's language) does so here.
  virtual void ShowReadOnlyRefusal(const std::string& format, const std::string& text) {
    (void)format;
    ShowNotice(text);
  }
};

// The line-break removal of engine messages: a final CR or LF goes, and then the
// character before the original last one goes too when it is a CR or LF.
std::string RemoveLineBreak(const std::string& text);

class TArchiver {
 public:
  TArchiver();
  ~TArchiver();
  TArchiver(const TArchiver&) = delete;
  TArchiver& operator=(const TArchiver&) = delete;

  // Published properties: plain values, read at the next engine call.
  bool Verbose = false;
  bool Trace = false;
  std::string ExtrBaseDir;
  bool CancelRequested = false;
  AddOpts AddOptions;
  ExtrOpts ExtrOptions;
  int32_t AddCompLevel = 9;
  // The password of the next operation (empty: none): an add encrypts its files under it
  // (WinZip AES-256), an extraction or a test decrypts with it. It serves that one operation:
  // the component wipes it when the operation ends, whatever the outcome.
  std::string Password;
  // Save as ZIP: the password that opens the source's encrypted entries where it is not the
  // new archive's (empty: Password opens them too). Wiped with Password.
  std::string SourcePassword;

  TNotifyEvent OnDirUpdate;
  TProgressEvent OnProgress;
  TMessageEvent OnMessage;
  // Asked when an encrypted entry is met and no password (or a wrong one) is known.
  TPasswordEvent OnPassword;

  // The component's notices; without one they are dropped.
  void SetNotifier(Notifier* notifier) { notifier_ = notifier; }

  // The engines, defaulting to the real entry points; tests put scripted ones here.
  ZipEngineFn ZipEngine = &ZipEngExec;
  UnzipEngineFn UnzipEngine = &UnzEngExec;
  // Extracts and tests an archive of another format (ForeignFormat() not empty).
  UnzipEngineFn ForeignEngine = &ForeignEngExec;
  // Writes a new ZIP from a stream of entries (ConvertToZip).
  ZipConvertFn ZipConverter = &ZipEngConvert;

  // Stores the path, then reads the entry list; a read error reaches the caller (the path
  // stays stored and the entries read before the error stay).
  void SetZipFilename(const std::string& path);
  // As SetZipFilename, for an operation on every entry that needs no listing first: an
  // archive of another format is only recognised, its entries not read (for a compressed
  // tar that would mean decompressing all of it once more); a ZIP is read as always. Its
  // legacy names are then decoded with NameEncoding, or CP437, not a detected page.
  void SetZipFilenameUnlisted(const std::string& path);
  const std::string& ZipFilename() const { return zipFilename_; }
  // True when the last read found the file to be one part of a split archive: the whole set
  // is read as one archive, and adding to it or deleting from it is refused.
  bool IsSplitArchive() const { return split_; }
  // The file to read the archive's records from: ZipFilename, or a split archive's parts
  // joined (a path that opens in this process only).
  const std::string& ReadPath() const;

  // The file specifications of the next engine call, in order; duplicates allowed.
  std::vector<std::string> FSpecArgs;
  void SetFSpecArgs(const std::vector<std::string>& lines) { FSpecArgs = lines; }

  // The code page of the archive's legacy names (those neither flagged UTF-8 nor valid
  // UTF-8 nor carrying a Unicode Path field): "" detects it at each read, otherwise one of
  // names::CodePages(). Takes effect at the next read; the extraction writes names with it.
  std::string NameEncoding;
  // The page the last read decoded legacy names with (detected or NameEncoding).
  const std::string& NameCodePage() const { return nameCodePage_; }

  int32_t EntryCount() const;
  const ZipDirEntry& DirEntry(int index) const { return dirEntries_[static_cast<size_t>(index)]; }
  const std::vector<ZipDirEntry>& DirEntries() const { return dirEntries_; }

  // Rebuilds the entry list from the file and fires OnDirUpdate when the walk reached the
  // central directory or the end record; raises rtl::EStreamError (or EFOpenError) otherwise.
  // A file that is not a ZIP but an archive libarchive reads is listed as a foreign archive.
  void ReadDirectory();

  // The format of the archive read last when it is not a ZIP ("tar.gz", "7z", "RAR",
  // "ISO 9660", ...): such an archive is read-only, extracted and tested through
  // ForeignEngine; "" for a ZIP (and when nothing was read).
  const std::string& ForeignFormat() const { return foreignFormat_; }
  // Whether the entries' CompressedSize and CRC32 are what the archive holds. libarchive
  // tells neither for an archive of another format: its entries repeat the size there and
  // carry no CRC, and what shows them says "unknown".
  bool PackedSizesKnown() const { return foreignFormat_.empty(); }
  // "read-only: a 7z archive" for a foreign archive, "" for a ZIP.
  std::string ReadOnlyNote() const;
  // The notice a change of a foreign archive is refused with ("Error - a 7z archive is
  // read-only: ..."); "" for a ZIP.
  std::string ReadOnlyRefusal() const;
  // Whether the archive may be changed: an archive of another format, or a split ZIP (read
  // from its joined parts), is not.
  bool IsReadOnly() const { return !foreignFormat_.empty() || split_; }
  void FreeDirectory();

  bool Busy() const { return busy_; }
  bool ExtractBusy() const { return extractBusy_; }
  // While OnMessage runs, and until the next message: what the message is, and the path or
  // name it is about when the engine gave it (empty otherwise). The component's own messages
  // are Other.
  MessageKind LastMessageKind() const { return lastKind_; }
  const std::string& LastMessageSubject() const { return lastSubject_; }
  int32_t SuccessCount() const { return successCount_; }

  // The three operations; each reports a missing precondition as a notice and returns.
  // Every text reaches the engine whole, in a buffer sized to it. More specifications than
  // the record's slots go over in several calls; SuccessCount is then the sum of the calls
  // that returned, the list stops at the first call that fails or is cancelled, and an add
  // or delete rereads once at the end. An error raised during a call (the engine throwing,
  // or a handler inside the callback) is the notice "Fatal DLL Error: abort exception".
  void AddFiles();
  void DeleteFiles();
  void ExtractFiles();
  // Reads the entries of FSpecArgs (every entry when it is empty) as ExtractFiles would and
  // checks them, writing nothing; SuccessCount is the number found intact and each entry
  // that fails is one OnMessage error naming it. Guarded by ExtractBusy, like ExtractFiles.
  void TestFiles();
  // Writes the bytes of the files of FSpecArgs to the descriptor fd, one after the other in
  // archive order, as ExtractFiles reads them (nothing goes on disk); an entry whose CRC or
  // authentication code fails at its end is an OnMessage error saying that its bytes, already
  // written, are not to be trusted. Guarded by ExtractBusy, like ExtractFiles.
  void ExtractToOutput(int fd);
  // "Save as ZIP": writes a new ZIP archive at zipPath from every entry of the archive read
  // last (a ZIP or a foreign archive), streamed from it into the zip engine, packed at
  // AddCompLevel and encrypted under Password when one is set; the source's encrypted ZIP
  // entries are opened with SourcePassword, or Password when that is empty. A file already
  // at zipPath (even the source itself) is replaced only once the new archive is whole.
  // Entries that no extraction would write (unsafe names, hard links, devices) are left
  // out, each with an OnMessage error; an entry that cannot be opened (no password, a wrong
  // one, an encryption libarchive does not read) converts nothing, with one OnMessage error,
  // and leaves zipPath as it was. SuccessCount is the number of entries written. Guarded by
  // Busy, like AddFiles.
  void ConvertToZip(const std::string& zipPath);

  // Edits of the archive's records through the zip engine: no entry's data is read or packed
  // again. A folder's new path ("docs/" to "papers/") renames every entry below it; NewName
  // and a new folder's name are UTF-8 text, the comment bytes as they are to be stored
  // (EncodeComment). A refusal (a name taken, empty, absolute, holding "..") is an
  // OnMessage error; SuccessCount is the number of entries renamed or made, 1 for a comment
  // set, and the archive is reread when it changed. Guarded by Busy, like an add.
  void RenameEntry(const std::string& StoredName, const std::string& NewName);
  void MakeFolder(const std::string& Name);
  void SetComment(const std::string& CommentBytes);

  // The engine parameter records, embedded for the component's whole life.
  const ZipParams& GetZipParams() const { return *zipParams_; }
  const UnzipParams& GetUnzipParams() const { return *unzipParams_; }
  void PrepareZipParams();
  void PrepareUnzipParams();

  // The callback both engines are handed. Never lets an exception out.
  static int32_t EngineCallback(CallbackRecord* record);

 private:
  std::string zipFilename_;
  MessageKind lastKind_ = MessageKind::Other;
  std::string lastSubject_;
  // Delivers one message to OnMessage with what it is.
  void Say(int32_t code, const std::string& text, MessageKind kind, std::string subject);
  bool split_ = false;
  std::unique_ptr<JoinedArchive> joined_;  // the parts of a split archive, as one file
  // The archive's own path in place of the joined file's in an engine's message.
  std::string OwnPathIn(std::string text) const;
  std::vector<ZipDirEntry> dirEntries_;
  std::string foreignFormat_;
  NameStore names_;  // the bytes of dirEntries_' names
  std::string nameCodePage_ = "CP437";
  std::string callNameEncoding_;  // UnzipParams.NameEncoding of the running call
  bool busy_ = false;
  bool extractBusy_ = false;
  int32_t successCount_ = 0;
  Notifier* notifier_ = nullptr;
  // Heap-held so that the component itself stays small; zeroed at creation.
  ZipParams* zipParams_;
  UnzipParams* unzipParams_;
  bool callFailed_ = false;  // an error was raised inside the running engine call

  void Notice(const std::string& text);
  // A notice and true when the archive is split (nothing is written then).
  bool RefuseSplitChange();
  // Lists the file as a foreign archive; false (nothing changed) when it is not one.
  bool ReadForeign();
  // A change refused because the archive is read-only: the notice, and true.
  bool RefusedAsReadOnly();
  void RunZipEngine(bool deleting);
  void RunEdit(int32_t mode, const std::vector<std::string>& specs, const std::string& comment);
  void RunUnzipEngine(bool testing, int output = -1);
  // The password of the running call: put in its record, wiped when the call ends.
  void HandPassword(bool zip);
  void WipePassword();
  bool AskPassword(const CallbackRecord& record);
  // Hands FSpecArgs over in calls of at most 4097; partsName ("paths", "names") names them in
  // the message that tells how much of a list stopped part way is in the archive (null: none).
  template <typename Params, typename Prepare, typename Engine>
  void RunBatches(Params& params, Prepare prepare, Engine engine, const char* partsName);
  // Runs one engine call; false when an error was raised during it.
  template <typename Params, typename Engine>
  bool CallEngine(Engine engine, Params& params, int32_t& result);

  friend struct ArchiverAccess;
};

}  // namespace tarvil
