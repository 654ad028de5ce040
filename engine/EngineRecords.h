/*
 * The contract between the archive component and the two engine libraries.
 *
 * The component fills one parameter record (ZipParams for the zip engine, UnzipParams for
 * the unzip engine) and calls the engine's entry point with its address. While it works,
 * the engine reports through the record's Callback, passing a CallbackRecord; the
 * callback's answer is 1 to make the engine stop at once, 0 to let it go on. The entry
 * point returns the number of files added, deleted or extracted.
 *
 * Fields are 32-bit signed integers in the order the records have always had; addresses
 * (Caller, Callback, ArchiveName, FileSpecs) are pointer-wide on this platform. A flag
 * field holds 1 or 0. The unnamed fields hold the fixed values the component writes
 * (shown in their names) and carry no meaning for the engines.
 *
 * Texts (ArchiveName, FileSpecs, MessageText) are NUL-terminated byte strings: names stay
 * bytes from the archive to the engine and back. The engine leaves ArchiveName,
 * FileSpecCount and FileSpecs as it found them; the component reads them back to release
 * its buffers.
 *
 * Action codes of a CallbackRecord:
 *   1  a file begins: MessageText its name, FileSize its size in bytes (clamped to
 *      INT32_MAX for larger files)
 *   2  the current file advanced by 32768 bytes
 *   3  the batch has finished
 *   4  a message: MessageText the text, ErrorCode 0 for information, above 0 for an error
 *   6  the unzip engine needs a password for the entry named in MessageText: ErrorCode 0
 *      when none was given yet, 1 when the last one given was wrong. Before answering 0 the
 *      caller points the call's Password at the one to try, or sets it to null to have the
 *      encrypted entries skipped; an answer of 1 stops the engine as always.
 *
 * Passwords: the engines copy the Password they are given only into memory that they wipe
 * before the call returns, and never put it in a message, a file or a log. The caller keeps
 * its own copy for the one call and wipes it afterwards.
 *
 * Threads: both engines start worker threads of their own for the time of a call (as many
 * as the processors the process may run on, or TARVIL_THREADS when that is set to a positive
 * number) and join them all before the entry point returns. The callback is only ever called
 * on the thread that called the entry point, one report at a time and in the order of the
 * files, never from a worker; the component needs no locking of its own for it.
 *
 * No C++ exception ever crosses these functions, in either direction.
 */
#ifndef TARVIL_ENGINE_RECORDS_H
#define TARVIL_ENGINE_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TARVIL_FILESPEC_SLOTS 4097
#define TARVIL_MESSAGE_TEXT_SIZE 8192

enum {
  TARVIL_ACTION_FILE_STARTED = 1,
  TARVIL_ACTION_FILE_ADVANCED = 2,
  TARVIL_ACTION_BATCH_FINISHED = 3,
  TARVIL_ACTION_MESSAGE = 4,
  TARVIL_ACTION_PASSWORD = 6
};

/* The step of action 2: one report per this many bytes of the current file. */
#define TARVIL_PROGRESS_STEP 32768

/*
 * What a message (action 4) is, in CallbackRecord.MessageKind: this build's addition, so that
 * the component never reads it from the message's words. The code still says whether it is
 * an error; SubjectAt, where given, is where the path or name the message is about begins in
 * MessageText (it runs to the end of the text).
 */
