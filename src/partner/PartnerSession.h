#pragma once

#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "partner/CafeWord.h"
#include "partner/PartnerPractice.h"
#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"
#include "persona/PelCafe.h"
#include "persona/PelEnums.h"
#include "persona/PelFollowUp.h"
#include "persona/PelQuestionAI.h"
#include "persona/PelRestatement.h"
#include "persona/PelTransfer.h"
#include "platform/InputEvent.h"
#include "platform/PcmBuffer.h"
#include "platform/Speech.h"
#include "platform/TextTarget.h"
#include "practice/PracticeProbe.h"
#include "voice/Listener.h"
#include "voice/VietCapture.h"
#include "voice/Voice.h"
#include "voice/VoiceTurn.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QTimer;
class StudioCompletion;
class StudioPlayer;

// The model behind one open partner-practice screen: the case cursor, the
// practice language and voice, the guide's look, speech, the recorded
// question ("Studio"), dictation into the private draft, the drills (café
// role-play, handover cards, late replies) and Pel's answer pane. Main
// thread only; nothing of it outlives the run.
//
// Every published field announces itself with willChange() before it is
// assigned and changed() after, also for an equal value.
class PartnerSession final : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;

    enum class StudioState { idle, loading, playing, paused, unavailable };
    enum class DictationPhase { idle, preparing, listening, detected, processing };

    // A caption phrase of the recorded question and where it ends: the
    // character position (grapheme clusters, words joined by single spaces)
    // for the phrases of a display text, the sample for a clip's own cues.
    using Phrase = StudioCue;

    // Live text of a dictation turn and the turn it belongs to.
    struct Preview {
        QUuid id;
        QString text;
        bool operator==(const Preview&) const = default;
    };

    // Elapsed and total seconds of the clip and its loudness at that time.
    struct StudioFrame {
        double elapsed = 0;
        double duration = 0;
        double level = 0;
    };

    // `host` is what the session may ask of the conversation that opened it;
    // a session made without one is in scripted mode whatever `qa` says; `questionAI` empty means the session's own
    // choice (none in scripted mode, the on-device classifier otherwise).
    PartnerSession(const PartnerPractice& practice, const LanguagePack& language, const QString& selected, bool qa,
                   PracticeProbe host, std::shared_ptr<PelQuestionAI> questionAI);
    ~PartnerSession() override;

    // The steady clock the session's deadlines read; tests put theirs in place.
    void setClock(std::function<Instant()> now);
    Instant now() const { return now_ ? now_() : Clock::now(); }

    // Published.
    const PartnerPractice& practice() const { return practice_; }
    const LanguagePack& language() const { return language_; }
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
    StudioState studio() const { return studio_; }
    const std::optional<PelCafe>& cafe() const { return cafe_; }
    const std::optional<QUuid>& cafeReplyID() const { return cafeReplyID_; }
    const std::optional<CafeWord>& cafeWord() const { return cafeWord_; }
    const std::optional<QByteArray>& reviewedReply() const { return reviewedReply_; }
    bool askingCoach() const { return askingCoach_; }
    PelRestatement coaching() const { return coaching_; }
    const std::optional<int>& followUpIndex() const { return followUpIndex_; }
    DictationPhase dictation() const { return dictation_; }
    const QString& draftNotice() const { return draftNotice_; }
    const std::optional<Preview>& preview() const { return preview_; }

    // Not published; read by the checks and the screens.
    const QList<Phrase>& studioPhrases() const { return studioPhrases_; }
    bool closed() const { return closed_; }
    Voice& voice() { return voice_; }
    const Voice& voice() const { return voice_; }
    const QUuid& studioToken() const { return studioToken_; }
    const std::optional<double>& studioBookmark() const { return studioBookmark_; }
    double qaTime() const { return qaTime_; }
    const QHash<QString, QString>& preferences() const { return preferences_; }
    const QUuid& replyVersion() const { return replyVersion_; }
    TextTarget* replyEditor() const { return replyEditor_.get(); }
    TextTarget* editor() const { return editor_.get(); }
    const std::optional<QByteArray>& responseDigest() const { return responseDigest_; }
    PelQuestionAI* questionAI() const { return questionAI_.get(); }
    Listener& listener() { return listener_; }
    const Listener& listener() const { return listener_; }
    VietCapture* localCapture() const { return localCapture_ ? &localCapture_->capture() : nullptr; }
    const QUuid& turn() const { return turn_; }
    const std::optional<Instant>& deadline() const { return deadline_; }
    const PracticeProbe& host() const { return host_; }
    bool qa() const { return qa_; }

    // Derived, computed on every read.
    PelPose pose() const;
    bool micActive() const;
    bool dictating() const;
    bool canSelectWorkshop() const;

    // Settings and lifecycle.
    void selectVoice(const QString& identifier);
    void selectLanguage(const QString& code);
    void setGuide(PelAvatar avatar, PelSky sky);
    void select(PartnerPractice::Level level);
    void selectWorkshop(std::optional<int> number);
    void move(int offset);
    void close();
    // Stops everything that speaks or listens.
    void interrupt();
    // Ends any recorded-question playback; `failed` leaves it unavailable.
    void stopStudio(bool failed = false);

    // The recorded question (PartnerStudioPlayback.cpp): the learner's
    // request, pause and resume; a clip is prepared off the main thread
    // within five seconds and played only if it is the pinned one.
    void studioQuestion();
    void pauseStudio();
    void resumeStudio();
    bool studioActive() const;
    // None until a clip's envelope is loaded.
    std::optional<StudioFrame> studioFrame() const;
    // The end of a clip, or of a failed preparation, for that token.
    void finishStudio(const QUuid& token, bool success);
    // Scripted sessions only: a clip made ready without a player (token
    // none: the current one), and the simulated playback clock.
    void studioReadyForQA(std::optional<QUuid> token, std::optional<StudioEnvelope> envelope, double time = 0,
                          std::optional<QByteArray> wave = std::nullopt);
    void studioTimeForQA(double seconds);

    // Focus: a window that lost key status, and the application leaving the
    // front (or such a window being the session's own).
    void sheetResigned(QObject* window);
    void deactivate();

    // The private draft.
    void attach(TextTarget* view);
    void clearDraft();
    void cancelDictation();

    // The guide column.
    PelAttention guideAttention() const;
    QString guideStatus() const;
    QString guideLine() const;
    QString studioLine(double elapsed, double duration) const;
    static QList<Phrase> phrases(const QString& text);

    // The café role-play.
    bool cafeReplyActive() const { return cafeReplyID_.has_value(); }
    bool cafeReviewing() const { return reviewedReply_.has_value(); }
    std::optional<int> cafeStep() const;
    std::optional<QString> cafeText() const;
    QStringList cafeOptions() const;
    void beginCafe();
    void chooseCafe(int index, int step);
    void endCafe();
    void readCafe();
    void cancelCafeReply();

    // The card games, with their state, rules and texts (drills/DrillGames.h).
    DrillGames& cards() { return *cards_; }
    const DrillGames& cards() const { return *cards_; }

    // ---- Dictation turns, live text, case reading and answer coaching ----
    // (PartnerDictation.cpp, PartnerLiveText.cpp, PartnerReading.cpp)

    // A spoken answer into the private draft, and a spoken request to Pel
    // about the model answer (which never changes the draft).
    void dictate();
    void askCoach();
    // Done: the learner finished speaking.
    void doneSpeaking();
    // Whole seconds left to speak, rounded up; none unless the mic is on.
    std::optional<int> remainingSeconds() const;
    // The press rule of the partner screens' turn, studio and café buttons.
    static bool deliberate(const std::optional<InputEvent>& event);
    // Synthetic Vietnamese audio for a scripted turn, in the self-check run.
    void syntheticVI(const PcmBuffer& buffer);
    VietCapture::Feed syntheticVIStream(double rate);

    // Provisional text while the learner speaks; it never enters the field.
    bool supportsLiveText() const;
    bool liveTextEnabled() const;
    bool liveTextComplete() const;
    QString liveText() const;
    void toggleLiveText();
    // The last 80 characters of the last 320 UTF-8 bytes of a transcript, on
    // one line with single spaces.
    static QString previewTail(const QString& text);

    // The case shown part by part, the rehearsal turn, and the model answer
    // in another style or replaced by a prepared follow-up's answer.
    void reveal();
    void toggleTurn();
    void chooseFollowUp(int index);
    void coach(PelRestatement style);
    std::optional<QString> material(PartnerPractice::Part part) const;
    std::optional<QString> narration(PartnerPractice::Part part) const;
    void read(PartnerPractice::Part part);
    // ---- end of dictation, live text and reading ----

    // ---- The learner's own words in the café reply (PartnerCafeReply.cpp). ----

    // Café reply: rehearsed in a private editor, fixed word by word, then
    // frozen by Review, whose digest the pick of a reply option checks.
    void beginCafeReply();
    void attachCafeReply(TextTarget* view);
    // `id` is that of the proposal the button showed; an older one is stale.
    void applyCafeWord(const QUuid& id);
    void editCafeReply();
    void dictateCafeReply();
    bool canReviewCafeReply() const;
    void reviewCafeReply();

    // ---- end of the café reply's public block ----

