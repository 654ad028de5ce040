// Placeholder entry point until the zip engine lands: processes nothing.
#include "engine/EngineRecords.h"

extern "C" __attribute__((visibility("default"))) int32_t ZipEngExec(ZipParams*) { return 0; }
