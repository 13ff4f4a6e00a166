/*
 * Controls the dinner shift and its rush: each move checks that the session is open and the scene
 * fits, silences what is playing, writes the new state and reads it aloud if asked to. The answer
 * turn and the rush keep their own state, and their announcements are passed on as the session's.
 * Speech runs through speak() and cancelAudio(), while the voice's callbacks report back what is
 * really heard. reading_ means a read was requested, speaking_ that the voice is active.
 */
#include "shift/ShiftSession.h"

#include "shift/ShiftAnswer.h"

#include <QPointer>

namespace {

bool leftMouse(const InputEvent& event) {
    return event.kind == InputEvent::Kind::leftMouseDown || event.kind == InputEvent::Kind::leftMouseUp;
}

}  // namespace

ShiftSession::ShiftSession(const LanguagePack& language, const QString& selected, bool qa, PracticeProbe host,
                           Environment environment, QObject* parent)
    : Published(parent),
      environment_(std::move(environment)),
      language_(language),
      answer_(*this, qa),
      host_(std::move(host)),
      qa_(qa),
      preferredID_(selected),
      warmup_(*this) {
    // Whoever watches the whole session hears its parts too; a screen
    // connects to the parts it shows and to fieldsChanged().
    for (Published* part : {static_cast<Published*>(&rush_), static_cast<Published*>(&answer_)}) {
        connect(part, &Published::willChange, this, &Published::willChange);
        connect(part, &Published::changed, this, &Published::changed);
    }
    configureVoice();
    // The callbacks hold a weak pointer, so one that fires after the session is gone does nothing.
    const QPointer<ShiftSession> self(this);
    SpeechEvents& events = voice_.events();
    events.activity = [self](bool active) {
        if (!self)
            return;
        // A read that ended without ever being heard takes the coaching with it.
        if (!active && self->reading_ && !self->speaking_)
            self->rush_.setCoaching(false);
        self->store(self->speaking_, active);
        if (!active)
            self->store(self->reading_, false);
    };
    events.caption = [self](const QString& text) {
        // Captions are kept only during a rush, and one that arrives while the voice is inactive
        // clears the line.
        if (self && self->rush())
            self->store(self->readAlong_, self->speaking_ ? text : QString());
    };
    events.cue = [self](const QString& text) {
        if (self)
            self->store(self->cue_, text);
    };
}

// Work is cancelled and the callbacks replaced by empty ones, so nothing the voice reports during
// teardown reaches fields being destroyed.
ShiftSession::~ShiftSession() {
    warmup_.cancel();
    SpeechEvents& events = voice_.events();
    events.activity = [](bool) {};
    events.caption = [](const QString&) {};
    events.cue = [](const QString&) {};
}

// Derived values

const LanguagePack& ShiftSession::other() const {
    return language_.isEnglish() ? LanguagePack::vietnamese() : LanguagePack::english();
}

QString ShiftSession::narration() const {
    if (rush())
        return rush()->narration(language_);
    return language_.text(state_.caption());
}

bool ShiftSession::showsProcedure() const {
    return !rush() && !DinnerShift::solo(state_.scene) && state_.scene != DinnerShift::Scene::stopped;
}

// The first match wins, so the order is the priority: speech hides the rush verdict, and a shift
// that is done with one mistake shows retry, not solved.
PelPose ShiftSession::pose() const {
    using Scene = DinnerShift::Scene;
    if (speaking_)
        return PelPose::speak;
    if (const auto rushPose = rush_.pose())
        return *rushPose;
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
    return !closed_ && !rush() &&
           (state_.scene == DinnerShift::Scene::intro || state_.scene == DinnerShift::Scene::done);
}

bool ShiftSession::inForeground() const {
    return environment_.inFront();
}

bool ShiftSession::quiet() const {
    const Voice* parent = host_.voice.get();
    return !closed_ && rush() && canRead_ && !reading_ && !speaking_ && !listening() && !Voice::stopping() &&
           !voice_.playing() && !(parent != nullptr && parent->playing());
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
        warmup_.setVoiceID(chosen->identifier);
    else if (const auto fallback = Voice::defaultVoice(language_, choices))
        warmup_.setVoiceID(fallback->identifier);
    else
        warmup_.setVoiceID(std::nullopt);
    store(canRead_, !choices.isEmpty());
    if (!canRead_)
        store(continuous_, false);
}

void ShiftSession::cancelAudio() {
    warmup_.cancel();
    // Cleared before the interruption, so the end of activity it causes does not look like a read
    // that was never heard and switch coaching off. rushChoose() relies on coaching surviving this
    // call.
    store(reading_, false);
    voice_.interrupt();
}

