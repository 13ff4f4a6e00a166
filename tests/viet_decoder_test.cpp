// The recognizer client against real child processes: the stand-in with the
// pinned recordings, and small compiled programs that misbehave, each pinned
// by its own digest so the rule under test is what refuses or survives it.
#include "ears_programs.h"
#include "ears_vi_table.h"
#include "voice/RecognizerPin.h"
#include "voice/VietDecoder.h"
#include "voice/VietUtterance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = VietDecoder::Clock;

// Linear search by name. An unknown name throws instead of yielding a default entry, so a mistyped
// name ends the test with an error. The reference points into the table itself, so it stays valid
// after the call.
const PinnedProgram& pinned(const std::string& name) {
    for (const PinnedProgram& program : pinnedPrograms) {
        if (name == program.name)
            return program;
    }
    throw std::runtime_error("no pinned program " + name);
}

// Builds a program description from a path and a hex digest. A digest that doesn't parse is
// recorded as a failure but doesn't stop the caller, since a helper that returns a value can't use
// ASSERT; value_or supplies a placeholder so that there is still something to return.
RecognizerProgram programAt(const std::string& path, const std::string& sha256) {
    const auto digest = RecognizerProgram::digestFromHex(sha256);
    EXPECT_TRUE(digest);
    return RecognizerProgram{path, {digest.value_or(RecognizerProgram::Digest{})}};
}

RecognizerProgram pinnedProgram(const std::string& name) {
    return programAt(pinned(name).path, pinned(name).sha256);
}

// A file that can't be opened is reported with its path and yields empty bytes, so callers that
// need content check the size or the digest afterwards.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Lower-case hex, because toHex writes lower case. The comparisons with the table entries are
// case-sensitive.
std::string sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// Neither a running child nor a zombie is left behind.
bool noChildren() {
    siginfo_t info{};
    // With WNOHANG, waitid returns 0 while a child is still running and also when an exited one is
    // found; it fails with ECHILD when this process has no child at all. WNOWAIT leaves a zombie
    // in place, so the check itself doesn't reap what it is looking for.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

QByteArray recording(const char* name) {
    return readAll(QStringLiteral(PELLAX_SOURCE_DIR "/data/recordings/") + QString::fromLatin1(name));
}

// Runs one payload through a new decoder, since a decoder takes one payload and runs once. The
// payload is handed over before run, so the child doesn't have to wait for it. The deadline is
// counted from the start of run, and a refusal, a failure and a timeout all come back as nullopt.
std::optional<QString> decodeWith(const RecognizerProgram& program, const QByteArray& payload,
                                  Clock::duration deadline = 20s) {
    VietDecoder decoder(program);
    EXPECT_TRUE(decoder.submit(payload));
    return decoder.run(Clock::now() + deadline);
}

// Expected answers for short.raw and long.raw. They are in composed form (NFC), which
// StandInTableHoldsTheClientsPayloads checks, because QString compares code units and a decomposed
// spelling would look the same yet differ.
const QString shortText = QStringLiteral("KIỂM TRA HÓA ĐƠN");
const QString longText =
    QStringLiteral("NGƯỜI VIẾT BẢN VÁ KHÔNG TỰ DUYỆT SAU KHI CÓ ĐÁNH GIÁ ĐỘC LẬP ĐIỀU PHỐI VIÊN MỚI YÊU CẦU HỢP NHẤT");

}  // namespace

