/*
 * Calls openat2 by its system call number and repeats it while signals interrupt it.
 */
#include "platform/SafeOpen.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace SafeOpen {

int openNoSymlinks(int folder, const char* path, uint64_t flags) {
    // Zeroing matters: openat2 rejects a nonzero mode when the flags create nothing.
    open_how how{};
    how.flags = flags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    for (;;) {
        const long fd = syscall(SYS_openat2, folder, path, &how, sizeof how);
        if (fd >= 0 || errno != EINTR)
            return static_cast<int>(fd);
    }
}

}  // namespace SafeOpen
