#pragma once

#include "course/LanguagePack.h"
#include "partner/PartnerDictation.h"
#include "partner/PartnerPlayback.h"
#include "partner/PartnerPractice.h"
#include "persona/PelEnums.h"
#include "persona/PelRestatement.h"
#include "platform/InputEvent.h"
#include "platform/TextTarget.h"
#include "practice/PartContext.h"
#include "practice/PracticeProbe.h"
#include "publish/Published.h"
#include "voice/Environment.h"
#include "voice/Voice.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class DrillGames;
class PartnerCafe;
class PelCafe;
class PelQuestionAI;

// The model behind one open partner-practice screen: the case cursor, the
// practice language and voice, the guide's look, speech, the private draft,
// the case read part by part and Pel's answer pane. Its parts have models
// of their own, reached through accessors: the recorded question
// (`playback()`), the café role-play (`roleplay()`), the dictation turns
// (`turns()`) and the card games (`cards()`). Main thread only; nothing of
// it outlives the run.
//
// Every published field announces itself with willChange() before it is
// assigned and changed() after, also for an equal value; so do the parts'
// fields, whose signals the session repeats as its own.
//
// It is its parts' context (their language, clock and machine, what they
// may interrupt) and connects what they say they did.
class PartnerSession final : public Published, private PartContext {
    Q_OBJECT

public:
    using Clock = Environment::Clock;
    using Instant = Environment::Instant;

    using StudioState = PartnerPlayback::State;
    using DictationPhase = PartnerDictation::Phase;
    using Phrase = PartnerPlayback::Phrase;
    using Preview = PartnerDictation::Preview;
    using StudioFrame = PartnerPlayback::Frame;

    // `host` is what the session may ask of the conversation that opened it;
    // a session made without one is in scripted mode whatever `qa` says; `questionAI` empty means the session's own
    // choice (none in scripted mode, the on-device classifier otherwise). Every deadline reads the `environment`'s
    // clock, the dictation's listener runs on its platform, and the session is in front while the
    // environment says its window (the cards' or the draft's) is the key window of an active application.
    PartnerSession(const PartnerPractice& practice, const LanguagePack& language, const QString& selected, bool qa,
                   PracticeProbe host, std::shared_ptr<PelQuestionAI> questionAI, Environment environment = {});
    ~PartnerSession() override;

    // Published.
    const PartnerPractice& practice() const { return practice_; }
    const LanguagePack& language() const override { return language_; }
    PelAvatar guideAvatar() const { return guideAvatar_; }
    PelSky guideSky() const { return guideSky_; }
    const QList<SpeechVoice>& voices() const { return voices_; }
    const QString& defaultName() const { return defaultName_; }
    bool speaking() const { return speaking_; }
    const QString& cue() const { return cue_; }
    const QString& caption() const { return caption_; }
    const std::optional<PartnerPractice::Part>& reading() const { return reading_; }
    bool rehearsing() const { return rehearsing_; }
    const QString& voiceID() const { return voiceID_; }
    bool preparingVoice() const { return preparingVoice_; }
    DictationPhase dictation() const { return turns_->spoken().phase(); }
    const QString& draftNotice() const { return draftNotice_; }
    PelRestatement coaching() const { return coaching_; }
    const std::optional<int>& followUpIndex() const { return followUpIndex_; }

    // Not published; read by the checks and the screens.
    bool closed() const override { return closed_; }
    Voice& voice() { return voice_; }
    const QHash<QString, QString>& preferences() const { return preferences_; }
    TextTarget* editor() const { return editor_.get(); }
    PelQuestionAI* questionAI() const { return questionAI_.get(); }
    const PracticeProbe& host() const { return host_; }
    bool qa() const { return qa_; }

    // The parts. What the screens read of them they read at refresh, through
    // the session they hold.
    PartnerPlayback& playback() { return *playback_; }
    PartnerCafe& roleplay() { return *cafe_; }
    PartnerDictation& turns() { return *turns_; }
    // The card games, with their state, rules and texts (drills/DrillGames.h).
    DrillGames& cards() { return *cards_; }
    const DrillGames& cards() const { return *cards_; }

    // Derived, computed on every read.
    PelPose pose() const;
    bool micActive() const { return turns_->spoken().micActive(); }
    bool dictating() const { return turns_->spoken().active(); }
    bool canSelectWorkshop() const;

    // Settings and lifecycle.
    void selectLanguage(const QString& code);
    void selectVoice(const QString& identifier);
    void setGuide(PelAvatar avatar, PelSky sky);
    void select(PartnerPractice::Level level);
    void selectWorkshop(std::optional<int> number);
    void move(int offset);
    void close();
    // Stops everything that speaks or listens.
    void interrupt() override;