// Calls parse directly on raw output bytes and a process status, with no child involved. One
// trailing newline is the frame and is removed; the text before it must be kept exactly or refused
// as a whole.
TEST(VietDecoderReply, FramingAndText) {
    struct Case {
        QByteArray output;
        int32_t status;
        std::optional<QString> text;
    };
    // Status 256 is how a wait status encodes exit code 1, so a good reply is refused along with
    // it. Some literals are split in two because a hex escape swallows every following hex digit:
    // "\xBFa" would be read as one escape. A decoded example: EF B7 90 gives 0xF000 + 0xDC0 + 0x10
    // = U+FDD0, while EF B7 8F, one lower, is the accepted U+FDCF.
    const Case cases[] = {
        {" \n", 0, QStringLiteral(" ")},  // no trimming
        {QStringLiteral("Kiểm tra hóa đơn\n").toUtf8(), 0, QStringLiteral("Kiểm tra hóa đơn")},
        {"ok\n", -1, std::nullopt},
        {"ok\n", 256, std::nullopt},
        {"a\tb\n", 0, std::nullopt},  // a control character
        {"\xEF\xBB\xBF"
         "a\n",
         0, std::nullopt},  // a byte-order mark is a format character
        {"a\xE2\x80\x8D"
         "b\n",
         0, std::nullopt},                        // so is a zero-width joiner
        {"a\xC2\x85\n", 0, std::nullopt},         // next line
        {"a\xE2\x80\xA9\n", 0, std::nullopt},     // paragraph separator
        {"\xC0\xAF\n", 0, std::nullopt},          // an overlong form
        {"\xED\xA0\x80\n", 0, std::nullopt},      // a surrogate
        {"\xF4\x90\x80\x80\n", 0, std::nullopt},  // past U+10FFFF
        {"\xE1\xBB\n", 0, std::nullopt},          // a cut sequence
        {"a\xEF\xB7\x90\n", 0, std::nullopt},     // U+FDD0, a noncharacter
        {"a\xEF\xB7\xAF\n", 0, std::nullopt},     // U+FDEF, the last of that block
        {"\xEF\xBF\xBE\n", 0, std::nullopt},      // U+FFFE
        {"\xEF\xBF\xBF\n", 0, std::nullopt},      // U+FFFF
        {"\xF0\x9F\xBF\xBF\n", 0, std::nullopt},  // U+1FFFF
        {"\xF4\x8F\xBF\xBE\n", 0, std::nullopt},  // U+10FFFE
        // Their neighbours are characters.
        {"\xEF\xB7\x8F\n", 0, QStringLiteral("\uFDCF")},
        {"\xEF\xB7\xB0\n", 0, QStringLiteral("\uFDF0")},
        {"\xEF\xBF\xBD\n", 0, QStringLiteral("\uFFFD")},
    };
    // The bytes are printed as hex because several cases hold invalid UTF-8 or invisible
    // characters.
    for (const Case& c : cases)
        EXPECT_EQ(VietDecoder::parse(c.output, c.status), c.text) << c.output.toHex().toStdString();
}

// A decoder without a program still takes a payload, so this needs no child. Both sizes are
// accepted elsewhere as first payloads (3,200 bytes is 100 ms and 640,000 bytes is 20 s of 16-bit
// samples at 16 kHz), so the refusals come from the payload already held.
TEST(VietDecoderPayload, OnePayloadPerDecoder) {
    VietDecoder decoder(std::nullopt);
    EXPECT_TRUE(decoder.submit(QByteArray(3200, '\0')));
    EXPECT_FALSE(decoder.submit(QByteArray(3200, '\0')));
    EXPECT_FALSE(decoder.submit(QByteArray(640000, '\0')));
}

