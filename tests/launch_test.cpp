/*
 * Checks the rules that decide whether the tutor may start, first as plain functions and then on
 * the built programs. The LaunchGuard tests pass made-up arguments and paths to modeFor, allowed
 * and expectedHost. The LaunchProcess tests spawn the tutor or its host, mostly through
 * runWithInput, which sets standard input and gathers output and exit status. Status 77 is
 * expected both for a refused start and for a display that cannot be opened; the printed text
 * tells the two apart. Both programs have to be present in the folder named by PELLAX_MACOS_DIR.
 */
#include "app/LaunchGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The folder comes from the build as a macro. The two paths below are built from this string, so
// it must stay defined before them: objects in one source file are initialised from top to bottom.
const std::string macos = PELLAX_MACOS_DIR;
const std::string tutor = macos + "/pellax-tutor";
const std::string host = macos + "/pellax-quib-desktop";

struct Outcome {
    // Stays -1 when the program could not be spawned or had to be killed after the time limit, so
    // neither can be confused with a real exit status.
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Starts a program with the given descriptor as its standard input and
// returns its exit status and everything it printed.
Outcome runWithInput(const std::vector<std::string>& argv, int input, int timeoutMs = 10000,
                     char* const* environment = environ) {
    int out[2];
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or read would not report end of file once the
    // child is gone.
    close(out[1]);
    Outcome outcome;
    if (spawned != 0) {
        close(out[0]);
        return outcome;
    }
    char buffer[512];
    // Only idle polls count towards the limit: with 10000 ms, 200 empty waits of 50 ms end the
    // loop, while a program that keeps printing is read on. End of file or a read error ends it at
    // once.
    for (int waited = 0; waited < timeoutMs;) {
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, 50) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            outcome.output.append(buffer, static_cast<size_t>(n));
        } else {
            waited += 50;
        }
    }
    close(out[0]);
    int wstatus = 0;
    // A program may close its output before it exits, so the exit gets a time limit of its own,
    // checked every 20 ms. WNOHANG makes waitpid return 0 while the child still runs.
    for (int waited = 0; waitpid(pid, &wstatus, WNOHANG) == 0; waited += 20) {
        if (waited > timeoutMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            return outcome;
        }
        usleep(20000);
    }
    // A death by signal is reported the way shells do it: SIGABRT, number 6, gives 134, so a crash
    // does not pass for an expected 0 or 77.
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return outcome;
}

}  // namespace

TEST(LaunchGuard, Modes) {
    using LaunchGuard::Mode;
    struct Case {
        std::vector<std::string> arguments;
        Mode mode;
    };
    // Only an empty list or exactly one known flag is accepted, and letter case matters. An empty
    // string is still an argument, so a list holding one is refused although the empty list is the
    // normal start.
    const std::vector<Case> cases = {
        {{}, Mode::Normal},
        {{"--qa"}, Mode::Scripted},
        {{"--self-test"}, Mode::SelfTest},
        {{"--QA"}, Mode::Refused},
        {{"-qa"}, Mode::Refused},
        {{"qa"}, Mode::Refused},
        {{"--qa", "--qa"}, Mode::Refused},
        {{"--self-test", "--qa"}, Mode::Refused},
        {{"--qa", "--self-test"}, Mode::Refused},
        {{"x"}, Mode::Refused},
        {{""}, Mode::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaunchGuard::modeFor(c.arguments), c.mode) << testing::PrintToString(c.arguments);
}

TEST(LaunchGuard, HostRule) {
    const std::string own = "/opt/Pellax.app/Contents/MacOS/pellax-tutor";
    const std::string beside = "/opt/Pellax.app/Contents/MacOS/pellax-quib-desktop";
    struct Case {
        const char* name;
        bool pipe;
        std::optional<std::string> own;
        std::optional<std::string> parent;
        bool allowed;
    };
    // The first row is the accepted one and the others depart from it. Paths are compared as text:
    // a trailing slash or another bundle name is enough for a refusal, so links must be resolved
    // beforehand.
    const std::vector<Case> cases = {
        {"host beside the tutor", true, own, beside, true},
        {"standard input not a pipe", false, own, beside, false},
        {"no own path", true, std::nullopt, beside, false},
        {"another executable name", true, "/opt/Pellax.app/Contents/MacOS/pellax-tutor2", beside, false},
        {"name with a prefix", true, "/opt/Pellax.app/Contents/MacOS/my-pellax-tutor", beside, false},
        {"not in MacOS", true, "/opt/Pellax.app/Contents/Bin/pellax-tutor",
         "/opt/Pellax.app/Contents/Bin/pellax-quib-desktop", false},
        {"not in Contents", true, "/opt/Pellax.app/Other/MacOS/pellax-tutor",
         "/opt/Pellax.app/Other/MacOS/pellax-quib-desktop", false},
        {"parent unreadable", true, own, std::nullopt, false},
        {"parent empty", true, own, std::string(), false},
        {"parent a shell", true, own, "/usr/bin/bash", false},
        {"host in another bundle", true, own, "/srv/Pellax.app/Contents/MacOS/pellax-quib-desktop", false},
        {"host path with a trailing slash", true, own, beside + "/", false},
        {"host reached through a link name", true, own, "/opt/Link.app/Contents/MacOS/pellax-quib-desktop", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaunchGuard::allowed(c.pipe, c.own, c.parent), c.allowed) << c.name;
    EXPECT_EQ(LaunchGuard::expectedHost(own), beside);
}

// Refused start-ups end with 77 and print nothing, whatever stdin is.
TEST(LaunchProcess, RefusedStartsPrintNothing) {
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(devnull, 0);
    // The plain start and the single --qa are valid modes, refused for their input and parent; the
    // other rows already fail on their arguments. The status is the same for both reasons.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{tutor},
                                                                                      {tutor, "--QA"},
                                                                                      {tutor, "--qa", "--qa"},
                                                                                      {tutor, "--self-test", "--qa"},
                                                                                      {tutor, "x"},
                                                                                      {tutor, "--qa"}}) {
        const Outcome outcome = runWithInput(args, devnull);
        EXPECT_EQ(outcome.status, 77) << testing::PrintToString(args);
        EXPECT_EQ(outcome.output, "") << testing::PrintToString(args);
    }
    close(devnull);
}

