#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A file written whole under a name that no file holds yet: a write cut
// short (a full disk) never takes the name, and a file already there is kept.
namespace NewFile {

// The calls that differ between file systems; a test stands in for them.
struct System {
    int (*link)(const char* from, const char* to);
    int (*fchmod)(int fd, mode_t mode);
};
const System& posix();

// 0 when written, else the error number of what failed (EEXIST: the name
// was taken).
int write(const QString& path, const QByteArray& bytes, const System& system = posix());

}  // namespace NewFile