TEST(VietDecoderLocation, BesideTheTutorInItsBundle) {
    struct Case {
        const char* executable;
        std::optional<std::string> place;
    };
    // Each refused path breaks one condition: the bundle folder must end in ".app" with a name
    // before it, the folders below must be Contents/MacOS, the file name must match in full, and
    // the path must be absolute.
    const Case cases[] = {
        {"/opt/X.app/Contents/MacOS/pellax-tutor", "/opt/X.app/Contents/MacOS/pellax-ears-vi"},
        {"/X.app/Contents/MacOS/pellax-tutor", "/X.app/Contents/MacOS/pellax-ears-vi"},
        {"/opt/X/Contents/MacOS/pellax-tutor", std::nullopt},
        {"/opt/.app/Contents/MacOS/pellax-tutor", std::nullopt},
        {"/opt/X.apps/Contents/MacOS/pellax-tutor", std::nullopt},
        {"/opt/X.app/Contents/MacOS/pellax-tutor2", std::nullopt},
        {"/opt/X.app/Contents/MacOS/pellax-quib-desktop", std::nullopt},
        {"/opt/X.app/Contents/Resources/pellax-tutor", std::nullopt},
        {"X.app/Contents/MacOS/pellax-tutor", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VietDecoder::siblingOf(c.executable), c.place) << c.executable;
    // This test program is no tutor in a bundle.
    EXPECT_FALSE(VietDecoder::installed());
    EXPECT_FALSE(RecognizerProgram::product());
}

TEST(RecognizerBuild, PinnedDigestAndBundles) {
    const std::string overridden = PELLAX_PIN_OVERRIDE;
    if (overridden.empty())
        EXPECT_STREQ(RecognizerPin::sha256, pinned("stand-in").sha256);
    else
        EXPECT_EQ(QByteArray(RecognizerPin::sha256), QByteArray::fromStdString(overridden).toLower());
    // The bundle a learner runs has no recognizer; the test bundle has one
    // beside copies of the tutor and the host.
    EXPECT_FALSE(QFile::exists(QStringLiteral(PELLAX_MACOS_DIR "/pellax-ears-vi")));
    // The copies must be byte for byte the real programs, or tests in the test bundle would
    // exercise something else. Comparing digests keeps a mismatch readable for large binaries.
    for (const char* name : {"pellax-tutor", "pellax-quib-desktop"}) {
        const QString real = QStringLiteral(PELLAX_MACOS_DIR "/") + QString::fromLatin1(name);
        const QString copy = QStringLiteral(PELLAX_TEST_MACOS_DIR "/") + QString::fromLatin1(name);
        EXPECT_EQ(sha256Hex(readAll(copy)), sha256Hex(readAll(real))) << name;
    }
    EXPECT_EQ(std::string(pinned("stand-in").path), PELLAX_TEST_MACOS_DIR "/pellax-ears-vi");
}

// The payloads the client sends for the pinned recordings, through its own
// conversion in both modes, are the keys of the stand-in's table.
TEST(VietDecoderRun, StandInTableHoldsTheClientsPayloads) {
    const struct {
        const char* file;
        const QString& text;
    } recordings[] = {{"short.raw", shortText}, {"long.raw", longText}};
    // The loop below uses one index for both arrays, so they need the same length and the same
    // order: short first, then long.
    ASSERT_EQ(std::size(earsViAnswers), std::size(recordings));
    for (size_t r = 0; r < std::size(recordings); ++r) {
        const QByteArray bytes = recording(recordings[r].file);
        // More than 100 ms of audio, which at 16 kHz is 1,600 samples or 3,200 bytes.
        ASSERT_GT(bytes.size(), 3200);
        PcmBuffer buffer;
        buffer.sampleRate = 16000;
        buffer.frameLength = bytes.size() / 2;
        buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(buffer.frameLength)));
        for (qsizetype i = 0; i < buffer.frameLength; ++i) {
            // The files hold little-endian 16-bit samples. Going through unsigned char keeps a
            // byte of 0x80 or more from being sign-extended into the other half. For example, the
            // bytes 00 80 join to 0x8000, become -32768 as int16_t and end up as -1.0f.
            const auto low = static_cast<unsigned char>(bytes[2 * i]);
            const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
            // Dividing by 32768, a power of two, is exact in float, so no precision is lost before
            // the client converts the samples back.
            buffer.channels[0][static_cast<size_t>(i)] = static_cast<int16_t>(low | (high << 8)) / 32768.0f;
        }
        // Without wait the store may end the answer on a long silence, and with wait it shortens a
        // silent tail. Neither may touch these recordings, or the payload would no longer match
        // its key in the table.
        for (const bool wait : {false, true}) {
            auto store = VietUtterance::create(16000, VietUtterance::Clock::now() + 20s, wait);
            ASSERT_FALSE(store->append(buffer));
            store->seal();
            const auto payload = store->finish();
            ASSERT_TRUE(payload);
            EXPECT_EQ(sha256Hex(*payload), earsViAnswers[r].sha256) << recordings[r].file << " wait=" << wait;
            // Stricter than the digest check: at 16 kHz mono the conversion has to give back the
            // file's own bytes.
            EXPECT_EQ(*payload, bytes);
        }
        EXPECT_EQ(QString::fromUtf8(earsViAnswers[r].text), recordings[r].text);
        EXPECT_EQ(recordings[r].text, recordings[r].text.normalized(QString::NormalizationForm_C));
    }
}

