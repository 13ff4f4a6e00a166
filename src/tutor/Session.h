#pragma once

#include "partner/PartnerPractice.h"
#include "platform/Speech.h"
#include "practice/PracticeProbe.h"
#include "publish/Published.h"
#include "shift/ShiftSession.h"
#include "tutor/Lesson.h"
#include "voice/Environment.h"
#include "voice/Listener.h"
#include "voice/Voice.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class PartnerSession;

// The one tutor conversation: the first-lesson chat with its captions and
// labels, the chat's voice and listener with the speaking state they report,
// the session language (the lesson's), and pausing and stopping. Main thread
// only. Every published field announces itself with willChange() before
// each assignment and emits its own signal and changed() after, also of an
// equal value.
class Session final : public Published {
    Q_OBJECT

public:
    // `environment` is the machine the conversation's listener runs on, and
    // what it hands the practices it opens.
    explicit Session(bool qa = false, Environment environment = {}, QObject* parent = nullptr);
    ~Session() override;

    const Lesson& lesson() const { return lesson_; }
    const QString& draft() const { return draft_; }
    std::optional<Reviewer> choice() const { return choice_; }
    const QString& speechCue() const { return speechCue_; }
    const QString& inputCaption() const { return inputCaption_; }
    const QString& inputLabel() const { return inputLabel_; }
    const QString& voiceID() const { return voiceID_; }
    bool speaking() const { return speaking_; }
    bool aloud() const { return aloud_; }
    bool mic() const { return mic_; }
    // The devices' line is made when it is first read after a change: it
    // names the microphone, which only PortAudio's device probe can tell.
    const QString& status() const;
    const QString& caption() const { return caption_; }
    bool preparingVoice() const { return preparingVoice_; }
    const QList<SpeechVoice>& voices() const { return voices_; }
    bool qa() const { return qa_; }
    const Environment& environment() const { return environment_; }
    const LanguagePack& language() const { return lesson_.language(); }
    // The open dinner-shift practice; null when none. The session drops it
    // when it closes it; a holder of the shared reference keeps it alive.
    ShiftSession* shift() const { return shift_.get(); }
    std::shared_ptr<ShiftSession> sharedShift() const { return shift_; }
    // The open partner practice, kept as the shift is.
    PartnerSession* partner() const { return partner_.get(); }
    std::shared_ptr<PartnerSession> sharedPartner() const { return partner_; }

    Voice& voice() { return voice_; }
    // The checks call its callbacks directly in place of a recognizer.
    Listener& listener() { return listener_; }

    // Assigned from outside (the checks and the course window).
    void setDraft(const QString& draft);
    void setChoice(std::optional<Reviewer> choice);
    void setAloud(bool aloud);
    void setMic(bool mic);

    void start();
    void ask(const QString& line);
    void example(const QString& line);
    void check();

    void interrupt();
    void muteMic();
    void toggleMic();
    void selectVoice(const QString& identifier);
    void replay();
    // The session language; a change closes the practice and clears the chat.
    void select(const LanguagePack& pack);
    void selectLanguage(const QString& identifier);
    void pause();
    void resume();
    void stop();

    // The practice hand-off: at most one practice is open at a time.
    void openShift();
    void closeShift();
    void openPartner(const PartnerPractice& practice);
    void closePartner();
    // What a practice it opens may ask of this conversation; it holds the
    // conversation weakly.
    PracticeProbe probe() const;

signals:
    void lessonChanged();
    void draftChanged();
    void choiceChanged();
    void speechCueChanged();
    void inputCaptionChanged();
    void inputLabelChanged();
    void voiceIDChanged();
    void speakingChanged();
    void aloudChanged();
    void micChanged();
    void statusChanged();
    void captionChanged();
    void preparingVoiceChanged();
    void voicesChanged();
    void shiftChanged();
    void partnerChanged();

private:
    // Announces a change made through a part (the lesson, a practice).
    void partDidChange(void (Session::*signal)());
    bool practiceOpen() const { return shift_ || partner_; }

    QString text(const QString& english) const { return language()(english); }
    QString statusLine() const;
    // A line to show, or none for the devices' line, made when next read.
    void restate(std::optional<QString> line);
    void present(const Reply& reply);
    void submit(const QString& line, const QString& label);
    void clearPartial();

    Lesson lesson_;
    QString draft_;
    std::optional<Reviewer> choice_;
    QString speechCue_;
    QString inputCaption_;
    QString inputLabel_;
    QString voiceID_;
    bool speaking_ = false;
    bool aloud_ = true;
    bool mic_ = false;
    mutable std::optional<QString> status_;
    QString caption_;
    bool resumeAudio_ = false;
    bool preparingVoice_ = false;
    Voice voice_;
    const Environment environment_;
    Listener listener_{false, environment_.listener};
    const bool qa_;
    QList<SpeechVoice> voices_;
    QString narration_;
    std::shared_ptr<ShiftSession> shift_;
    std::shared_ptr<PartnerSession> partner_;
};
