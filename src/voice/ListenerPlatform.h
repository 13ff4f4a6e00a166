#pragma once

#include "platform/AudioSource.h"
#include "platform/Recognizers.h"

#include <QString>
#include <functional>
#include <memory>

// The machine an English listener runs on; tests put their own in place.
struct ListenerPlatform {
    // Both usage descriptions are compiled in.
    std::function<bool()> configured;
    std::function<AudioSource::Access()> microphoneAccess;
    // The recognizer's model is installed (authorized) or not (restricted).
    std::function<AudioSource::Access()> speechAccess;
    // The on-device recognizer for a locale identifier, or none (this
    // machine's: Recognizers::machine()).
    Recognizers::Factory recognizer;
    // A new microphone for one turn (512-frame buffers).
    std::function<std::unique_ptr<AudioSource>()> microphone;
};
