/*
 * Feeds synthetic audio to VietUtterance and checks what it keeps, when it closes and which PCM
 * comes out. The main path is create, then append for each buffer, then seal and finish; append
 * returns true when that very buffer closes the store, and finish gives 16-bit mono PCM at 16 kHz
 * or nothing. Passing true as the third argument of create selects Done mode, in which silence
 * doesn't end the answer. Previews run beside this: preview arms a callback, append calls it once
 * enough new audio has arrived, takePrefix claims a range and prefixPCM converts it.
 */
#include "checks/Fixtures.h"
#include "voice/VietUtterance.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = VietUtterance::Clock;

// Fills every channel with the same value. Zero channels or zero frames are allowed, and the
// refusal cases use both.
PcmBuffer constant(double rate, int64_t frames, float value, int channels = 1) {
    PcmBuffer buffer;
    buffer.sampleRate = rate;
    buffer.channels.assign(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames), value));
    buffer.frameLength = frames;
    return buffer;
}

// 200 ms at 16 kHz, far above the 0.015 loudness threshold. Converted, it makes 6,400 bytes.
const PcmBuffer voice = constant(16000, 3200, 0.25f);

// Joins little-endian byte pairs. The unsigned char step stops a low byte of 0x80 or more from
// being sign-extended over the high one.
std::vector<int16_t> samples(const QByteArray& pcm) {
    std::vector<int16_t> out(static_cast<size_t>(pcm.size() / 2));
    for (size_t i = 0; i < out.size(); ++i) {
        const auto low = static_cast<unsigned char>(pcm[static_cast<qsizetype>(2 * i)]);
        const auto high = static_cast<unsigned char>(pcm[static_cast<qsizetype>(2 * i + 1)]);
        out[i] = static_cast<int16_t>(low | (high << 8));
    }
    return out;
}

}  // namespace

TEST(VietUtterance, AcceptedRates) {
    struct Case {
        double rate;
        bool made;
    };
    // Both limits are themselves accepted. NaN needs its own case because every ordered comparison
    // with it is false, so a check written as "too low or too high" would let it through.
    for (const Case c : {Case{8000, true}, Case{192000, true}, Case{7999.9, false}, Case{192000.1, false},
                         Case{std::numeric_limits<double>::quiet_NaN(), false}, Case{0, false}}) {
        EXPECT_EQ(VietUtterance::create(c.rate) != nullptr, c.made) << c.rate;
    }
    // The maximum is counted in frames at the source rate: 20 s * 44,100 = 882,000.
    EXPECT_EQ(VietUtterance::create(44100)->maximum(), 882000);
}

// After voice, 18,400 quiet samples at 16 kHz end the answer; 18,399 do not.
TEST(VietUtterance, QuietAfterVoiceEndsTheAnswer) {
    auto store = VietUtterance::create(16000);
    ASSERT_FALSE(store->append(voice));
    EXPECT_FALSE(store->append(constant(16000, 18399, 0.0f)));
    // The quiet count carries over from one buffer to the next: 18,399 + 1 reaches the 18,400
    // samples, or 1.15 s, that end the answer.
    EXPECT_TRUE(store->append(constant(16000, 1, 0.0f)));
    EXPECT_FALSE(store->append(voice));  // closed: ignored
    // No seal is needed, since the silence has already closed the store. The quiet samples stay in
    // the output, but the voice appended after closing doesn't.
    const auto pcm = store->finish();
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->size(), (3200 + 18400) * 2);

    auto once = VietUtterance::create(16000);
    ASSERT_FALSE(once->append(voice));
    EXPECT_TRUE(once->append(constant(16000, 18400, 0.0f)));

    // A loud buffer in between starts the count again.
    auto again = VietUtterance::create(16000);
    ASSERT_FALSE(again->append(voice));
    ASSERT_FALSE(again->append(constant(16000, 18000, 0.0f)));
    ASSERT_FALSE(again->append(voice));
    // 36,000 quiet samples in total, but no stretch reaches 18,400, because the voice in between
    // reset the count.
    EXPECT_FALSE(again->append(constant(16000, 18000, 0.0f)));
}

TEST(VietUtterance, QuietBeforeVoiceAndDoneModeNeverEnd) {
    auto before = VietUtterance::create(16000);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(before->append(constant(16000, 16000, 0.0f)));

    auto waiting = VietUtterance::create(16000, Clock::now() + 20s, true);
    ASSERT_FALSE(waiting->append(voice));
    // Five seconds of silence, far beyond the 1.15 s that end an answer in the other mode. Here
    // the store stays open until seal.
    EXPECT_FALSE(waiting->append(constant(16000, 5 * 16000, 0.0f)));
    EXPECT_FALSE(waiting->append(voice));
    waiting->seal();
    EXPECT_TRUE(waiting->finish());
}

