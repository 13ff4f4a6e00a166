#include "publish/Published.h"

// Published is header-only; this file gives moc a place to put its code.
