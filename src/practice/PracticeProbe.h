#pragma once

#include "voice/Voice.h"

#include <functional>

class QObject;

// What an open practice may know of the conversation that opened it, without
// holding it: that conversation's voice (weakly), whether its own audio is
// busy (it speaks, its microphone is on or its listener still holds a turn)
// and whether a given practice is the open one. The conversation fills it in
// when it opens the practice; an empty member, or a conversation that is
// gone, answers no.
struct PracticeProbe {
    VoiceRef voice;
    // The conversation runs in scripted mode, and so does what it opens.
    bool scripted = false;
    std::function<bool()> audioBusy;
    std::function<bool(const QObject* practice)> open;

    // A practice made without a probe has no conversation above it.
    bool hosted() const { return static_cast<bool>(open); }
    bool busy() const { return audioBusy && audioBusy(); }
    bool isOpen(const QObject* practice) const { return open && open(practice); }
};
