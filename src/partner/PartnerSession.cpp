/*
 * Builds the partner-practice session, wires its parts together and keeps one rule throughout:
 * whatever changes the page or the setting first stops what speaks or listens. The parts ask the
 * session questions through PartHost and report back through signals, which end in writes to the
 * session's published fields. The voice reports through four callbacks into the same fields, so a
 * recorded clip and a spoken text share one speaking flag and one caption. Page changes go through
 * reset(), which drops the follow-up, style, café and draft around a call to interrupt(); losing
 * focus goes through the milder deactivate().
 */
#include "partner/PartnerSession.h"

#include "drills/DrillGames.h"
#include "partner/PartnerCafe.h"
#include "persona/PelQuestionAI.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Scripted unless a conversation outside scripted mode opened it.
bool scripted(bool qa, const PracticeProbe& host) {
    // A host that is not hosted counts as scripted even when qa is false; a hosted one is scripted
    // only by its own flag or by qa.
    return qa || !host.hosted() || host.scripted;
}

// A classifier handed in wins even in scripted mode; the mode only decides what happens when none
// is given.
std::shared_ptr<PelQuestionAI> classifier(std::shared_ptr<PelQuestionAI> given, bool qa) {
    if (given)
        return given;
    if (qa)
        return nullptr;
    return std::make_shared<LocalPelQuestionAI>();
}

}  // namespace

// The session as its card games, café and dictation ask for it: each answer
// is the session's own function or field.
class PartnerSession::PartHost final : public DraftContext,
                                       public DrillVoice,
                                       public PartnerCafe::Stage,
                                       public PartnerDictation::Fields {
public:
    // Only the reference is stored, because the session is still under construction at this point
    // and its parts do not exist yet.
    explicit PartHost(PartnerSession& session) : session_(session) {}

    bool audioFree() const override { return session_.audioFree(); }
    bool dictating() const override { return session_.dictating(); }
    bool listenerReleased() const override { return session_.turns_->listener().released(); }
    bool cardsOpen() const override { return session_.cardsOpen(); }
    const PartnerPractice& practice() const override { return session_.practice_; }
    TextTarget* draft() const override { return session_.editor_.get(); }
    void cancelDictation() override { session_.cancelDictation(); }
    void setNotice(const QString& notice) override { session_.setNotice(notice); }

    // The card games'.
    bool voiceIdle() const override { return session_.voiceIdle(); }
    void say(const QString& text) override { session_.voice_.say(text, session_.language_); }
    QString notice() const override { return session_.draftNotice_; }

    // The café's.
    void dictateInto(TextTarget* field) override { session_.turns_->startDictation(field, false); }

    // The dictation's.
    TextTarget* currentTarget() const override { return session_.currentTarget(); }
    bool guardsResponse() const override { return session_.guardsResponse(); }
    bool coachAvailable() const override { return session_.coachAvailable(); }
    TextTarget* liveField() const override { return session_.liveField(); }

private:
    PartnerSession& session_;
};

