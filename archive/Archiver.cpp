// Placeholder until the component lands.
#include "archive/Archiver.h"
