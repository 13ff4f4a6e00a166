// The studio's strict wave reader and the loudness envelope over its samples.
#include "partner/StudioEnvelope.h"
#include "partner/StudioWave.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Appends the value low byte first, as RIFF stores its numbers, on a host of either byte order:
// 24000 is 0x5DC0 and becomes C0 5D 00 00.
void put(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// The size is written as given and never checked against the body, so a case can declare a false
// one. No pad byte is added either: an odd chunk needs it at the end of its body.
QByteArray chunk(const char* id, quint32 size, QByteArray body) {
    QByteArray bytes(id, 4);
    put(bytes, size);
    return bytes + body;
}

// A clip of our layout, each field open to a change.
struct Layout {
    quint32 fmtSize = 16;
    // Two 16-bit fields share this word, the low one first in the file: format tag 1 (PCM), then 1
    // channel. alignBits packs 2 bytes a frame and 16 bits a sample the same way.
    quint32 tagChannels = 0x10001;
    quint32 rate = 24000;
    quint32 byteRate = 48000;
    quint32 alignBits = 0x100002;
    QByteArray before;  // chunks between fmt and data
    QByteArray samples = QByteArray(2, '\0');
    std::optional<quint32> dataSize;  // the declared size, else the samples'
    QByteArray after;
    int riffDelta = 0;
    const char* dataId = "data";

    QByteArray build() const {
        QByteArray bytes("RIFF");
        put(bytes, 0);
        bytes.append("WAVEfmt ");
        for (const quint32 v : {fmtSize, tagChannels, rate, byteRate, alignBits})
            put(bytes, v);
        bytes += before;
        bytes += chunk(dataId, dataSize.value_or(quint32(samples.size())), samples);
        bytes += after;
        // The size counts what follows the first 8 bytes, so it can be filled in only once the
        // rest is in place. The smallest clip has 46 bytes and declares 38; riffDelta moves that
        // off the truth.
        const quint32 riff = quint32(bytes.size() - 8 + riffDelta);
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = char((riff >> (8 * i)) & 0xff);
        return bytes;
    }
};

QByteArray constant(int count, qint16 value) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes.append(char(value & 0xff));
        bytes.append(char((value >> 8) & 0xff));
    }
    return bytes;
}

// The self-checks' synthetic clip: LIST and JUNK of size 3, then 40 ms of
// silence, 40 ms of a half-scale square wave, 40 ms of silence.
QByteArray selfCheckClip() {
    Layout layout;
    layout.before = chunk("LIST", 3, QByteArray(4, '\0')) + chunk("JUNK", 3, QByteArray(4, '\0'));
    QByteArray square;
    // Each pass adds two samples, -16384 and 16384, so 480 passes make 960 samples, or 40 ms at
    // 24,000 Hz.
    for (int i = 0; i < 480; ++i)
        square += QByteArray::fromHex("00c00040");
    layout.samples = constant(960, 0) + square + constant(960, 0);
    return layout.build();
}

}  // namespace