// Members are initialised in the order the class declares them, and three steps rely on it. The
// classifier is chosen while the host parameter is still whole, host_ then takes it by move, and
// qa_ must therefore read host_ and not the parameter. The parts come last because they receive
// the session as their context, together with partHost_ and qa_.
PartnerSession::PartnerSession(const PartnerPractice& practice, const LanguagePack& language, const QString& selected,
                               bool qa, PracticeProbe host, std::shared_ptr<PelQuestionAI> questionAI,
                               Environment environment)
    : practice_(practice),
      language_(language),
      questionAI_(classifier(std::move(questionAI), scripted(qa, host))),
      host_(std::move(host)),
      qa_(scripted(qa, host_)),
      environment_(std::move(environment)),
      partHost_(std::make_unique<PartHost>(*this)),
      cards_(std::make_unique<DrillGames>(static_cast<PartContext&>(*this), *partHost_, *partHost_, questionAI_)),
      turns_(std::make_unique<PartnerDictation>(static_cast<PartContext&>(*this), *partHost_, *partHost_, qa_)),
      cafe_(std::make_unique<PartnerCafe>(static_cast<PartContext&>(*this), *partHost_, *partHost_)),
      playback_(std::make_unique<PartnerPlayback>(static_cast<PartContext&>(*this), qa_)) {
    // Whoever watches the session sees every change of its parts.
    connect(cards_.get(), &DrillGames::willChange, this, &PartnerSession::willChange);
    connect(cards_.get(), &DrillGames::changed, this, &PartnerSession::changed);
    connect(cards_.get(), &DrillGames::opening, this, &PartnerSession::leaveWorkshop);
    for (const Published* part : std::initializer_list<const Published*>{turns_.get(), cafe_.get(), playback_.get()}) {
        connect(part, &Published::willChange, this, &PartnerSession::willChange);
        connect(part, &Published::changed, this, &PartnerSession::changed);
    }
    // What the parts say they did.
    connect(turns_.get(), &PartnerDictation::drafted, this, &PartnerSession::drafted);
    connect(turns_.get(), &PartnerDictation::coachHeard, this, &PartnerSession::finishCoach);
    connect(cafe_.get(), &PartnerCafe::opened, this, &PartnerSession::dropFollowUp);
    connect(cafe_.get(), &PartnerCafe::lineRequested, this, &PartnerSession::readAloud);
    // The clip's player writes the same speaking_ and caption_ as the voice, so pose(),
    // voiceIdle() and readAloud() treat a playing clip like speech.
    connect(playback_.get(), &PartnerPlayback::speakingChanged, this,
            [this](bool speaking) { write(speaking_, speaking); });
    connect(playback_.get(), &PartnerPlayback::captionChanged, this,
            [this](const QString& caption) { write(caption_, caption); });
    // The list must be filled before selectVoice() below, which looks the identifier up in it. If
    // the given voice is not in the list, voiceID_ stays empty.
    voices_ = Voice::choices(language_);
    if (const auto fallback = Voice::defaultVoice(language_, voices_))
        defaultName_ = fallback->name;
    selectVoice(selected);

    // The callbacks hold a guarded pointer that turns null once the session is destroyed, so a
    // late report does nothing instead of reaching a dead object.
    const QPointer<PartnerSession> self(this);
    SpeechEvents& events = voice_.events();
    events.preparing = [self](bool value) {
        if (self)
            self->write(self->preparingVoice_, value);
    };
    events.activity = [self](bool value) {
        if (!self)
            return;
        self->write(self->speaking_, value);
        if (!value)
            self->write(self->reading_, std::optional<PartnerPractice::Part>());
    };
    events.caption = [self](const QString& text) {
        if (self)
            self->write(self->caption_, text);
    };
    events.cue = [self](const QString& text) {
        if (self)
            self->write(self->cue_, text);
    };
}

PartnerSession::~PartnerSession() {
    // Nothing the voice reports may reach a session on its way out.
    SpeechEvents& events = voice_.events();
    events.preparing = [](bool) {};
    events.activity = [](bool) {};
    events.caption = [](const QString&) {};
    events.cue = [](const QString&) {};
    // The parts stop their clip, their reply's watch and their turn first,
    // while the session is whole.
    playback_.reset();
    cafe_.reset();
    turns_.reset();
}

// Derived values

PelPose PartnerSession::pose() const {
    // Speaking outranks listening: with both speaking_ and rehearsing_ set, the guide speaks.
    if (speaking_)
        return PelPose::speak;
    if (rehearsing_ || micActive())
        return PelPose::listen;
    return PelPose::idle;
}

bool PartnerSession::canSelectWorkshop() const {
    return cards_->canOpenLateReplies() && turns_->listener().released();
}

bool PartnerSession::inForeground() const {
    // In scripted mode the session counts as in front without asking the host or looking at a
    // window.
    if (qa_)
        return true;
    if (!host_.isOpen(this))
        return false;
    // In front with the practice's own window: the cards' while they are
    // open, else the draft's.
    QObject* window = nullptr;
    if (cardsOpen())
        window = cards_->cardWindow();
    else if (TextTarget* draft = editor_.get())
        window = draft->window();
    // Without a card window or a draft field there is no window to compare, and the session counts
    // as not in front.
    return window != nullptr && environment_.inFront(window);
}