    // Focus: a window that lost key status, and the application leaving the
    // front (or such a window being the session's own).
    void sheetResigned(QObject* window);
    void deactivate();

    // The private draft, and a spoken answer into it.
    void attach(TextTarget* view);
    void clearDraft();
    void dictate();
    void cancelDictation();
    // Done: the learner finished speaking.
    void doneSpeaking() { turns_->doneSpeaking(); }
    // Whole seconds left to speak, rounded up; none unless the mic is on.
    std::optional<int> remainingSeconds() const { return turns_->spoken().remainingSeconds(); }

    // The guide column.
    PelAttention guideAttention() const;
    QString guideStatus() const;
    QString guideLine() const;
    // The press rule of the partner screens' turn, studio and café buttons.
    static bool deliberate(const std::optional<InputEvent>& event);

    // The case shown part by part, the rehearsal turn, and the model answer
    // in another style or replaced by a prepared follow-up's answer.
    void reveal();
    void toggleTurn();
    void chooseFollowUp(int index);
    void coach(PelRestatement style);
    std::optional<QString> material(PartnerPractice::Part part) const;
    std::optional<QString> narration(PartnerPractice::Part part) const;
    void read(PartnerPractice::Part part);
    // The recorded question of the current case, while neither the café
    // nor a card game holds the screen.
    void studioQuestion();

signals:
    // With every write of one of the session's own fields, and with an edit
    // of the draft; its parts' writes are theirs, which changed() only
    // repeats, so a screen that shows a part can follow that part.
    void fieldsChanged();

private:
    // The session as the card games, the café and the dictation ask for it
    // (PartnerSession.cpp); it answers each with one of the session's own.
    class PartHost;

    template <typename T>
    void write(T& field, std::type_identity_t<T> value) {
        publish(field, std::move(value), &PartnerSession::fieldsChanged);
    }
    QString text(const QString& english) const { return language_(english); }
    const Environment& environment() const override { return environment_; }
    bool inForeground() const override;
    // Nothing sounds or listens: no voice, no dictation, the listener free.
    bool quiet() const override;
    bool audioFree() const;
    bool cardsOpen() const;
    bool coachAvailable() const;
    void reset();
    void select(const LanguagePack& language);
    void finishCoach(const QString& text);
    // The field a draft turn's final text goes to now.
    TextTarget* currentTarget() const;
    // The café or a card game holds the screen.
    bool occupied() const;
    // Voices are there and none is speaking or being prepared.
    bool voiceIdle() const;
    // The café's line, read aloud when the voice and the microphone are free.
    void readAloud(const QString& line);
    // The field live text may follow, whatever the turn; none while a card
    // game, a question or a café review holds the screen.
    TextTarget* liveField() const;
    // A dictation turn into this field must find it as it began: the
    // explanation and the café reply.
    bool guardsResponse() const;
    // A dictation's final text was written into `field`: the café may offer
    // its word fix, and the notice says where the text went.
    void drafted(TextTarget* field, const QString& text);
    void setNotice(const QString& notice);
    // The workshop's follow-up and answer style go when a café or a game opens.
    void dropFollowUp();
    // Before a game opens: the follow-up, answer style and café go, and
    // everything that speaks or listens stops.
    void leaveWorkshop();

    PartnerPractice practice_;
    LanguagePack language_;
    PelAvatar guideAvatar_ = PelAvatar::pel;
    PelSky guideSky_ = PelSky::observatory;
    QList<SpeechVoice> voices_;
    QString defaultName_;
    bool speaking_ = false;
    QString cue_;
    QString caption_;
    std::optional<PartnerPractice::Part> reading_;
    bool rehearsing_ = false;
    QString voiceID_;
    bool closed_ = false;
    bool preparingVoice_ = false;
    QHash<QString, QString> preferences_;
    QString draftNotice_;
    PelRestatement coaching_ = PelRestatement::original;
    std::optional<int> followUpIndex_;
    TextTargetRef editor_;
    const std::shared_ptr<PelQuestionAI> questionAI_;
    const PracticeProbe host_;
    const bool qa_;
    const Environment environment_;
    Voice voice_;
    std::unique_ptr<PartHost> partHost_;
    // The games outlive the turns, whose last reports may still ask whether
    // a game is open.
    std::unique_ptr<DrillGames> cards_;
    std::unique_ptr<PartnerDictation> turns_;
    std::unique_ptr<PartnerCafe> cafe_;
    std::unique_ptr<PartnerPlayback> playback_;
};
