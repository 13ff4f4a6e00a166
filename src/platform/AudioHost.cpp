#include "platform/AudioHost.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>
#ifdef PELLAX_HAVE_JACK
#include <jack/jack.h>
#endif

namespace {

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

#ifdef PELLAX_HAVE_JACK
void quietJack(const char*) {}
#endif

}  // namespace

namespace AudioHost {

bool initialize() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // Device probing makes ALSA and JACK talk; none of it is for the learner.
        snd_lib_error_set_handler(quietAlsa);
#ifdef PELLAX_HAVE_JACK
        jack_set_error_function(quietJack);
        jack_set_info_function(quietJack);
#endif
        std::lock_guard lock(streamMutex());
        ready = Pa_Initialize() == paNoError;
    });
    return ready;
}

std::mutex& streamMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

}  // namespace AudioHost