enum {
  TARVIL_MESSAGE_OTHER = 0,
  /* An entry not extracted, or failing its test, for the reason the text gives. */
  TARVIL_MESSAGE_SKIPPED = 1,
  /* An entry not extracted because of what is on disk, as the options ask (information), or
     because a file of its name appeared while overwriting (an error). */
  TARVIL_MESSAGE_KEPT_EXISTING = 2, /* a file of that name exists */
  TARVIL_MESSAGE_NOT_OLDER = 3,     /* Update or Freshen: the file on disk is not older */
  TARVIL_MESSAGE_NO_FILE_TO_FRESHEN = 4,
  /* An encrypted entry skipped: no password was given, or the one given is wrong. */
  TARVIL_MESSAGE_NO_PASSWORD = 5,
  TARVIL_MESSAGE_WRONG_PASSWORD = 6,
  /* A name given matches no entry of the archive. */
  TARVIL_MESSAGE_NOT_FOUND = 7,
  /* An add: a source left out (a folder without RecurseDirs, a symbolic link to a folder), or
     a file not added because the archive's entry is not older (Update, Freshen). */
  TARVIL_MESSAGE_FOLDER_LEFT_OUT = 8,
  TARVIL_MESSAGE_LINK_LEFT_OUT = 9,
  TARVIL_MESSAGE_UNCHANGED = 10,
  /* An add: the archive itself, found among the sources, is not added to itself. */
  TARVIL_MESSAGE_ARCHIVE_ITSELF = 11
};

typedef struct CallbackRecord {
  int32_t Reserved0;
  void* Caller;        /* the Caller of the parameter record of this call */
  int32_t MessageKind; /* action 4: TARVIL_MESSAGE_* (0 in a record of an older engine) */
  int32_t SubjectAt;   /* action 4: offset of the message's subject in MessageText, or -1 */
  int32_t ActionCode;  /* 1 to 4, above */
  int32_t ErrorCode;   /* action 4: the message's code */
  int32_t FileSize;    /* action 1: the size of the file that begins */
  char MessageText[TARVIL_MESSAGE_TEXT_SIZE]; /* action 1: the file's name; action 4: the message */
} CallbackRecord;

typedef int32_t (*EngineCallbackFn)(CallbackRecord* record);

typedef struct ZipParams {
  int32_t Reserved0; /* 0 */
  void* Caller;      /* the component to report to */
  int32_t Version;   /* 110 */
  EngineCallbackFn Callback;
  int32_t TraceFlag;
  int32_t Reserved20; /* 0 */
  int32_t Reserved24; /* never written by the component */
  int32_t Reserved28; /* 0 */
  int32_t Reserved32; /* 0 */
  int32_t Reserved36; /* 0 */
  int32_t Reserved40; /* 0 */
  int32_t Reserved44; /* 1 */
  int32_t Reserved48; /* 0 */
  int32_t VerboseFlag;
  int32_t Reserved56; /* 1 */
  int32_t Level;      /* 0 stores, 1 to 9 deflate; others clamp to 0..9 */
  int32_t Reserved64; /* 0 */
  int32_t Reserved68; /* 0 */
  int32_t NoDirNames;
  int32_t RecurseDirs;
  int32_t Reserved80; /* 1; 0 while deleting */
  int32_t ForceDOS;
  int32_t MoveFiles;
  int32_t DeleteMode;
  int32_t Update;
  int32_t Freshen;
  int32_t Reserved104; /* 0 */
  int32_t ZipTime;
  int32_t Reserved112[2]; /* never written by the component */
  int32_t FileSpecCount;
  char* ArchiveName;
  int32_t Reserved128; /* 7 */
  char* FileSpecs[TARVIL_FILESPEC_SLOTS];
  /* This build's addition, after the record's own fields: NULL or empty adds files as they
     are; otherwise each file is encrypted with WinZip AES-256 under this password. The
     engine keeps no copy of it beyond the call. */
  const char* Password;
  /* This build's edits of an existing archive's records, after the fields above. EditMode 0
     adds or deletes as DeleteMode says. Otherwise no entry's data is read or written again,
     only the records around it (the add and delete options and Password are not read):
       TARVIL_EDIT_RENAME       FileSpecs[0] is an entry's stored name or a folder's path
                                ("docs" or "docs/"), FileSpecs[1] the new name in UTF-8; every
                                entry below a folder is renamed with it. Refused when a new
                                name is empty, absolute, holds a ".." or empty part or a
                                backslash, or is taken by an entry that is not renamed.
       TARVIL_EDIT_MAKE_FOLDER  FileSpecs[0], in UTF-8, becomes a folder entry (refused as a
                                rename's new name is, and where the folder already exists).
       TARVIL_EDIT_COMMENT      the CommentSize bytes at Comment become the archive's comment
                                (0 removes it); they are written as given.
     NameEncoding is the code page of the archive's legacy names (as UnzipParams has it): a
     legacy name whose folder is renamed to a name that is not ASCII is written in UTF-8.
     The result is the number of entries renamed or made, 1 for a comment set. */
  int32_t EditMode;
  const char* NameEncoding;
  const char* Comment;
  int32_t CommentSize;
} ZipParams;

