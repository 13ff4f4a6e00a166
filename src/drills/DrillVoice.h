#pragma once

class QString;

// What the card games ask of the practice's voice beyond what any part asks
// of its owner: whether it is free to read a card or an answer aloud, and
// reading it in the practice's language. The owner answers live.
class DrillVoice {
public:
    // Voices are there and none is speaking or being prepared.
    virtual bool voiceIdle() const = 0;
    virtual void say(const QString& text) = 0;

protected:
    ~DrillVoice() = default;
};
