#pragma once

#include "course/LanguagePack.h"
#include "drills/DrillHost.h"
#include "platform/TextTarget.h"

#include <QList>
#include <QString>
#include <QStringList>

// The practice session as the card games see it, answered from plain
// fields (by default open, in front, idle, English, with no draft), with a
// record of what the games asked of it.
class ScriptedDrillHost final : public DrillHost {
public:
    bool isClosed = false;
    bool isDictating = false;
    bool foreground = true;
    bool inVietnamese = false;
    bool released = true;
    bool idle = true;
    TextTarget* draftEditor = nullptr;
    QString shownNotice;

    int interrupts = 0;
    int workshopsLeft = 0;
    QStringList said;
    QList<TextTarget*> dictations;

    bool closed() const override { return isClosed; }
    bool dictating() const override { return isDictating; }
    bool inForeground() const override { return foreground; }
    const LanguagePack& language() const override {
        return inVietnamese ? LanguagePack::vietnamese() : LanguagePack::english();
    }
    Instant now() const override { return Instant(); }
    TextTarget* draft() const override { return draftEditor; }
    bool draftEmpty() const override { return draftEditor == nullptr || draftEditor->text().isEmpty(); }
    bool listenerReleased() const override { return released; }
    bool voiceIdle() const override { return idle; }
    void say(const QString& text) override { said.append(text); }
    void interrupt() override { ++interrupts; }
    void cancelDictation() override { isDictating = false; }
    void dictateInto(TextTarget* field) override { dictations.append(field); }
    QString notice() const override { return shownNotice; }
    void clearNotice() override { shownNotice.clear(); }
    void leaveWorkshop() override {
        ++workshopsLeft;
        ++interrupts;
        shownNotice.clear();
    }
};