// 0.015 squared is exactly the threshold in single precision: quiet.
TEST(VietUtterance, ThresholdAndOneShotVoice) {
    auto store = VietUtterance::create(16000, Clock::now() + 20s, true);
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    EXPECT_FALSE(store->append(constant(16000, 4, 0.015f), 0, count));
    EXPECT_EQ(calls, 0);
    // The smallest float above the threshold value, so one rounding step separates quiet from
    // voice.
    const float above = std::nextafter(0.015f, 1.0f);
    EXPECT_FALSE(store->append(constant(16000, 1, above), 0, count));
    EXPECT_FALSE(store->append(constant(16000, 1, above), 0, count));
    // Two loud buffers give one call: the callback reports the first voice and not each loud
    // buffer.
    EXPECT_EQ(calls, 1);
}

TEST(VietUtterance, StereoIsMixedToMono) {
    auto store = VietUtterance::create(16000);
    PcmBuffer stereo = constant(16000, 1600, 0.5f, 2);
    // Left 0.5 and right 0 average to 0.25, and 0.25 * 32768 = 8192. A plain sum would give 16384.
    std::fill(stereo.channels[1].begin(), stereo.channels[1].end(), 0.0f);
    ASSERT_FALSE(store->append(stereo));
    store->seal();
    const auto pcm = store->finish();
    ASSERT_TRUE(pcm);
    const auto values = samples(*pcm);
    ASSERT_EQ(values.size(), 1600u);
    for (const int16_t v : values)
        ASSERT_EQ(v, 8192);
}

// One bad buffer closes the store and discards the good voice before it as well. append returns
// true for the bad buffer, then false for the voice after it, which is ignored.
TEST(VietUtterance, RefusedAudioDropsTheAnswer) {
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    PcmBuffer shortChannel = constant(16000, 512, 0.25f, 2);
    // frameLength still says 512 while this channel holds 100 samples, so trusting frameLength
    // would read past its end.
    shortChannel.channels[1].resize(100);
    PcmBuffer oneBad = constant(16000, 512, 0.25f, 2);
    // Sits in the second channel and in the middle of the buffer, so checking the first channel or
    // the first sample alone would miss it.
    oneBad.channels[1][300] = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* name;
        PcmBuffer buffer;
    } cases[] = {
        {"other rate", constant(44100, 512, 0.25f)},     {"no frames", constant(16000, 0, 0.25f)},
        {"no channels", constant(16000, 512, 0.25f, 0)}, {"frames past the channel data", shortChannel},
        {"not a number", constant(16000, 512, nan)},     {"one infinite sample", oneBad},
    };
    for (const Case& c : cases) {
        auto store = VietUtterance::create(16000);
        ASSERT_FALSE(store->append(voice)) << c.name;
        EXPECT_TRUE(store->append(c.buffer)) << c.name;
        EXPECT_FALSE(store->append(voice)) << c.name;
        store->seal();
        EXPECT_FALSE(store->finish()) << c.name;
    }
}

TEST(VietUtterance, TwentySecondsAtMost) {
    auto store = VietUtterance::create(8000);
    ASSERT_FALSE(store->append(constant(8000, 8000, 0.25f)));
    // 1 s + 19 s is exactly 160,000 frames at 8 kHz, which still fits. One frame more closes the
    // store, and the answer is dropped rather than cut to length.
    EXPECT_FALSE(store->append(constant(8000, 19 * 8000, 0.25f)));
    EXPECT_TRUE(store->append(constant(8000, 1, 0.25f)));
    store->seal();
    EXPECT_FALSE(store->finish());
}

TEST(VietUtterance, TrailingTailInDoneMode) {
    struct Case {
        int64_t trailing;
        bool wait;
        int64_t kept;  // zero samples after the voice in the output
    };
    // In Done mode a silent tail is cut to 5,600 samples (350 ms), while 5,599 stay as they are.
    // Without Done mode all 8,000 are kept, being too few to end the answer. The first case gives
    // (3,200 + 5,600) * 2 = 17,600 bytes.
    for (const Case c :
         {Case{8000, true, 5600}, Case{5600, true, 5600}, Case{5599, true, 5599}, Case{8000, false, 8000}}) {
        auto store = VietUtterance::create(16000, Clock::now() + 20s, c.wait);
        ASSERT_FALSE(store->append(voice));
        store->append(constant(16000, c.trailing, 0.0f));
        store->seal();
        const auto pcm = store->finish();
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->size(), (3200 + c.kept) * 2) << c.trailing << " " << c.wait;
    }
    auto zeros = VietUtterance::create(16000, Clock::now() + 20s, true);
    zeros->append(constant(16000, 16000, 0.0f));
    zeros->seal();
    // One second is long enough, but nothing in it counted as voice.
    EXPECT_FALSE(zeros->finish());
}

