#pragma once

#include <QByteArray>
#include <QList>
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

// Duration and a loudness level for every 40 ms frame of a clip.
class StudioEnvelope {
public:
    static constexpr int frames = 960;

    static std::optional<StudioEnvelope> make(const QByteArray& wave);

    double duration() const { return duration_; }
    // Level of the frame under `time`; 0 outside [0, duration) and for NaN.
    double level(double time) const;
    int levelCount() const { return int(levels_.size()); }

private:
    double duration_ = 0;
    QList<double> levels_;
};
