// Placeholder entry point until the unzip engine lands: processes nothing.
#include "engine/EngineRecords.h"

extern "C" __attribute__((visibility("default"))) int32_t UnzEngExec(UnzipParams*) { return 0; }
