// pellax-quib-desktop: the host stand-in. It starts pellax-tutor from its own
// folder with a pipe on the tutor's standard input, holds the pipe open while
// the tutor runs, closes it when told to stop (SIGINT or SIGTERM) and ends with
// the tutor's exit status. It never reads its own standard input.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/StandardStreams.h"

namespace {

// Written by the signal handler, read by the main loop.
int stopPipe[2] = {-1, -1};

void onStop(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto n = write(stopPipe[1], &byte, 1);
    errno = saved;
}

std::string ownFolder() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer))
        return {};
    std::string path(buffer, static_cast<size_t>(n));
    const std::string deleted = " (deleted)";
    if (path.size() >= deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        return {};
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int statusOf(int wstatus) {
    if (WIFEXITED(wstatus))
        return WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus))
        return 128 + WTERMSIG(wstatus);
    return 1;
}

// A status for a tutor whose end could not be seen: never success.
constexpr int lostStatus = 1;

int lost() {
    std::fprintf(stderr, "pellax-quib-desktop: cannot wait for the tutor: %s\n", std::strerror(errno));
    return W_EXITCODE(lostStatus, 0);
}

// Waits for the child, reaping it; false when it has not ended by the deadline.
bool reapWithin(pid_t child, int milliseconds, int& wstatus) {
    for (int waited = 0;; waited += 20) {
        const pid_t r = waitpid(child, &wstatus, WNOHANG);
        if (r == child)
            return true;
        if (r < 0 && errno != EINTR) {
            wstatus = lost();
            return true;  // nothing left to wait for
        }
        if (waited >= milliseconds)
            return false;
        usleep(20 * 1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is opened: the pipes below must not take 1 or 2.
    if (!StandardStreams::fillClosed())
        return 1;
    bool qa = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--qa") == 0 && !qa) {
            qa = true;
        } else {
            std::fprintf(stderr, "usage: pellax-quib-desktop [--qa]\n");
            return 2;
        }
    }

    const std::string folder = ownFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "pellax-quib-desktop: cannot find its own folder\n");
        return 1;
    }
    const std::string tutor = folder + "/pellax-tutor";

    signal(SIGPIPE, SIG_IGN);
    // Inherited as ignored, SIGCHLD would have the kernel reap the tutor
    // unseen and its status would be lost.
    signal(SIGCHLD, SIG_DFL);
    if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("pellax-quib-desktop");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Close-on-exec on both ends: the tutor gets only the read end, as fd 0,
    // so closing our write end is an end of file it sees.
    int feed[2];
    if (pipe2(feed, O_CLOEXEC) != 0) {
        std::perror("pellax-quib-desktop");
        return 1;
    }

    const pid_t child = fork();
    if (child < 0) {
        std::perror("pellax-quib-desktop");
        return 1;
    }
    if (child == 0) {
        struct sigaction reset {};
        reset.sa_handler = SIG_DFL;
        sigemptyset(&reset.sa_mask);
        sigaction(SIGINT, &reset, nullptr);
        sigaction(SIGTERM, &reset, nullptr);
        sigaction(SIGPIPE, &reset, nullptr);
        if (dup2(feed[0], STDIN_FILENO) < 0)
            _exit(127);
        char* args[] = {const_cast<char*>("pellax-tutor"), qa ? const_cast<char*>("--qa") : nullptr, nullptr};
        execv(tutor.c_str(), args);
        std::fprintf(stderr, "pellax-quib-desktop: cannot start %s: %s\n", tutor.c_str(), std::strerror(errno));
        _exit(127);
    }
    close(feed[0]);
    int writeEnd = feed[1];

    int wstatus = 0;
    for (;;) {
        pollfd fds{stopPipe[0], POLLIN, 0};
        const int ready = poll(&fds, 1, 50);
        if (ready > 0 && writeEnd >= 0) {
            // Told to stop: the closed pipe asks the tutor to end.
            close(writeEnd);
            writeEnd = -1;
            if (!reapWithin(child, 5000, wstatus)) {
                // A tutor that ignores its closed pipe is not left running.
                kill(child, SIGKILL);
                reapWithin(child, 5000, wstatus);
            }
            break;
        }
        const pid_t r = waitpid(child, &wstatus, WNOHANG);
        if (r == child)
            break;
        if (r < 0 && errno != EINTR) {
            wstatus = lost();
            break;
        }
    }
    if (writeEnd >= 0)
        close(writeEnd);
    return statusOf(wstatus);
}
