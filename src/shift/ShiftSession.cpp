#include "shift/ShiftSession.h"

#include "platform/AppState.h"
#include "platform/Microphone.h"
#include "shift/ShiftAnswer.h"
#include "voice/VietDecoder.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {

const QString noMatch = QStringLiteral("I couldn’t match that. Please try again.");

bool leftMouse(const InputEvent& event) {
    return event.kind == InputEvent::Kind::leftMouseDown || event.kind == InputEvent::Kind::leftMouseUp;
}

bool returnOrEnter(const InputEvent& event) {
    return event.keyCode == InputEvent::returnKey || event.keyCode == InputEvent::keypadEnter;
}

}  // namespace

void ShiftSession::setApplicationActive(std::function<bool()> probe) {
    AppState::setActiveProbe(std::move(probe));
}

bool ShiftSession::applicationActive() {
    return AppState::active();
}

ShiftSession::ShiftSession(const LanguagePack& language, const QString& selected, bool qa, PracticeProbe host,
                           QObject* parent)
    : QObject(parent), language_(language), host_(std::move(host)), qa_(qa), preferredID_(selected) {
    // A spoken answer is one of the shift's answers, never free dictation.
    listener_.search = SpeechSearch::grammar(QStringLiteral("shift"));
    configureVoice();
    const QPointer<ShiftSession> self(this);
    SpeechEvents& events = voice_.events();
    events.activity = [self](bool active) {
        if (!self)
            return;
        // A read that ended without ever being heard takes the coaching with it.
        if (!active && self->reading_ && !self->speaking_)
            self->publish(self->coaching_, false);
        self->publish(self->speaking_, active);
        if (!active)
            self->publish(self->reading_, false);
    };
    events.caption = [self](const QString& text) {
        if (self && self->rush_)
            self->publish(self->readAlong_, self->speaking_ ? text : QString());
    };
    events.cue = [self](const QString& text) {
        if (self)
            self->publish(self->cue_, text);
    };
}

ShiftSession::~ShiftSession() {
    cancelWarmup();
    SpeechEvents& events = voice_.events();
    events.activity = [](bool) {};
    events.caption = [](const QString&) {};
    events.cue = [](const QString&) {};
    if (localCapture_)
        localCapture_->stop();
    listener_.stop();
}

template <typename T>
void ShiftSession::publish(T& field, T value) {
    emit willChange();
    field = std::move(value);
    emit changed();
}

// Derived values

std::optional<int> ShiftSession::remainingSeconds() const {
    if (!micActive() || !turnLimit_)
        return std::nullopt;
    const double seconds = std::chrono::duration<double>(*turnLimit_ - Clock::now()).count();
    if (seconds <= 0)
        return 0;
    return static_cast<int>(std::ceil(seconds));
}

bool ShiftSession::localVI() const {
    return language_.isVietnamese() && VietDecoder::installed();
}

const LanguagePack& ShiftSession::other() const {
    return language_.isEnglish() ? LanguagePack::vietnamese() : LanguagePack::english();
}

QString ShiftSession::narration() const {
    if (rush_)
        return rush_->narration(language_);
    return state_.caption().inLanguage(language_);
}

bool ShiftSession::showsProcedure() const {
    return !rush_ && !DinnerShift::solo(state_.scene) && state_.scene != DinnerShift::Scene::stopped;
}

PelPose ShiftSession::pose() const {
    using Scene = DinnerShift::Scene;
    if (speaking_)
        return PelPose::speak;
    if (rush_) {
        if (const auto order = rush_->current()) {
            if (!order->action)
                return PelPose::idle;
            return order->clean() ? PelPose::solved : PelPose::retry;
        }
        return rush_->score() == 3 ? PelPose::solved : PelPose::retry;
    }
    if (listening())
        return PelPose::listen;
    if (state_.mistakes > 0 || state_.scene == Scene::missed)
        return PelPose::retry;
    if (state_.scene == Scene::paid || state_.scene == Scene::done)
        return PelPose::solved;
    if (DinnerShift::active(state_.scene))
        return PelPose::listen;
    return PelPose::idle;
}

bool ShiftSession::canStartRush() const {
    return !closed_ && !rush_ &&
           (state_.scene == DinnerShift::Scene::intro || state_.scene == DinnerShift::Scene::done);
}

// Voice and narration