TEST(VietDecoderRun, StandInAnswersOnlyThePinnedRecordings) {
    const RecognizerProgram standIn = pinnedProgram("stand-in");
    EXPECT_EQ(decodeWith(standIn, recording("short.raw")), shortText);
    EXPECT_EQ(decodeWith(standIn, recording("long.raw")), longText);
    QByteArray altered = recording("short.raw");
    // Flips the lowest bit of one byte in the middle. The length stays the same, so the refusal
    // depends on content alone. The cast is needed because ^ promotes its operands to int.
    altered[altered.size() / 2] = static_cast<char>(altered[altered.size() / 2] ^ 1);
    EXPECT_EQ(decodeWith(standIn, altered), std::nullopt);
    EXPECT_TRUE(noChildren());
}

// Runs each bad program with a new decoder and checks three things: no text comes back, run ends
// at the right moment, and the child has been reaped by the time run returns.
TEST(VietDecoderRun, MisbehavingProgramsGiveNothingAndLeaveNoChild) {
    struct Case {
        const char* program;
        qsizetype payload;  // 0: never submitted
        Clock::duration deadline;
        bool untilDeadline;  // only the deadline can end it
    };
    const Case cases[] = {
        {"early", 640000, 5s, false},  // writes before its input ends
        {"long", 3200, 5s, false},     // a 1,025-byte reply
        {"status", 3200, 5s, false},   // exit status 1
        {"hang", 3200, 1s, true},      // never reads, never answers
        {"close", 3200, 1s, true},     // closes its output early, keeps running
        {"exit", 0, 5s, false},        // exits while the payload is awaited
    };
    for (const Case& c : cases) {
        VietDecoder decoder(pinnedProgram(c.program));
        // For the zero case nothing is submitted, so run has to notice that the child has exited
        // while it is still waiting for a payload.
        if (c.payload > 0) {
            ASSERT_TRUE(decoder.submit(QByteArray(c.payload, '\x01')));
        }
        const auto begun = Clock::now();
        const auto until = begun + c.deadline;
        EXPECT_EQ(decoder.run(until), std::nullopt) << c.program;
        const auto ended = Clock::now();
        // Timing shows what ended the run. If only the deadline can end it, returning earlier
        // would mean that run gave up too soon; in the other cases, reaching the deadline would
        // mean that the program's behaviour went unnoticed and a timeout hid it.
        if (c.untilDeadline) {
            EXPECT_GE(ended, until) << c.program;
        } else {
            EXPECT_LT(ended, until) << c.program;
        }
        EXPECT_FALSE(decoder.running()) << c.program;
        EXPECT_TRUE(noChildren()) << c.program;
    }
}

// No arguments, no environment, "/" as its folder, standard error on the null
// device, default SIGPIPE, and nothing open but its three standard streams,
// even when this process holds a descriptor that is not close-on-exec.
TEST(VietDecoderRun, ProgramStartsClean) {
    // Opened without O_CLOEXEC on purpose: a plain fork and exec would pass this descriptor on and
    // the program would count four.
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    // The program reports its own state as its reply, so a single comparison covers it all and a
    // mismatch shows which part differs. argc=1 is just the program name.
    EXPECT_EQ(decodeWith(pinnedProgram("inspect"), QByteArray(3200, '\0')),
              QStringLiteral("argc=1 env=0 cwd=/ fds=3 stderr=/dev/null sigpipe=default"));
    ::close(leaked);
    EXPECT_TRUE(noChildren());
}

// run starts the child before any payload exists and then waits. This test cancels during that
// wait, from another thread.
TEST(VietDecoderRun, PreparedChildIsKilledAndReaped) {
    VietDecoder decoder(pinnedProgram("stand-in"));
    // Preset to a value, so that nullopt afterwards shows that run returned and assigned it.
    std::optional<QString> result = QStringLiteral("unset");
    std::thread run([&] { result = decoder.run(); });
    // Bounds the polling, so a child that doesn't start makes the test fail instead of hang.
    const auto limit = Clock::now() + 6s;
    while (!decoder.running() && Clock::now() < limit)
        std::this_thread::sleep_for(5ms);
    // EXPECT rather than ASSERT: returning here would destroy a joinable std::thread, which
    // terminates the whole test program.
    EXPECT_TRUE(decoder.running());
    decoder.cancel();
    // Cancelling comes before the join, which would otherwise wait for run to reach its own
    // deadline. The result is read after the join, so the two threads don't race on it.
    run.join();
    EXPECT_EQ(result, std::nullopt);
    EXPECT_FALSE(decoder.running());
    // A cancelled decoder takes no payload, even though it never received one.
    EXPECT_FALSE(decoder.submit(recording("short.raw")));
    EXPECT_TRUE(noChildren());
}

