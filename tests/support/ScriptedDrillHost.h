#pragma once

#include "ScriptedPractice.h"
#include "drills/DrillGames.h"
#include "drills/DrillVoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The practice session as the card games see it: the shared contexts, and
// the voice (by default idle), with a record of what the games said.
class ScriptedDrillHost final : public ScriptedPractice, public DrillVoice {
public:
    bool idle = true;

    int workshopsLeft = 0;
    QStringList said;

    // Leaves the workshop, as the session does, whenever `games` opens one.
    void hold(DrillGames& games) {
        QObject::connect(&games, &DrillGames::opening, &games, [this] {
            ++workshopsLeft;
            ++interrupts;
            shownNotice.clear();
        });
    }

    bool quiet() const override { return idle && !isDictating && released; }

    bool voiceIdle() const override { return idle; }
    void say(const QString& text) override { said.append(text); }
};