bool PartnerSession::quiet() const {
    // An inactive turn is not enough; the listener must also have been released, which is asked
    // separately.
    return audioFree() && !dictating() && turns_->listener().released();
}

bool PartnerSession::occupied() const {
    return cafe_->cafe() || cardsOpen();
}

bool PartnerSession::voiceIdle() const {
    return !voices_.isEmpty() && !speaking_ && !preparingVoice_;
}

bool PartnerSession::guardsResponse() const {
    return cards_->teachBack().explainStep() || cafe_->cafeReplyActive();
}

TextTarget* PartnerSession::liveField() const {
    // With none of these in the way, the café's reply field takes live text while a café is open,
    // and the draft does otherwise.
    if (closed_ || !inForeground() || cardsOpen() || cards_->myQuestion().questionActive() || cafe_->cafeReviewing())
        return nullptr;
    return cafe_->cafe() ? cafe_->replyField() : editor_.get();
}

bool PartnerSession::cardsOpen() const {
    return cards_->cardsOpen();
}

// What the parts report

void PartnerSession::setNotice(const QString& notice) {
    write(draftNotice_, notice);
}

void PartnerSession::drafted(TextTarget* field, const QString& text) {
    // Read before offerWord(), so the notice describes where the text arrived, whatever the offer
    // changes.
    const bool reply = cafe_->cafeReplyActive();
    cafe_->offerWord(field, text);
    // An open card game decides the notice even if a café reply is active. The call is qualified
    // because the parameter named text hides the member function.
    if (cardsOpen())
        setNotice(this->text(u"Check technical terms, names, numbers and negation."_s));
    else if (reply)
        setNotice(
            language_.text(u"Added to your reply. Check the text."_s, u"Đã nhập vào ô trả lời. Hãy kiểm tra lại."_s));
    else
        setNotice(
            language_.text(u"Added to your draft. Check the text."_s, u"Đã thêm vào bản nháp. Hãy kiểm tra lại."_s));
}

void PartnerSession::readAloud(const QString& line) {
    if (closed_ || !inForeground() || voices_.isEmpty() || dictating() || !turns_->listener().released() ||
        preparingVoice_ || speaking_)
        return;
    // No interrupt() is needed, since the checks above have ruled out speech and dictation. A
    // rehearsal does not block the line; it ends here.
    write(rehearsing_, false);
    voice_.say(line, language_);
}

void PartnerSession::dropFollowUp() {
    write(followUpIndex_, std::optional<int>());
    write(coaching_, PelRestatement(PelRestatement::original));
}

void PartnerSession::leaveWorkshop() {
    dropFollowUp();
    cafe_->setCafe(std::nullopt);
    interrupt();
    setNotice(QString());
}

void PartnerSession::studioQuestion() {
    if (!occupied())
        playback_->studioQuestion(practice_);
}

// Settings

void PartnerSession::selectVoice(const QString& identifier) {
    const std::optional<SpeechVoice> match = SpeechVoices::withIdentifier(voices_, identifier);
    // A non-empty identifier that is not in the list changes nothing and leaves current speech
    // running. An empty one passes as "no particular voice".
    if (!identifier.isEmpty() && !match)
        return;
    interrupt();
    voice_.selected = match;
    write(voiceID_, identifier);
    // Kept per language, so that select() can bring the choice back when the learner returns to
    // that language.
    preferences_[language_.id()] = identifier;
}

void PartnerSession::selectLanguage(const QString& code) {
    if (const LanguagePack* pack = LanguagePack::find(code))
        select(*pack);
}