void ShiftSession::configureVoice() {
    const QList<SpeechVoice> choices = Voice::choices(language_);
    std::optional<SpeechVoice> chosen;
    if (!preferredID_.isEmpty()) {
        for (const SpeechVoice& voice : choices) {
            if (voice.identifier == preferredID_) {
                chosen = voice;
                break;
            }
        }
    }
    voice_.selected = chosen;
    if (chosen)
        warmVoiceID_ = chosen->identifier;
    else if (const auto fallback = Voice::defaultVoice(language_, choices))
        warmVoiceID_ = fallback->identifier;
    else
        warmVoiceID_.reset();
    publish(canRead_, !choices.isEmpty());
    if (!canRead_)
        publish(continuous_, false);
}

void ShiftSession::cancelAudio() {
    cancelWarmup();
    publish(reading_, false);
    voice_.interrupt();
}

void ShiftSession::cancelWarmup() {
    if (warmTask_ != nullptr) {
        warmTask_->stop();
        warmTask_->deleteLater();
        warmTask_ = nullptr;
    }
    warmID_.reset();
    if (writer_)
        writer_->stopSpeaking();
    writer_.reset();
}

void ShiftSession::speak(const QString& text) {
    publish(reading_, true);
    if (!voice_.say(text, language_)) {
        publish(coaching_, false);
        publish(reading_, false);
        configureVoice();
    }
}

void ShiftSession::read() {
    if (closed_ || !canRead_)
        return;
    cancelAudio();
    if (listening())
        dismissAnswer();
    speak(narration());
}

void ShiftSession::setContinuous(bool on) {
    if (rush_ || closed_)
        return;
    publish(continuous_, on && canRead_);
    if (continuous_)
        read();
    else
        cancelAudio();
}

void ShiftSession::select(const LanguagePack& pack) {
    if (closed_ || pack.id() == language_.id())
        return;
    dismissAnswer();
    publish(coaching_, false);
    cancelAudio();
    publish(language_, pack);
    configureVoice();
    if (continuous_)
        read();
}

void ShiftSession::showProcedure(bool open) {
    if (open)
        dismissAnswer();
    publish(procedureOpen_, open && !closed_ && showsProcedure());
}

void ShiftSession::choose(DinnerShift::Action action, DinnerShift::Scene from, const std::optional<InputEvent>& event) {
    if (event && leftMouse(*event) && event->clickCount > 1)
        return;
    if (rush_ || closed_ || state_.scene != from || !DinnerShift::options(from).contains(action))
        return;
    dismissAnswer();
    cancelAudio();
    publish(procedureOpen_, false);
    DinnerShift next = state_;
    next.choose(action);
    publish(state_, next);
    if (continuous_)
        read();
}

void ShiftSession::interrupt() {
    dismissAnswer();
    publish(continuous_, false);
    publish(coaching_, false);
    cancelAudio();
}

void ShiftSession::stop() {
    interrupt();
    publish(procedureOpen_, false);
    if (!rush_) {
        DinnerShift next = state_;
        next.stop();
        publish(state_, next);
    } else {
        publish(rush_, std::optional<RushChallenge>());
        publish(state_, DinnerShift());
    }
}

void ShiftSession::close() {
    closed_ = true;
    stop();
}

void ShiftSession::deactivate() {
    if (rush_)
        interrupt();
    if (answerOpen_ || listening())
        dismissAnswer();
}

// The input reset

void ShiftSession::edited() {
    turn_ = QUuid::createUuid();
    publish(waitForDone_, false);
    waitingForDone_ = false;
    turnLimit_.reset();
    if (localCapture_) {
        localCapture_->stop();
        localCapture_.reset();
    }
    listener_.stop();
    publish(inputPhase_, InputPhase::idle);
    publish(feedback_, QString());
    publish(proposal_, std::optional<Proposal>());
}

void ShiftSession::resetInput() {
    edited();
    if (TextTarget* target = editor_.get()) {
        target->unmarkText();
        target->setText(QString());
    }
}

void ShiftSession::dismissAnswer() {
    resetInput();
    publish(answerOpen_, false);
}

void ShiftSession::setWaitForDone(bool on) {
    if (!answerOpen_ || listening() || proposal_ || closed_)
        return;
    publish(waitForDone_, on);
}

// The answer turn

void ShiftSession::openAnswer() {
    if (rush_ || closed_ || !ShiftAnswer::available(state_.scene))
        return;
    cancelAudio();
    publish(procedureOpen_, false);
    publish(answerOpen_, true);
}

void ShiftSession::checkAnswer() {
    TextTarget* target = editor_.get();
    if (!answerOpen_ || listening() || target == nullptr || target->hasMarkedText())
        return;
    propose(target->text(), false);
}

