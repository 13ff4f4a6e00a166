// The studio's wave reader, envelope and player on any bytes, and the cue
// alignment on any lines, energies and sample count.
#include "FuzzInput.h"
#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"
#include "partner/StudioPlayer.h"
#include "partner/StudioWave.h"

#include <cmath>
#include <limits>

namespace {

// Validator, reader, envelope and player must all accept or all refuse the same bytes; any
// disagreement traps.
void wave(const QByteArray& bytes) {
    const auto range = PartnerStudio::samples(bytes);
    if (PartnerStudio::validWave(bytes) != range.has_value())
        __builtin_trap();
    // An accepted range starts at byte 44 or later, runs to the end of the file and holds whole
    // 2-byte samples, from 1 to 720,000 of them.
    if (range && (range->first < 44 || range->second != bytes.size() || (range->second - range->first) % 2 != 0 ||
                  range->second - range->first < 2 || range->second - range->first > 1'440'000))
        __builtin_trap();
    const auto envelope = StudioEnvelope::make(bytes);
    if (envelope.has_value() != range.has_value())
        __builtin_trap();
    if (envelope) {
        const double d = envelope->duration();
        // One level covers 1920 bytes, and a partial last block counts: 1920 bytes give 1 level,
        // 1922 give 2.
        if (envelope->levelCount() != int((range->second - range->first + 1919) / 1920))
            __builtin_trap();
        for (const double t : {0.0, d / 2, d, -0.001, std::nan(""), std::numeric_limits<double>::infinity()}) {
            const double level = envelope->level(t);
            // Written as a negation so that a NaN level, for which both comparisons are false,
            // traps too.
            if (!(level >= 0 && level <= 1))
                __builtin_trap();
        }
    }
    const auto player = StudioPlayer::make(bytes);
    // The envelope is read only when a player exists, which the tests before it have tied to the
    // envelope's existence.
    if ((player != nullptr) != range.has_value() || (player && player->duration() != envelope->duration()))
        __builtin_trap();
}

void align(FuzzInput& input) {
    const int frames = input.byte() << 8 | input.byte();
    const int short_ = input.choice(240);
    // Either a count that fills the frames with the last one partly empty (100 frames less 10
    // samples is 23,990), or one with no such fit.
    const qint64 samples = input.flag() ? qint64(frames) * 240 - short_ : qint64(input.byte()) << 16 | frames;
    QList<double> energy;
    const int count = input.flag() ? frames : input.byte() << 4;
    // The energies may end up fewer than count when the input runs out.
    for (int i = 0; i < count && input.remaining() > 0; ++i)
        energy.append(double(input.byte()) * 40);
    const QStringList lines = StudioCues::lines(input.restText());
    const auto cues = StudioCues::align(lines, energy, samples);
    if (!cues)
        return;
    if (cues->size() != lines.size() || cues->last().end != samples)
        __builtin_trap();
    // Ends must rise strictly, so two cues ending on the same sample trap.
    for (qsizetype i = 1; i < cues->size(); ++i)
        if ((*cues)[i].end <= (*cues)[i - 1].end)
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    if (input.flag()) {
        // Skips the byte that holds the flag; this branch needs a size of at least 1, as size - 1
        // would wrap at 0.
        FuzzInput rest(data + 1, size - 1);
        align(rest);
    } else {
        wave(input.rest());
    }
    return 0;
}
