#pragma once

#include <mutex>

// PortAudio is process-wide and not thread-safe. It is initialised once, with
// ALSA's and JACK's messages kept off standard error, and every call that
// opens, starts, stops or closes a stream is made holding streamMutex().
namespace AudioHost {

// True when PortAudio is ready. The first call blocks while PortAudio probes
// the devices (tens of milliseconds), and the ALSA plugins it opens stay
// loaded (some megabytes), so it is left to the first sound or microphone
// turn.
bool initialize();

std::mutex& streamMutex();

}  // namespace AudioHost
