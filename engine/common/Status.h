// The engines' I/O status lives below the record module, which reports its reads with it.
#pragma once

#include "engine/IoStatus.h"
