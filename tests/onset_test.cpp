/*
 * Feeds hand-made buffers to Onset::consume() and checks when it reports that sound has begun.
 * Loud buffers add their frames to loudFrames, which carries over between calls, and a quiet
 * buffer sets it back to 0. The tests preset and read that count directly to tell a reset from a
 * buffer that was ignored.
 */
#include "voice/Onset.h"
#include "checks/Fixtures.h"

#include <gtest/gtest.h>

namespace {

PcmBuffer constant(float value, qsizetype frames, double rate = 16000) {
    PcmBuffer buffer;
    buffer.sampleRate = rate;
    buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(frames), value));
    buffer.frameLength = frames;
    return buffer;
}

}  // namespace

TEST(Onset, SyntheticTones) {
    struct Case {
        float amplitude;
        bool onset;
    };
    for (const Case& c : {Case{0.0f, false}, Case{0.003f, false}, Case{0.12f, true}}) {
        Onset onset;
        EXPECT_EQ(onset.consume(Checks::tone(c.amplitude)), c.onset) << c.amplitude;
    }
    const PcmBuffer tone = Checks::tone(0.12f);
    ASSERT_EQ(tone.frameLength, 512);
    EXPECT_EQ(tone.sampleRate, 16000);
    EXPECT_NEAR(tone.channels[0][1], 0.01437f, 1e-5f);
    const PcmBuffer silence = Checks::tone(0);
    for (float sample : silence.channels[0])
        ASSERT_EQ(sample, 0.0f);
}

TEST(Onset, ConsecutiveLoudBuffers) {
    const PcmBuffer loud = constant(0.1f, 256);
    const PcmBuffer quiet = constant(0.0f, 256);
    Onset onset;
    // At 16000 Hz 288 loud frames are needed: the first 256 fall short, the second buffer brings
    // the count to 512.
    EXPECT_FALSE(onset.consume(loud));
    EXPECT_TRUE(onset.consume(loud));
    EXPECT_TRUE(onset.consume(loud));
    EXPECT_FALSE(onset.consume(quiet));
    EXPECT_EQ(onset.loudFrames, 0);
    EXPECT_FALSE(onset.consume(loud));
}

TEST(Onset, ThresholdAndRates) {
    // One frame of 0.015: its mean square is the threshold itself, which is
    // quiet and resets the count.
    Onset atThreshold;
    atThreshold.loudFrames = 10000;
    const PcmBuffer edge = constant(0.015f, 1);
    // Confirms that the float product lands exactly on the threshold, since a rounding difference
    // would test one side of it instead.
    ASSERT_EQ(edge.channels[0][0] * edge.channels[0][0], 2.25e-4f);
    EXPECT_FALSE(atThreshold.consume(edge));
    EXPECT_EQ(atThreshold.loudFrames, 0);

    struct Rate {
        double rate;
        qsizetype smallest;
    };
    // The smallest counts are 18 ms at each rate, rounded up: 44100 × 0.018 = 793.8 gives 794.
    for (const Rate& r : {Rate{16000, 288}, Rate{44100, 794}, Rate{48000, 864}}) {
        Onset below;
        EXPECT_FALSE(below.consume(constant(0.1f, r.smallest - 1, r.rate))) << r.rate;
        Onset enough;
        EXPECT_TRUE(enough.consume(constant(0.1f, r.smallest, r.rate))) << r.rate;
    }
}

TEST(Onset, UnusableBuffersKeepTheCount) {
    Onset onset;
    onset.loudFrames = 100;
    PcmBuffer noChannels;
    noChannels.sampleRate = 16000;
    noChannels.frameLength = 512;
    EXPECT_FALSE(onset.consume(noChannels));
    // A buffer without frames has no loudness to judge, so it neither adds nor resets.
    EXPECT_FALSE(onset.consume(constant(0.5f, 0)));
    EXPECT_EQ(onset.loudFrames, 100);
    // Only the first channel is looked at.
    PcmBuffer stereo = constant(0.0f, 512);
    stereo.channels.push_back(std::vector<float>(512, 0.5f));
    EXPECT_FALSE(onset.consume(stereo));
    EXPECT_EQ(onset.loudFrames, 0);
}