TEST(VietDecoderRun, DeadlineWithoutPayload) {
    VietDecoder decoder(pinnedProgram("stand-in"));
    const auto until = Clock::now() + 1s;
    EXPECT_EQ(decoder.run(until), std::nullopt);
    EXPECT_GE(Clock::now(), until);
    EXPECT_TRUE(noChildren());
}

// Gives each test its own scratch tree in which programs are laid out with chosen bytes, modes and
// links. The marker program leaves a file named "started" beside itself, which separates a program
// that was refused before it ran from one whose reply was dropped.
class TrustFixture : public testing::Test {
protected:
    void SetUp() override { fresh(); }

    // A new scratch tree with an empty X.app/Contents/MacOS.
    void fresh() {
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes its tree with
        // any marker in it. Paths built from the old root are stale after this, so callers ask for
        // them again.
        scratch = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(scratch->isValid());
        root = scratch->path().toStdString();
        macos = root + "/X.app/Contents/MacOS";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(macos)));
    }

    // Where the location rules put the recognizer of a tutor in X.app.
    std::string location() const { return *VietDecoder::siblingOf(macos + "/pellax-tutor"); }

    // Writes a program file and sets its exact mode. Failures are fatal only to this helper:
    // ASSERT returns from here and the calling test goes on.
    void install(const std::string& target, const QByteArray& bytes, mode_t mode) {
        QFile file(QString::fromStdString(target));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing flushes Qt's buffer, so the file is complete on disk before anything hashes or
        // starts it.
        file.close();
        // An explicit chmod, because the mode of a newly created file is cut down by the umask and
        // bits such as group write could be lost.
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
    }

    // Whether any program left its marker anywhere in the scratch tree.
    bool started() const {
        // Searches the whole tree because a program may run from X.app or from the "real" folder.
        // Links aren't followed, but what lies behind them is in the same tree.
        QDirIterator it(scratch->path(), {QStringLiteral("started")}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext();
    }

    std::unique_ptr<QTemporaryDir> scratch;
    std::string root;
    std::string macos;
};

TEST_F(TrustFixture, OnlyAPinnedRegularFileWithSafeModesIsStarted) {
    const QByteArray marker = readAll(QString::fromLatin1(pinned("marker").path));
    const qsizetype padding = marker.indexOf("pellax-fake-padding:0");
    ASSERT_GE(padding, 0);
    QByteArray changed = marker;
    // The text before the digit is 20 characters long, so this offset is the "0" itself. It
    // becomes "1" with the file size unchanged.
    changed[padding + 20] = '1';

    struct Case {
        const char* name;
        std::function<void(const std::string& place)> lay;
        const char* through;  // the bundle the location is reached through
        bool starts;
    };
    // The cases vary one condition at a time. Mode 0775 adds the group write bit to 0755, and 0757
    // adds the one for others. In both link cases the file behind the link has the pinned bytes
    // and mode 0755, so the link is what is refused, whether it is the last part of the path or
    // the bundle folder above it.
    const Case cases[] = {
        {"pinned copy", [&](const std::string& place) { install(place, marker, 0755); }, "X.app", true},
        {"symbolic link to a pinned copy",
         [&](const std::string& place) {
             ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/real")));
             install(root + "/real/pellax-ears-vi", marker, 0755);
             ASSERT_EQ(symlink((root + "/real/pellax-ears-vi").c_str(), place.c_str()), 0);
         },
         "X.app", false},
        {"bundle reached through a link",
         [&](const std::string& place) {
             install(place, marker, 0755);
             ASSERT_EQ(symlink((root + "/X.app").c_str(), (root + "/Y.app").c_str()), 0);
         },
         "Y.app", false},
        {"one byte changed", [&](const std::string& place) { install(place, changed, 0755); }, "X.app", false},
        {"writable by group", [&](const std::string& place) { install(place, marker, 0775); }, "X.app", false},
        {"writable by others", [&](const std::string& place) { install(place, marker, 0757); }, "X.app", false},
        {"a folder", [&](const std::string& place) { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(place))); },
         "X.app", false},
    };
    for (const Case& c : cases) {
        fresh();
        c.lay(location());
        // Checks that the tree starts without a marker, so one found later comes from this case.
        ASSERT_FALSE(started()) << c.name;
        const std::string at = root + "/" + c.through + "/Contents/MacOS/pellax-ears-vi";
        const auto text = decodeWith(programAt(at, pinned("marker").sha256), QByteArray(3200, '\0'));
        // Both checks are needed: a program that ran but whose answer was thrown away would pass
        // the first and fail the second.
        EXPECT_EQ(text.has_value(), c.starts) << c.name;
        EXPECT_EQ(started(), c.starts) << c.name;
        EXPECT_TRUE(noChildren()) << c.name;
    }

    // The changed copy does run when pinned by its own digest: the digest
    // alone refused it.
    fresh();
    install(location(), changed, 0755);
    EXPECT_TRUE(decodeWith(programAt(location(), sha256Hex(changed)), QByteArray(3200, '\0')));
    EXPECT_TRUE(started());
}

