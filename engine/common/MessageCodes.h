// The codes of the engines' messages (action 4) besides the I/O ones of IoErrorCode.
#pragma once

namespace tarvil::engine {

// A file kept because it exists and OverWrite is off: what the caller asked for, so it is
// information, not an error.
constexpr int kCodeKept = 0;
constexpr int kCodeBadData = 1;  // damaged, lying or overlapping entry; unsupported or encrypted
constexpr int kCodeNoSuchEntry = 2;
constexpr int kCodeUnsafeName = 3;
constexpr int kCodeNotReplaced = 5;  // exists, or a link or file in the way

}  // namespace tarvil::engine
