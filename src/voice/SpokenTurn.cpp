/*
 * Takes one spoken answer through preparing, listening, detected and processing, and holds the
 * capture and the deadline that belong to it. begin() hands out a token that start(), hear() and
 * finish() must present. begin() and end() both replace it, so late steps of an earlier turn are
 * refused, and both also cancel the expiry timer and drop the capture.
 */
#include "voice/SpokenTurn.h"

#include "platform/Microphone.h"
#include "platform/Process.h"
#include "voice/VietDecoder.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cmath>

SpokenTurn::SpokenTurn(ModelClock clock, std::function<bool()> vietnamese, QObject* parent)
    : Published(parent), clock_(std::move(clock)), vietnameseThere_(std::move(vietnamese)) {}

SpokenTurn::~SpokenTurn() {
    cancelExpiry();
    if (capture_)
        capture_->stop();
}

std::optional<int> SpokenTurn::remainingSeconds() const {
    if (!micActive() || !deadline_)
        return std::nullopt;
    const double seconds = std::chrono::duration<double>(*deadline_ - now()).count();
    // Rounded up below, so 4.2 s left gives 5, and 0 appears only once the deadline is reached.
    if (!(seconds > 0))
        return 0;
    return static_cast<int>(std::ceil(seconds));
}

QUuid SpokenTurn::begin() {
    // The token changes first, so anything set off by the cancelling and stopping below already
    // finds the old one invalid.
    token_ = QUuid::createUuid();
    cancelExpiry();
    deadline_.reset();
    if (capture_)
        dropCapture();
    publish(phase_, Phase::preparing, &SpokenTurn::phaseChanged);
    return token_;
}

bool SpokenTurn::move(const QUuid& token, std::initializer_list<Phase> from, Phase to) {
    if (token != token_ || std::find(from.begin(), from.end(), phase_) == from.end())
        return false;
    publish(phase_, to, &SpokenTurn::phaseChanged);
    return true;
}

bool SpokenTurn::start(const QUuid& token, std::optional<Instant> fallback) {
    if (token != token_ || phase_ != Phase::preparing)
        return false;
    // The capture's own deadline wins over the fallback. It is stored before the phase changes, so
    // code reacting to phaseChanged can already read it. No expiry timer is started here.
    std::optional<Instant> until = capture_ ? capture_->deadline() : std::nullopt;
    if (!until)
        until = fallback;
    deadline_ = until;
    return move(token, {Phase::preparing}, Phase::listening);
}

bool SpokenTurn::hear(const QUuid& token) {
    return move(token, {Phase::listening}, Phase::detected);
}

bool SpokenTurn::finish(const QUuid& token) {
    // Listening is accepted too, so a turn can finish without hear() having been called.
    return move(token, {Phase::listening, Phase::detected}, Phase::processing);
}

void SpokenTurn::end() {
    token_ = QUuid::createUuid();
    cancelExpiry();
    deadline_.reset();
    if (capture_)
        dropCapture();
    publish(phase_, Phase::idle, &SpokenTurn::phaseChanged);
}

void SpokenTurn::cancelExpiry() {
    if (!expiry_)
        return;
    // The cancel may reach back into this turn.
    const ModelClock::Cancel cancel = std::move(expiry_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a nested
    // cancelExpiry() then returns at once.
    expiry_ = nullptr;
    cancel();
}

void SpokenTurn::setDeadline(Instant at, std::function<void()> expired) {
    deadline_ = at;
    cancelExpiry();
    if (!expired)
        return;
    const QPointer<SpokenTurn> self(this);
    const QUuid token = token_;
    expiry_ = clock_.at(at, [self, token, at, expired = std::move(expired)] {
        // A timer that still fires is ignored once this object is gone, the turn has changed or
        // another deadline has been set.
        if (self && self->current(token) && self->deadline_ == at)
            expired();
    });
}

void SpokenTurn::hold(std::shared_ptr<VoiceTurn> capture) {
    // Holding the same capture again must not stop it.
    if (capture_ && capture_ != capture)
        dropCapture();
    capture_ = std::move(capture);
    vietnamese_ = nullptr;
}

VietnameseTurn& SpokenTurn::captureVietnamese(bool waitForDone, const VoiceTurn::Handlers& handlers,
                                              const QString& reason) {
    auto capture = std::make_shared<VietnameseTurn>(waitForDone, handlers, std::make_unique<Microphone>(1024), reason);
    VietnameseTurn& made = *capture;
    hold(std::move(capture));
    // Set after hold(), which clears it. This plain pointer refers to the object capture_ holds,
    // so the two are always dropped together.
    vietnamese_ = &made;
    return made;
}

void SpokenTurn::dropCapture() {
    // The members are emptied before stop(), so a call back into this turn finds no capture to
    // drop a second time.
    std::shared_ptr<VoiceTurn> capture = std::move(capture_);
    capture_.reset();
    vietnamese_ = nullptr;
    if (!capture)
        return;
    capture->stop();
    // The turn may end inside one of the capture's own callbacks.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [held = std::move(capture)] {}, Qt::QueuedConnection);
}

bool SpokenTurn::vietnameseAvailable() const {
    return vietnameseThere_ ? vietnameseThere_() : VietDecoder::installed();
}

bool SpokenTurn::mayTakeSynthetic() const {
    return phase_ == Phase::preparing && vietnameseAvailable();
}

bool SpokenTurn::syntheticVI(const PcmBuffer& buffer, bool waitForDone, const VoiceTurn::Handlers& handlers,
                             const QString& reason) {
    if (!mayTakeSynthetic())
        return false;
    captureVietnamese(waitForDone, handlers, reason).capture().synthetic(buffer);
    return true;
}

VietCapture::Feed SpokenTurn::syntheticVIStream(double rate, bool waitForDone, const VoiceTurn::Handlers& handlers,
                                                const QString& reason) {
    // Unlike syntheticVI(), which replaces a held capture, this refuses while one is held. The
    // negated range test also rejects a NaN rate.
    if (!mayTakeSynthetic() || !Process::selfTestRun() || capture_ || !(rate >= 8000 && rate <= 192000))
        return {};
    return captureVietnamese(waitForDone, handlers, reason).capture().syntheticStream(rate);
}
