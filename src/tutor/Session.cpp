/*
 * Runs the tutor conversation: a typed, example or recognized line passes through submit() to the
 * lesson, and the reply passes through present() to the caption and the voice. The voice and the
 * listener report back through callbacks that update the published fields. Whatever opens or
 * closes a practice, pauses, stops or switches language also settles the speech and microphone
 * that share this state. The order within those methods matters, because interrupt() and muteMic()
 * reset flags and labels that other steps read or set.
 */
#include "tutor/Session.h"

#include "partner/PartnerSession.h"

#include <QPointer>

namespace {

// Kept in English and translated on use; the translated label also marks an input as provisional,
// which is how clearPartial() recognizes it.
const QString hearing = QStringLiteral("Hearing…");

}  // namespace

Session::Session(bool qa, Environment environment, QObject* parent)
    : Published(parent),
      caption_(QStringLiteral("Start with text. Voice input is optional.")),
      environment_(std::move(environment)),
      qa_(qa),
      voices_(Voice::choices(LanguagePack::english())) {
    // The callbacks hold the session weakly, so one that runs after the session is gone does
    // nothing.
    const QPointer<Session> self(this);
    SpeechEvents& events = voice_.events();
    events.cue = [self](const QString& word) {
        if (self)
            self->publish(self->speechCue_, word, &Session::speechCueChanged);
    };
    events.preparing = [self](bool on) {
        if (self)
            self->publish(self->preparingVoice_, on, &Session::preparingVoiceChanged);
    };
    events.activity = [self](bool on) {
        if (self)
            self->publish(self->speaking_, on, &Session::speakingChanged);
    };
    listener_.onset = [self](auto&&...) {
        // The learner started to speak: the tutor stops talking.
        if (self)
            self->interrupt();
    };
    listener_.update = [self](const QString& line) {
        if (self)
            self->restate(line);
    };
    // Does not go through muteMic(), which ends by restoring the devices' line and would wipe out
    // the reason given here.
    listener_.unavailable = [self](const QString& line) {
        if (!self)
            return;
        self->clearPartial();
        self->publish(self->mic_, false, &Session::micChanged);
        self->restate(line);
    };
    // Shows a guess while the learner is still speaking; nothing is sent to the lesson until the
    // final line. With qa_ set the line is taken even though mic_ is false, since toggleMic()
    // never opens the microphone in that mode.
    listener_.provisional = [self](const QString& line) {
        if (!self || self->practiceOpen() || !self->lesson_.active() || !(self->mic_ || self->qa_))
            return;
        self->publish(self->inputLabel_, self->text(hearing), &Session::inputLabelChanged);
        self->publish(self->inputCaption_, self->language().match(line, true).caption, &Session::inputCaptionChanged);
    };
    // submit() mutes the microphone, so the listener is stopped from inside its own callback, and
    // each opened microphone yields at most one submitted line.
    listener_.final = [self](const QString& line) {
        if (self && !self->practiceOpen() && (self->mic_ || self->qa_))
            self->submit(line, self->text(QStringLiteral("Heard")));
    };
}

Session::~Session() {
    // Practices close first, while the voice their probe refers to still exists. No signal is
    // emitted for them here.
    if (shift_)
        shift_->close();
    shift_.reset();
    if (partner_)
        partner_->close();
    partner_.reset();
    // Nothing the voice or the listener reports may reach a session on its way out.
    SpeechEvents& events = voice_.events();
    // The weak pointer turns null only in the QObject base destructor, after this class's members
    // are gone, so its check alone would not cover calls made while they are being destroyed.
    events.cue = [](const QString&) {};
    events.preparing = [](bool) {};
    events.activity = [](bool) {};
    listener_.onset = [](auto&&...) {};
    listener_.update = [](const QString&) {};
    listener_.unavailable = [](const QString&) {};
    listener_.provisional = [](const QString&) {};
    listener_.final = [](const QString&) {};
}

// Callers change the part first, so listeners to all three signals already see the new state.
void Session::partDidChange(void (Session::*signal)()) {
    emit willChange();
    emit(this->*signal)();
    emit changed();
}

// Fills the cache without a signal. The line then stays until the next restate(), so a message
// such as an unavailable microphone is not replaced by reading it.
const QString& Session::status() const {
    if (!status_)
        status_ = statusLine();
    return *status_;
}

QString Session::statusLine() const {
    return Listener::status(listener_.platform(), language());
}

void Session::restate(std::optional<QString> line) {
    publish(status_, std::move(line), &Session::statusChanged);
}

