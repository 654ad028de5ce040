// Entries that come as a stream instead of files on disk (the entries of another archive,
// read in order): the add pipeline packs and writes them as it does files, in the stream's
// order, while the stream reads on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/common/Outcome.h"
#include "engine/zip/Collector.h"

namespace tarvil::engine::zip {

class EntryStream {
 public:
  virtual ~EntryStream() = default;

  enum class Step {
    kEntry,    // *item holds the next entry: name, folder, mode, mtime and size (as declared)
    kMessage,  // *code and *text: a message to send in its turn (code 0 information)
    kEnd,
    kFailed,  // the stream cannot go on: *text says why; nothing is committed
  };
  // Called on the engine's calling thread only. *kind: what a message is (TARVIL_MESSAGE_*).
  virtual Step Next(AddItem* item, int* code, std::string* text, int32_t* kind) = 0;
  // Up to n bytes of the current entry's data into buf, *got of them (0 at its end); a
  // failure when the stream cannot go on.
  virtual Outcome Read(unsigned char* buf, size_t n, size_t* got) = 0;
};

}  // namespace tarvil::engine::zip
