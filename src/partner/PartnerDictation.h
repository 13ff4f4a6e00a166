#pragma once

#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"
#include "voice/Environment.h"
#include "voice/Listener.h"
#include "voice/SpokenTurn.h"
#include "voice/VietCapture.h"
#include "voice/VoiceTurn.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class LanguagePack;

// The dictation turns of one partner session: one spoken answer into one
// field (the private draft, the café reply, the explanation or the
// question), or one spoken request to Pel about the model answer, with the
// provisional live text shown while the learner speaks. English goes
// through the session's listener, Vietnamese through a capture made for the
// turn.
class PartnerDictation final : public Published {
    Q_OBJECT

public:
    using Clock = Environment::Clock;
    using Instant = Environment::Instant;
    using Phase = SpokenTurn::Phase;

    // Live text of a dictation turn and the turn it belongs to.
    struct Preview {
        QUuid id;
        QString text;
    };

    // Where the practice's dictation goes, beyond its part and draft
    // contexts: the practice's rules over its parts.
    class Fields {
    public:
        // No voice of the practice or of its conversation is sounding.
        virtual bool audioFree() const = 0;
        virtual bool coachAvailable() const = 0;
        // The field a draft turn's final text goes to now.
        virtual TextTarget* currentTarget() const = 0;
        // A turn into this field must find it as it began: the explanation
        // and the café reply.
        virtual bool guardsResponse() const = 0;
        // The field live text may follow, whatever the turn; none while a
        // card game, a question or a café review holds the screen.
        virtual TextTarget* liveField() const = 0;

    protected:
        ~Fields() = default;
    };

    // The turn reads the context's clock, the listener runs on its
    // platform; in the self-check run (`qa`) a turn waits for the checks'
    // own audio.
    PartnerDictation(PartContext& context, DraftContext& draft, Fields& fields, bool qa);
    ~PartnerDictation() override;

    // Published.
    bool askingCoach() const { return askingCoach_; }
    const std::optional<Preview>& preview() const { return preview_; }

    // Not published.
    Listener& listener() { return listener_; }
    // The running turn: its phase, token and deadline, what is left of it.
    const SpokenTurn& spoken() const { return turn_; }

    // The one starter of every turn: the draft, a coach request and the
    // drills' fields.
    void startDictation(TextTarget* target, bool forCoach);
    void cancelDictation();
    // A spoken request to Pel about the model answer, which never changes
    // the draft.
    void askCoach();
    // Done: the learner finished speaking.
    void doneSpeaking();
    // Synthetic Vietnamese audio for a scripted turn, in the self-check run.
    void syntheticVI(const PcmBuffer& buffer);

    // Provisional text while the learner speaks; it never enters the field.
    bool supportsLiveText() const;
    bool liveTextEnabled() const;
    bool liveTextComplete() const;
    QString liveText() const;
    void toggleLiveText();
    // The last 80 characters of the last 320 UTF-8 bytes of a transcript, on
    // one line with single spaces.
    static QString previewTail(const QString& text);

signals:
    // A draft turn's final text was written into `field`.
    void drafted(TextTarget* field, const QString& text);
    // A coach request was heard as `text`.
    void coachHeard(const QString& text);

private:
    // The owning session ends a coach request it could not place.
    friend class PartnerSession;

    // The running turn's text was not taken: the turn ends and leaves the
    // notice of its kind (a coach request's asks to try again).
    void refuse();

    // What every handler of one turn keeps of it: the fields may have moved
    // on by the time a handler runs.
    struct TurnContext {
        QUuid turn;
        bool coach = false;
        TextTargetRef field;
        QPointer<QObject> storage;
    };

    VoiceTurn::Handlers turnHandlers(const TurnContext& context);
    void finishDraft(const TurnContext& context, const QString& text);
    void finishCoachTurn(const TurnContext& context, const QString& text);
    // What Pel says when a coach request was not understood.
    QString coachRetry() const;
    void clearLiveText();
    TextTarget* previewField() const;
    QString text(const QString& english) const;

    PartContext& context_;
    DraftContext& draft_;
    Fields& fields_;
    const bool qa_;
    bool askingCoach_ = false;
    std::optional<Preview> preview_;
    std::optional<QByteArray> responseDigest_;
    Listener listener_;
    // The dictation's handlers on the listener, in either language: scripted
    // turns are answered through the listener.
    std::unique_ptr<EnglishTurn> listenerTurn_;
    // The phase, token and deadline of the running turn, and its Vietnamese
    // capture.
    SpokenTurn turn_;
    QMetaObject::Connection editObserver_;
};
