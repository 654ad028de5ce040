// How many worker threads an engine call starts: TARVIL_THREADS when it is a positive
// decimal number (a knob for tests and benchmarks; at most 256), else the processors this
// process may run on (taskset), not all the machine's. The archives' bytes never depend on it.
#pragma once

namespace tarvil::engine {

unsigned WorkerCount();
// The same rule for a given value of TARVIL_THREADS (null: unset).
unsigned WorkerCount(const char* setting);

}  // namespace tarvil::engine
