/*
 * Runs the `VietChecks` suite inside the test process and compares its captured standard output
 * with the exact expected text, then tests the `SignedInput` helpers on their own. The environment
 * variable TUTOR_EARS_QA selects the signed run, so the tests that set it either unset it
 * afterwards or set it only in a child process. The `SignedInput` tests follow the data in order:
 * digests of the recordings, bounded reading from a descriptor, and conversion of bytes to float
 * samples. A feeder thread supplies the pipe, because the larger inputs do not fit in it at once.
 */
#include "checks/VietChecks.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QtGlobal>
#include <string>

// The suite stops the whole process at its first unmet condition, so getting
// here with every line printed, in order, is the pass.
TEST(VietChecks, SuitePrintsItsLines) {
    testing::internal::CaptureStdout();
    VietChecks::run();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "PASS VI Wait digital tail at 350ms, short and minimum clips, five rates, 5s internal gaps, tiny "
              "corrections and invalid audio\n"
              "PASS VI manual seal, one-shot activity, quiet, invalid, duplicate and cancelled endpoints\n"
              "PASS VI framing, status, bounds, mono conversion 8/16/44.1/48/96 kHz, silence, cancel, deactivation "
              "and stale responses\n");
}

// Only exactly "1" opens the signed run; every other value leaves the
// suite as it is and reads nothing.
TEST(VietChecks, SignedRunOnlyForExactlyOne) {
    // The baseline is taken before this test sets the variable, so each value below is compared
    // with an ordinary run.
    const std::string three = [] {
        testing::internal::CaptureStdout();
        VietChecks::run();
        return testing::internal::GetCapturedStdout();
    }();
    // Near misses on purpose: "01" and "1 " would pass if the value were parsed as a number or
    // trimmed.
    for (const char* value : {"true", "", "1 ", "01", "yes"}) {
        qputenv("TUTOR_EARS_QA", QByteArray(value));
        testing::internal::CaptureStdout();
        VietChecks::run();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), three) << value;
    }
    qunsetenv("TUTOR_EARS_QA");
}

// Outside a bundle with the recognizer beside it the signed run stops at once.
TEST(VietChecks, SignedRunStopsWithoutTheRecognizer) {
    // In this style the child runs the test binary afresh instead of continuing from a bare fork,
    // which matters in a process that may have threads. The variable is set inside the child, so
    // the parent's environment is untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("TUTOR_EARS_QA", QByteArrayLiteral("1"));
            VietChecks::run();
        },
        testing::ExitedWithCode(1), "self-check stopped: precondition failure at [^ ]*VietChecks.cpp:[0-9]+");
}

// ---- The signed fixture's input ----

#include "checks/SignedInput.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QFile>
#include <thread>

namespace {

QByteArray recording(const char* name) {
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/recordings/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Writes `bytes` into a pipe from another thread (more than a pipe holds)
// and closes it; the reader gets the other end.
struct Feeder {
    explicit Feeder(QByteArray bytes) : bytes(std::move(bytes)) {
        // O_CLOEXEC keeps both ends out of programs started meanwhile; a stray copy of the write
        // end would keep the reader from ever seeing end of file.
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        writer = std::thread([this] {
            qsizetype at = 0;
            while (at < this->bytes.size()) {
                // A write may take only part of the data, so the loop continues from `at`.
                // `this->` is needed because the constructor parameter has the same name and has
                // already been moved from.
                const ssize_t put = write(ends[1], this->bytes.constData() + at, size_t(this->bytes.size() - at));
                if (put <= 0)
                    break;
                at += put;
            }
            close(ends[1]);
        });
    }
    ~Feeder() {
        close(ends[0]);
        writer.join();
    }
    QByteArray bytes;
    int ends[2] = {-1, -1};
    std::thread writer;
};

}  // namespace

TEST(SignedInput, PinsAreTheDigestsOfTheCommittedRecordings) {
    const struct {
        const char* file;
        const char* pin;
        bool longer;
    } cases[] = {
        {"short.raw", SignedInput::shortDigest, false},
        {"long.raw", SignedInput::longDigest, true},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = recording(c.file);
        ASSERT_FALSE(bytes.isEmpty()) << c.file;
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), QByteArray(c.pin)) << c.file;
        EXPECT_EQ(SignedInput::digest(bytes), SignedInput::pinned(c.longer)) << c.file;
        // Checking against the other pin as well catches swapped pins and an ignored argument.
        EXPECT_NE(SignedInput::digest(bytes), SignedInput::pinned(!c.longer)) << c.file;
    }
}

TEST(SignedInput, ReadsUpToOneByteMoreThanTheRecognizerTakes) {
    const QByteArray shortRaw = recording("short.raw");
    const struct {
        qsizetype sent;
        qsizetype read;
    } cases[] = {
        {0, 0},           {1, 1},           {shortRaw.size(), shortRaw.size()}, {640000, 640000}, {640001, 640001},
        {640002, 640001}, {700000, 640001},
    };
    for (const auto& c : cases) {
        QByteArray sent(c.sent, '\0');
        // `i * 7` alone repeats every 256 bytes; `i / 251` shifts the pattern, so lost or
        // reordered blocks show. Byte 0 is 0, while byte 256 is 1792 + 1, which wraps to 1.
        for (qsizetype i = 0; i < c.sent; ++i)
            sent[i] = char(i * 7 + i / 251);
        Feeder feeder(sent);
        const QByteArray got = SignedInput::read(feeder.ends[0]);
        EXPECT_EQ(got, sent.left(c.read)) << c.sent;
        // What lies past the limit stays unread in the pipe.
        QByteArray rest;
        char chunk[4096];
        ssize_t n;
        // Ends when the feeder has written everything and closed its end. For 700000 bytes sent,
        // 59999 are left to drain here.
        while ((n = read(feeder.ends[0], chunk, sizeof chunk)) > 0)
            rest.append(chunk, n);
        EXPECT_EQ(rest, sent.mid(c.read)) << c.sent;
    }
    // An unreadable descriptor is an empty input.
    EXPECT_TRUE(SignedInput::read(-1).isEmpty());
}

TEST(SignedInput, AnswerBufferHoldsTheSamplesAndDropsAnOddByte) {
    // The length is given explicitly because the data contains zero bytes. Five pairs make five
    // samples, the first being 00 80, or -32768, hence -1.0; the final 0x42 has no partner.
    // Dividing by a power of two is exact, so the floats can be compared with plain equality.
    const QByteArray bytes("\x00\x80\xff\x7f\x01\x00\x00\x00\xff\xff\x42", 11);
    const PcmBuffer buffer = SignedInput::answer(bytes);
    EXPECT_EQ(buffer.sampleRate, 16000);
    ASSERT_EQ(buffer.channels.size(), 1u);
    EXPECT_EQ(buffer.frameLength, 5);
    const std::vector<float> expected = {-1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f, 0.0f, -1.0f / 32768.0f};
    EXPECT_EQ(buffer.channels[0], expected);

    const QByteArray shortRaw = recording("short.raw");
    const PcmBuffer whole = SignedInput::answer(shortRaw);
    EXPECT_EQ(whole.frameLength, shortRaw.size() / 2);
    EXPECT_EQ(qsizetype(whole.channels[0].size()), shortRaw.size() / 2);
}