TEST(StudioWave, AcceptsOnlyItsLayout) {
    // Each call starts from a fresh valid Layout, so a refusal can be laid to the change it was
    // given.
    const auto with = [](auto change) {
        Layout layout;
        change(layout);
        return layout.build();
    };
    // The data chunk starts at offset 47 here. A reader that skips the pad byte looks for the id
    // at 48 and finds "ata".
    QByteArray noPad = with([](Layout& l) { l.before = chunk("LIST", 3, QByteArray(3, '\0')); });
    // 1,440,000 bytes are 30 s at 48,000 bytes a second, and one sample more is refused. A LIST
    // size of 0xFFFFFFFF is odd, so adding its pad byte in 32 bits would wrap to 0.
    struct Case {
        const char* name;
        QByteArray wave;
        bool accepted;
    } cases[] = {
        {"the smallest clip", Layout{}.build(), true},
        {"an odd LIST and its pad byte", with([](Layout& l) { l.before = chunk("LIST", 3, QByteArray("abc\0", 4)); }),
         true},
        {"JUNK then data", with([](Layout& l) { l.before = chunk("JUNK", 4, "abcd"); }), true},
        {"30 s of samples", with([](Layout& l) { l.samples = QByteArray(1'440'000, '\0'); }), true},
        {"an odd LIST without its pad byte", noPad, false},
        {"a fact chunk", with([](Layout& l) { l.before = chunk("fact", 4, "abcd"); }), false},
        {"a lower-case data id", with([](Layout& l) { l.dataId = "DATA"; }), false},
        {"fmt of size 18", with([](Layout& l) { l.fmtSize = 18; }), false},
        {"stereo", with([](Layout& l) { l.tagChannels = 0x20001; }), false},
        {"8-bit", with([](Layout& l) { l.alignBits = 0x80001; }), false},
        {"16,000 Hz", with([](Layout& l) { l.rate = 16000; }), false},
        {"44,100 Hz", with([](Layout& l) { l.rate = 44100; }), false},
        {"48,000 Hz", with([](Layout& l) { l.rate = 48000; }), false},
        {"a byte rate of 44,100", with([](Layout& l) { l.byteRate = 44100; }), false},
        {"floating point", with([](Layout& l) { l.tagChannels = 0x10003; }), false},
        {"extensible", with([](Layout& l) { l.tagChannels = 0x1fffe; }), false},
        {"a RIFF size one more", with([](Layout& l) { l.riffDelta = 1; }), false},
        {"a RIFF size one less", with([](Layout& l) { l.riffDelta = -1; }), false},
        {"an odd data size", with([](Layout& l) { l.samples = QByteArray(3, '\0'); }), false},
        {"a data size of 0", with([](Layout& l) { l.samples.clear(); }), false},
        {"1,440,002 data bytes", with([](Layout& l) { l.samples = QByteArray(1'440'002, '\0'); }), false},
        {"data then a pad byte", with([](Layout& l) { l.after = QByteArray(1, '\0'); }), false},
        {"data then a chunk", with([](Layout& l) { l.after = chunk("JUNK", 2, "ab"); }), false},
        {"data past the end", with([](Layout& l) { l.dataSize = 4; }), false},
        {"a LIST size of 0xFFFFFFFF", with([](Layout& l) { l.before = chunk("LIST", 0xffffffffu, "ab"); }), false},
        {"45 bytes", Layout{}.build().chopped(1), false},
        {"nothing", QByteArray(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartnerStudio::validWave(c.wave), c.accepted) << c.name;
}

TEST(StudioWave, SamplesAreTheDataChunksBody) {
    Layout layout;
    layout.before = chunk("LIST", 3, QByteArray("abc\0", 4));
    layout.samples = constant(5, 7);
    const auto range = PartnerStudio::samples(layout.build());
    ASSERT_TRUE(range);
    // RIFF and WAVE take 12 bytes, fmt 24, LIST 12 with its pad byte and the data header 8, which
    // makes 56. Five samples add 10, and the end is one past the last byte.
    EXPECT_EQ(range->first, 56);
    EXPECT_EQ(range->second, 66);
}

TEST(StudioEnvelope, DurationAndLevels) {
    const auto smallest = StudioEnvelope::make(Layout{}.build());
    ASSERT_TRUE(smallest);
    EXPECT_DOUBLE_EQ(smallest->duration(), 2 / 48000.0);
    EXPECT_EQ(smallest->levelCount(), 1);

    Layout longest;
    longest.samples = QByteArray(1'440'000, '\0');
    const auto full = StudioEnvelope::make(longest.build());
    ASSERT_TRUE(full);
    EXPECT_EQ(full->duration(), 30.0);
    EXPECT_EQ(full->levelCount(), 750);

    // 1,921 samples: frames of 960, 960 and 1, the last one loud on its own.
    Layout three;
    // The last frame must give the same level as a full frame of 197 does further down, so it has
    // to be measured over its own one sample and not over 960.
    three.samples = constant(1920, 0) + constant(1, 197);
    const auto shortLast = StudioEnvelope::make(three.build());
    ASSERT_TRUE(shortLast);
    EXPECT_EQ(shortLast->levelCount(), 3);
    EXPECT_EQ(shortLast->level(0.0), 0);
    EXPECT_NEAR(shortLast->level(0.08), 0.0086, 0.0002);

    // 196 and 197 lie on either side of the point where the level leaves 0. -32768 has no positive
    // twin in 16 bits, so it checks that the loudest sample still gives 1.
    Layout quiet;
    quiet.samples = constant(960, 196);
    EXPECT_EQ(StudioEnvelope::make(quiet.build())->level(0), 0);
    quiet.samples = constant(960, 197);
    EXPECT_NEAR(StudioEnvelope::make(quiet.build())->level(0), 0.0086, 0.0002);
    quiet.samples = constant(960, -32768);
    EXPECT_EQ(StudioEnvelope::make(quiet.build())->level(0), 1);

    Layout none;
    none.riffDelta = 1;
    EXPECT_FALSE(StudioEnvelope::make(none.build()));
}

TEST(StudioEnvelope, LevelAtATime) {
    Layout two;
    two.samples = constant(960, 0) + constant(960, 16384);
    const auto envelope = StudioEnvelope::make(two.build());
    ASSERT_TRUE(envelope);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A frame owns its start but not its end: 0.039 is still in the first, 0.040 opens the second
    // and 0.08 is past the clip. NaN and infinity belong to no frame and must give 0 too.
    struct Case {
        double at;
        double level;
    } cases[] = {{-0.001, 0}, {0, 0}, {0.039, 0}, {0.040, 1}, {0.0799, 1}, {0.08, 0}, {1, 0}, {nan, 0}, {inf, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(envelope->level(c.at), c.level) << c.at;
}

TEST(StudioEnvelope, TheSelfChecksClip) {
    QByteArray clip = selfCheckClip();
    // The headers take 36 + 12 + 12 + 8 = 68 bytes and the 2,880 samples 5,760.
    ASSERT_EQ(clip.size(), 5828);
    const auto envelope = StudioEnvelope::make(clip);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->duration(), 0.12);
    EXPECT_EQ(envelope->levelCount(), 3);
    EXPECT_EQ(envelope->level(0), 0);
    EXPECT_EQ(envelope->level(0.06), 1);
    EXPECT_EQ(envelope->level(0.1), 0);
    clip.chop(1);
    EXPECT_FALSE(StudioEnvelope::make(clip));
}
