#pragma once

// The English answer listener. Its class-level facts about voice input.
class Listener {
public:
    // Both usage descriptions (microphone, speech recognition) are in the
    // application's properties as non-empty strings.
    static bool configured();
};
