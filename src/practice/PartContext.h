#pragma once

class LanguagePack;
struct Environment;

// What a part of a practice may ask of the practice that owns it: the
// language its texts and turns are in, the clock and machine it runs on,
// and what it may interrupt. Everything else a part knows is its own, and
// what it has to tell it says through its own signals, which the owner
// connects. The owner answers live and outlives its parts.
class PartContext {
public:
    virtual const LanguagePack& language() const = 0;
    virtual const Environment& environment() const = 0;
    // The practice was closed for good: a part starts nothing more.
    virtual bool closed() const = 0;
    // The application is active and the practice's window is in front.
    virtual bool inForeground() const = 0;
    // Nothing else of the owner's (or of the conversation above it) is
    // heard or listened to.
    virtual bool quiet() const = 0;
    // Stops everything of the owner's that speaks or listens.
    virtual void interrupt() = 0;

protected:
    ~PartContext() = default;
};
