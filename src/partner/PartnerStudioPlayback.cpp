// The recorded question: preparation on a worker within five seconds,
// playback, pause and resume, every step keyed by the studio token so that
// a late result of an abandoned preparation never touches the studio.
#include "partner/PartnerSession.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioCompletion.h"
#include "partner/StudioPlayer.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <cmath>

namespace {

using namespace std::chrono_literals;

// One deadline made from this window drives both the watchdog timer and the worker's own check, so
// a job that hangs and a job that is merely late both end in failure.
constexpr auto preparationWindow = 5s;

// Dropped from the event loop: a player may be released inside its own
// delegate's call or its timer's.
void dropLater(std::shared_ptr<StudioPlayer> player) {
    if (!player)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [player = std::move(player)]() mutable { player.reset(); }, Qt::QueuedConnection);
}

}  // namespace

// A paused question counts as active, so studioQuestion() does nothing while one is paused; only
// resumeStudio() continues it.
bool PartnerSession::studioActive() const {
    return studio_ == StudioState::loading || studio_ == StudioState::playing || studio_ == StudioState::paused;
}

void PartnerSession::studioQuestion() {
    if (cafe_ || cardsOpen() || closed_ || studioActive() || !inForeground())
        return;
    interrupt();
    prepareStudio();
}

// Serves both a fresh question and a resumed one; a set studioBookmark_ marks the resume. It makes
// no token of its own but captures the current one, and the watchdog and the job's results are
// later compared against it.
void PartnerSession::prepareStudio() {
    const auto question = PartnerStudio::Question::make(practice_, language_);
    if (!question) {
        stopStudio(true);
        return;
    }
    // A resume keeps the phrases it already has, which may come from the clip's schedule; a fresh
    // question starts with phrases cut from the display text.
    if (!studioBookmark_)
        studioPhrases_ = phrases(question->display);
    const QUuid token = studioToken_;
    const Instant deadline = now() + preparationWindow;
    prepareUntil_ = deadline;
    publish(studio_, StudioState::loading);

    const QPointer<PartnerSession> self(this);
    auto* watchdog = new QTimer(this);
    watchdog->setSingleShot(true);
    watchdog->setTimerType(Qt::PreciseTimer);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now());
    // The clock may have passed the deadline already, and a timer interval must not be negative.
    watchdog->setInterval(std::max<qint64>(0, left.count()));
    connect(watchdog, &QTimer::timeout, this, [self, token] {
        if (self && self->studioToken_ == token && self->studio_ == StudioState::loading)
            self->stopStudio(true);
    });
    preparation_ = watchdog;
    watchdog->start();

    // Under QA no job runs: the state stays loading until studioReadyForQA() supplies the result
    // or the watchdog ends it.
    if (qa_)
        return;
    // The job reads the real steady clock: the session's may be a test's,
    // and the job never touches the session.
    const Clock::time_point jobDeadline = Clock::now() + (deadline - now());
    // Copies of a stop_source share one stop state, so a request made through loading_ reaches the
    // token the job holds.
    std::stop_source stop;
    loading_ = stop;
    QThreadPool::globalInstance()->start([self, token, jobDeadline, question = *question, cancel = stop.get_token()] {
        // Results are queued to the application object and run on its thread; the worker only
        // carries `self` along and never dereferences it.
        const auto report = [](std::function<void()> call) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
        };
        const auto fail = [&] {
            report([self, token] {
                if (self)
                    self->finishStudio(token, false);
            });
        };
        const auto clip = PartnerStudio::load(question, cancel);
        // A cancelled job may report failure too; finishStudio() ignores it once the token has
        // changed.
        if (!clip || cancel.stop_requested())
            return fail();
        auto envelope = StudioEnvelope::make(*clip);
        // Checked before the player is prepared, so a job that is already late opens no audio
        // output.
        if (!envelope || Clock::now() >= jobDeadline)
            return fail();
        // Shared rather than unique because std::function needs a copyable callable, and the
        // report below captures the player. Its timer is created only in play(), so preparing it
        // on the worker ties no timer to this thread.
        std::shared_ptr<StudioPlayer> player = PartnerStudio::prepare(*clip, false, cancel);
        if (!player)
            return fail();
        // A missing schedule is not a failure: the question still plays, with the phrases set
        // earlier.
        auto schedule = StudioCues::schedule(question, *clip, *envelope, cancel);
        if (cancel.stop_requested()) {
            player->stop();
            return;
        }
        // Cancellation is tested again here because it may be requested while this call waits in
        // the queue.
        report([self, token, player, envelope, schedule, cancel]() mutable {
            if (!self || cancel.stop_requested()) {
                player->stop();
                dropLater(std::move(player));
                return;
            }
            self->studioReady(std::move(player), std::move(envelope), token, std::move(schedule));
        });
    });
}