void Session::setDraft(const QString& draft) {
    publish(draft_, draft, &Session::draftChanged);
}

void Session::setChoice(std::optional<Reviewer> choice) {
    publish(choice_, choice, &Session::choiceChanged);
}

void Session::setAloud(bool aloud) {
    publish(aloud_, aloud, &Session::aloudChanged);
}

// Sets the flag alone; toggleMic() and muteMic() are what start and stop the listener.
void Session::setMic(bool mic) {
    publish(mic_, mic, &Session::micChanged);
}

// ---- Lesson chat ----

void Session::present(const Reply& reply) {
    interrupt();
    publish(caption_, reply.spoken(), &Session::captionChanged);
    // Kept even when reading aloud is off, so replay() can speak this reply once it is turned on.
    // A reply not meant for reading aloud empties it, so the previous one cannot be replayed in
    // its place.
    narration_ = reply.readAloud ? caption_ : QString();
    if (aloud_ && reply.readAloud)
        voice_.say(narration_, language());
}

void Session::start() {
    if (partner_ || lesson_.phase() != Lesson::Phase::ready)
        return;
    lesson_.start();
    partDidChange(&Session::lessonChanged);
    present(Reply(text(Lesson::welcome())));
}

void Session::submit(const QString& line, const QString& label) {
    if (partner_ || !lesson_.active())
        return;
    // The microphone and the draft are reset before the lesson is asked, so they stay reset even
    // if no reply comes.
    muteMic();
    publish(draft_, QString(), &Session::draftChanged);
    const std::optional<Reply> reply = lesson_.ask(line);
    if (!reply)
        return;
    partDidChange(&Session::lessonChanged);
    publish(inputLabel_, label, &Session::inputLabelChanged);
    publish(inputCaption_, language().match(line, false).caption, &Session::inputCaptionChanged);
    present(*reply);
}

void Session::ask(const QString& line) {
    submit(line, text(QStringLiteral("Typed")));
}

void Session::example(const QString& line) {
    submit(line, text(QStringLiteral("Example")));
}

void Session::check() {
    if (partner_ || !choice_)
        return;
    const Reviewer seat = *choice_;
    const std::optional<Reply> reply = lesson_.check(seat);
    if (!reply)
        return;
    partDidChange(&Session::lessonChanged);
    muteMic();
    publish(inputLabel_, text(QStringLiteral("Practice")), &Session::inputLabelChanged);
    publish(inputCaption_, text(toString(seat)), &Session::inputCaptionChanged);
    present(*reply);
}

// ---- Voice, microphone and language ----

void Session::interrupt() {
    if (partner_)
        partner_->interrupt();
    // Any interruption cancels the speech owed to resume(), which is why pause() sets this flag
    // only after calling here.
    resumeAudio_ = false;
    voice_.interrupt();
}

void Session::clearPartial() {
    // Clears only a provisional label: "Hearing…" goes, while "Typed" stays. The comparison uses
    // the current language, so this has to run before the language changes, as it does in
    // select().
    if (inputLabel_ != text(hearing))
        return;
    publish(inputLabel_, QString(), &Session::inputLabelChanged);
    publish(inputCaption_, QString(), &Session::inputCaptionChanged);
}

void Session::muteMic() {
    clearPartial();
    listener_.stop();
    publish(mic_, false, &Session::micChanged);
    restate(std::nullopt);
}

void Session::toggleMic() {
    if (practiceOpen() || !lesson_.active() || qa_)
        return;
    if (mic_) {
        muteMic();
        return;
    }
    // A reply about to be spoken is dropped before the microphone opens.
    if (preparingVoice_)
        interrupt();
    if (Voice::stopping()) {
        restate(text(QStringLiteral("Voice input unavailable · use text")));
        return;
    }
    publish(inputCaption_, QString(), &Session::inputCaptionChanged);
    publish(inputLabel_, QString(), &Session::inputLabelChanged);
    // Set before listening begins: should the listener report itself unavailable from within
    // listen(), the false set by that callback stands.
    publish(mic_, true, &Session::micChanged);
    listener_.listen(language(), false);
}

void Session::selectVoice(const QString& identifier) {
    if (identifier == voiceID_)
        return;
    const std::optional<SpeechVoice> match = SpeechVoices::withIdentifier(voices_, identifier);
    // An unknown identifier is refused and leaves the current voice and speech alone; an empty one
    // is accepted without a match.
    if (!identifier.isEmpty() && !match)
        return;
    interrupt();
    voice_.selected = match;
    publish(voiceID_, identifier, &Session::voiceIDChanged);
}

