#include "shift/ShiftAnswerTurn.h"

#include "platform/Microphone.h"
#include "shift/ShiftAnswer.h"
#include "voice/VietDecoder.h"

#include <QPointer>
#include <cmath>

namespace {

const QString noMatch = QStringLiteral("I couldn’t match that. Please try again.");
const QString localUnavailable = QStringLiteral("Local recognition unavailable · use text");

}  // namespace

ShiftAnswerTurn::ShiftAnswerTurn(const LanguagePack& language, const DinnerShift& shift, QObject* parent)
    : Published(parent), language_(language), shift_(shift) {
    // A spoken answer is one of the shift's answers, never free dictation.
    listener_.search = SpeechSearch::shiftAnswers;
}

ShiftAnswerTurn::~ShiftAnswerTurn() {
    if (localCapture_)
        localCapture_->stop();
    listener_.stop();
}

std::optional<int> ShiftAnswerTurn::remainingSeconds() const {
    if (!micActive() || !turnLimit_)
        return std::nullopt;
    const double seconds = std::chrono::duration<double>(*turnLimit_ - Clock::now()).count();
    if (seconds <= 0)
        return 0;
    return static_cast<int>(std::ceil(seconds));
}

bool ShiftAnswerTurn::localVI() const {
    return language_.isVietnamese() && VietDecoder::installed();
}

void ShiftAnswerTurn::show() {
    publish(open_, true);
}

void ShiftAnswerTurn::dismiss() {
    reset();
    publish(open_, false);
}

void ShiftAnswerTurn::edited() {
    turn_ = QUuid::createUuid();
    publish(waitForDone_, false);
    waitingForDone_ = false;
    turnLimit_.reset();
    if (localCapture_) {
        localCapture_->stop();
        localCapture_.reset();
    }
    listener_.stop();
    publish(phase_, InputPhase::idle);
    publish(feedback_, QString());
    publish(proposal_, std::nullopt);
}

void ShiftAnswerTurn::reset() {
    edited();
    if (TextTarget* target = editor_.get()) {
        target->unmarkText();
        target->setText(QString());
    }
}

void ShiftAnswerTurn::setWaitForDone(bool on) {
    if (!open_ || listening() || proposal_)
        return;
    publish(waitForDone_, on);
}

void ShiftAnswerTurn::check() {
    TextTarget* target = editor_.get();
    if (!open_ || listening() || target == nullptr || target->hasMarkedText())
        return;
    propose(target->text(), false);
}

void ShiftAnswerTurn::propose(const QString& answer, bool heard) {
    reset();
    const auto action = ShiftAnswer::match(answer, language_, shift_.scene);
    if (!action) {
        publish(feedback_, text(noMatch));
        return;
    }
    publish(proposal_, std::optional<Proposal>(std::in_place, *action, heard));
}

std::optional<DinnerShift::Action> ShiftAnswerTurn::confirmation(const QUuid& id,
                                                                 const std::optional<InputEvent>& event) const {
    if (!deliberate(event) || !open_)
        return std::nullopt;
    if (!proposal_ || proposal_->id != id)
        return std::nullopt;
    if (TextTarget* target = editor_.get(); target != nullptr && (!target->text().isEmpty() || target->hasMarkedText()))
        return std::nullopt;
    return proposal_->action;
}

void ShiftAnswerTurn::doneSpeaking(const std::optional<InputEvent>& event) {
    if (!micActive() || !deliberate(event))
        return;
    if (localCapture_)
        localCapture_->doneSpeaking();
    else
        listener_.doneSpeaking();
}

void ShiftAnswerTurn::prepare() {
    const bool mode = waitForDone_;
    reset();
    waitingForDone_ = mode;
    publish(phase_, InputPhase::preparing);

    listenerTurn_.reset();
    listenerTurn_ = std::make_unique<EnglishTurn>(listener_, language_, mode, handlers());
}

void ShiftAnswerTurn::capture() {
    if (localVI())
        makeLocalCapture().start();
    else if (listenerTurn_)
        listenerTurn_->start();
}

void ShiftAnswerTurn::refuse() {
    if (listenerTurn_)
        listenerTurn_->handlers().unavailable(text(QStringLiteral("Voice input unavailable · use text")));
}

VoiceTurn::Handlers ShiftAnswerTurn::handlers() {
    const QUuid id = turn_;
    const QPointer<ShiftAnswerTurn> self(this);

    VoiceTurn::Handlers handlers;
    const auto current = [self, id]() -> ShiftAnswerTurn* { return self && self->turn_ == id ? self.data() : nullptr; };
    handlers.input = [current](AnswerInputEvent event) {
        ShiftAnswerTurn* turn = current();
        if (turn == nullptr)
            return;
        switch (event) {
            case AnswerInputEvent::started:
                if (turn->phase_ != InputPhase::preparing)
                    return;
                if (turn->localCapture_ && turn->localCapture_->deadline())
                    turn->turnLimit_ = turn->localCapture_->deadline();
                else
                    turn->turnLimit_ = turn->listener_.deadline();
                turn->publish(turn->phase_, InputPhase::capturing);
                turn->publish(turn->feedback_, turn->text(QStringLiteral("Listening · one answer")));
                break;
            case AnswerInputEvent::voice:
                if (turn->phase_ == InputPhase::capturing)
                    turn->publish(turn->phase_, InputPhase::detected);
                break;
            case AnswerInputEvent::finishing:
                if (!turn->micActive())
                    return;
                turn->publish(turn->phase_, InputPhase::processing);
                turn->publish(turn->feedback_, turn->text(QStringLiteral("Finishing on device…")));
                break;
        }
    };
    handlers.update = [current](const QString& line) {
        if (ShiftAnswerTurn* turn = current())
            turn->publish(turn->feedback_, line);
    };
    handlers.unavailable = [current](const QString& line) {
        ShiftAnswerTurn* turn = current();
        if (turn == nullptr)
            return;
        turn->reset();
        turn->publish(turn->feedback_, turn->text(line));
    };
    handlers.final = [current](const QString& line) {
        ShiftAnswerTurn* turn = current();
        if (turn == nullptr)
            return;
        if (turn->turnLimit_ && Clock::now() >= *turn->turnLimit_) {
            turn->reset();
            turn->publish(turn->feedback_, turn->text(noMatch));
        } else if (turn->waitingForDone_ && turn->phase_ != InputPhase::processing) {
            turn->reset();
            turn->publish(turn->feedback_, turn->text(QStringLiteral("Speech ended before Done. Please try again.")));
        } else {
            turn->propose(line, true);
        }
    };
    return handlers;
}

std::function<void(const std::optional<QString>&)> ShiftAnswerTurn::localCompletion() {
    return VietnameseTurn::completion(listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
                                      text(localUnavailable));
}

VietnameseTurn& ShiftAnswerTurn::makeLocalCapture() {
    if (localCapture_)
        localCapture_->stop();
    localCapture_ = std::make_unique<VietnameseTurn>(waitingForDone_,
                                                     listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
                                                     std::make_unique<Microphone>(1024), text(localUnavailable));
    return *localCapture_;
}

void ShiftAnswerTurn::synthetic(const PcmBuffer& buffer) {
    if (phase_ != InputPhase::preparing || !localVI())
        return;
    makeLocalCapture().capture().synthetic(buffer);
}
