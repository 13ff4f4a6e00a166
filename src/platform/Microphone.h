#pragma once

// The one include from outside platform/: the capture source interface the
// English listener and the Vietnamese capture both take.
#include "platform/AudioSource.h"

#include <memory>

// The default input device through PortAudio, as a source of mono 32-bit
// float buffers of a fixed frame count at the device's own rate (512 frames
// for the English listener, 1024 for the Vietnamese capture). The real-time
// callback only copies into a lock-free ring; a tap thread of ours cuts the
// ring into buffers and calls the tap. Linux asks no permission for a
// microphone: access is authorized when the default input device opens,
// restricted when there is none or it refuses, and a request answers at once.
class Microphone final : public AudioSource {
public:
    explicit Microphone(int framesPerBuffer);
    ~Microphone() override;
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    Access access() const override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    std::optional<Format> format() override;
    // `changed` (tap thread) reports a stream that ended by itself or a
    // device that stopped delivering. False when the input did not open or
    // this microphone already runs.
    bool start(Tap tap, std::function<void()> changed) override;
    void stop() override;

    // Whether the default input device opens now. While one of our own
    // captures holds it open, it does.
    static Access probe();

    // Defined in Microphone.cpp: the device chosen and what the real-time
    // callback shares with the tap thread.
    struct Device;
    struct Shared;

private:
    const int framesPerBuffer_;
    std::shared_ptr<Shared> running_;
};