void Session::replay() {
    if (practiceOpen() || !lesson_.active() || !aloud_ || mic_)
        return;
    voice_.say(narration_, language());
}

void Session::selectLanguage(const QString& identifier) {
    if (const LanguagePack* pack = LanguagePack::find(identifier))
        select(*pack);
}

void Session::select(const LanguagePack& pack) {
    if (pack.id() == language().id())
        return;
    closeShift();
    closePartner();
    interrupt();
    muteMic();
    voice_.selected.reset();
    publish(voiceID_, QString(), &Session::voiceIDChanged);
    publish(voices_, Voice::choices(pack), &Session::voicesChanged);
    lesson_.select(pack);
    partDidChange(&Session::lessonChanged);
    publish(draft_, QString(), &Session::draftChanged);
    publish(inputCaption_, QString(), &Session::inputCaptionChanged);
    publish(inputLabel_, QString(), &Session::inputLabelChanged);
    publish(caption_, QString(), &Session::captionChanged);
    // Otherwise replay() could speak the old language's text with the new pack.
    narration_.clear();
    restate(std::nullopt);
}

void Session::pause() {
    closeShift();
    closePartner();
    if (!lesson_.active())
        return;
    // Read before interrupt() can end the speech. If the tutor was speaking, this is true,
    // interrupt() clears resumeAudio_, the next line sets it to true, and resume() says the whole
    // narration again.
    const bool underWay = speaking_ || preparingVoice_;
    lesson_.pause();
    partDidChange(&Session::lessonChanged);
    interrupt();
    resumeAudio_ = underWay;
    muteMic();
}

void Session::resume() {
    if (partner_ || lesson_.phase() != Lesson::Phase::paused)
        return;
    lesson_.resume();
    partDidChange(&Session::lessonChanged);
    if (aloud_ && resumeAudio_)
        voice_.say(narration_, language());
}

void Session::stop() {
    closeShift();
    closePartner();
    interrupt();
    muteMic();
    lesson_.stop();
    partDidChange(&Session::lessonChanged);
    publish(inputLabel_, QString(), &Session::inputLabelChanged);
    publish(inputCaption_, QString(), &Session::inputCaptionChanged);
    publish(choice_, std::optional<Reviewer>(), &Session::choiceChanged);
    publish(draft_, QString(), &Session::draftChanged);
    narration_.clear();
    publish(caption_, text(QStringLiteral("Session cleared. Start again when ready.")), &Session::captionChanged);
}

// ---- Practice hand-off ----

PracticeProbe Session::probe() const {
    const QPointer<const Session> self(this);
    PracticeProbe probe;
    probe.voice = voice_.ref();
    probe.scripted = qa_;
    // Still busy after mic_ turns false, until the listener has released its device. Once the
    // session is gone the answer is false.
    probe.audioBusy = [self] { return self && (self->speaking_ || self->mic_ || !self->listener_.released()); };
    probe.open = [self](const QObject* practice) {
        return self && practice != nullptr && (self->partner_.get() == practice || self->shift_.get() == practice);
    };
    return probe;
}

void Session::openShift() {
    if (practiceOpen())
        return;
    interrupt();
    muteMic();
    // shift_ is assigned only when the constructor has returned, so the probe's open() answers
    // false for the practice while it is being built.
    shift_ = std::make_shared<ShiftSession>(language(), voiceID_, qa_, probe(), environment_);
    partDidChange(&Session::shiftChanged);
}

void Session::closeShift() {
    // Dropped only after the signal, so a watcher can still read it; whoever
    // holds it beyond that keeps a closed shift.
    const std::shared_ptr<ShiftSession> closing = std::move(shift_);
    // shift_ is already null here, so during close() and the signal the probe no longer counts
    // this practice as open.
    if (!closing)
        return;
    closing->close();
    partDidChange(&Session::shiftChanged);
}

void Session::openPartner(const PartnerPractice& practice) {
    if (practiceOpen())
        return;
    interrupt();
    muteMic();
    partner_ = std::make_shared<PartnerSession>(practice, language(), voiceID_, qa_, probe(), nullptr, environment_);
    partDidChange(&Session::partnerChanged);
}

void Session::closePartner() {
    // As with the shift: dropped after the signal, kept by other holders.
    const std::shared_ptr<PartnerSession> closing = std::move(partner_);
    // A nested call, made from close() or from a watcher of the signal, finds partner_ empty and
    // returns here, so the practice is closed once.
    if (!closing)
        return;
    closing->close();
    partDidChange(&Session::partnerChanged);
}