// 100 ms at any accepted rate is exactly 1600 samples at 16 kHz.
TEST(VietUtterance, HundredMillisecondsIsTheShortestAnswer) {
    for (const int64_t rate : {8000, 16000, 22050, 44100, 48000, 96000, 192000}) {
        const double hz = static_cast<double>(rate);
        auto store = VietUtterance::create(hz, Clock::now() + 20s, true);
        store->append(constant(hz, rate / 10, 0.25f));
        store->seal();
        const auto pcm = store->finish();
        ASSERT_TRUE(pcm) << rate;
        EXPECT_EQ(pcm->size(), 3200) << rate;

        auto shorter = VietUtterance::create(hz, Clock::now() + 20s, true);
        // About 90 ms: at 22,050 Hz it is 2,205 - 220 = 1,985 frames.
        shorter->append(constant(hz, rate / 10 - rate / 100, 0.25f));
        shorter->seal();
        EXPECT_FALSE(shorter->finish()) << rate;
    }
}

// Huge but finite samples are kept, and come out at full scale: the
// resampler is never fed values that overflow it into not-a-numbers.
TEST(VietUtterance, HugeSamplesGiveFullScalePcm) {
    for (const double rate : {8000.0, 16000.0, 22050.0, 44100.0}) {
        // The square of each of these overflows float, so a loudness measure may become infinite
        // although the samples are finite. 1.84e38 is also more than half the largest float, so
        // adding two of them overflows too.
        for (const float value : {1.84e38f, -1.84e38f, std::numeric_limits<float>::max()}) {
            auto store = VietUtterance::create(rate, Clock::now() + 20s, true);
            ASSERT_FALSE(store->append(constant(rate, static_cast<int64_t>(rate) / 2, value))) << rate;
            store->seal();
            const auto pcm = store->finish();
            ASSERT_TRUE(pcm) << rate << " " << value;
            const std::vector<int16_t> values = samples(*pcm);
            ASSERT_EQ(values.size(), 8000u) << rate << " " << value;
            // Away from the edges, where the resampler's filter settles.
            for (size_t i = 1000; i < 7000; ++i)
                ASSERT_GE(std::abs(values[i]), 32000) << rate << " " << value << " at " << i;
            // The sign has to survive: clamping keeps it, while an integer wrap-around could flip
            // it.
            EXPECT_EQ(values[4000] > 0, value > 0) << rate;
        }
    }
}

TEST(VietUtterance, FinishRules) {
    auto unheard = VietUtterance::create(16000);
    // Below the loudness threshold but half a second long, so the missing voice is the reason for
    // the refusal and not the length.
    unheard->append(constant(16000, 8000, 0.001f));
    unheard->seal();
    EXPECT_FALSE(unheard->finish());

    auto late = VietUtterance::create(16000, Clock::now() + 50ms);
    ASSERT_FALSE(late->append(voice));
    late->seal();
    // Sleeps past the 50 ms deadline: finish refuses an answer that was sealed in time but is
    // collected too late.
    std::this_thread::sleep_for(80ms);
    EXPECT_FALSE(late->finish());

    // An open store gives nothing, is emptied and stays open.
    auto open = VietUtterance::create(16000);
    ASSERT_FALSE(open->append(voice));
    EXPECT_FALSE(open->finish());
    ASSERT_FALSE(open->append(voice));
    open->seal();
    const auto pcm = open->finish();
    ASSERT_TRUE(pcm);
    // Just the second voice, 3,200 samples. The first was discarded by the early finish; had it
    // been kept, this would be 12,800 bytes. The sealed store then gives its answer once.
    EXPECT_EQ(pcm->size(), 6400);
    EXPECT_FALSE(open->finish());
}

