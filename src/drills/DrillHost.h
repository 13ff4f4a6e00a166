#pragma once

#include "course/LanguagePack.h"
#include "platform/TextTarget.h"

#include <QString>
#include <chrono>

// What the card games need of the practice session that owns them: its
// state, its voice and its dictation. The session answers live; nothing here
// is copied.
class DrillHost {
public:
    using Instant = std::chrono::steady_clock::time_point;

    virtual ~DrillHost() = default;

    virtual bool closed() const = 0;
    virtual bool dictating() const = 0;
    virtual bool inForeground() const = 0;
    virtual const LanguagePack& language() const = 0;
    virtual Instant now() const = 0;
    // The private draft's editor, if one is attached.
    virtual TextTarget* draft() const = 0;
    virtual bool draftEmpty() const = 0;
    // The listener has let the microphone go.
    virtual bool listenerReleased() const = 0;
    // Voices are there and none is speaking or being prepared.
    virtual bool voiceIdle() const = 0;
    virtual void say(const QString& text) = 0;

    // Stops everything that speaks or listens.
    virtual void interrupt() = 0;
    virtual void cancelDictation() = 0;
    // A dictation turn into one of the games' editors.
    virtual void dictateInto(TextTarget* field) = 0;
    // The dictation's notice, and emptying it.
    virtual QString notice() const = 0;
    virtual void clearNotice() = 0;
    // Before a game opens: the workshop's follow-up, answer style and café
    // go, and everything that speaks or listens stops.
    virtual void leaveWorkshop() = 0;

    // The field is the draft's editor or shows the draft's text.
    bool isDraft(TextTarget* view, QObject* storage) const {
        TextTarget* editor = draft();
        return TextTargetRef(editor).is(view) || (editor != nullptr && editor->storage() == storage);
    }
};
