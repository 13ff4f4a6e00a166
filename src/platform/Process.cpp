/*
 * Asks the kernel about processes through fstat and /proc, and adjusts glibc's malloc. Both path
 * lookups share one link reader, which gives nothing rather than a path that may be cut short or
 * stale.
 */
#include "platform/Process.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::optional<std::string> readLink(const std::string& link) {
    std::array<char, 4096> buffer{};
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
    // The returned length is the path; a result that fills the buffer may
    // have been cut short, so it is refused rather than read past its end.
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return std::nullopt;
    std::string path(buffer.data(), static_cast<size_t>(n));
    // The kernel appends this to the link once the program's file is unlinked. A file whose real
    // name ends this way is refused too.
    static const std::string deleted = " (deleted)";
    if (path.size() >= deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        return std::nullopt;
    return path;
}

}  // namespace

namespace Process {

bool standardInputIsPipe() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0)
        return false;
    return (status.st_mode & S_IFMT) == S_IFIFO;
}

std::optional<std::string> executablePath(pid_t pid) {
    return readLink("/proc/" + std::to_string(pid) + "/exe");
}

std::optional<std::string> ownExecutablePath() {
    return readLink("/proc/self/exe");
}

bool selfTestRun() {
    static const bool selfTest = [] {
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        std::string current;
        // A zero byte ends each argument, so "prog\0--self-test\0" gives two entries, the program
        // name being the first. Bytes after the last zero would not be counted.
        for (char c : line) {
            if (c == '\0') {
                arguments.push_back(current);
                current.clear();
            } else {
                current.push_back(c);
            }
        }
        return arguments.size() == 2 && arguments[1] == "--self-test";
    }();
    return selfTest;
}

void shareHeaps() {
    mallopt(M_ARENA_MAX, 2);
}

void returnFreeMemory() {
    malloc_trim(0);
}

}  // namespace Process
