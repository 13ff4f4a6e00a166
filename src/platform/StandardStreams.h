#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

// A program started with descriptor 0, 1 or 2 closed would hand that number
// to the next file it opens (a pipe, its display connection), and its own
// prints would then land there. Called first thing in main(), before anything
// is opened, this puts /dev/null on each closed one. Header-only so that the
// host stand-in, which links nothing of ours, shares it.
namespace StandardStreams {

// False when /dev/null could not be opened in a gap.
inline bool fillClosed() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one, since those below it are open.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0)
            return false;
        if (opened != fd) {
            const int moved = dup2(opened, fd);
            close(opened);
            if (moved != fd)
                return false;
        }
    }
    return true;
}

}  // namespace StandardStreams