enum {
  TARVIL_EDIT_NONE = 0,
  TARVIL_EDIT_RENAME = 1,
  TARVIL_EDIT_MAKE_FOLDER = 2,
  TARVIL_EDIT_COMMENT = 3
};

typedef struct UnzipParams {
  int32_t Reserved0; /* 0 */
  void* Caller;
  int32_t Version; /* 110 */
  EngineCallbackFn Callback;
  int32_t TraceFlag;
  int32_t Reserved20; /* never written by the component */
  int32_t Reserved24; /* 0 */
  int32_t Reserved28; /* 0 */
  int32_t Reserved32; /* 0 */
  int32_t Reserved36; /* 0 */
  int32_t Reserved40; /* 1 */
  int32_t VerboseFlag;
  int32_t Update;
  int32_t Freshen;
  int32_t DirNames;
  int32_t OverWrite;
  int32_t FileSpecCount;
  char* ArchiveName;
  int32_t Reserved72; /* 7 */
  char* FileSpecs[TARVIL_FILESPEC_SLOTS];
  /* This build's extension, after the fields above. The code page of the archive's legacy
   * entry names (those neither flagged UTF-8, nor valid UTF-8, nor carrying a Unicode Path
   * field), such as "CP437" or "CP932": the page the listing decoded them with, so that the
   * names written on disk are the names listed. NULL or "" detects it as the listing does.
   * Read once, when the engine starts. */
  const char* NameEncoding;
  const char* Password; /* NUL-terminated, for encrypted entries; null when none is known yet */
  int32_t TestOnly;     /* 1: read and check the entries as an extraction would, write nothing */
  /* 1: the bytes of each selected file go to the descriptor OutputFd, in archive order and
   * one file after the other, instead of into files: nothing is made on disk, folder entries
   * are passed over, links and other kinds of file refused. The CRC and the authentication
   * code are checked at each file's end, after its bytes went out: a mismatch is an error
   * message that says so. */
  int32_t ToOutput;
  int32_t OutputFd;
} UnzipParams;

/*
 * The zip engine (libzipeng.so): adds the files and folders named by FileSpecs to the
 * archive ArchiveName, or with DeleteMode 1 deletes the entries of those stored names.
 * The archive is replaced only when everything succeeded. Returns the number of files
 * added or deleted.
 */
int32_t ZipEngExec(ZipParams* params);

/*
 * The unzip engine (libunzeng.so): extracts the entries named by FileSpecs (every entry
 * when FileSpecCount is 0) of ArchiveName below the process's current folder. Returns the
 * number of files extracted; with TestOnly, the number of entries found intact.
 */
int32_t UnzEngExec(UnzipParams* params);

/*
 * A stream of entries for ZipEngConvert, pulled on the calling thread: the entries of
 * another archive, read in order. Next fills *entry (its texts valid until the next call)
 * and returns TARVIL_SOURCE_ENTRY; or it returns TARVIL_SOURCE_MESSAGE with entry->Message
 * and entry->MessageCode (0 information, above 0 an error; MessageKind) to be reported in its
 * turn; or
 * TARVIL_SOURCE_END; or TARVIL_SOURCE_FAILED with entry->Message saying why the stream
 * cannot go on. Read gives up to n bytes of the current entry's data: the count, 0 at its
 * end, -1 when the stream failed (entry->Message of the last Next then says why).
 */
enum {
  TARVIL_SOURCE_ENTRY = 1,
  TARVIL_SOURCE_MESSAGE = 2,
  TARVIL_SOURCE_END = 0,
  TARVIL_SOURCE_FAILED = -1
};

