#include "partner/PartnerSession.h"

#include "partner/StudioCompletion.h"
#include "partner/StudioPlayer.h"
#include "platform/AppState.h"

#include <utility>

namespace {

// Scripted unless a conversation outside scripted mode opened it.
bool scripted(bool qa, const PracticeProbe& host) {
    return qa || !host.hosted() || host.scripted;
}

std::shared_ptr<PelQuestionAI> classifier(std::shared_ptr<PelQuestionAI> given, bool qa) {
    if (given)
        return given;
    if (qa)
        return nullptr;
    return std::make_shared<LocalPelQuestionAI>();
}

}  // namespace

class PartnerSession::CardHost final : public DrillHost {
public:
    explicit CardHost(PartnerSession& session) : session_(session) {}

    bool closed() const override { return session_.closed_; }
    bool dictating() const override { return session_.dictating(); }
    bool inForeground() const override { return session_.inForeground(); }
    const LanguagePack& language() const override { return session_.language_; }
    Instant now() const override { return session_.now(); }
    TextTarget* draft() const override { return session_.editor_.get(); }
    bool draftEmpty() const override { return session_.draftEmpty(); }
    bool listenerReleased() const override { return session_.listener_.released(); }
    bool voiceIdle() const override {
        return !session_.voices_.isEmpty() && !session_.speaking_ && !session_.preparingVoice_;
    }
    void say(const QString& text) override { session_.voice_.say(text, session_.language_); }
    void interrupt() override { session_.interrupt(); }
    void cancelDictation() override { session_.cancelDictation(); }
    void dictateInto(TextTarget* field) override { session_.startDictation(field, false); }
    QString notice() const override { return session_.draftNotice_; }
    void clearNotice() override { session_.publish(session_.draftNotice_, QString()); }
    void leaveWorkshop() override {
        session_.publish(session_.followUpIndex_, std::optional<int>());
        session_.publish(session_.coaching_, PelRestatement(PelRestatement::original));
        session_.setCafe(std::nullopt);
        session_.interrupt();
        session_.publish(session_.draftNotice_, QString());
    }

private:
    PartnerSession& session_;
};

PartnerSession::PartnerSession(const PartnerPractice& practice, const LanguagePack& language, const QString& selected,
                               bool qa, PracticeProbe host, std::shared_ptr<PelQuestionAI> questionAI)
    : practice_(practice),
      language_(language),
      questionAI_(classifier(std::move(questionAI), scripted(qa, host))),
      cardHost_(std::make_unique<CardHost>(*this)),
      cards_(std::make_unique<DrillGames>(*cardHost_, questionAI_)),
      host_(std::move(host)),
      qa_(scripted(qa, host_)) {
    connect(cards_.get(), &DrillGames::willChange, this, &PartnerSession::willChange);
    connect(cards_.get(), &DrillGames::changed, this, &PartnerSession::changed);
    voices_ = Voice::choices(language_);
    if (const auto fallback = Voice::defaultVoice(language_, voices_))
        defaultName_ = fallback->name;
    selectVoice(selected);

    const QPointer<PartnerSession> self(this);
    SpeechEvents& events = voice_.events();
    events.preparing = [self](bool value) {
        if (self)
            self->publish(self->preparingVoice_, value);
    };
    events.activity = [self](bool value) {
        if (!self)
            return;
        self->publish(self->speaking_, value);
        if (!value)
            self->publish(self->reading_, std::optional<PartnerPractice::Part>());
    };
    events.caption = [self](const QString& text) {
        if (self)
            self->publish(self->caption_, text);
    };
    events.cue = [self](const QString& text) {
        if (self)
            self->publish(self->cue_, text);
    };
}

PartnerSession::~PartnerSession() {
    // Nothing the voice reports may reach a session on its way out.
    SpeechEvents& events = voice_.events();
    events.preparing = [](bool) {};
    events.activity = [](bool) {};
    events.caption = [](const QString&) {};
    events.cue = [](const QString&) {};
    disconnect(replyObserver_);
    disconnect(editObserver_);
    // The loading job and a playing clip end with the session.
    if (loading_)
        loading_->request_stop();
    if (player_) {
        player_->setDelegate(nullptr);
        player_->stop();
    }
    if (completion_)
        completion_->deleteLater();
    if (localCapture_)
        localCapture_->stop();
    listener_.stop();
}

void PartnerSession::setClock(std::function<Instant()> now) {
    now_ = std::move(now);
}

void PartnerSession::announce() {
    emit willChange();
    emit changed();
}

// Derived values

