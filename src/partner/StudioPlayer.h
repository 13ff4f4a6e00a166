#pragma once

#include "platform/AudioOutput.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <chrono>
#include <memory>

class QTimer;

// Told, on the main thread, how a studio clip's playback ended.
class StudioPlayerDelegate : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void didFinishPlaying(bool successfully) = 0;
    virtual void decodeErrorDidOccur() = 0;
};

// Plays one studio clip (the strict wave layout) through an output opened at
// 24,000 Hz, so nothing is converted. Made and prepared on any thread; play,
// stop and the end polling belong to the main thread, where play() makes
// its timer. Every frame played is a successful end; none played for 3 s
// is a failed one, since the output reports no errors.
class StudioPlayer final {
public:
    using Clock = std::chrono::steady_clock;

    // Nothing unless the bytes are a studio clip.
    static std::unique_ptr<StudioPlayer> make(const QByteArray& wave);
    ~StudioPlayer();
    StudioPlayer(const StudioPlayer&) = delete;
    StudioPlayer& operator=(const StudioPlayer&) = delete;

    float volume() const { return volume_; }
    void setVolume(float volume);
    // Muted (volume 0): nothing more to do. Otherwise opens the stream,
    // unstarted; false when there is no device.
    bool prepareToPlay();
    // Writes the samples from the seek position and starts; false when the
    // output cannot start.
    bool play();
    // Silences at once and reports nothing; the stream closes off this thread.
    void stop();
    double currentTime() const;
    void setCurrentTime(double seconds);
    bool isPlaying() const { return playing_; }
    double duration() const { return double(samples_.size()) / rate; }
    int channelCount() const { return 1; }
    void setDelegate(StudioPlayerDelegate* delegate) { delegate_ = delegate; }

    static constexpr int rate = 24000;

private:
    StudioPlayer() = default;
    void poll();
    void end(bool finished);
    void closeOutput();

    QVector<qint16> samples_;
    float volume_ = 1;
    qint64 seek_ = 0;  // first sample of this playback
    bool playing_ = false;
    bool opened_ = false;
    std::shared_ptr<AudioOutput> output_;
    std::unique_ptr<QTimer> timer_;
    qint64 lastPlayed_ = 0;
    Clock::time_point progressAt_;
    QPointer<StudioPlayerDelegate> delegate_;
};