void PartnerSession::select(const LanguagePack& language) {
    if (language.id() == language_.id())
        return;
    // A copy: `language` may be the session's own.
    const LanguagePack pack = language;
    cards_->endExplain();
    // Everything is stopped and cleared while language_ still holds the old language; the new one
    // is published afterwards.
    reset();
    cards_->restartCards();
    write(language_, pack);
    write(voices_, Voice::choices(pack));
    const auto fallback = Voice::defaultVoice(pack, voices_);
    write(defaultName_, fallback ? fallback->name : QString());
    // Cleared before the remembered choice is tried, because selectVoice() leaves everything as it
    // is for an identifier it cannot find, and the previous language's voice would stay selected.
    // A language without a remembered choice gives an empty string, which selectVoice() accepts.
    voice_.selected.reset();
    write(voiceID_, QString());
    selectVoice(preferences_.value(pack.id()));
}

void PartnerSession::setGuide(PelAvatar avatar, PelSky sky) {
    if (closed_)
        return;
    // write() announces equal values too, so this comparison is what keeps an unchanged look from
    // being announced.
    if (guideAvatar_ != avatar)
        write(guideAvatar_, avatar);
    if (guideSky_ != sky)
        write(guideSky_, sky);
}

// Pages

void PartnerSession::select(PartnerPractice::Level level) {
    // The reply is cancelled before canSelectWorkshop() asks about the listener, and stays
    // cancelled if the change is refused. That check applies only when leaving a workshop; between
    // levels it is skipped.
    cafe_->cancelCafeReply();
    if (practice_.workshop() && !canSelectWorkshop())
        return;
    reset();
    PartnerPractice next = practice_;
    next.select(level);
    write(practice_, std::move(next));
}

void PartnerSession::selectWorkshop(std::optional<int> number) {
    // An unknown number is refused before anything is cancelled. No number means leaving the
    // workshop, so there is nothing to look up.
    if (number) {
        bool known = false;
        for (const PartnerPractice::Workshop& workshop : practice_.workshops())
            known = known || workshop.number == *number;
        if (!known)
            return;
    }
    cafe_->cancelCafeReply();
    if (!canSelectWorkshop())
        return;
    reset();
    PartnerPractice next = practice_;
    next.selectWorkshop(number);
    write(practice_, std::move(next));
}

void PartnerSession::move(int offset) {
    // The reset comes first and also when the cursor refuses the move.
    reset();
    PartnerPractice next = practice_;
    next.move(offset);
    // Written even when the cursor stayed put, so watchers are notified either way.
    write(practice_, std::move(next));
}

void PartnerSession::reset() {
    write(followUpIndex_, std::optional<int>());
    write(coaching_, PelRestatement(PelRestatement::original));
    cafe_->setCafe(std::nullopt);
    interrupt();
    clearDraft();
}

void PartnerSession::close() {
    cards_->endExplain();
    // Set before the cards close and before reset(), so anything those steps set off finds the
    // session closed; readAloud() and read(), for instance, then refuse to speak.
    closed_ = true;
    cards_->closeCards();
    reset();
}

// Leaves the case, follow-up and style alone, so callers that also want those gone must clear them
// themselves. The reading mark and the rehearsal are cleared here directly, without waiting for
// the voice to report its end.
void PartnerSession::interrupt() {
    playback_->stopStudio(false);
    cancelDictation();
    voice_.interrupt();
    write(reading_, std::optional<PartnerPractice::Part>());
    write(rehearsing_, false);
}

// Focus

void PartnerSession::sheetResigned(QObject* window) {
    if (cardsOpen()) {
        // When the cards are open but have no window to compare with, any window losing key status
        // counts as theirs. The draft's window is not considered while they are open.
        if (QObject* cards = cards_->cardWindow(); cards == nullptr || cards == window)
            deactivate();
        return;
    }
    TextTarget* draft = editor_.get();
    if (draft != nullptr && window != nullptr && draft->window() == window)
        deactivate();
}

// Unlike reset(), this keeps the answer style, does not call clearDraft() and cancels only the
// café's reply, not the café itself.
void PartnerSession::deactivate() {
    write(followUpIndex_, std::optional<int>());
    cafe_->cancelCafeReply();
    cards_->endExplain();
    cards_->myQuestion().endQuestion();
    interrupt();
}
