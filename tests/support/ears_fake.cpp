// Misbehaving recognizer programs for the client's tests, one executable per
// behaviour (EARS_FAKE names it at compile time: they get no arguments and
// no environment). Each is pinned by its own digest, so the client refuses
// or survives it by the rule under test.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Reads standard input until end of file, or `limit` bytes.
[[maybe_unused]] void drain(size_t limit = SIZE_MAX) {
    char piece[4096];
    size_t total = 0;
    while (total < limit) {
        const ssize_t n = read(STDIN_FILENO, piece, std::min(sizeof piece, limit - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        total += static_cast<size_t>(n);
    }
}

[[maybe_unused]] void say(const std::string& line) {
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= static_cast<size_t>(n);
    }
}

[[maybe_unused]] void hang() {
    for (;;)
        pause();
}

// The marker program leaves a file named "started" beside itself, so a test
// can tell whether it was ever run. Flipping a byte of this padding makes a
// copy that still runs but has another digest.
volatile const char padding[] = "pellax-fake-padding:0";

[[maybe_unused]] void markStarted() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    std::string path(self, static_cast<size_t>(n));
    path = path.substr(0, path.rfind('/')) + "/started";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        close(fd);
}

// What the program was started with, as one line.
[[maybe_unused]] std::string surroundings(int argc, char** envp) {
    int variables = 0;
    while (envp[variables] != nullptr)
        ++variables;
    char folder[PATH_MAX] = {};
    if (getcwd(folder, sizeof folder) == nullptr)
        folder[0] = '?';
    int open = 0;
    for (int fd = 0; fd < 1024; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0)
            ++open;
    }
    char error[PATH_MAX] = {};
    if (readlink("/proc/self/fd/2", error, sizeof error - 1) < 0)
        error[0] = '?';
    struct sigaction pipe {};
    sigaction(SIGPIPE, nullptr, &pipe);
    return "argc=" + std::to_string(argc) + " env=" + std::to_string(variables) + " cwd=" + folder +
           " fds=" + std::to_string(open) + " stderr=" + error +
           " sigpipe=" + (pipe.sa_handler == SIG_DFL ? "default" : "changed");
}

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv, [[maybe_unused]] char** envp) {
#if EARS_FAKE == 1  // answers after the first 4096 bytes, then reads on
    drain(4096);
    say("early\n");
    usleep(300000);
    drain();
    return 0;
#elif EARS_FAKE == 2  // a reply of 1,025 bytes
    drain();
    say(std::string(1024, 'A') + "\n");
    return 0;
#elif EARS_FAKE == 3  // a well-formed reply with exit status 1
    drain();
    say("ok\n");
    return 1;
#elif EARS_FAKE == 4  // never reads, never answers
    hang();
#elif EARS_FAKE == 5  // closes its output at once, reads everything, stays
    close(STDOUT_FILENO);
    drain();
    hang();
#elif EARS_FAKE == 6  // exits before any audio arrives
    return 0;
#elif EARS_FAKE == 7  // leaves a marker, then answers properly
    markStarted();
    drain();
    say(std::string("marker ") + const_cast<const char*>(padding) + "\n");
    return 0;
#elif EARS_FAKE == 8  // tells how it was started
    drain();
    say(surroundings(argc, envp) + "\n");
    return 0;
#else
#error "EARS_FAKE names the behaviour"
#endif
}
