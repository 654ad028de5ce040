// The codes of the engines' messages (action 4, ErrorCode). Besides the I/O codes that
// IoErrorCode gives for an errno, the engines use the same table's numbers for what is not
// a system error, by their meaning there: 2 "not found", 3 "invalid name", 5 "access
// denied". What a message is (a file kept, an entry without its password, ...) is told by
// its kind (MessageKind in EngineRecords.h), not by its code or its words.
#pragma once

namespace tarvil::engine {

// Information, not an error; also a file kept because it exists and OverWrite is off: what
// the caller asked for.
constexpr int kCodeInformation = 0;
constexpr int kCodeKept = kCodeInformation;
// A step failed: damaged, lying or overlapping data, an unsupported method or encryption, a
// wrong password, libzip's refusal, a source that changed while it was read.
constexpr int kCodeFailed = 1;
// A name given matches no entry, or the archive is missing.
constexpr int kCodeNotFound = 2;
// A name that cannot be used: unsafe to extract, empty, or none given.
constexpr int kCodeBadName = 3;
// Something is in the way: a file or folder not replaced, a source that is not a regular
// file or folder, an archive another process is writing.
constexpr int kCodeRefused = 5;

}  // namespace tarvil::engine
