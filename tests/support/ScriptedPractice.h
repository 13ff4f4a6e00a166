#pragma once

#include "course/LanguagePack.h"
#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "voice/Environment.h"

#include <QList>
#include <QString>

// A practice as its parts see it through the two contexts they share,
// answered from plain fields (by default open, in front, English, not
// dictating, the listener released, no draft), with a record of what the
// parts asked of it. A fake of one practice adds what its own parts ask,
// and says when it is quiet.
class ScriptedPractice : public PartContext, public DraftContext {
public:
    bool isClosed = false;
    bool foreground = true;
    bool inVietnamese = false;
    bool isDictating = false;
    bool released = true;
    TextTarget* draftEditor = nullptr;
    QString shownNotice;
    Environment machine;

    int interrupts = 0;
    QList<TextTarget*> dictations;

    const LanguagePack& language() const override {
        return inVietnamese ? LanguagePack::vietnamese() : LanguagePack::english();
    }
    const Environment& environment() const override { return machine; }
    bool closed() const override { return isClosed; }
    bool inForeground() const override { return foreground; }
    void interrupt() override { ++interrupts; }

    TextTarget* draft() const override { return draftEditor; }
    bool dictating() const override { return isDictating; }
    bool listenerReleased() const override { return released; }
    void dictateInto(TextTarget* field) override { dictations.append(field); }
    void cancelDictation() override { isDictating = false; }
    QString notice() const override { return shownNotice; }
    void setNotice(const QString& notice) override { shownNotice = notice; }

protected:
    ~ScriptedPractice() = default;
};
