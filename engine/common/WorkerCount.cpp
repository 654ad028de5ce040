/*
 * Picks a thread count of at least 1 from the setting, else the affinity mask, else the hardware's
 * count.
 */
#include "engine/common/WorkerCount.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace tarvil::engine {

unsigned WorkerCount(const char* setting) {
  if (setting != nullptr) {
    char* end = nullptr;
    long n = std::strtol(setting, &end, 10);
    // The whole string must be the number: "1000" gives 256, while "0", "8x" and "" fall through.
    if (end != setting && *end == '\0' && n >= 1) return static_cast<unsigned>(std::min(n, 256L));
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerCount() {
  return WorkerCount(std::getenv("TARVIL_THREADS"));
}

}  // namespace tarvil::engine
