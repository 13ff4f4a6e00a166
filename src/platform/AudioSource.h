#pragma once

#include "platform/PcmBuffer.h"

#include <cstdint>
#include <functional>
#include <optional>

// The microphone of one capture turn, behind a small interface so that the
// real input tap and the checks' synthetic feeds fit the same capture.
class AudioSource {
public:
    enum class Access { authorized, undetermined, denied, restricted };

    struct Format {
        double sampleRate = 0;
        int channels = 0;
        bool floatSamples = false;  // 32-bit float
        bool interleaved = false;
    };

    // Called on the audio thread, one buffer at a time, with the capture
    // instant in VietUtterance::hostNow()'s clock (0 when unknown).
    using Tap = std::function<void(const PcmBuffer& buffer, uint64_t hostTime)>;

    virtual ~AudioSource() = default;

    virtual Access access() const = 0;
    // Asks for the microphone; the answer may come on any thread.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // The input's format; nothing when there is no usable input.
    virtual std::optional<Format> format() = 0;
    // Installs the tap and starts the input; `changed` (any thread) reports a
    // change of device or format. False when the input did not start.
    virtual bool start(Tap tap, std::function<void()> changed) = 0;
    // Removes the tap and stops the input: once it returns, neither the tap
    // nor `changed` is called again. Harmless when nothing runs.
    virtual void stop() = 0;
};