typedef struct ZipSourceEntry {
  const char* Name; /* the stored name, UTF-8; a folder's ends with "/" */
  int64_t MTime;    /* seconds since the epoch */
  uint32_t Mode;    /* Unix type and permission bits */
  uint64_t Size;    /* the data's length as the source declares it */
  const char* Message;
  int32_t MessageCode;
  int32_t MessageKind; /* what the message is (TARVIL_MESSAGE_*), 0 when nothing more */
} ZipSourceEntry;

typedef struct ZipEntrySource {
  void* Context;
  int32_t (*Next)(void* context, ZipSourceEntry* entry);
  int64_t (*Read)(void* context, void* buffer, uint64_t n, ZipSourceEntry* entry);
} ZipEntrySource;

/*
 * The zip engine: writes the new archive ArchiveName (it must not exist) from the entries
 * of source, packed at Level, encrypted under Password when one is given, as an add of
 * files does; FileSpecs are not read. The archive is put in place only when the stream
 * ended and everything was written. Returns the number of entries written.
 */
int32_t ZipEngConvert(ZipParams* params, ZipEntrySource* source);

typedef int32_t (*ZipEngineFn)(ZipParams* params);
typedef int32_t (*ZipConvertFn)(ZipParams* params, ZipEntrySource* source);
typedef int32_t (*UnzipEngineFn)(UnzipParams* params);

#ifdef __cplusplus
}

/* The layout of this build: the field order above, with pointer-wide addresses. */
static_assert(sizeof(void*) == 8, "the records are laid out for a 64-bit build");
static_assert(offsetof(CallbackRecord, Caller) == 8);
static_assert(offsetof(CallbackRecord, MessageKind) == 16);
static_assert(offsetof(CallbackRecord, ActionCode) == 24);
static_assert(offsetof(CallbackRecord, ErrorCode) == 28);
static_assert(offsetof(CallbackRecord, FileSize) == 32);
static_assert(offsetof(CallbackRecord, MessageText) == 36);
static_assert(offsetof(ZipParams, Caller) == 8);
static_assert(offsetof(ZipParams, Callback) == 24);
static_assert(offsetof(ZipParams, TraceFlag) == 32);
static_assert(offsetof(ZipParams, VerboseFlag) == 68);
static_assert(offsetof(ZipParams, Level) == 76);
static_assert(offsetof(ZipParams, NoDirNames) == 88);
static_assert(offsetof(ZipParams, DeleteMode) == 108);
static_assert(offsetof(ZipParams, ZipTime) == 124);
static_assert(offsetof(ZipParams, FileSpecCount) == 136);
static_assert(offsetof(ZipParams, ArchiveName) == 144);
static_assert(offsetof(ZipParams, Reserved128) == 152);
static_assert(offsetof(ZipParams, FileSpecs) == 160);
static_assert(offsetof(ZipParams, Password) == 160 + 8 * TARVIL_FILESPEC_SLOTS);
static_assert(offsetof(ZipParams, EditMode) == 168 + 8 * TARVIL_FILESPEC_SLOTS);
static_assert(sizeof(ZipParams) == 200 + 8 * TARVIL_FILESPEC_SLOTS);
static_assert(offsetof(UnzipParams, Caller) == 8);
static_assert(offsetof(UnzipParams, Callback) == 24);
static_assert(offsetof(UnzipParams, VerboseFlag) == 60);
static_assert(offsetof(UnzipParams, OverWrite) == 76);
static_assert(offsetof(UnzipParams, FileSpecCount) == 80);
static_assert(offsetof(UnzipParams, ArchiveName) == 88);
static_assert(offsetof(UnzipParams, Reserved72) == 96);
static_assert(offsetof(UnzipParams, FileSpecs) == 104);
static_assert(offsetof(UnzipParams, NameEncoding) == 104 + 8 * TARVIL_FILESPEC_SLOTS);
static_assert(offsetof(UnzipParams, Password) == 112 + 8 * TARVIL_FILESPEC_SLOTS);
#endif

#endif /* TARVIL_ENGINE_RECORDS_H */