PelPose PartnerSession::pose() const {
    if (speaking_)
        return PelPose::speak;
    if (rehearsing_ || micActive())
        return PelPose::listen;
    return PelPose::idle;
}

bool PartnerSession::micActive() const {
    return dictation_ == DictationPhase::listening || dictation_ == DictationPhase::detected;
}

bool PartnerSession::dictating() const {
    return dictation_ != DictationPhase::idle;
}

bool PartnerSession::canSelectWorkshop() const {
    return cards_->canOpenLateReplies() && listener_.released();
}

bool PartnerSession::inForeground() const {
    if (qa_)
        return true;
    QObject* window = nullptr;
    if (cardsOpen())
        window = cards_->cardWindow();
    else if (TextTarget* draft = editor_.get())
        window = draft->window();
    return host_.isOpen(this) && AppState::active() && window != nullptr && AppState::keyWindow() == window;
}

bool PartnerSession::draftEmpty() const {
    TextTarget* draft = editor_.get();
    return draft == nullptr || (draft->text().isEmpty() && !draft->hasMarkedText());
}

// Settings

void PartnerSession::selectVoice(const QString& identifier) {
    const std::optional<SpeechVoice> match = SpeechVoices::withIdentifier(voices_, identifier);
    if (!identifier.isEmpty() && !match)
        return;
    interrupt();
    voice_.selected = match;
    publish(voiceID_, identifier);
    preferences_[language_.id()] = identifier;
}

void PartnerSession::selectLanguage(const QString& code) {
    const LanguagePack* pack = LanguagePack::find(code);
    if (pack == nullptr || pack->id() == language_.id())
        return;
    cards_->endExplain();
    reset();
    cards_->restartCards();
    publish(language_, *pack);
    publish(voices_, Voice::choices(*pack));
    const auto fallback = Voice::defaultVoice(*pack, voices_);
    publish(defaultName_, fallback ? fallback->name : QString());
    voice_.selected.reset();
    publish(voiceID_, QString());
    selectVoice(preferences_.value(code));
}

void PartnerSession::setGuide(PelAvatar avatar, PelSky sky) {
    if (closed_)
        return;
    if (guideAvatar_ != avatar)
        publish(guideAvatar_, avatar);
    if (guideSky_ != sky)
        publish(guideSky_, sky);
}

// Pages

void PartnerSession::select(PartnerPractice::Level level) {
    cancelCafeReply();
    if (practice_.workshop() && !canSelectWorkshop())
        return;
    reset();
    PartnerPractice next = practice_;
    next.select(level);
    publish(practice_, std::move(next));
}

void PartnerSession::selectWorkshop(std::optional<int> number) {
    if (number) {
        bool known = false;
        for (const PartnerPractice::Workshop& workshop : practice_.workshops())
            known = known || workshop.number == *number;
        if (!known)
            return;
    }
    cancelCafeReply();
    if (!canSelectWorkshop())
        return;
    reset();
    PartnerPractice next = practice_;
    next.selectWorkshop(number);
    publish(practice_, std::move(next));
}

void PartnerSession::move(int offset) {
    // The reset comes first and also when the cursor refuses the move.
    reset();
    PartnerPractice next = practice_;
    next.move(offset);
    publish(practice_, std::move(next));
}

void PartnerSession::reset() {
    publish(followUpIndex_, std::optional<int>());
    publish(coaching_, PelRestatement(PelRestatement::original));
    setCafe(std::nullopt);
    interrupt();
    clearDraft();
}

void PartnerSession::close() {
    cards_->endExplain();
    closed_ = true;
    cards_->closeCards();
    reset();
}

void PartnerSession::interrupt() {
    stopStudio(false);
    cancelDictation();
    voice_.interrupt();
    publish(reading_, std::optional<PartnerPractice::Part>());
    publish(rehearsing_, false);
}

// The recorded question

void PartnerSession::stopStudio(bool failed) {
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
    if (studio_ == StudioState::playing || player_)
        releaseStudioPlayer();
    publish(studio_, failed ? StudioState::unavailable : StudioState::idle);
}

// Focus

void PartnerSession::sheetResigned(QObject* window) {
    if (cardsOpen()) {
        if (QObject* cards = cards_->cardWindow(); cards == nullptr || cards == window)
            deactivate();
        return;
    }
    TextTarget* draft = editor_.get();
    if (draft != nullptr && window != nullptr && draft->window() == window)
        deactivate();
}

void PartnerSession::deactivate() {
    publish(followUpIndex_, std::optional<int>());
    cancelCafeReply();
    cards_->endExplain();
    cards_->endQuestion();
    interrupt();
}
