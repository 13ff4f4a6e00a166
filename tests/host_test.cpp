// The host stand-in, run against a fake tutor in a scratch folder: a copy of
// the host with a small script beside it in place of pellax-tutor.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string realHost = std::string(PELLAX_MACOS_DIR) + "/pellax-quib-desktop";

class HostFixture : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/pellax-host-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        host = dir + "/pellax-quib-desktop";
        std::ifstream in(realHost, std::ios::binary);
        std::ofstream out(host, std::ios::binary);
        out << in.rdbuf();
        out.close();
        chmod(host.c_str(), 0755);
    }
    void TearDown() override {
        for (const char* name : {"pellax-quib-desktop", "pellax-tutor", "report", "stdin", "outputs"})
            unlink((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }

    // The fake tutor: records its arguments and what its stdin is, then
    // waits for end of file on it and exits with `status`.
    void writeTutor(int status, const std::string& extra = "") {
        const std::string script = dir + "/pellax-tutor";
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "{ echo \"args=$*\"; [ -p /dev/stdin ] && echo pipe=yes || echo pipe=no; } > \"$(dirname "
               "\"$0\")/report\"\n"
            << extra << "cat > /dev/null\n"
            << "exit " << status << "\n";
        out.close();
        chmod(script.c_str(), 0755);
    }

    // `closed`: descriptors the host starts without.
    pid_t start(const std::vector<std::string>& arguments, int input, const std::vector<int>& closed = {}) {
        std::vector<char*> argv = {const_cast<char*>(host.c_str())};
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, 0);
        for (const int fd : closed)
            posix_spawn_file_actions_addclose(&actions, fd);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // As `start`, with SIGCHLD ignored as the host inherits it.
    pid_t startIgnoringChildren(int input) {
        const pid_t pid = fork();
        if (pid == 0) {
            signal(SIGCHLD, SIG_IGN);
            dup2(input, 0);
            execl(host.c_str(), host.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    std::string report() {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(dir + "/report");
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("pipe=") != std::string::npos)
                return text.str();
            usleep(10000);
        }
        return {};
    }

    static int exitStatus(pid_t pid) {
        int wstatus = 0;
        EXPECT_EQ(waitpid(pid, &wstatus, 0), pid);
        return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }

    std::string dir, host;
};

}  // namespace

TEST_F(HostFixture, StopClosesThePipeAndPassesOnTheStatus) {
    struct Case {
        std::vector<std::string> arguments;
        int signal;
        int status;
        const char* args;
    };
    for (const Case& c : {Case{{}, SIGTERM, 0, "args=\n"}, Case{{"--qa"}, SIGINT, 3, "args=--qa\n"}}) {
        writeTutor(c.status);
        unlink((dir + "/report").c_str());
        const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t pid = start(c.arguments, devnull);
        close(devnull);
        EXPECT_EQ(report(), std::string(c.args) + "pipe=yes\n");
        kill(pid, c.signal);
        EXPECT_EQ(exitStatus(pid), c.status);
    }
}

TEST_F(HostFixture, EndsWhenTheTutorEnds) {
    writeTutor(5, "exit 5\n");
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = start({}, devnull);
    close(devnull);
    EXPECT_EQ(exitStatus(pid), 5);
}

// The host never reads its own standard input: bytes left in a pipe it was
// given are still there when it has ended.
TEST_F(HostFixture, LeavesItsOwnStandardInputUnread) {
    writeTutor(0, "exit 0\n");
    int feed[2];
    ASSERT_EQ(pipe2(feed, O_CLOEXEC), 0);
    ASSERT_EQ(write(feed[1], "keep", 4), 4);
    const pid_t pid = start({}, feed[0]);
    EXPECT_EQ(exitStatus(pid), 0);
    char buffer[8] = {};
    fcntl(feed[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(read(feed[0], buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "keep");
    close(feed[0]);
    close(feed[1]);
}

TEST_F(HostFixture, RefusesOtherArguments) {
    writeTutor(0);
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--self-test"}, {"--qa", "--qa"}, {"x"}}) {
        EXPECT_EQ(exitStatus(start(args, devnull)), 2) << testing::PrintToString(args);
    }
    close(devnull);
    EXPECT_EQ(report(), "");
}

// A tutor that ignores its closed pipe is not left running.
TEST_F(HostFixture, AStuckTutorIsEnded) {
    writeTutor(0, "trap '' TERM INT; while :; do sleep 1; done\n");
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = start({}, devnull);
    close(devnull);
    report();
    kill(pid, SIGTERM);
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 128 + SIGKILL);
}

// Inherited as ignored, SIGCHLD does not make a failed tutor a success, when
// it ends by itself or when the host is told to stop.
TEST_F(HostFixture, IgnoredChildSignalKeepsTheTutorsStatus) {
    for (const bool stop : {false, true}) {
        writeTutor(3, stop ? "" : "exit 3\n");
        unlink((dir + "/report").c_str());
        const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t pid = startIgnoringChildren(devnull);
        close(devnull);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(report(), "args=\npipe=yes\n") << stop;
        if (stop)
            kill(pid, SIGTERM);
        EXPECT_EQ(exitStatus(pid), 3) << (stop ? "stopped" : "ended by itself");
    }
}

// Started with its standard output or error closed, the host must not give
// those numbers to its own pipes: the tutor gets /dev/null on them instead of
// nothing, so its prints cannot land in whatever it opens first.
TEST_F(HostFixture, ClosedOutputsReachTheTutorAsNull) {
    // Read before any redirection of the script's own.
    writeTutor(0,
               "o=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2)\n"
               "echo \"out=$o err=$e\" > \"$(dirname \"$0\")/outputs\"\nexit 0\n");
    for (const std::vector<int>& closed : std::vector<std::vector<int>>{{1}, {2}, {1, 2}}) {
        unlink((dir + "/outputs").c_str());
        const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t pid = start({}, devnull, closed);
        close(devnull);
        EXPECT_EQ(exitStatus(pid), 0);
        std::ifstream in(dir + "/outputs");
        std::string line;
        std::getline(in, line);
        const bool outClosed = closed.front() == 1;
        const bool errClosed = closed.back() == 2;
        // An open one stays what the test gave it; a closed one is /dev/null.
        if (outClosed)
            EXPECT_NE(line.find("out=/dev/null "), std::string::npos) << line;
        if (errClosed)
            EXPECT_NE(line.find("err=/dev/null"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("out=", 0), 0u) << line;
    }
}
