#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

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
