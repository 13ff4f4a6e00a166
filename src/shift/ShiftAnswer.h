#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "shift/DinnerShift.h"

class LanguagePack;

// Turns one whole answer in words into an action the scene offers, or into
// nothing. No word spotting: a mention, negation, question or two actions in
// one answer select nothing; only a spoken self-correction ("retry payment,
// no wait, check the receipt") is read as its second half.
class ShiftAnswer {
public:
    // The scenes where an answer in words is taken.
    static bool available(DinnerShift::Scene scene);
    // Always one of the scene's options when present.
    static std::optional<DinnerShift::Action> match(const QString& text, const LanguagePack& language,
                                                    DinnerShift::Scene scene);

private:
    struct Phrases {
        QStringList en;
        QStringList vi;
    };
    // Lower-case NFC phrases of the four actions that words can choose.
    static const QHash<DinnerShift::Action, Phrases>& variants();
    static std::optional<DinnerShift::Action> choice(QString phrase, bool vi, DinnerShift::Scene scene);

    friend struct ShiftAnswerPeer;
};
