/*
 * Plays a clip's samples through an audio output and reports the end to a delegate. make() decodes
 * the samples, play() writes everything from the current position and starts a 10 ms timer, and
 * poll() watches progress until the clip ends or stalls. The position is seek_ while stopped, and
 * seek_ plus the output's played frames while playing. Each stop closes the output, so playing
 * again opens a new one.
 */
#include "partner/StudioPlayer.h"

#include "partner/StudioWave.h"

#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

using namespace std::chrono_literals;

// As speech's: a stream that plays nothing for this long has failed.
constexpr auto stallLimit = 3s;

}  // namespace

std::unique_ptr<StudioPlayer> StudioPlayer::make(const QByteArray& wave) {
    const auto range = PartnerStudio::samples(wave);
    if (!range)
        return nullptr;
    std::unique_ptr<StudioPlayer> player(new StudioPlayer);
    const auto* bytes = reinterpret_cast<const unsigned char*>(wave.constData());
    const qint64 count = (range->second - range->first) / 2;
    player->samples_.resize(qsizetype(count));
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = range->first + 2 * i;
        player->samples_[qsizetype(i)] = qint16(quint16(bytes[at]) | quint16(bytes[at + 1]) << 8);
    }
    return player;
}

StudioPlayer::~StudioPlayer() {
    stop();
}

// A volume that is not finite becomes 0, so it mutes instead of reaching the sample scaling in
// play().
void StudioPlayer::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool StudioPlayer::prepareToPlay() {
    // At volume 0 this reports success without opening an output, so play() must still be ready to
    // open one itself.
    if (volume_ == 0 || opened_)
        return true;
    std::shared_ptr<AudioOutput> output = AudioOutput::make();
    if (!output || !output->open(rate))
        return false;
    output_ = std::move(output);
    opened_ = true;
    return true;
}

bool StudioPlayer::play() {
    if (playing_)
        return true;
    if (!opened_ && !prepareToPlay())
        return false;
    if (!output_) {
        // A muted player gets its stream only now.
        std::shared_ptr<AudioOutput> output = AudioOutput::make();
        if (!output || !output->open(rate))
            return false;
        output_ = std::move(output);
        opened_ = true;
    }
    // A seek to the very end leaves nothing to write; the first poll() then finds the clip
    // finished.
    const qsizetype from = qsizetype(std::clamp<qint64>(seek_, 0, samples_.size()));
    if (volume_ >= 1) {
        output_->write(samples_.constData() + from, samples_.size() - from);
    } else {
        QVector<qint16> scaled(samples_.size() - from);
        for (qsizetype i = 0; i < scaled.size(); ++i)
            scaled[i] = qint16(std::lround(samples_[from + i] * double(volume_)));
        output_->write(scaled.constData(), scaled.size());
    }
    // A failed start closes the output, so a later play() begins with a fresh one.
    if (!output_->start()) {
        closeOutput();
        return false;
    }
    seek_ = from;
    playing_ = true;
    // The stall clock starts here, so an output that never plays a frame is also caught after
    // three seconds.
    lastPlayed_ = 0;
    progressAt_ = Clock::now();
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
    timer_->start();
    return true;
}

void StudioPlayer::poll() {
    if (!playing_ || !output_)
        return;
    const auto now = Clock::now();
    const qint64 played = output_->playedFrames(now);
    if (played > lastPlayed_) {
        lastPlayed_ = played;
        progressAt_ = now;
    }
    // The end is tested before the stall, so a clip that has played out is never reported as
    // failed.
    if (seek_ + played >= samples_.size())
        end(true);
    else if (now - progressAt_ > stallLimit)
        end(false);
}

void StudioPlayer::end(bool finished) {
    // Taken before stop(), which moves seek_ by a fresh reading of the output. The value poll()
    // last saw then replaces it, so the final position matches the frames the decision was based
    // on.
    const qint64 reached = seek_ + lastPlayed_;
    stop();
    seek_ = std::min<qint64>(reached, samples_.size());
    // The delegate hears it from the event loop, never inside poll().
    if (const QPointer<StudioPlayerDelegate> delegate = delegate_) {
        QMetaObject::invokeMethod(
            delegate.data(),
            [delegate, finished] {
                if (delegate)
                    delegate->didFinishPlaying(finished);
            },
            Qt::QueuedConnection);
    }
}

// The position must be saved before closeOutput() drops the output that knows it; currentTime()
// then holds still. The delegate is not told, since only end() does that. Calling it again changes
// nothing.
void StudioPlayer::stop() {
    if (playing_ && output_)
        seek_ = std::min<qint64>(seek_ + output_->playedFrames(Clock::now()), samples_.size());
    playing_ = false;
    if (timer_) {
        timer_->stop();
        // Dropped from the event loop: stop() may run inside the timer's own call.
        timer_.release()->deleteLater();
    }
    closeOutput();
}

// The output is silenced at once, but close() runs on the pool so that the caller does not wait
// for it. The captured pointer keeps the output alive until then.
void StudioPlayer::closeOutput() {
    opened_ = false;
    if (std::shared_ptr<AudioOutput> output = std::exchange(output_, nullptr)) {
        output->silence();
        QThreadPool::globalInstance()->start([output] { output->close(); });
    }
}

double StudioPlayer::currentTime() const {
    qint64 position = seek_;
    if (playing_ && output_)
        position += output_->playedFrames(Clock::now());
    return double(std::min<qint64>(position, samples_.size())) / rate;
}

// Ignored while playing, because seek_ is then the base to which played frames are added, and
// moving it would shift the reported time without moving the sound.
void StudioPlayer::setCurrentTime(double seconds) {
    if (playing_ || !std::isfinite(seconds))
        return;
    seek_ = std::clamp<qint64>(std::llround(seconds * rate), 0, samples_.size());
}
