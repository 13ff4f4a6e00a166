#pragma once

#include "persona/PelEnums.h"
#include "voice/SpokenTurn.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class LanguagePack;

// What a drill screen shows of the practice's language and voice, and asks
// of them. The practice answers live; nothing here is copied.
class DrillVoiceView {
public:
    // The voice as the screen draws it.
    struct Voice {
        // Voices are there; one is being prepared; one speaks.
        bool voices = false;
        bool preparing = false;
        bool speaking = false;
        QString caption;
        QString cue;
        PelPose pose = PelPose::idle;

        bool operator==(const Voice&) const = default;
    };

    // `onChange` runs after the language or the voice changed, while
    // `receiver` lives.
    virtual QMetaObject::Connection followVoice(QObject* receiver, std::function<void()> onChange) = 0;
    virtual const LanguagePack& language() const = 0;
    // A pick of the screens' language menu, by the pack's identifier.
    virtual void selectLanguage(const QString& id) = 0;
    virtual Voice voice() const = 0;
    // Stops everything that speaks or listens.
    virtual void interrupt() = 0;

protected:
    ~DrillVoiceView() = default;
};

// What a drill screen shows of the practice's one dictation, and asks of it.
class DrillDictationView {
public:
    using Phase = SpokenTurn::Phase;

    // `onChange` runs after the dictation's phase or its notice changed,
    // while `receiver` lives.
    virtual QMetaObject::Connection followDictation(QObject* receiver, std::function<void()> onChange) = 0;
    virtual Phase dictation() const = 0;
    // Whole seconds left to speak, rounded up; none unless the mic is on.
    virtual std::optional<int> remainingSeconds() const = 0;
    // What the last dictation could not do, under its field.
    virtual QString notice() const = 0;
    virtual void doneSpeaking() = 0;
    virtual void cancelDictation() = 0;

protected:
    ~DrillDictationView() = default;
};

// Both, as a drill screen owns them.
class DrillScreenHost : public DrillVoiceView, public DrillDictationView {
public:
    virtual ~DrillScreenHost() = default;
};
