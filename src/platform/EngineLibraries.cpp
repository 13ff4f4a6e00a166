// The speech and sound engines are shared libraries opened on first use, not
// at start: loading them and their own dependencies (28 libraries in all)
// would otherwise hold back the window's first frame. Each function here has
// the engine's own declaration and forwards to the engine's definition; when
// a library cannot be opened, each answers as the engine does when it has
// nothing to offer, so the callers' error paths run.
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <pocketsphinx.h>
#include <portaudio.h>
#include <soxr.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/ngram_model.h>
#ifdef PELLAX_HAVE_JACK
#include <jack/jack.h>
#endif

#include <cstdarg>

namespace {

// Opens a library once per Soname: each instantiation has its own static handle, set by the first
// caller while other threads wait. A failed dlopen leaves null there for the rest of the process,
// so a library installed later goes unnoticed until a restart. The handle is not closed here,
// which keeps function pointers taken from it valid.
template <const char* Soname>
void* open() {
    // RTLD_NOW resolves the library's undefined functions here, so one that cannot be resolved
    // gives null and the fallback answers, instead of ending the program at a later call.
    // RTLD_LOCAL keeps its names out of the lookup for libraries loaded afterwards.
    static void* const handle = dlopen(Soname, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The search is tied to one library and its dependencies. The forwarders below carry the same
// names as the engines' functions, so a search of the whole process could find a forwarder, which
// would then call itself without end.
template <const char* Soname>
void* symbol(const char* name) {
    void* handle = open<Soname>();
    // The handle is tested first because glibc's dlsym takes null as a request for its default
    // search order, not as an error.
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

// Named arrays with static storage, since a string literal cannot itself be a template argument.
// The array's address selects the instantiation of open(), so each library gets a handle of its
// own.
constexpr char espeakLibrary[] = PELLAX_SONAME_ESPEAK;
constexpr char portaudioLibrary[] = PELLAX_SONAME_PORTAUDIO;
// AudioHost::initialize() installs its message handler through this handle before it calls
// Pa_Initialize(). The loader keeps one copy of a library, so the handler also reaches the ALSA
// under PortAudio, provided both name the same library.
constexpr char alsaLibrary[] = PELLAX_SONAME_ALSA;
constexpr char pocketsphinxLibrary[] = PELLAX_SONAME_POCKETSPHINX;
// Objects pass between this library and PocketSphinx: a model from ngram_model_read() goes to
// ps_set_lm(), for example. Both must therefore use the same loaded copy.
constexpr char sphinxbaseLibrary[] = PELLAX_SONAME_SPHINXBASE;
constexpr char soxrLibrary[] = PELLAX_SONAME_SOXR;
#ifdef PELLAX_HAVE_JACK
constexpr char jackLibrary[] = PELLAX_SONAME_JACK;
#endif

// soxr reports an error as a C string and success as null, so returning this text reads as a
// failure. It is a literal, so callers may keep the pointer but must not free it.
const char* const unavailable = "the resampler library is unavailable";

}  // namespace

// Resolves the engine's function once; `failure` is the answer without it.
#define PELLAX_FORWARD(library, result, name, parameters, arguments, failure)          \
    extern "C" result name parameters {                                                \
        using Function = decltype(&::name);                                            \
        static const auto engine = reinterpret_cast<Function>(symbol<library>(#name)); \
        if (engine == nullptr)                                                         \
            return failure;                                                            \
        return engine arguments;                                                       \
    }

// espeak-ng
namespace {
// Holds just the terminator. espeak_ListVoices() answers with a null-terminated array, so a caller
// can walk this one and find no voices. Static storage is needed because the pointer outlives the
// call.
const espeak_VOICE* noVoices[] = {nullptr};
}
// The first call to a forwarder opens the library and looks up the name; later calls reuse the
// result, even a null one. A name the library lacks gives the fallback too. Void functions leave
// the last argument empty, which makes a bare return, so ps_seg_frames() then writes neither start
// nor end. Fallbacks fit what callers test: without PortAudio, Pa_Initialize() gives
// paNotInitialized, AudioHost::initialize() returns false and PortAudioOutput::open() stops before
// asking for a device.
PELLAX_FORWARD(espeakLibrary, const espeak_VOICE**, espeak_ListVoices, (espeak_VOICE * spec), (spec), noVoices)
PELLAX_FORWARD(espeakLibrary, void, espeak_SetSynthCallback, (t_espeak_callback * callback), (callback), )
PELLAX_FORWARD(espeakLibrary, void, espeak_ng_ClearErrorContext, (espeak_ng_ERROR_CONTEXT * context), (context), )
PELLAX_FORWARD(espeakLibrary, int, espeak_ng_GetSampleRate, (void), (), 0)
PELLAX_FORWARD(espeakLibrary, espeak_ng_STATUS, espeak_ng_Initialize, (espeak_ng_ERROR_CONTEXT * context), (context),
               ENS_NOT_SUPPORTED)
PELLAX_FORWARD(espeakLibrary, espeak_ng_STATUS, espeak_ng_InitializeOutput,
               (espeak_ng_OUTPUT_MODE mode, int bufferLength, const char* device), (mode, bufferLength, device),
               ENS_NOT_SUPPORTED)
PELLAX_FORWARD(espeakLibrary, void, espeak_ng_InitializePath, (const char* path), (path), )
PELLAX_FORWARD(espeakLibrary, espeak_ng_STATUS, espeak_ng_SetParameter,
               (espeak_PARAMETER parameter, int value, int relative), (parameter, value, relative), ENS_NOT_SUPPORTED)
PELLAX_FORWARD(espeakLibrary, espeak_ng_STATUS, espeak_ng_SetVoiceByName, (const char* name), (name),
               ENS_VOICE_NOT_FOUND)
PELLAX_FORWARD(espeakLibrary, espeak_ng_STATUS, espeak_ng_Synthesize,
               (const void* text, size_t size, unsigned int position, espeak_POSITION_TYPE type, unsigned int end,
                unsigned int flags, unsigned int* identifier, void* data),
               (text, size, position, type, end, flags, identifier, data), ENS_NOT_SUPPORTED)

// PortAudio, and the error handlers of the sound libraries under it
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_Initialize, (void), (), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaDeviceIndex, Pa_GetDefaultInputDevice, (void), (), paNoDevice)
PELLAX_FORWARD(portaudioLibrary, PaDeviceIndex, Pa_GetDefaultOutputDevice, (void), (), paNoDevice)
PELLAX_FORWARD(portaudioLibrary, const PaDeviceInfo*, Pa_GetDeviceInfo, (PaDeviceIndex device), (device), nullptr)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_IsFormatSupported,
               (const PaStreamParameters* input, const PaStreamParameters* output, double rate), (input, output, rate),
               paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_OpenStream,
               (PaStream * *stream, const PaStreamParameters* input, const PaStreamParameters* output, double rate,
                unsigned long frames, PaStreamFlags flags, PaStreamCallback* callback, void* data),
               (stream, input, output, rate, frames, flags, callback, data), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_SetStreamFinishedCallback,
               (PaStream * stream, PaStreamFinishedCallback* done), (stream, done), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_StartStream, (PaStream * stream), (stream), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_AbortStream, (PaStream * stream), (stream), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_CloseStream, (PaStream * stream), (stream), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, PaError, Pa_IsStreamActive, (PaStream * stream), (stream), paNotInitialized)
PELLAX_FORWARD(portaudioLibrary, const PaStreamInfo*, Pa_GetStreamInfo, (PaStream * stream), (stream), nullptr)
PELLAX_FORWARD(alsaLibrary, int, snd_lib_error_set_handler, (snd_lib_error_handler_t handler), (handler), 0)
#ifdef PELLAX_HAVE_JACK
PELLAX_FORWARD(jackLibrary, void, jack_set_error_function, (void (*handler)(const char*)), (handler), )
PELLAX_FORWARD(jackLibrary, void, jack_set_info_function, (void (*handler)(const char*)), (handler), )
#endif

// PocketSphinx and its base library
PELLAX_FORWARD(pocketsphinxLibrary, const arg_t*, ps_args, (void), (), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, ps_decoder_t*, ps_init, (cmd_ln_t * config), (config), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_free, (ps_decoder_t * decoder), (decoder), 0)
PELLAX_FORWARD(pocketsphinxLibrary, cmd_ln_t*, ps_get_config, (ps_decoder_t * decoder), (decoder), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, feat_t*, ps_get_feat, (ps_decoder_t * decoder), (decoder), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, logmath_t*, ps_get_logmath, (ps_decoder_t * decoder), (decoder), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_add_word,
               (ps_decoder_t * decoder, const char* word, const char* phones, int update),
               (decoder, word, phones, update), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_set_jsgf_file, (ps_decoder_t * decoder, const char* name, const char* path),
               (decoder, name, path), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_set_lm, (ps_decoder_t * decoder, const char* name, ngram_model_t* model),
               (decoder, name, model), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_set_allphone_file,
               (ps_decoder_t * decoder, const char* name, const char* path), (decoder, name, path), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_set_search, (ps_decoder_t * decoder, const char* name), (decoder, name), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_start_utt, (ps_decoder_t * decoder), (decoder), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_end_utt, (ps_decoder_t * decoder), (decoder), -1)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_process_raw,
               (ps_decoder_t * decoder, const int16* data, size_t samples, int noSearch, int fullUtterance),
               (decoder, data, samples, noSearch, fullUtterance), -1)
PELLAX_FORWARD(pocketsphinxLibrary, const char*, ps_get_hyp, (ps_decoder_t * decoder, int32* score), (decoder, score),
               nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, int, ps_get_n_frames, (ps_decoder_t * decoder), (decoder), 0)
PELLAX_FORWARD(pocketsphinxLibrary, ps_seg_t*, ps_seg_iter, (ps_decoder_t * decoder), (decoder), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, ps_seg_t*, ps_seg_next, (ps_seg_t * segment), (segment), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, const char*, ps_seg_word, (ps_seg_t * segment), (segment), nullptr)
PELLAX_FORWARD(pocketsphinxLibrary, void, ps_seg_frames, (ps_seg_t * segment, int* start, int* end),
               (segment, start, end), )
PELLAX_FORWARD(pocketsphinxLibrary, void, ps_seg_free, (ps_seg_t * segment), (segment), )
PELLAX_FORWARD(pocketsphinxLibrary, char*, ps_lookup_word, (ps_decoder_t * decoder, const char* word), (decoder, word),
               nullptr)
PELLAX_FORWARD(sphinxbaseLibrary, void, ckd_free, (void* pointer), (pointer), )
PELLAX_FORWARD(sphinxbaseLibrary, int, cmd_ln_free_r, (cmd_ln_t * config), (config), 0)
PELLAX_FORWARD(sphinxbaseLibrary, double, cmd_ln_float_r, (cmd_ln_t * config, const char* name), (config, name), 0)
PELLAX_FORWARD(sphinxbaseLibrary, void, cmd_ln_set_float_r, (cmd_ln_t * config, const char* name, double value),
               (config, name, value), )
PELLAX_FORWARD(sphinxbaseLibrary, void, cmn_live_set, (cmn_t * cmn, const mfcc_t* vector), (cmn, vector), )
PELLAX_FORWARD(sphinxbaseLibrary, int, err_set_debug_level, (int level), (level), 0)
PELLAX_FORWARD(sphinxbaseLibrary, void, err_set_logfp, (FILE * stream), (stream), )
PELLAX_FORWARD(sphinxbaseLibrary, ngram_model_t*, ngram_model_read,
               (cmd_ln_t * config, const char* file, ngram_file_type_t type, logmath_t* logmath),
               (config, file, type, logmath), nullptr)
PELLAX_FORWARD(sphinxbaseLibrary, int, ngram_model_free, (ngram_model_t * model), (model), 0)
PELLAX_FORWARD(sphinxbaseLibrary, const uint32*, ngram_model_get_counts, (ngram_model_t * model), (model), nullptr)
PELLAX_FORWARD(sphinxbaseLibrary, const char*, ngram_word, (ngram_model_t * model, int32 id), (model, id), nullptr)
PELLAX_FORWARD(sphinxbaseLibrary, logmath_t*, logmath_init, (float64 base, int shift, int useTable),
               (base, shift, useTable), nullptr)
PELLAX_FORWARD(sphinxbaseLibrary, int, logmath_free, (logmath_t * logmath), (logmath), 0)
PELLAX_FORWARD(sphinxbaseLibrary, ngram_model_t*, ngram_model_set_init,
               (cmd_ln_t * config, ngram_model_t** models, char** names, const float32* weights, int32 count),
               (config, models, names, weights, count), nullptr)

// The name and value pairs end with a null name; the engine reads no further,
// so they are passed on padded with nulls.
extern "C" cmd_ln_t* cmd_ln_init(cmd_ln_t* config, const arg_t* definitions, int32 strict, ...) {
    using Function = decltype(&::cmd_ln_init);
    // Written out by hand because a variadic function cannot pass its unnamed arguments straight
    // on to another one, as the macro would need.
    static const auto function = reinterpret_cast<Function>(symbol<sphinxbaseLibrary>("cmd_ln_init"));
    // Counts strings, not pairs: 32 slots take 16 names with their values. The call at the end
    // spells out each slot, so changing this number means changing that list too.
    constexpr int most = 32;
    // Zero-filled, so the entries behind the last string read are already null and serve as the
    // padding.
    const char* pairs[most + 1] = {};
    va_list arguments;
    va_start(arguments, strict);
    int count = 0;
    // Two pairs and the closing null give count 4, with pairs[4] to pairs[31] null. Fifteen pairs
    // give 30 and pass. Sixteen fill the slots and leave count at 32, which is refused even if the
    // null would have come next, because the loop has not looked that far.
    for (; count < most; ++count) {
        pairs[count] = va_arg(arguments, const char*);
        if (pairs[count] == nullptr)
            break;
    }
    // Placed ahead of the refusal below, so va_start is matched on that path as well.
    va_end(arguments);
    // More pairs than are passed on would be cut short: refused instead.
    if (function == nullptr || count == most)
        return nullptr;
    // The length of an argument list is fixed at compile time, hence all 32 slots on each call.
    // count is at most 31 here, so the engine meets its null at pairs[count]; a variadic function
    // may leave surplus arguments unread.
    return function(config, definitions, strict, pairs[0], pairs[1], pairs[2], pairs[3], pairs[4], pairs[5], pairs[6],
                    pairs[7], pairs[8], pairs[9], pairs[10], pairs[11], pairs[12], pairs[13], pairs[14], pairs[15],
                    pairs[16], pairs[17], pairs[18], pairs[19], pairs[20], pairs[21], pairs[22], pairs[23], pairs[24],
                    pairs[25], pairs[26], pairs[27], pairs[28], pairs[29], pairs[30], pairs[31], nullptr);
}

// The resampler
PELLAX_FORWARD(soxrLibrary, soxr_io_spec_t, soxr_io_spec, (soxr_datatype_t input, soxr_datatype_t output),
               (input, output), soxr_io_spec_t{})
PELLAX_FORWARD(soxrLibrary, soxr_quality_spec_t, soxr_quality_spec, (unsigned long recipe, unsigned long flags),
               (recipe, flags), soxr_quality_spec_t{})
PELLAX_FORWARD(soxrLibrary, void, soxr_delete, (soxr_t resampler), (resampler), )
PELLAX_FORWARD(soxrLibrary, soxr_error_t, soxr_process,
               (soxr_t resampler, soxr_in_t in, size_t inLength, size_t* inDone, soxr_out_t out, size_t outLength,
                size_t* outDone),
               (resampler, in, inLength, inDone, out, outLength, outDone), unavailable)
PELLAX_FORWARD(soxrLibrary, soxr_error_t, soxr_oneshot,
               (double inRate, double outRate, unsigned channels, soxr_in_t in, size_t inLength, size_t* inDone,
                soxr_out_t out, size_t outLength, size_t* outDone, const soxr_io_spec_t* io,
                const soxr_quality_spec_t* quality, const soxr_runtime_spec_t* runtime),
               (inRate, outRate, channels, in, inLength, inDone, out, outLength, outDone, io, quality, runtime),
               unavailable)

extern "C" soxr_t soxr_create(double inRate, double outRate, unsigned channels, soxr_error_t* error,
                              const soxr_io_spec_t* io, const soxr_quality_spec_t* quality,
                              const soxr_runtime_spec_t* runtime) {
    using Function = decltype(&::soxr_create);
    // Also by hand, because a failure is told in two places, the null result and the error
    // parameter, while the macro just returns a value.
    static const auto function = reinterpret_cast<Function>(symbol<soxrLibrary>("soxr_create"));
    if (function == nullptr) {
        // The error pointer is optional. When given, it receives the text, so a caller that checks
        // the error alone still sees the failure.
        if (error != nullptr)
            *error = unavailable;
        return nullptr;
    }
    return function(inRate, outRate, channels, error, io, quality, runtime);
}