void ShiftSession::propose(const QString& answer, bool heard) {
    resetInput();
    const auto action = ShiftAnswer::match(answer, language_, state_.scene);
    if (!action) {
        publish(feedback_, text(noMatch));
        return;
    }
    publish(proposal_, std::optional<Proposal>(std::in_place, *action, heard));
}

void ShiftSession::confirm(const QUuid& id, const std::optional<InputEvent>& event) {
    if (!deliberate(event) || !answerOpen_)
        return;
    if (!proposal_ || proposal_->id != id)
        return;
    if (TextTarget* target = editor_.get(); target != nullptr && (!target->text().isEmpty() || target->hasMarkedText()))
        return;
    choose(proposal_->action, state_.scene, std::nullopt);
}

void ShiftSession::doneSpeaking(const std::optional<InputEvent>& event) {
    if (!micActive() || !deliberate(event))
        return;
    if (localCapture_)
        localCapture_->doneSpeaking();
    else
        listener_.doneSpeaking();
}

void ShiftSession::listen() {
    if (!answerOpen_ || listening() || closed_)
        return;
    cancelAudio();
    const bool mode = waitForDone_;
    resetInput();
    waitingForDone_ = mode;
    publish(inputPhase_, InputPhase::preparing);

    listenerTurn_.reset();
    listenerTurn_ = std::make_unique<EnglishTurn>(listener_, language_, mode, turnHandlers());

    if (qa_)
        return;
    const Voice* parent = host_.voice.get();
    if (!Voice::stopping() && !voice_.playing() && !(parent != nullptr && parent->playing()) && applicationActive()) {
        if (localVI())
            makeLocalCapture().start();
        else
            listenerTurn_->start();
        return;
    }
    listenerTurn_->handlers().unavailable(text(QStringLiteral("Voice input unavailable · use text")));
}

VoiceTurn::Handlers ShiftSession::turnHandlers() {
    const QUuid id = turn_;
    const QPointer<ShiftSession> self(this);

    VoiceTurn::Handlers handlers;
    const auto current = [self, id]() -> ShiftSession* { return self && self->turn_ == id ? self.data() : nullptr; };
    handlers.input = [current](AnswerInputEvent event) {
        ShiftSession* session = current();
        if (session == nullptr)
            return;
        switch (event) {
            case AnswerInputEvent::started:
                if (session->inputPhase_ != InputPhase::preparing)
                    return;
                if (session->localCapture_ && session->localCapture_->deadline())
                    session->turnLimit_ = session->localCapture_->deadline();
                else
                    session->turnLimit_ = session->listener_.deadline();
                session->publish(session->inputPhase_, InputPhase::capturing);
                session->publish(session->feedback_, session->text(QStringLiteral("Listening · one answer")));
                break;
            case AnswerInputEvent::voice:
                if (session->inputPhase_ == InputPhase::capturing)
                    session->publish(session->inputPhase_, InputPhase::detected);
                break;
            case AnswerInputEvent::finishing:
                if (!session->micActive())
                    return;
                session->publish(session->inputPhase_, InputPhase::processing);
                session->publish(session->feedback_, session->text(QStringLiteral("Finishing on device…")));
                break;
        }
    };
    handlers.update = [current](const QString& line) {
        if (ShiftSession* session = current())
            session->publish(session->feedback_, line);
    };
    handlers.unavailable = [current](const QString& line) {
        ShiftSession* session = current();
        if (session == nullptr)
            return;
        session->resetInput();
        session->publish(session->feedback_, session->text(line));
    };
    handlers.final = [current](const QString& line) {
        ShiftSession* session = current();
        if (session == nullptr)
            return;
        if (session->turnLimit_ && Clock::now() >= *session->turnLimit_) {
            session->resetInput();
            session->publish(session->feedback_, session->text(noMatch));
        } else if (session->waitingForDone_ && session->inputPhase_ != InputPhase::processing) {
            session->resetInput();
            session->publish(session->feedback_,
                             session->text(QStringLiteral("Speech ended before Done. Please try again.")));
        } else {
            session->propose(line, true);
        }
    };

    return handlers;
}

std::function<void(const std::optional<QString>&)> ShiftSession::localCompletion() {
    return VietnameseTurn::completion(listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
                                      text(QStringLiteral("Local recognition unavailable · use text")));
}