// Refuses at two levels. A stale token or a state other than loading only drops the player and
// leaves the session alone, since a newer question may be under way. A current result that may no
// longer start also ends the studio.
void PartnerSession::studioReady(std::shared_ptr<StudioPlayer> player, std::optional<StudioEnvelope> envelope,
                                 const QUuid& token, std::optional<QList<StudioCue>> schedule) {
    const auto refuse = [&player] {
        if (player) {
            player->stop();
            dropLater(std::move(player));
        }
    };
    if (token != studioToken_ || studio_ != StudioState::loading)
        return refuse();
    // Only QA can get this far without an envelope. It may start a fresh question that way but not
    // a resumed one.
    if (!prepareUntil_ || closed_ || !inForeground() || !audioFree() || dictating() || !listener_.released() ||
        (studioBookmark_ && !envelope) || preparationOver()) {
        refuse();
        stopStudio(true);
        return;
    }
    if (!qa_) {
        if (!player || !envelope) {
            refuse();
            stopStudio(true);
            return;
        }
        const QPointer<PartnerSession> self(this);
        // The completion carries the token it was started under. Pausing replaces the session's
        // token, so an end already queued by the old player is ignored by finishStudio().
        auto* completion = new StudioCompletion([self, token](bool success) {
            if (self)
                self->finishStudio(token, success);
        });
        completion_ = completion;
        player_ = std::move(player);
        player_->setDelegate(completion);
        // The seek must come before play(), because the player ignores setCurrentTime() while
        // playing.
        if (studioBookmark_)
            player_->setCurrentTime(*studioBookmark_);
        // The deadline is tested once more right before sound starts. The player now belongs to
        // player_, so refuse() would find nothing to release here.
        if (preparationOver() || !player_->play()) {
            stopStudio(true);
            return;
        }
    }
    // Reached only once playback has started. The bookmark is cleared this late because the seek
    // and the envelope check above still need it.
    endPreparation();
    loading_.reset();
    studioBookmark_.reset();
    envelope_ = std::move(envelope);
    if (schedule)
        studioPhrases_ = std::move(*schedule);
    publish(studio_, StudioState::playing);
    publish(caption_, text(QStringLiteral("Studio · question")));
    publish(speaking_, true);
}

// Takes both the worker's failure and the player's end. The paused state is not accepted, and
// success is inverted because stopStudio() is told of failure.
void PartnerSession::finishStudio(const QUuid& token, bool success) {
    if (token != studioToken_ || (studio_ != StudioState::loading && studio_ != StudioState::playing))
        return;
    stopStudio(!success);
}

// Pausing keeps only a position: the player is released, and resuming prepares a new one and seeks
// it. The frame must be read before the release, which discards the player that knows the time.
void PartnerSession::pauseStudio() {
    if (studio_ != StudioState::playing || closed_ || !inForeground())
        return;
    const auto frame = studioFrame();
    if (!frame)
        return;
    // A player that has just stopped by itself is not paused; replacing the token here would
    // discard its queued completion.
    if (!qa_ && !(player_ && player_->isPlaying()))
        return;
    studioToken_ = QUuid::createUuid();
    studioBookmark_ = frame->elapsed;
    releaseStudioPlayer();
    publish(studio_, StudioState::paused);
}

// The bookmark stays set through the new preparation, which is how prepareStudio() and
// studioReady() recognise a resume.
void PartnerSession::resumeStudio() {
    if (studio_ != StudioState::paused || !studioBookmark_ || closed_ || !inForeground() || !audioFree() ||
        dictating() || !listener_.released())
        return;
    studioToken_ = QUuid::createUuid();
    prepareStudio();
}

std::optional<PartnerSession::StudioFrame> PartnerSession::studioFrame() const {
    if (!envelope_)
        return std::nullopt;
    const double duration = envelope_->duration();
    if (studio_ == StudioState::paused && studioBookmark_)
        return StudioFrame{*studioBookmark_, duration, 0};
    if (studio_ != StudioState::playing)
        return std::nullopt;
    // The position is clamped to the clip but the level is looked up with the raw time. At 10.5 s
    // of a 10 s clip, elapsed is 10 and the level is 0.
    const double t = qa_ ? qaTime_ : (player_ ? player_->currentTime() : 0);
    const double elapsed = std::min(duration, std::max(0.0, t));
    const bool sounding = qa_ || (player_ && player_->isPlaying());
    return StudioFrame{elapsed, duration, sounding ? envelope_->level(t) : 0};
}

// Detaching the delegate stops new notifications, but one already queued to the completion can
// still arrive, and the token check is what discards it. The completion is deleted later because
// its own call may have led here.
void PartnerSession::releaseStudioPlayer() {
    if (std::shared_ptr<StudioPlayer> player = std::move(player_)) {
        player->setDelegate(nullptr);
        player->stop();
        dropLater(std::move(player));
    }
    player_.reset();
    if (QPointer<StudioCompletion> completion = completion_) {
        completion_.clear();
        completion->deleteLater();
    }
    publish(speaking_, false);
    publish(caption_, QString());
}

// Clears the member before stopping the timer, and deletes the timer from the event loop since
// this may run inside its timeout.
void PartnerSession::endPreparation() {
    if (QPointer<QTimer> watchdog = preparation_) {
        preparation_.clear();
        watchdog->stop();
        watchdog->deleteLater();
    }
    prepareUntil_.reset();
}

void PartnerSession::studioReadyForQA(std::optional<QUuid> token, std::optional<StudioEnvelope> envelope, double time,
                                      std::optional<QByteArray> wave) {
    const QUuid used = token.value_or(studioToken_);
    if (!qa_ || used != studioToken_ || studio_ != StudioState::loading)
        return;
    std::optional<QList<StudioCue>> schedule;
    if (wave && envelope) {
        if (const auto question = PartnerStudio::Question::make(practice_, language_))
            schedule = StudioCues::schedule(*question, *wave, *envelope);
    }
    // Read before studioReady(), which clears the bookmark; a resumed question thus continues from
    // its bookmark and not from `time`. If studioReady() refuses, the state is not playing and
    // studioTimeForQA() changes nothing.
    const double start = studioBookmark_.value_or(time);
    studioReady(nullptr, std::move(envelope), used, std::move(schedule));
    studioTimeForQA(start);
}

void PartnerSession::studioTimeForQA(double seconds) {
    if (qa_ && studio_ == StudioState::playing && std::isfinite(seconds))
        qaTime_ = seconds;
}
