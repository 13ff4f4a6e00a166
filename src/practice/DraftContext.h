#pragma once

class QString;
class TextTarget;

// What a part that writes into the practice's private draft, or dictates into
// a field of its own, asks of the practice that owns the draft and the
// microphone. One dictation runs at a time, so the owner keeps it and the
// notice it leaves; the part never holds a second copy of the draft.
class DraftContext {
public:
    // The private draft's editor, if one is attached.
    virtual TextTarget* draft() const = 0;
    virtual bool dictating() const = 0;
    // The listener has let the microphone go.
    virtual bool listenerReleased() const = 0;
    // A dictation turn into the given field, which may be the part's own.
    virtual void dictateInto(TextTarget* field) = 0;
    virtual void cancelDictation() = 0;
    // The dictation's notice under the draft, and changing it.
    virtual QString notice() const = 0;
    virtual void setNotice(const QString& notice) = 0;

protected:
    ~DraftContext() = default;
};
