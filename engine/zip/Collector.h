// Turns the paths an add is given (on disk, never patterns) into the list of files and
// folders to store, each with its stored name.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/common/Reporter.h"
#include "engine/zip/SourceFile.h"

namespace tarvil::engine::zip {

struct AddItem {
  std::string path;  // on disk, as opened
  std::string name;  // stored name; a folder's ends with "/"
  bool folder = false;
  mode_t mode = 0;
  time_t mtime = 0;
  uint64_t size = 0;
  // The file as it was found: what is read later must still be this file, unchanged.
  dev_t dev = 0;
  ino_t ino = 0;
  struct timespec mtim = {};
};

// The file as the walk found it, for the checks of what is read from it later.
inline SourceFile AsFound(const AddItem& item) {
  return SourceFile{item.path.c_str(), item.dev, item.ino, item.size, item.mtim};
}

struct CollectOptions {
  bool dir_names = true;  // store paths relative to the named item's folder
  bool recurse = false;
  bool force_dos = false;
  // Never collected: the archive itself.
  bool exclude_valid = false;
  dev_t exclude_dev = 0;
  ino_t exclude_ino = 0;
};

// The walk of the paths an add is given, in order, on a thread of its own, so that packing
// can begin with the first files while the rest of the tree is still being walked. Paths
// that are missing, of the wrong type or not readable now give messages and are skipped.
// The messages wait for the calling thread, which relays them in the order they were found
// and before any report on the files: what the callback sees is what a walk that ended
// before the packing began would have shown.
class Collector {
 public:
  Collector(std::vector<std::string> specs, CollectOptions options);
  ~Collector();  // stops the walk and waits for it
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Item i, waiting for it; null once the walk has ended with fewer. Items never move.
  const AddItem* Item(size_t i);
  // Relays the messages found so far. False when the callback asked to stop; the walk stops.
  bool Relay(tarvil::engine::Reporter& reporter);
  // Waits for the end of the walk, then relays what is left; false as Relay. What the walk
  // threw (out of memory) is thrown here.
  bool Finish(tarvil::engine::Reporter& reporter);

  struct Message {
    int code;  // 0: information
    std::string text;
    tarvil::engine::MessageTag tag;
  };

 private:
  friend struct Walker;
  void Run(std::vector<std::string> specs);
  // On the walking thread; each returns false once the walk must stop.
  bool Found(AddItem item);
  bool Say(int code, std::string text, tarvil::engine::MessageTag tag = {});
  void Flush();  // wakes the calling thread for the items found so far

  const CollectOptions options_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<AddItem> items_;
  std::vector<Message> messages_;
  size_t relayed_ = 0;
  bool done_ = false;
  std::exception_ptr failure_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One path component as an upper-case 8.3 name ("readme.markdown" -> "README.MAR").
std::string DosComponent(const std::string& component);
// Every component of a stored name through DosComponent; a trailing "/" is kept.
std::string DosName(const std::string& name);

}  // namespace tarvil::engine::zip
