/*
 * Turns PCM bytes into one line of text by running a separate recognizer program over two pipes.
 * run() does the work on the calling thread: it checks the program's digest, starts it from that
 * same descriptor, waits for submit() to bring the payload, writes it, collects the reply and
 * reaps the child. submit() may come before or during the run. cancel() works from another thread
 * through the state under lock_: it sets a flag, drops the payload and kills the child, and run()
 * notices at its next check.
 */
#include "voice/VietDecoder.h"

#include "platform/Process.h"
#include "platform/SafeOpen.h"
#include "voice/RecognizerPin.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QChar>
#include <QCryptographicHash>
#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;
using SafeOpen::openNoSymlinks;

const char recognizerName[] = "pellax-ears-vi";
const char hostName[] = "pellax-quib-desktop";
// Counts the closing newline too. The read buffer in run() is one byte larger, so a reply of 1025
// bytes shows itself as too long.
constexpr qsizetype replyLimit = 1024;
constexpr size_t readAheadPiece = 1048576;

// Closes the descriptor it holds when it goes out of scope.
class Fd {
public:
    // Owns the descriptor and cannot be copied, since a second owner would close the same number
    // again, by then perhaps another file's.
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// On a non-blocking pipe these mean full, empty or interrupted, and the caller tries again later.
bool retryable(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// A pidfd stays bound to this one process, while a bare pid can go to another once the child is
// reaped.
int pidfdOpen(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void pidfdKill(int pidfd) {
    syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
}

bool exited(int pidfd) {
    // A pidfd turns readable when its process ends. The zero timeout makes this a look and not a
    // wait, and the child stays unreaped.
    pollfd entry{pidfd, POLLIN, 0};
    return ::poll(&entry, 1, 0) != 0;
}

// Reaps the child behind the pidfd; its wait status, or nothing.
std::optional<siginfo_t> reap(int pidfd) {
    siginfo_t info{};
    // Blocks until the child ends, so run() calls this only after seeing it exited or killing it.
    while (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED) != 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return info;
}

bool onMainThread() {
    // On Linux the first thread's id equals the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

bool localFileSystem(int fd) {
    struct statfs info {};
    // A descriptor that cannot be examined counts as not local, while a type outside the list
    // below counts as local.
    if (fstatfs(fd, &info) != 0)
        return false;
    // Network and cluster file systems, and FUSE (which may be either).
    static constexpr unsigned long remote[] = {0x6969,     0x517B,     0xFF534D42, 0xFE534D42, 0x73757245,
                                               0x5346414F, 0x6B414653, 0x01021997, 0x00C36400, 0x65735546,
                                               0x564C,     0x01161970, 0x7461636F};
    const auto type = static_cast<unsigned long>(info.f_type);
    return std::find(std::begin(remote), std::end(remote), type) == std::end(remote);
}

// The one-time process setting that turns a write into a closed pipe into
// EPIPE instead of a signal.
bool ignoreBrokenPipes() {
    static std::once_flag once;
    static bool ignored = false;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        ignored = sigaction(SIGPIPE, &action, nullptr) == 0;
    });
    return ignored;
}

// Strict UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF) decoded to code points; nothing when invalid.
std::optional<std::u32string> decodeUtf8(const unsigned char* bytes, qsizetype size) {
    std::u32string points;
    qsizetype i = 0;
    // Each round reads one code point. For E1 BA BF the lead gives 1, then 1 * 64 + 0x3A = 0x7A,
    // then 0x7A * 64 + 0x3F = 0x1EBF.
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            points.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07, smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        // Checked before the following bytes are read, so a sequence cut off at the end does not
        // lead past the buffer.
        if (size - i < length)
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // The comparison with `smallest` refuses overlong forms: C0 80 gives 0, which is below
        // 0x80.
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

bool refusedInReply(char32_t point) {
    // U+2028 and U+2029 are neither control nor format characters, so the category test below
    // would let them through.
    if ((point >= 0x0A && point <= 0x0D) || point == 0x85 || point == 0x2028 || point == 0x2029)
        return true;
    // U+FDD0…U+FDEF and the last two of every plane are never text.
    if (QChar::isNonCharacter(point))
        return true;
    // This also refuses the tab and the byte-order mark U+FEFF.
    const QChar::Category category = QChar::category(point);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// The running child process of one decode, started from the checked
// descriptor with the wire protocol's start rules.
struct Launch {
    pid_t pid = -1;
    int pidfd = -1;
    int input = -1;   // our write end of the program's standard input
    int output = -1;  // our read end of its standard output
};

// On success the caller owns the pidfd and both pipe ends and must reap the child.
std::optional<Launch> launch(int program) {
    int in[2];
    int out[2];
    // Close-on-exec from the start, so a program started by another thread at this moment does not
    // inherit an end and hold the pipe open.
    if (pipe2(in, O_CLOEXEC) != 0)
        return std::nullopt;
    Fd inRead(in[0]), inWrite(in[1]);
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    Fd outRead(out[0]), outWrite(out[1]);
    // Only our ends are non-blocking; the program's ends stay blocking.
    for (int fd : {inWrite.get(), outRead.get()}) {
        // Otherwise a full or empty pipe would block run(), which could then not see a cancel or
        // the deadline.
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
            return std::nullopt;
    }
    if (!ignoreBrokenPipes())
        return std::nullopt;
    Fd null(::open("/dev/null", O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (null.get() < 0)
        return std::nullopt;

    // The program gets only its name as an argument, and an empty environment.
    char name[] = "pellax-ears-vi";
    char* argv[] = {name, nullptr};
    char* envp[] = {nullptr};
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // The child: async-signal-safe calls only, then the checked descriptor.
        sigset_t none;
        // The signal mask and ignored signals survive an exec. Without these resets the program
        // would start with this thread's mask and with SIGPIPE ignored.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s = 1; s < NSIG; ++s) {
            struct sigaction reset {};
            reset.sa_handler = SIG_DFL;
            sigaction(s, &reset, nullptr);
        }
        // Moved above 2 first, so no source is overwritten by another's dup2.
        const int source[3] = {fcntl(inRead.get(), F_DUPFD_CLOEXEC, 3), fcntl(outWrite.get(), F_DUPFD_CLOEXEC, 3),
                               fcntl(null.get(), F_DUPFD_CLOEXEC, 3)};
        // 0 becomes the audio pipe, 1 the reply pipe and 2 /dev/null. dup2 leaves close-on-exec
        // off on the new number, so these three stay open.
        for (int target = 0; target < 3; ++target) {
            if (source[target] < 0 || dup2(source[target], target) != target)
                _exit(127);
        }
        if (chdir("/") != 0)
            _exit(127);
        // Nothing but 0, 1 and 2 survives the exec.
        if (syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */) != 0) {
            // The fallback marks each descriptor in turn. Marking, unlike closing, keeps `program`
            // usable for the exec below.
            const long top = sysconf(_SC_OPEN_MAX);
            for (long fd = 3; fd < (top > 0 ? std::min(top, 1L << 20) : 65536); ++fd) {
                const int flags = fcntl(static_cast<int>(fd), F_GETFD);
                if (flags >= 0)
                    fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
            }
        }
        // The empty path runs the file behind the descriptor, the one whose digest was computed,
        // even if the path now leads to another file.
        syscall(SYS_execveat, program, "", argv, envp, AT_EMPTY_PATH);
        // Reached only when the exec failed; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }

    const int pidfd = pidfdOpen(pid);
    if (pidfd < 0) {
        // Still our unreaped child, so the pid cannot have been reused.
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    // The child's pipe ends close here with their holders. If outWrite stayed open in this
    // process, the reply would never reach its end of file.
    return Launch{pid, pidfd, inWrite.release(), outRead.release()};
}

}  // namespace

std::optional<RecognizerProgram::Digest> RecognizerProgram::digestFromHex(const std::string& hex) {
    if (hex.size() != 64)
        return std::nullopt;
    Digest digest{};
    for (size_t i = 0; i < 32; ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = hex[2 * i + k];
            int nibble = -1;
            if (c >= '0' && c <= '9')
                nibble = c - '0';
            else if (c >= 'a' && c <= 'f')
                nibble = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                nibble = c - 'A' + 10;
            if (nibble < 0)
                return std::nullopt;
            // Two digits make one byte, the high one first: "a7" gives 10 * 16 + 7 = 167.
            value = value * 16 + nibble;
        }
        digest[i] = static_cast<unsigned char>(value);
    }
    return digest;
}

namespace {

// The recognizer's place beside this process's own executable, computed once.
const std::optional<std::string>& sibling() {
    static const std::optional<std::string> place = []() -> std::optional<std::string> {
        const auto own = Process::ownExecutablePath();
        if (!own)
            return std::nullopt;
        return VietDecoder::siblingOf(*own);
    }();
    return place;
}

}  // namespace

std::optional<RecognizerProgram> RecognizerProgram::product() {
    const auto& place = sibling();
    const auto digest = digestFromHex(RecognizerPin::sha256);
    // Without a place or a readable digest there is no program, and run() then returns nothing.
    if (!place || !digest)
        return std::nullopt;
    return RecognizerProgram{*place, {*digest}};
}

VietDecoder::VietDecoder() : VietDecoder(RecognizerProgram::product()) {}

VietDecoder::VietDecoder(std::optional<RecognizerProgram> program) : program_(std::move(program)) {}

VietDecoder::~VietDecoder() = default;

// An executable of the expected name in /Applications/X.app/Contents/MacOS gives the recognizer's
// path in that same folder; one outside such a bundle gives nothing.
std::optional<std::string> VietDecoder::siblingOf(const std::string& executable) {
    static const std::string tail = "/Contents/MacOS/pellax-tutor";
    if (executable.empty() || executable.front() != '/' || executable.size() <= tail.size() ||
        executable.compare(executable.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    const std::string bundle = executable.substr(0, executable.size() - tail.size());
    const std::string bundleName = bundle.substr(bundle.rfind('/') + 1);
    // The bundle's name has the extension "app" (a name that is only ".app"
    // has none).
    if (bundleName.size() <= 4 || bundleName.compare(bundleName.size() - 4, 4, ".app") != 0)
        return std::nullopt;
    return bundle + "/Contents/MacOS/" + recognizerName;
}

bool VietDecoder::installed() {
    const auto& place = sibling();
    // Looks only for an entry at that path, without following a link; the digest is not checked
    // until run().
    struct stat status {};
    return place && lstat(place->c_str(), &status) == 0;
}

bool VietDecoder::eligibleHost(const struct stat& status) {
    // Mask 0122 picks the owner's execute bit and the write bits of group and others, and only the
    // first may be set: 0755 gives 0100 and passes, 0775 gives 0120 and fails. The size limit is
    // 192 MiB.
    return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == geteuid() &&
           (status.st_mode & 0122) == 0100 && status.st_size >= 1 && status.st_size <= 201326592;
}

bool VietDecoder::submit(const QByteArray& pcm) {
    // A payload refused for its size leaves the decoder open for another; an accepted one is
    // final.
    if (pcm.size() < minimumBytes || pcm.size() > maximumBytes || pcm.size() % 2 != 0)
        return false;
    std::lock_guard<std::mutex> hold(lock_);
    if (cancelled_ || submitted_)
        return false;
    payload_ = pcm;
    submitted_ = true;
    return true;
}

void VietDecoder::cancel() {
    std::lock_guard<std::mutex> hold(lock_);
    cancelled_ = true;
    payload_.reset();
    // The pidfd is still open here, because run() clears child_ under this same lock before it
    // closes the descriptor.
    if (child_ && childRunningLocked())
        pidfdKill(child_->pidfd);
}

// Call with lock_ held; running() is the form that takes the lock itself.
bool VietDecoder::childRunningLocked() const {
    return child_ && !exited(child_->pidfd);
}

bool VietDecoder::running() const {
    std::lock_guard<std::mutex> hold(lock_);
    return childRunningLocked();
}

bool VietDecoder::aborted() const {
    std::lock_guard<std::mutex> hold(lock_);
    return cancelled_;
}

std::optional<QString> VietDecoder::parse(const QByteArray& output, int32_t status) {
    // The shortest reply is one byte and the newline: "xin\n" has 4 bytes and gives "xin", while a
    // lone newline is refused.
    if (status != 0 || output.size() < 2 || output.size() > replyLimit || output.back() != '\n')
        return std::nullopt;
    // Decoded here rather than by Qt, which would drop a leading byte-order
    // mark instead of refusing it.
    const auto points = decodeUtf8(reinterpret_cast<const unsigned char*>(output.constData()), output.size() - 1);
    if (!points)
        return std::nullopt;
    // The closing newline is already cut off, so one found here means a second line, and the whole
    // reply is refused.
    for (const char32_t point : *points) {
        if (refusedInReply(point))
            return std::nullopt;
    }
    return QString::fromUcs4(points->data(), static_cast<qsizetype>(points->size()));
}

std::optional<QString> VietDecoder::decode(const QByteArray& pcm) {
    VietDecoder decoder;
    // Submitted before the run, so run() finds the payload without waiting for it.
    if (!decoder.submit(pcm))
        return std::nullopt;
    return decoder.run();
}

// Reads the file hostName in `folder` and discards the bytes, which brings them into the system's
// file cache. The work is optional: it reports no result, is skipped on the main thread and starts
// no further read after 500 ms.
void VietDecoder::readAhead(const std::string& folder, Instant until) const {
    if (onMainThread() || aborted() || Clock::now() >= until)
        return;
    const Instant stop = std::min(until, Clock::now() + 500ms);
    Fd dir(openNoSymlinks(AT_FDCWD, folder.c_str(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || !localFileSystem(dir.get()))
        return;
    struct stat examined {};
    if (fstatat(dir.get(), hostName, &examined, AT_SYMLINK_NOFOLLOW) != 0 || !eligibleHost(examined))
        return;
    if (aborted() || Clock::now() >= stop)
        return;
    Fd file(openNoSymlinks(dir.get(), hostName, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return;
    // The opened file must be the one examined by name; a difference means that the entry changed
    // in between, and nothing is read.
    struct stat opened {};
    if (fstat(file.get(), &opened) != 0 || opened.st_dev != examined.st_dev || opened.st_ino != examined.st_ino ||
        opened.st_mode != examined.st_mode || opened.st_uid != examined.st_uid || opened.st_size != examined.st_size ||
        opened.st_nlink != 1)
        return;
    if (aborted() || Clock::now() >= stop)
        return;
    std::vector<char> scratch(readAheadPiece);
    off_t remaining = opened.st_size;
    while (remaining > 0 && !aborted() && Clock::now() < stop) {
        const size_t ask = static_cast<size_t>(std::min<off_t>(remaining, static_cast<off_t>(readAheadPiece)));
        const ssize_t got = ::read(file.get(), scratch.data(), ask);
        // A short count means the end of the file, an error or an interruption, and the read-ahead
        // simply stops.
        if (got < static_cast<ssize_t>(ask))
            break;
        remaining -= got;
    }
}

// Returns the program's open descriptor, owned by the caller, or -1. Type, owner and mode come
// before the costly digest.
int VietDecoder::trusted(Instant until) const {
    if (!program_ || program_->path.empty() || program_->digests.empty())
        return -1;
    const std::string& path = program_->path;
    Fd program(openNoSymlinks(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (program.get() < 0)
        return -1;
    struct stat status {};
    if (fstat(program.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    // The owner must be root or this user, and neither group nor others may write.
    if ((status.st_uid != 0 && status.st_uid != geteuid()) || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return -1;

    const size_t slash = path.rfind('/');
    // The folder of "/a/b" is "/a", that of "/b" is "/", and a bare name gives ".".
    readAhead(slash == std::string::npos ? std::string(".") : path.substr(0, std::max<size_t>(slash, 1)), until);
    if (aborted() || Clock::now() >= until)
        return -1;

    // The digest of exactly the descriptor that will be executed.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> piece(readAheadPiece);
    off_t offset = 0;
    for (;;) {
        // Checked before each piece, so a cancel is noticed after at most about 1 MiB more of
        // reading.
        if (aborted() || Clock::now() >= until)
            return -1;
        const ssize_t got = pread(program.get(), piece.data(), piece.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        hash.addData(QByteArrayView(piece.data(), got));
        offset += got;
    }
    const QByteArray digest = hash.result();
    // One match among the accepted digests is enough.
    const bool pinned = std::any_of(program_->digests.begin(), program_->digests.end(), [&](const auto& expected) {
        return std::equal(expected.begin(), expected.end(), reinterpret_cast<const unsigned char*>(digest.data()));
    });
    return pinned ? program.release() : -1;
}

std::optional<QString> VietDecoder::run() {
    return run(Clock::now() + 20s);
}

std::optional<QString> VietDecoder::run(Instant until) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // A decoder runs once, even when that run failed; another decode needs a new object.
        if (started_)
            return std::nullopt;
        started_ = true;
    }
    if (aborted() || Clock::now() >= until)
        return std::nullopt;
    Fd program(trusted(until));
    if (program.get() < 0 || aborted() || Clock::now() >= until)
        return std::nullopt;
    const auto started = launch(program.get());
    program.reset();
    if (!started)
        return std::nullopt;
    {
        // From here on cancel() can kill the child. A cancel that came just before is found as
        // cancelled_ in the loop below, and finish() does the killing.
        std::lock_guard<std::mutex> hold(lock_);
        child_ = Child{started->pid, started->pidfd};
    }

    Fd input(started->input);
    Fd output(started->output);
    bool reaped = false;
    // On every way out: close our ends, forget the child and the payload,
    // kill it if it still runs, and reap it so no zombie is left.
    auto finish = [&](std::optional<QString> result) {
        input.reset();
        output.reset();
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!reaped && childRunningLocked())
                pidfdKill(started->pidfd);
            child_.reset();
            payload_.reset();
        }
        // The child has exited or was just killed, so this is not an open-ended wait.
        if (!reaped)
            reap(started->pidfd);
        ::close(started->pidfd);
        return result;
    };

    QByteArray payload;
    // The program is already running while the payload is awaited, so its start-up can overlap
    // with the speaking. The loop also ends on a cancel, the child's exit or the deadline.
    for (;;) {
        bool waiting = true;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (payload_) {
                payload = *payload_;
                break;
            }
            waiting = !cancelled_ && childRunningLocked();
        }
        if (!waiting || Clock::now() >= until)
            return finish(std::nullopt);
        std::this_thread::sleep_for(5ms);
    }

    qsizetype written = 0;
    QByteArray reply;
    char buffer[replyLimit + 1];
    // Writing and reading take turns without blocking, and each round first looks for a cancel and
    // the deadline.
    for (;;) {
        if (aborted() || Clock::now() >= until)
            return finish(std::nullopt);
        if (written < payload.size()) {
            const ssize_t n =
                ::write(input.get(), payload.constData() + written, static_cast<size_t>(payload.size() - written));
            if (n < 0) {
                if (!retryable(errno))
                    return finish(std::nullopt);
            } else {
                // The pipe may take only a part; the next round goes on from `written`.
                written += n;
                if (written == payload.size())
                    input.reset();  // end of file is the end of the audio
            }
        }
        const ssize_t n = ::read(output.get(), buffer, sizeof buffer);
        if (n > 0) {
            // The reply may begin only once the whole payload is written; earlier output, or more
            // than 1024 bytes in all, ends the run.
            if (written < payload.size() || reply.size() + n > replyLimit)
                return finish(std::nullopt);
            reply.append(buffer, n);
            std::this_thread::sleep_for(2ms);
            continue;
        }
        if (n < 0) {
            if (!retryable(errno))
                return finish(std::nullopt);
            std::this_thread::sleep_for(2ms);
            continue;
        }
        // End of output.
        if (written < payload.size())
            return finish(std::nullopt);
        // The program may close its output before it exits. The loop goes round until it has,
        // still bound by the deadline, and its status can then be read without waiting.
        if (running()) {
            std::this_thread::sleep_for(2ms);
            continue;
        }
        if (aborted() || Clock::now() >= until)
            return finish(std::nullopt);
        const auto status = reap(started->pidfd);
        // Tells finish() not to reap a second time.
        reaped = status.has_value();
        // For a child ended by a signal, si_status holds the signal's number and not an exit code,
        // so only a normal exit goes on to parse().
        if (!status || status->si_code != CLD_EXITED)
            return finish(std::nullopt);
        const auto text = parse(reply, status->si_status);
        // A last look, so a text overtaken by a cancel or the deadline is not returned.
        if (!text || aborted() || Clock::now() >= until)
            return finish(std::nullopt);
        return finish(text);
    }
}