VietnameseTurn& ShiftSession::makeLocalCapture() {
    if (localCapture_)
        localCapture_->stop();
    localCapture_ = std::make_unique<VietnameseTurn>(
        waitingForDone_, listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
        std::make_unique<Microphone>(1024), text(QStringLiteral("Local recognition unavailable · use text")));
    return *localCapture_;
}

void ShiftSession::syntheticVI(const PcmBuffer& buffer) {
    if (!qa_ || inputPhase_ != InputPhase::preparing || !localVI())
        return;
    makeLocalCapture().capture().synthetic(buffer);
}

// The rush

bool ShiftSession::rushPress(const std::optional<InputEvent>& event) {
    if (!event)
        return true;
    switch (event->kind) {
        case InputEvent::Kind::leftMouseDown:
        case InputEvent::Kind::leftMouseUp: return event->clickCount < 2;
        case InputEvent::Kind::keyDown: return !event->isRepeat;
        case InputEvent::Kind::keyUp: return !returnOrEnter(*event) && event->keyCode != InputEvent::space;
        default: return true;
    }
}

void ShiftSession::startRush(const std::optional<RushChallenge>& set, const std::optional<InputEvent>& event) {
    if (!canStartRush() || !rushPress(event))
        return;
    interrupt();
    publish(procedureOpen_, false);
    publish(rush_, std::optional<RushChallenge>(qa_ && set ? *set : RushChallenge::fresh(std::nullopt)));
    if (!canRead_ || Voice::stopping())
        return;

    const QUuid id = QUuid::createUuid();
    warmID_ = id;
    auto* task = new QTimer(this);
    task->setSingleShot(true);
    task->setTimerType(Qt::PreciseTimer);
    warmTask_ = task;
    connect(task, &QTimer::timeout, this, [this, task, id, rendering = false]() mutable {
        // A cancelled task never reaches the session again.
        if (warmTask_ != task)
            return;
        if (!rendering) {
            rendering = true;
            if (warmID_ != id)
                return;
            warmRushVoice(id);
            if (warmTask_ == task)
                task->start(2000);
            return;
        }
        if (warmID_ == id)
            cancelWarmup();
    });
    task->start(125);
}

void ShiftSession::warmRushVoice(const QUuid& id) {
    const Voice* parent = host_.voice.get();
    if (closed_ || !rush_ || !canRead_ || reading_ || speaking_ || listening() || Voice::stopping() ||
        voice_.playing() || (parent != nullptr && parent->playing()) || !warmVoiceID_)
        return;
    std::optional<SpeechVoice> chosen;
    for (const SpeechVoice& candidate : SpeechVoices::installed()) {
        if (candidate.identifier == *warmVoiceID_) {
            chosen = candidate;
            break;
        }
    }
    if (!chosen || chosen->identifier != *warmVoiceID_)
        return;

    writer_ = std::make_shared<SpeechWriter>();
    auto utterance =
        std::make_shared<SpeechUtterance>(language_.isEnglish() ? QStringLiteral("Hello") : QStringLiteral("Chào"));
    utterance->voice = chosen;
    utterance->rate = 0.49f;
    // The writer renders without playing, which is volume 0.
    const QPointer<ShiftSession> self(this);
    writer_->write(utterance, [self, id](const PcmBuffer& buffer) {
        if (buffer.frameLength != 0)
            return;
        QTimer::singleShot(0, self, [self, id] {
            if (self && self->warmID_ == id) {
                self->writer_.reset();
                self->cancelWarmup();
            }
        });
    });
}

void ShiftSession::setCoaching(bool on) {
    if (closed_ || !rush_ || on == coaching_ || (on && !canRead_))
        return;
    cancelAudio();
    publish(coaching_, on);
    if (on)
        speak(rush_->coaching(language_));
}

void ShiftSession::rushChoose(const RushChallenge::Input& input, const QUuid& token,
                              const std::optional<InputEvent>& event) {
    if (closed_ || !rush_)
        return;
    RushChallenge copy = *rush_;
    if (copy.token() != token || !rushPress(event) || !copy.apply(input))
        return;
    cancelAudio();
    publish(rush_, std::optional<RushChallenge>(copy));
    if (coaching_)
        speak(rush_->coaching(language_));
}

SpeechUtterancePtr ShiftSession::prepareRushReadForQA() {
    // A test hook must never be able to bring the tutor down: outside its
    // conditions it refuses.
    if (!qa_ || !rush_ || closed_)
        return nullptr;
    auto utterance = std::make_shared<SpeechUtterance>(narration());
    voice_.events().prepare(utterance);
    publish(reading_, true);
    return utterance;
}
