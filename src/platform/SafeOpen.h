#pragma once

#include <cstdint>

namespace SafeOpen {

// openat2 with RESOLVE_NO_SYMLINKS: refuses a symbolic link anywhere in
// `path` (relative to `folder`, or AT_FDCWD). Retries EINTR; -1 and errno on
// failure.
int openNoSymlinks(int folder, const char* path, uint64_t flags);

}  // namespace SafeOpen
