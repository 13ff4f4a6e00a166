// The recorded question: preparation on a worker within five seconds,
// playback, pause and resume, every step keyed by the studio token so that
// a late result of an abandoned preparation never touches the studio; and
// the caption phrases of its display text.
#include "partner/PartnerPlayback.h"

#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioCompletion.h"
#include "partner/StudioPlayer.h"
#include "platform/Text.h"
#include "voice/Environment.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <cmath>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace std::chrono_literals;

// One budget covers loading, envelope, player and cues together. prepareStudio turns it into a
// single deadline that the watchdog, the job and studioReady each check.
constexpr auto preparationWindow = 5s;

// Dropped from the event loop: a player may be released inside its own
// delegate's call or its timer's.
void dropLater(std::shared_ptr<StudioPlayer> player) {
    // A null player queues nothing, so callers may pass one on without checking.
    if (!player)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [player = std::move(player)]() mutable { player.reset(); }, Qt::QueuedConnection);
}

}  // namespace

PartnerPlayback::PartnerPlayback(PartContext& context, bool qa) : context_(context), qa_(qa) {}

PartnerPlayback::Instant PartnerPlayback::now() const {
    return context_.environment().clock.instant();
}

// The completion object is created without a parent and held in a QPointer, which does not own it,
// so it has to be deleted here by hand.
PartnerPlayback::~PartnerPlayback() {
    // The loading job and a playing clip end with the session.
    if (loading_)
        loading_->request_stop();
    // The delegate is detached before the stop, so stopping cannot call back into a session that
    // is being destroyed.
    if (player_) {
        player_->setDelegate(nullptr);
        player_->stop();
    }
    if (completion_)
        completion_->deleteLater();
}

void PartnerPlayback::stopStudio(bool failed) {
    // The token changes first: a queued studioReady or finishStudio carrying the old one then
    // returns at its token check. The state is published last, once everything belonging to the
    // old playback is cleared.
    studioToken_ = QUuid::createUuid();
    endPreparation();
    envelope_.reset();
    studioPhrases_.clear();
    qaTime_ = 0;
    if (loading_) {
        loading_->request_stop();
        loading_.reset();
    }
    studioBookmark_.reset();
    // Both tests are needed. A scripted run plays without a player yet must still announce
    // silence, and a player whose play() failed is released while the state is still loading.
    // After a pause neither holds, so the signals are not sent twice.
    if (state_ == State::playing || player_)
        releaseStudioPlayer();
    publish(state_, failed ? State::unavailable : State::idle);
}

bool PartnerPlayback::studioActive() const {
    return state_ == State::loading || state_ == State::playing || state_ == State::paused;
}

// No token is drawn here. Idle and unavailable are reached through stopStudio, which has already
// replaced it, or the object still has its first one.
void PartnerPlayback::studioQuestion(const PartnerPractice& practice) {
    if (context_.closed() || studioActive() || !context_.inForeground())
        return;
    context_.interrupt();
    question_ = PartnerStudio::Question::make(practice, context_.language());
    prepareStudio();
}

