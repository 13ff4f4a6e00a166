#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <utility>

// The one kind of clip the studio plays: RIFF/WAVE, PCM, mono, 16 bits,
// 24,000 Hz, at most 30 s, with only LIST or JUNK chunks before "data" and
// the samples ending the file. The clip generator compiles this file too.
namespace PartnerStudio {

// Start and end (exclusive) of the sample bytes; nothing for any other layout.
std::optional<std::pair<int64_t, int64_t>> samples(const QByteArray& wave);
bool validWave(const QByteArray& wave);

}  // namespace PartnerStudio
