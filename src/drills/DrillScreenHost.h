#pragma once

#include "course/LanguagePack.h"
#include "persona/PelEnums.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// What the drill screens need of the practice session besides its card
// games: its language, its voice and its dictation, and word of every change.
// The session answers live; nothing here is copied.
class DrillScreenHost {
public:
    virtual ~DrillScreenHost() = default;

    // `onChange` runs after every change of the session, while `receiver`
    // lives.
    virtual QMetaObject::Connection follow(QObject* receiver, std::function<void()> onChange) = 0;

    virtual const LanguagePack& language() const = 0;
    // A pick of the screens' language menu, by the pack's identifier.
    virtual void selectLanguage(const QString& id) = 0;

    // The voice and Pel as it speaks.
    virtual bool hasVoices() const = 0;
    virtual bool preparingVoice() const = 0;
    virtual bool speaking() const = 0;
    virtual QString caption() const = 0;
    virtual PelPose pose() const = 0;
    virtual QString cue() const = 0;
    // Stops everything that speaks or listens.
    virtual void interrupt() = 0;

    // The dictation: whether one runs, the microphone is on, a voice is
    // heard, the recording is being finished; its seconds left and notice.
    virtual bool dictating() const = 0;
    virtual bool micActive() const = 0;
    virtual bool voiceDetected() const = 0;
    virtual bool finishingDictation() const = 0;
    virtual std::optional<int> remainingSeconds() const = 0;
    virtual QString draftNotice() const = 0;
    virtual void doneSpeaking() = 0;
    virtual void cancelDictation() = 0;
};
