#pragma once

#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "drills/DrillVoice.h"
#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "voice/Environment.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The practice session as the card games see it (their context, the owner
// of the draft and the dictation, and the voice), answered from plain
// fields (by default open, in front, idle, English, with no draft), with a
// record of what the games asked of it.
class ScriptedDrillHost final : public PartContext, public DraftContext, public DrillVoice {
public:
    bool isClosed = false;
    bool isDictating = false;
    bool foreground = true;
    bool inVietnamese = false;
    bool released = true;
    bool idle = true;
    TextTarget* draftEditor = nullptr;
    QString shownNotice;
    Environment machine;

    int interrupts = 0;
    int workshopsLeft = 0;
    QStringList said;
    QList<TextTarget*> dictations;

    // Leaves the workshop, as the session does, whenever `games` opens one.
    void hold(DrillGames& games) {
        QObject::connect(&games, &DrillGames::opening, &games, [this] {
            ++workshopsLeft;
            ++interrupts;
            shownNotice.clear();
        });
    }

    const LanguagePack& language() const override {
        return inVietnamese ? LanguagePack::vietnamese() : LanguagePack::english();
    }
    const Environment& environment() const override { return machine; }
    bool closed() const override { return isClosed; }
    bool inForeground() const override { return foreground; }
    bool quiet() const override { return idle && !isDictating && released; }
    void interrupt() override { ++interrupts; }

    TextTarget* draft() const override { return draftEditor; }
    bool dictating() const override { return isDictating; }
    bool listenerReleased() const override { return released; }
    void dictateInto(TextTarget* field) override { dictations.append(field); }
    void cancelDictation() override { isDictating = false; }
    QString notice() const override { return shownNotice; }
    void setNotice(const QString& notice) override { shownNotice = notice; }

    bool voiceIdle() const override { return idle; }
    void say(const QString& text) override { said.append(text); }
};