// Previews at 16 kHz in Done mode, fed 512-frame loud buffers stamped now:
// the first after 22,400 new samples (the 44th buffer), the next after a
// further 24,000 (the 91st), six in all.
TEST(VietUtterance, PreviewSchedule) {
    auto store = VietUtterance::create(16000, Clock::now() + 20s, true);
    int notices = 0;
    store->preview([&notices] { ++notices; });
    const PcmBuffer tone = Checks::tone(0.2f);
    std::vector<int> noticedAt;
    std::vector<VietUtterance::Range> claimed;
    // 600 * 512 = 307,200 frames, under the 320,000 that 20 s allow, so no append closes the
    // store.
    for (int n = 1; n <= 600; ++n) {
        const int before = notices;
        ASSERT_FALSE(store->append(tone, VietUtterance::hostNow()));
        // The callback runs inside append, so a changed counter means that this buffer triggered
        // it. Claiming the range straight away lets the next preview be scheduled.
        if (notices != before) {
            noticedAt.push_back(n);
            const auto range = store->takePrefix();
            ASSERT_TRUE(range);
            claimed.push_back(*range);
        }
    }
    ASSERT_EQ(noticedAt.size(), 6u);
    // 43 buffers hold 22,016 samples and 44 hold 22,528, so the 44th passes 22,400. Another 47 add
    // 24,064, which passes 24,000 at the 91st.
    EXPECT_EQ(noticedAt[0], 44);
    EXPECT_EQ(noticedAt[1], 91);
    EXPECT_TRUE(store->previewSpent());
    for (const auto& range : claimed)
        EXPECT_EQ(range.begin, 0);
    EXPECT_EQ(claimed[0].end, 44 * 512);
    // Every range starts at 0, so the last one covers the whole answer up to that point. At 16 kHz
    // nothing is resampled and each frame gives two bytes.
    const auto pcm = store->prefixPCM(claimed.back());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->size(), claimed.back().end * 2);
    EXPECT_FALSE(store->takePrefix());
}

TEST(VietUtterance, StaleStampsRestartThePrefix) {
    struct Case {
        const char* name;
        std::function<uint64_t(uint64_t armed)> stamp;
        bool notified;
    };
    const Case cases[] = {
        {"stamped now", [](uint64_t) { return VietUtterance::hostNow(); }, true},
        {"no stamp", [](uint64_t) { return uint64_t{0}; }, false},
        {"before the arming", [](uint64_t armed) { return armed - 1; }, false},
        {"in the future", [](uint64_t) { return VietUtterance::hostNow() + 10'000'000'000u; }, false},
    };
    for (const Case& c : cases) {
        auto store = VietUtterance::create(16000, Clock::now() + 20s, true);
        bool notified = false;
        // Read before preview is called, so armed - 1 is certain to lie before the arming.
        const uint64_t armed = VietUtterance::hostNow();
        store->preview([&notified] { notified = true; });
        const PcmBuffer tone = Checks::tone(0.2f);
        // 100 buffers are 51,200 frames, more than twice what the first preview needs, so a
        // missing notice is due to the stamps and not to too little audio.
        for (int n = 0; n < 100; ++n)
            store->append(tone, c.stamp(armed));
        EXPECT_EQ(notified, c.notified) << c.name;
    }
}

TEST(VietUtterance, PreviewArmingRules) {
    const PcmBuffer tone = Checks::tone(0.2f);
    // Without Done, or once closed, a callback is dropped.
    for (const bool closeFirst : {false, true}) {
        // The flag does two jobs: false creates the store without Done mode, and true creates it
        // with Done mode but seals it before the arming.
        auto store = VietUtterance::create(16000, Clock::now() + 20s, closeFirst);
        if (closeFirst)
            store->seal();
        bool notified = false;
        store->preview([&notified] { notified = true; });
        for (int n = 0; n < 100; ++n)
            store->append(tone, VietUtterance::hostNow());
        EXPECT_FALSE(notified);
        EXPECT_FALSE(store->takePrefix());
        EXPECT_FALSE(store->previewOpen());
    }

    // A range claimed before a new arming no longer converts.
    auto store = VietUtterance::create(16000, Clock::now() + 20s, true);
    store->preview([] {});
    // 50 buffers go past the 44th, where the first preview falls due, so there is a range to
    // claim.
    for (int n = 0; n < 50; ++n)
        store->append(tone, VietUtterance::hostNow());
    const auto range = store->takePrefix();
    ASSERT_TRUE(range);
    EXPECT_TRUE(store->prefixPCM(*range));
    store->preview([] {});
    EXPECT_FALSE(store->prefixPCM(*range));
    // Passing no callback doesn't close the preview side; sealing the store does.
    store->preview(nullptr);
    EXPECT_TRUE(store->previewOpen());
    store->seal();
    EXPECT_FALSE(store->previewOpen());
}