void ShiftSession::speak(const QString& text) {
    store(reading_, true);
    // If the voice refuses the text, the flags are taken back and the voices looked up again,
    // which also refreshes canRead_.
    if (!voice_.say(text, language_)) {
        rush_.setCoaching(false);
        store(reading_, false);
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
    if (rush() || closed_)
        return;
    store(continuous_, on && canRead_);
    if (continuous_)
        read();
    else
        cancelAudio();
}

void ShiftSession::select(const LanguagePack& pack) {
    if (closed_ || pack.id() == language_.id())
        return;
    // A proposal was matched in the old language, so it goes before the language changes.
    dismissAnswer();
    rush_.setCoaching(false);
    cancelAudio();
    store(language_, pack);
    // Must follow the new language, whose voices it looks up. It may turn continuous_ off, which
    // the test below then respects.
    configureVoice();
    if (continuous_)
        read();
}

void ShiftSession::showProcedure(bool open) {
    if (open)
        dismissAnswer();
    store(procedureOpen_, open && !closed_ && showsProcedure());
}

void ShiftSession::choose(DinnerShift::Action action, DinnerShift::Scene from, const std::optional<InputEvent>& event) {
    if (event && leftMouse(*event) && event->clickCount > 1)
        return;
    // `from` is the scene the control was shown for, so a press that arrives after the scene has
    // moved on is dropped.
    if (rush() || closed_ || state_.scene != from || !DinnerShift::options(from).contains(action))
        return;
    dismissAnswer();
    cancelAudio();
    store(procedureOpen_, false);
    // The move is made on a copy and stored once, so watchers never see a half-changed shift.
    DinnerShift next = state_;
    next.choose(action);
    store(state_, next);
    if (continuous_)
        read();
}

void ShiftSession::interrupt() {
    dismissAnswer();
    store(continuous_, false);
    rush_.setCoaching(false);
    cancelAudio();
}

void ShiftSession::stop() {
    interrupt();
    store(procedureOpen_, false);
    if (!rush()) {
        DinnerShift next = state_;
        // Outside a rush the shift itself is stopped; ending a rush puts a new shift in its place
        // instead.
        next.stop();
        store(state_, next);
    } else {
        rush_.end();
        store(state_, DinnerShift());
    }
}

void ShiftSession::close() {
    // Set first, so a watcher that reacts to the changes made by stop() already finds the session
    // closed and cannot start a read or an answer. Nothing sets it back.
    closed_ = true;
    stop();
}

void ShiftSession::deactivate() {
    // A rush loses its audio and coaching but stays where it was. Outside a rush narration goes on
    // and only the answer panel closes.
    if (rush())
        interrupt();
    if (answerOpen() || listening())
        dismissAnswer();
}

// The answer turn

void ShiftSession::edited() {
    answer_.edited();
}

void ShiftSession::dismissAnswer() {
    answer_.dismiss();
}

void ShiftSession::setWaitForDone(bool on) {
    if (!closed_)
        answer_.setWaitForDone(on);
}

void ShiftSession::openAnswer() {
    // Refused in scenes that take no answer in words, so the turn is not shown for a scene it
    // cannot match.
    if (rush() || closed_ || !ShiftAnswer::available(state_.scene))
        return;
    cancelAudio();
    store(procedureOpen_, false);
    answer_.show(state_.scene);
}

void ShiftSession::checkAnswer() {
    answer_.check();
}

void ShiftSession::confirm(const QUuid& id, const std::optional<InputEvent>& event) {
    // The event was already judged by confirmation(), so none is passed on. The action is a copy,
    // because choose() dismisses the proposal it came from.
    if (const auto action = answer_.confirmation(id, event))
        choose(*action, state_.scene, std::nullopt);
}

void ShiftSession::doneSpeaking(const std::optional<InputEvent>& event) {
    answer_.doneSpeaking(event);
}

void ShiftSession::listen() {
    if (!answerOpen() || listening() || closed_)
        return;
    cancelAudio();
    answer_.prepare();
    // The self-check run stops with the handlers armed and answers through them, so no microphone
    // opens.
    if (qa_)
        return;
    const Voice* parent = host_.voice.get();
    // Audio may still be sounding after cancelAudio(), from this voice or the parent's, and the
    // microphone would pick it up. The turn is then refused instead of delayed.
    if (!Voice::stopping() && !voice_.playing() && !(parent != nullptr && parent->playing()) && inForeground())
        answer_.capture();
    else
        answer_.refuse();
}

// The rush

void ShiftSession::startRush(const std::optional<RushChallenge>& set, const std::optional<InputEvent>& event) {
    if (!canStartRush() || !rushPress(event))
        return;
    // Also turns continuous narration off, which setContinuous() could not do once the rush is
    // running.
    interrupt();
    store(procedureOpen_, false);
    rush_.start(set, qa_);
    if (!canRead_ || Voice::stopping())
        return;
    warmup_.start();
}

void ShiftSession::setCoaching(bool on) {
    if (closed_ || !rush() || on == coaching() || (on && !canRead_))
        return;
    cancelAudio();
    // Set before speaking, because speak() switches it off again when the voice refuses the text.
    rush_.setCoaching(on);
    if (on)
        speak(rush()->coaching(language_));
}

void ShiftSession::rushChoose(const RushChallenge::Input& input, const QUuid& token,
                              const std::optional<InputEvent>& event) {
    if (closed_)
        return;
    // Tried before the audio is cancelled, so a refused press does not cut off the coaching being
    // spoken.
    const auto next = rush_.step(input, token, event);
    if (!next)
        return;
    cancelAudio();
    rush_.take(*next);
    if (coaching())
        speak(rush()->coaching(language_));
}

SpeechUtterancePtr ShiftSession::prepareRushReadForQA() {
    // A test hook must never be able to bring the tutor down: outside its
    // conditions it refuses.
    if (!qa_ || !rush() || closed_)
        return nullptr;
    // Sets reading_ as speak() does but never calls say(), so the check itself drives the
    // utterance's events.
    auto utterance = std::make_shared<SpeechUtterance>(narration());
    voice_.events().prepare(utterance);
    store(reading_, true);
    return utterance;
}