TEST(LaunchProcess, StandardInputKinds) {
    // A terminal.
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(runWithInput({tutor}, slave).status, 77);
    close(master);
    close(slave);

    // A regular file.
    char path[] = "/tmp/pellax-launch-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    EXPECT_EQ(runWithInput({tutor}, file).status, 77);
    close(file);
    unlink(path);

    // A socket.
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    EXPECT_EQ(runWithInput({tutor}, pair[0]).status, 77);
    close(pair[0]);
    close(pair[1]);

    // A pipe, but the parent is this test, not the host.
    int feed[2];
    ASSERT_EQ(pipe2(feed, O_CLOEXEC), 0);
    // The write end stays open during the run, so the tutor gets a live pipe and not one already
    // at end of file. Only the parent rule is left to refuse it.
    const Outcome piped = runWithInput({tutor}, feed[0]);
    EXPECT_EQ(piped.status, 77);
    EXPECT_EQ(piped.output, "");
    close(feed[0]);
    close(feed[1]);

    // A shell pipe: the parent is the shell.
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The path passed after the script becomes $0, so it needs no escaping. $? is the status of
    // the pipeline's last command, the tutor, and the exact comparison also shows that the tutor
    // printed nothing.
    const Outcome shell = runWithInput({"/bin/sh", "-c", "echo hi | \"$0\"; echo \"status=$?\"", tutor}, devnull);
    EXPECT_EQ(shell.output, "status=77\n");
    close(devnull);
}

// A symbolic link to the tutor is resolved first: its real folder decides.
TEST(LaunchProcess, LinkedTutorStartedByTheRealHost) {
    char folder[] = "/tmp/pellax-link-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string link = std::string(folder) + "/pellax-tutor";
    ASSERT_EQ(symlink(tutor.c_str(), link.c_str()), 0);
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(runWithInput({link}, devnull).status, 77);
    close(devnull);
    unlink(link.c_str());
    rmdir(folder);
}

TEST(LaunchProcess, SelfTestNeedsNoHost) {
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // There is neither a pipe nor a host here, and the self-test still has to run. It gets 120
    // seconds instead of the usual 10.
    const Outcome outcome = runWithInput({tutor, "--self-test"}, devnull, 120000);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    close(devnull);
}

// Through the host the guard passes; stopping the host closes the pipe and
// both end with status 0. The bound only tells an end from a hang: under the
// sanitizers the exit alone can take seconds.
TEST(LaunchProcess, HostStartsAndStopsTheTutor) {
    for (const char* flag : {"", "--qa"}) {
        const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
        std::vector<char*> args = {const_cast<char*>(host.c_str())};
        if (*flag)
            args.push_back(const_cast<char*>(flag));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, devnull, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(devnull);

        // The tutor is running once the host has a live child for a while.
        usleep(1500 * 1000);
        int wstatus = 0;
        ASSERT_EQ(waitpid(pid, &wstatus, WNOHANG), 0)
            << "host ended early, flag " << flag << " status " << WEXITSTATUS(wstatus);
        const auto stopped = std::chrono::steady_clock::now();
        kill(pid, SIGTERM);
        ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
        const auto took = std::chrono::steady_clock::now() - stopped;
        // The host has to handle SIGTERM and exit by itself: a process killed by the signal would
        // fail this check.
        EXPECT_TRUE(WIFEXITED(wstatus));
        EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "flag " << flag;
        EXPECT_LT(took, std::chrono::seconds(15)) << "flag " << flag;
    }
}

// A tutor that passed the guard but cannot reach its display says so in one
// line and ends with start-up's failure status, without an abort.
TEST(LaunchProcess, UnreachableDisplayIsOneLineAndStatus77) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // rfind with position 0 tests for a prefix. WAYLAND_DISPLAY= needs a test of its own
        // because DISPLAY= is not found at its start.
        if (variable.rfind("QT_QPA_PLATFORM=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            variable.rfind("XDG_SESSION_TYPE=", 0) != 0 && variable.rfind("DISPLAY=", 0) != 0)
            variables.push_back(variable);
    }
    // No server listens on this display number.
    variables.push_back("DISPLAY=:64999");
    // Pointers are taken only after the last push_back, since a growing vector moves its strings
    // and would leave earlier pointers dangling.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The self-check run opens the display itself, without a host.
    for (const char* flag : {"", "--qa", "--self-test"}) {
        std::vector<std::string> args = {std::string(flag) == "--self-test" ? tutor : host};
        if (*flag)
            args.emplace_back(flag);
        // For the first two flags the status and the line come through the host, which therefore
        // has to pass on both from the tutor it started.
        const Outcome outcome = runWithInput(args, devnull, 20000, environment.data());
        EXPECT_EQ(outcome.status, 77) << flag << " " << outcome.output;
        EXPECT_EQ(outcome.output, "pellax-tutor: could not open the display\n") << flag;
    }
    close(devnull);
}
