// Audio buffers into one spoken Vietnamese answer, over every rate the store
// accepts, with prefixes, sealing and the finished PCM: whatever the samples,
// what comes out is whole 16-bit PCM within its limits.
#include "FuzzInput.h"
#include "voice/VietUtterance.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<double, 7> rates = {8000, 16000, 22050, 44100, 48000, 96000, 192000};

void checkPcm(const std::optional<QByteArray>& pcm) {
    if (pcm && (pcm->size() % 2 != 0 || pcm->size() < 3200 || pcm->size() > 640000))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const double rate = rates[size_t(input.choice(int(rates.size())))];
    const bool waitForDone = input.flag();
    auto store = VietUtterance::create(rate, VietUtterance::Clock::now() + std::chrono::seconds(20), waitForDone);
    if (!store)
        __builtin_trap();
    if (input.flag())
        store->preview([] {});
    while (input.remaining() > 0) {
        const int step = input.choice(6);
        if (step == 0) {
            store->seal();
        } else if (step == 1) {
            if (const auto range = store->takePrefix())
                checkPcm(store->prefixPCM(*range));
        } else if (step == 2) {
            VietUtterance::Range range;
            range.begin = int64_t(input.byte()) * 997;
            range.end = range.begin + int64_t(input.byte()) * 991;
            checkPcm(store->prefixPCM(range));
        } else {
            // A buffer: channels, a frame count, then samples as raw floats,
            // each repeated to fill out its run so short inputs reach the
            // answer's minimum length.
            const int channels = input.choice(3);
            int64_t frames = int64_t(input.byte()) * 64;
            frames += input.byte();
            const int64_t repeat = 1 + input.choice(64);
            PcmBuffer buffer;
            buffer.sampleRate = input.choice(16) == 0 ? rate / 2 : rate;
            buffer.frameLength = frames;
            buffer.channels.resize(size_t(channels));
            for (auto& channel : buffer.channels) {
                float value = 0;
                const QByteArray raw = input.bytes(sizeof value);
                std::memcpy(&value, raw.constData(), size_t(raw.size()));
                channel.assign(size_t(frames), value);
                for (int64_t i = 0; i < frames; i += repeat) {
                    const QByteArray next = input.bytes(sizeof value);
                    if (next.size() == sizeof value)
                        std::memcpy(&value, next.constData(), sizeof value);
                    for (int64_t k = i; k < frames && k < i + repeat; ++k)
                        channel[size_t(k)] = value;
                }
            }
            store->append(buffer, input.flag() ? VietUtterance::hostNow() : 0);
        }
    }
    store->seal();
    checkPcm(store->finish());
    return 0;
}
