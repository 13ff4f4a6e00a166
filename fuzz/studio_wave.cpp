// A studio clip's bytes: the strict wave reader and the loudness envelope
// made from it. Whatever the bytes, a clip is accepted only with its samples
// inside the file and ending it, and its envelope has one level in [0, 1]
// for every 40 ms of them.
#include <cmath>
#include <limits>

#include "partner/StudioEnvelope.h"
#include "platform/StudioWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray wave(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto range = PartnerStudio::samples(wave);
    if (PartnerStudio::validWave(wave) != range.has_value())
        __builtin_trap();
    const std::optional<StudioEnvelope> envelope = StudioEnvelope::make(wave);
    if (envelope.has_value() != range.has_value())
        __builtin_trap();
    if (!range)
        return 0;
    const auto [begin, end] = *range;
    if (begin < 44 || end <= begin || end != wave.size() || (end - begin) % 2 != 0)
        __builtin_trap();
    if (envelope->duration() != double(end - begin) / 48000.0 ||
        envelope->levelCount() != int((end - begin + 1919) / 1920))
        __builtin_trap();
    const double duration = envelope->duration();
    for (const double time : {0.0, duration / 3, duration - 1e-9, duration, -1.0,
                              std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const double level = envelope->level(time);
        if (!(level >= 0 && level <= 1))
            __builtin_trap();
    }
    return 0;
}