void PartnerPlayback::prepareStudio() {
    const std::optional<PartnerStudio::Question>& question = question_;
    if (!question) {
        stopStudio(true);
        return;
    }
    // A bookmark means this is a resume. The phrases are then kept, since they may already be the
    // clip's own cues; otherwise the display text supplies them until a schedule arrives.
    if (!studioBookmark_)
        studioPhrases_ = phrases(question->display);
    const QUuid token = studioToken_;
    const Instant deadline = now() + preparationWindow;
    prepareUntil_ = deadline;
    publish(state_, State::loading);

    const QPointer<PartnerPlayback> self(this);
    auto* watchdog = new QTimer(this);
    watchdog->setSingleShot(true);
    watchdog->setTimerType(Qt::PreciseTimer);
    // The cast drops fractions, so 4999.8 ms becomes 4999; the max below keeps the interval from
    // going negative if the clock has passed the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now());
    watchdog->setInterval(std::max<qint64>(0, left.count()));
    connect(watchdog, &QTimer::timeout, this, [self, token] {
        if (self && self->studioToken_ == token && self->state_ == State::loading)
            self->stopStudio(true);
    });
    preparation_ = watchdog;
    watchdog->start();

    // A scripted session stays in loading, with the watchdog running, until studioReadyForQA
    // delivers the clip.
    if (qa_)
        return;
    // The job reads the real steady clock: the session's may be a test's,
    // and the job never touches the session.
    const Clock::time_point jobDeadline = Clock::now() + (deadline - now());
    // Copies of a stop source share one state, so a request through loading_ reaches the token the
    // job holds.
    std::stop_source stop;
    loading_ = stop;
    // The question is captured by value because question_ may be replaced while the job runs.
    // Results return only as calls queued on the application object.
    QThreadPool::globalInstance()->start([self, token, jobDeadline, question = *question, cancel = stop.get_token()] {
        const auto report = [](std::function<void()> call) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
        };
        const auto fail = [&] {
            report([self, token] {
                if (self)
                    self->finishStudio(token, false);
            });
        };
        // A cancelled load still reports failure. This is harmless to a newer preparation, because
        // finishStudio compares tokens.
        const auto clip = PartnerStudio::load(question, cancel);
        if (!clip || cancel.stop_requested())
            return fail();
        auto envelope = StudioEnvelope::make(*clip);
        if (!envelope || Clock::now() >= jobDeadline)
            return fail();
        std::shared_ptr<StudioPlayer> player = PartnerStudio::prepare(*clip, false, cancel);
        if (!player)
            return fail();
        // The cues are optional: without a schedule the clip still plays, with the phrases cut
        // from the display text.
        auto schedule = StudioCues::schedule(question, *clip, *envelope, cancel);
        if (cancel.stop_requested()) {
            player->stop();
            return;
        }
        // The stop is tested again inside the queued call, since it may be requested while the
        // call waits in the event loop.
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

void PartnerPlayback::studioReady(std::shared_ptr<StudioPlayer> player, std::optional<StudioEnvelope> envelope,
                                  const QUuid& token, std::optional<QList<StudioCue>> schedule) {
    const auto refuse = [&player] {
        if (player) {
            player->stop();
            dropLater(std::move(player));
        }
    };
    // A late result only gives up its own player. The checks after this one concern the current
    // preparation, so failing them makes the studio unavailable.
    if (token != studioToken_ || state_ != State::loading)
        return refuse();
    if (!prepareUntil_ || context_.closed() || !context_.inForeground() || !context_.quiet() ||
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
        const QPointer<PartnerPlayback> self(this);
        auto* completion = new StudioCompletion([self, token](bool success) {
            if (self)
                self->finishStudio(token, success);
        });
        // Completion and player are stored before seeking and playing, so that stopStudio can
        // release both if play() fails.
        completion_ = completion;
        player_ = std::move(player);
        player_->setDelegate(completion);
        if (studioBookmark_)
            player_->setCurrentTime(*studioBookmark_);
        // The deadline is read once more right before the sound starts, because the setup above
        // takes time too.
        if (preparationOver() || !player_->play()) {
            stopStudio(true);
            return;
        }
    }
    // This clears prepareUntil_, so it must follow the last preparationOver check. The bookmark
    // likewise goes only after the seek has used it.
    endPreparation();
    loading_.reset();
    studioBookmark_.reset();
    envelope_ = std::move(envelope);
    if (schedule)
        studioPhrases_ = std::move(*schedule);
    publish(state_, State::playing);
    emit captionChanged(context_.language()(QStringLiteral("Studio · question")));
    emit speakingChanged(true);
}

void PartnerPlayback::finishStudio(const QUuid& token, bool success) {
    if (token != studioToken_ || (state_ != State::loading && state_ != State::playing))
        return;
    stopStudio(!success);
}

void PartnerPlayback::pauseStudio() {
    if (state_ != State::playing || context_.closed() || !context_.inForeground())
        return;
    // The position is read before the player is released; afterwards there is no player to ask.
    const auto frame = studioFrame();
    if (!frame)
        return;
    if (!qa_ && !(player_ && player_->isPlaying()))
        return;
    // With a new token, an end reported by the released player no longer counts as the end of the
    // clip. The envelope stays, so studioFrame can still give the duration while paused.
    studioToken_ = QUuid::createUuid();
    studioBookmark_ = frame->elapsed;
    releaseStudioPlayer();
    publish(state_, State::paused);
}

void PartnerPlayback::resumeStudio() {
    if (state_ != State::paused || !studioBookmark_ || context_.closed() || !context_.inForeground() ||
        !context_.quiet())
        return;
    // Resuming prepares the same question again from the start, under its own token and a fresh
    // five seconds; the bookmark supplies the position.
    studioToken_ = QUuid::createUuid();
    prepareStudio();
}

std::optional<PartnerPlayback::Frame> PartnerPlayback::studioFrame() const {
    if (!envelope_)
        return std::nullopt;
    const double duration = envelope_->duration();
    if (state_ == State::paused && studioBookmark_)
        return Frame{*studioBookmark_, duration, 0};
    if (state_ != State::playing)
        return std::nullopt;
    const double t = qa_ ? qaTime_ : (player_ ? player_->currentTime() : 0);
    // Player time may run slightly outside the clip: 8.3 s of an 8 s clip is shown as 8.
    const double elapsed = std::min(duration, std::max(0.0, t));
    const bool sounding = qa_ || (player_ && player_->isPlaying());
    return Frame{elapsed, duration, sounding ? envelope_->level(t) : 0};
}

void PartnerPlayback::releaseStudioPlayer() {
    // Moving the pointer out empties player_ first, so a call that re-enters during the stop finds
    // no player.
    if (std::shared_ptr<StudioPlayer> player = std::move(player_)) {
        player->setDelegate(nullptr);
        player->stop();
        dropLater(std::move(player));
    }
    player_.reset();
    // Deletion is deferred because this can run inside the completion's own callback, by way of
    // finishStudio and stopStudio.
    if (QPointer<StudioCompletion> completion = completion_) {
        completion_.clear();
        completion->deleteLater();
    }
    emit speakingChanged(false);
    emit captionChanged(QString());
}

void PartnerPlayback::endPreparation() {
    // The watchdog may be the caller, its timeout leading here through stopStudio, so it is not
    // deleted directly.
    if (QPointer<QTimer> watchdog = preparation_) {
        preparation_.clear();
        watchdog->stop();
        watchdog->deleteLater();
    }
    prepareUntil_.reset();
}

void PartnerPlayback::studioReadyForQA(std::optional<QUuid> token, std::optional<StudioEnvelope> envelope, double time,
                                       std::optional<QByteArray> wave) {
    const QUuid used = token.value_or(studioToken_);
    if (!qa_ || used != studioToken_ || state_ != State::loading)
        return;
    std::optional<QList<StudioCue>> schedule;
    if (wave && envelope) {
        if (question_)
            schedule = StudioCues::schedule(*question_, *wave, *envelope);
    }
    // The bookmark is read now because studioReady clears it; on a resume it wins over `time`. If
    // studioReady refuses, the state is not playing and the time set afterwards is ignored.
    const double start = studioBookmark_.value_or(time);
    studioReady(nullptr, std::move(envelope), used, std::move(schedule));
    studioTimeForQA(start);
}

void PartnerPlayback::studioTimeForQA(double seconds) {
    if (qa_ && state_ == State::playing && std::isfinite(seconds))
        qaTime_ = seconds;
}

QString PartnerPlayback::studioLine(double elapsed, double duration) const {
    if (state_ != State::playing && state_ != State::paused)
        return {};
    if (!std::isfinite(elapsed) || !std::isfinite(duration) || duration <= 0 || elapsed < 0 || elapsed > duration)
        return {};
    if (studioPhrases_.isEmpty())
        return {};
    // Scaling by the last end makes the unit of `end` irrelevant. With ends 21 and 40, 3 s of 6
    // gives 20 and the first phrase; 3.5 s gives 23.3 and the second.
    const double position = elapsed / duration * studioPhrases_.last().end;
    for (const Phrase& phrase : studioPhrases_) {
        if (phrase.end > position)
            return phrase.line;
    }
    // At elapsed == duration the position equals the last end, which no phrase exceeds, so the
    // last line stays.
    return studioPhrases_.last().line;
}

QList<PartnerPlayback::Phrase> PartnerPlayback::phrases(const QString& text) {
    constexpr qsizetype width = 42;
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                words << std::exchange(word, QString());
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    if (words.isEmpty())
        return {};

    QList<qsizetype> lengths;
    // Starting at -1 leaves one space fewer than there are words: lengths 5, 3 and 7 give 17, that
    // is 15 characters and 2 spaces.
    qsizetype left = -1;
    for (const QString& w : std::as_const(words)) {
        lengths << Text::graphemeCount(w);
        left += lengths.last() + 1;
    }

    static const QString marks = u".?!,:;"_s;
    QList<Phrase> out;
    qsizetype cursor = 0;
    qsizetype first = 0;
    while (first < words.size()) {
        // Lines still needed, rounded up, and their even length. With 100 characters left, n is 3
        // and the target 33; both are worked out anew for each line.
        const qsizetype n = std::max<qsizetype>(1, (left + width - 1) / width);
        const qsizetype target = left / n;
        qsizetype running = 0;
        // One word is the minimum, so a word longer than the width gets its own line and the loop
        // always advances.
        qsizetype bestCount = 1;
        qsizetype bestScore = 0;
        bool scored = false;
        for (qsizetype i = first; i < words.size(); ++i) {
            running += lengths[i] + (i == first ? 0 : 1);
            if (running > width)
                break;
            qsizetype score = std::abs(running - target);
            const QString last = Text::lastGrapheme(words[i]);
            // Ending on a mark is worth nine characters of unevenness: with target 33, a comma at
            // 28 scores -4 and beats an exact 33. On the last line there is no bonus, so all
            // remaining words are taken.
            if (n > 1 && last.size() == 1 && marks.contains(last.front()))
                score -= 9;
            if (!scored || score < bestScore) {
                scored = true;
                bestScore = score;
                bestCount = i - first + 1;
            }
        }
        const QString phrase = words.mid(first, bestCount).join(u' ');
        const qsizetype length = Text::graphemeCount(phrase);
        // The end includes the space after the phrase, so a first phrase of 33 characters ends at
        // 34.
        cursor += length + 1;
        out.append(Phrase{phrase, int(cursor)});
        first += bestCount;
        left -= length + 1;
    }
    return out;
}