TEST_F(TrustFixture, AnotherOwnerIsRefused) {
    const QByteArray marker = readAll(QString::fromLatin1(pinned("marker").path));
    const std::string place = location();
    install(place, marker, 0755);
    // Picks a user other than the current one: root hands the file to 4242, anyone else tries to
    // hand it to root. The latter normally fails, and the test is then skipped.
    const uid_t other = geteuid() == 0 ? 4242 : 0;
    if (chown(place.c_str(), other, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "changing a file's owner needs root";
    // Bytes, digest, place and mode 0755 are as in the accepted "pinned copy" case, which leaves
    // the owner as the one difference.
    EXPECT_FALSE(decodeWith(programAt(place, pinned("marker").sha256), QByteArray(3200, '\0')));
    EXPECT_FALSE(started());
}

TEST_F(TrustFixture, ADecoderRunsOnce) {
    const std::string place = location();
    install(place, readAll(QString::fromLatin1(pinned("marker").path)), 0755);
    VietDecoder decoder(programAt(place, pinned("marker").sha256));
    ASSERT_TRUE(decoder.submit(QByteArray(3200, '\0')));
    EXPECT_EQ(decoder.run(), QStringLiteral("marker pellax-fake-padding:0"));
    // Removes the first run's marker, so that the last check speaks for the second run alone.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(macos + "/started")));
    // A run starts its child even without a payload, so it is the missing marker below that shows
    // no second process was launched.
    EXPECT_EQ(decoder.run(), std::nullopt);
    EXPECT_FALSE(started());
}

// The product finds its recognizer only beside the tutor in a bundle, and
// trusts it only with the digest pinned at build time.
TEST_F(TrustFixture, TheProductsOwnLocationAndPin) {
    // The probe is installed under the tutor's name, so it looks for the recognizer from its own
    // place. It prints whether one was found and then the decoded text or "none".
    const QByteArray probe = readAll(QStringLiteral(PELLAX_PROBE));
    const QByteArray standIn = readAll(QString::fromLatin1(pinned("stand-in").path));
    const bool pinnedStandIn = std::string(PELLAX_PIN_OVERRIDE).empty();
    struct Case {
        const char* name;
        const char* bundle;
        bool recognizer;
        const char* expected;
    };
    const std::string decoded = pinnedStandIn ? "installed=1\nKIỂM TRA HÓA ĐƠN\n" : "installed=1\nnone\n";
    const Case cases[] = {
        {"beside the tutor", "X.app", true, decoded.c_str()},
        {"no recognizer", "X.app", false, "installed=0\nnone\n"},
        {"not an app bundle", "X", true, "installed=0\nnone\n"},
    };
    for (const Case& c : cases) {
        fresh();
        const std::string folder = root + "/" + c.bundle + "/Contents/MacOS";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        install(folder + "/pellax-tutor", probe, 0755);
        if (c.recognizer)
            install(folder + "/pellax-ears-vi", standIn, 0755);
        QProcess process;
        // Has to be set before start. The probe reads the recording from its standard input.
        process.setStandardInputFile(QStringLiteral(PELLAX_SOURCE_DIR "/data/recordings/short.raw"));
        process.start(QString::fromStdString(folder + "/pellax-tutor"), {});
        ASSERT_TRUE(process.waitForFinished(30000)) << c.name;
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), c.expected) << c.name;
    }
}