signals:
    void willChange();
    void changed();

private:
    // What the card games reach of the session (PartnerSession.cpp).
    class CardHost;

    void replyChanged();

    template <typename T>
    void publish(T& field, T value) {
        emit willChange();
        field = std::move(value);
        emit changed();
    }
    // willChange() and changed() with no field written.
    void announce();

    bool inForeground() const;
    QString text(const QString& english) const { return language_(english); }

    void reset();
    void clearLiveText();
    void setCafe(std::optional<PelCafe> cafe);
    TextTarget* replyField() const;
    bool cardsOpen() const { return cards_->cardsOpen(); }
    bool draftEmpty() const;

    // The recorded question's preparation and player.
    void prepareStudio();
    void studioReady(std::shared_ptr<StudioPlayer> player, std::optional<StudioEnvelope> envelope, const QUuid& token,
                     std::optional<QList<StudioCue>> schedule);
    void endPreparation();
    void releaseStudioPlayer();
    bool preparationOver() const { return prepareUntil_ && now() >= *prepareUntil_; }

    // ---- Dictation turns, live text, case reading and answer coaching ----
    // What every handler of one turn keeps of it: the session's fields may
    // have moved on by the time a handler runs.
    struct TurnContext {
        QUuid turn;
        bool coach = false;
        TextTargetRef field;
        QPointer<QObject> storage;
        // The turn began on an empty Vietnamese café reply.
        bool emptyCafeReply = false;
    };

    // The one starter of every turn: the draft, a coach request and the
    // drills' fields.
    void startDictation(TextTarget* target, bool forCoach);
    VoiceTurn::Handlers turnHandlers(const TurnContext& context);
    void finishDraft(const TurnContext& context, const QString& text);
    void finishCoachTurn(const TurnContext& context, const QString& text);
    // The field a draft turn's final text goes to now.
    TextTarget* currentTarget() const;
    // The explanation field while the teach-back step takes an answer.
    TextTarget* responseField() const { return cards_->responseField(); }
    bool audioFree() const;
    void rejectDraft();
    QString coachRetry() const;
    void finishCoach(const QString& text);
    VietnameseTurn& makeCapture();
    TextTarget* previewField() const;
    bool coachAvailable() const;
    // ---- end of dictation, live text and reading ----

    PartnerPractice practice_;
    LanguagePack language_;
    PelAvatar guideAvatar_ = PelAvatar::pel;
    PelSky guideSky_ = PelSky::observatory;
    QList<Phrase> studioPhrases_;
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
    Voice voice_;
    StudioState studio_ = StudioState::idle;
    QUuid studioToken_ = QUuid::createUuid();
    std::optional<double> studioBookmark_;
    double qaTime_ = 0;
    // The loading job's stop source; a stop never waits for the job.
    std::optional<std::stop_source> loading_;
    // The preparation watchdog, a single-shot timer dropped with deleteLater.
    QPointer<QTimer> preparation_;
    std::optional<Instant> prepareUntil_;
    std::optional<StudioEnvelope> envelope_;
    std::shared_ptr<StudioPlayer> player_;
    QPointer<StudioCompletion> completion_;
    QHash<QString, QString> preferences_;
    std::optional<PelCafe> cafe_;
    std::optional<QUuid> cafeReplyID_;
    std::optional<CafeWord> cafeWord_;
    std::optional<QByteArray> reviewedReply_;
    QUuid replyVersion_ = QUuid::createUuid();
    TextTargetRef replyEditor_;
    QPointer<QObject> replyStorage_;
    QMetaObject::Connection replyObserver_;
    std::optional<QByteArray> responseDigest_;
    bool askingCoach_ = false;
    PelRestatement coaching_ = PelRestatement::original;
    std::optional<int> followUpIndex_;
    TextTargetRef editor_;
    const std::shared_ptr<PelQuestionAI> questionAI_;
    // The games outlive the listener and the voice, whose last reports may
    // still ask whether a game is open.
    std::unique_ptr<CardHost> cardHost_;
    std::unique_ptr<DrillGames> cards_;
    DictationPhase dictation_ = DictationPhase::idle;
    QString draftNotice_;
    std::optional<Preview> preview_;
    Listener listener_{true};
    std::unique_ptr<VietnameseTurn> localCapture_;
    // The dictation's handlers on the listener, in either language: scripted
    // turns are answered through the listener.
    std::unique_ptr<EnglishTurn> listenerTurn_;
    QUuid turn_ = QUuid::createUuid();
    std::optional<Instant> deadline_;
    QMetaObject::Connection editObserver_;
    const PracticeProbe host_;
    const bool qa_;
    std::function<Instant()> now_;
};
