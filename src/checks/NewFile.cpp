#include "checks/NewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

// Every byte, through interrupted and short writes; a write that takes
// nothing is a full disk.
int writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        written += n;
    }
    return 0;
}

// FAT and exFAT keep one mode for every file, set when mounted.
bool modeIsFixed(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP;
}

// Writes the bytes into the open file, gives it its mode and closes it; the
// first error, or 0.
int fill(int fd, const QByteArray& bytes, const NewFile::System& system) {
    int error = writeAll(fd, bytes);
    if (error == 0 && system.fchmod(fd, 0644) != 0 && !modeIsFixed(errno))
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// A file system without hard links (FAT, exFAT, some network shares).
bool noHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

// Where link() can't be used: an exclusive create keeps the name safe, and
// a write cut short takes away the file it made.
int createExclusive(const QByteArray& name, const QByteArray& bytes, const NewFile::System& system) {
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int error = fill(fd, bytes, system);
    if (error != 0)
        unlink(name.constData());
    return error;
}

}  // namespace

namespace NewFile {

const System& posix() {
    static const System system{::link, ::fchmod};
    return system;
}

int write(const QString& path, const QByteArray& bytes, const System& system) {
    const QFileInfo target(path);
    const QByteArray name = QFile::encodeName(path);
    QByteArray temporary = QFile::encodeName(target.dir().filePath(QLatin1Char('.') + target.fileName())) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = fill(fd, bytes, system);
    if (error == 0) {
        // link() refuses an existing name, as O_EXCL does.
        if (system.link(temporary.constData(), name.constData()) != 0) {
            error = errno;
            if (noHardLinks(error)) {
                unlink(temporary.constData());
                return createExclusive(name, bytes, system);
            }
        }
    }
    unlink(temporary.constData());
    return error;
}

}  // namespace NewFile
