#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <pocketsphinx.h>
#include <soxr.h>

#include <array>
#include <string>
#include <vector>

#include "platform/AudioHost.h"
#include "platform/Speech.h"

// The engines are opened when first used, not when the program starts.

namespace {

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLatin1(maps.readAll()).contains(QLatin1String(library));
}

const char* const engines[] = {"libespeak-ng.so", "libportaudio.so", "libpocketsphinx.so", "libsphinxbase.so",
                               "libsoxr.so"};

// First in this program, before anything speaks, listens or resamples.
TEST(EngineLibraries, AreOpenedOnFirstUse) {
    for (const char* engine : engines)
        EXPECT_FALSE(mapped(engine)) << engine;

    SpeechVoices::installed();
    EXPECT_TRUE(mapped("libespeak-ng.so"));
    AudioHost::initialize();
    EXPECT_TRUE(mapped("libportaudio.so"));

    // A value returned by value and pointers passed through: 8 kHz to 16 kHz.
    std::array<float, 80> in{};
    std::array<float, 200> out{};
    size_t done = 0;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_QQ, 0);
    EXPECT_EQ(soxr_oneshot(8000, 16000, 1, in.data(), in.size(), nullptr, out.data(), out.size(), &done, nullptr,
                           &quality, nullptr),
              nullptr);
    EXPECT_EQ(done, 160u);
    EXPECT_TRUE(mapped("libsoxr.so"));
}

// The recognizer's settings are name and value pairs ending in a null name.
TEST(EngineLibraries, SettingsPairsReachTheRecognizer) {
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-samprate", "8000", "-beam", "1e-20", nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(cmd_ln_float_r(config, "-samprate"), 8000.0);
    EXPECT_EQ(cmd_ln_float_r(config, "-beam"), 1e-20);
    cmd_ln_free_r(config);
    EXPECT_TRUE(mapped("libpocketsphinx.so"));

    // More pairs than are passed on are refused, not cut short.
    std::vector<std::string> words;
    for (int i = 0; i < 40; ++i)
        words.push_back(i % 2 == 0 ? "-samprate" : "8000");
    const auto w = [&](int i) { return words[static_cast<size_t>(i)].c_str(); };
    EXPECT_EQ(cmd_ln_init(nullptr, ps_args(), TRUE, w(0), w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8), w(9), w(10),
                          w(11), w(12), w(13), w(14), w(15), w(16), w(17), w(18), w(19), w(20), w(21), w(22), w(23),
                          w(24), w(25), w(26), w(27), w(28), w(29), w(30), w(31), w(32), w(33), nullptr),
              nullptr);
}

}  // namespace
