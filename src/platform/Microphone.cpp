#include "platform/Microphone.h"

#include "platform/AudioHost.h"
#include "platform/SampleRing.h"

#include <portaudio.h>
#include <pthread.h>
#include <time.h>
#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Captures of ours that hold the input open: a device busy with our own turn
// is not a device that fails to open.
std::atomic<int> openCaptures{0};

constexpr int maximumChannels = 8;

uint64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

struct Microphone::Device {
    PaDeviceIndex index = paNoDevice;
    int channels = 1;
    double rate = 0;
    PaTime latency = 0;
};

namespace {

// The default input as a stream we can open: mono if the device takes it,
// else its own channels (mixed down in the callback).
std::optional<Microphone::Device> chooseDevice() {
    if (!AudioHost::initialize())
        return std::nullopt;
    std::lock_guard lock(AudioHost::streamMutex());
    const PaDeviceIndex index = Pa_GetDefaultInputDevice();
    if (index == paNoDevice)
        return std::nullopt;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
    if (info == nullptr || info->maxInputChannels < 1 || !(info->defaultSampleRate > 0))
        return std::nullopt;
    for (int channels : {1, std::min(info->maxInputChannels, maximumChannels)}) {
        PaStreamParameters parameters{};
        parameters.device = index;
        parameters.channelCount = channels;
        parameters.sampleFormat = paFloat32;
        // Nothing here is interactive to the millisecond; the higher latency
        // means fewer wake-ups of the callback and no overruns.
        parameters.suggestedLatency = info->defaultHighInputLatency;
        if (Pa_IsFormatSupported(&parameters, nullptr, info->defaultSampleRate) == paFormatIsSupported)
            return Microphone::Device{index, channels, info->defaultSampleRate, parameters.suggestedLatency};
    }
    return std::nullopt;
}

}  // namespace

// Everything the callback and the tap thread share; it outlives the stream
// and the thread, whichever ends last.
struct Microphone::Shared {
    Shared(const Device& device, int frames, Tap tap, std::function<void()> changed)
        : ring(static_cast<size_t>(device.rate * 4)),
          channels(device.channels),
          rate(device.rate),
          frames(frames),
          tap(std::move(tap)),
          changed(std::move(changed)) {}

    SampleRing ring;
    const int channels;
    const double rate;
    const int frames;
    const Tap tap;
    const std::function<void()> changed;

    std::atomic<bool> quit{false};
    std::atomic<bool> finished{false};
    // Samples kept and the instant of the latest callback, published together.
    std::atomic<uint64_t> seq{0};
    std::atomic<uint64_t> markSamples{0};
    std::atomic<uint64_t> markTime{0};

    PaStream* stream = nullptr;
    std::thread thread;

    // Real time: no lock, no allocation.
    void capture(const float* input, unsigned long count) {
        if (input != nullptr) {
            if (channels == 1) {
                ring.write(input, count);
            } else {
                float mono[256];
                for (unsigned long done = 0; done < count;) {
                    const unsigned long n = std::min<unsigned long>(count - done, 256);
                    for (unsigned long i = 0; i < n; ++i) {
                        float sum = 0;
                        for (int c = 0; c < channels; ++c)
                            sum += input[(done + i) * static_cast<unsigned long>(channels) + static_cast<unsigned>(c)];
                        mono[i] = sum / static_cast<float>(channels);
                    }
                    ring.write(mono, n);
                    done += n;
                }
            }
        }
        const uint64_t s = seq.load(std::memory_order_relaxed);
        seq.store(s + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        markSamples.store(ring.written(), std::memory_order_relaxed);
        markTime.store(monotonicNanoseconds(), std::memory_order_relaxed);
        seq.store(s + 2, std::memory_order_release);
    }

    // When the sample at `index` was captured, in the monotonic clock.
    uint64_t hostTime(uint64_t index) const {
        uint64_t samples = 0;
        uint64_t time = 0;
        for (;;) {
            const uint64_t s = seq.load(std::memory_order_acquire);
            if (s & 1U)
                continue;
            samples = markSamples.load(std::memory_order_relaxed);
            time = markTime.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (seq.load(std::memory_order_relaxed) == s)
                break;
        }
        const uint64_t now = monotonicNanoseconds();
        if (time == 0)
            return now;
        const double behind = index < samples ? static_cast<double>(samples - index) / rate * 1e9 : 0.0;
        const auto at = static_cast<uint64_t>(std::max(1.0, static_cast<double>(time) - behind));
        return std::min(at, now);
    }

    void run() {
        pthread_setname_np(pthread_self(), "tutor.mic.tap");
        uint64_t next = 0;
        uint64_t seen = 0;
        uint64_t lastProgress = monotonicNanoseconds();
        bool reported = false;
        while (!quit.load(std::memory_order_acquire)) {
            while (ring.available() >= static_cast<size_t>(frames) && !quit.load(std::memory_order_acquire)) {
                PcmBuffer buffer;
                buffer.sampleRate = rate;
                buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(frames)));
                ring.read(buffer.channels[0].data(), static_cast<size_t>(frames));
                buffer.frameLength = frames;
                const uint64_t at = hostTime(next);
                next += static_cast<uint64_t>(frames);
                tap(buffer, at);
            }
            if (quit.load(std::memory_order_acquire))
                break;
            // A stream that ended by itself, or a device that stopped
            // delivering once it had begun, is a change of device for the
            // turn. (A sound server may take a second or two to deliver the
            // first samples at all.)
            const uint64_t now = monotonicNanoseconds();
            const uint64_t written = ring.written();
            if (written != seen) {
                seen = written;
                lastProgress = now;
            }
            const bool stalled = seen > 0 && now - lastProgress > 3000000000u;
            if (!reported && (finished.load(std::memory_order_acquire) || stalled)) {
                reported = true;
                changed();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
};

namespace {

int captureCallback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags, void* shared) {
    static_cast<Microphone::Shared*>(shared)->capture(static_cast<const float*>(input), frames);
    return paContinue;
}

void streamFinished(void* shared) {
    static_cast<Microphone::Shared*>(shared)->finished.store(true, std::memory_order_release);
}

}  // namespace

Microphone::Microphone(int framesPerBuffer) : framesPerBuffer_(std::max(1, framesPerBuffer)) {}

Microphone::~Microphone() {
    stop();
}

AudioSource::Access Microphone::probe() {
    if (openCaptures.load() > 0)
        return Access::authorized;
    return chooseDevice() ? Access::authorized : Access::restricted;
}

AudioSource::Access Microphone::access() const {
    return probe();
}

void Microphone::requestAccess(std::function<void(bool granted)> answer) {
    // Nothing to ask on Linux: the answer is what the device says now.
    if (answer)
        answer(probe() == Access::authorized);
}

std::optional<AudioSource::Format> Microphone::format() {
    const std::optional<Device> device = chooseDevice();
    if (!device)
        return std::nullopt;
    return Format{device->rate, 1, true, false};
}

bool Microphone::start(Tap tap, std::function<void()> changed) {
    if (running_ || !tap)
        return false;
    const std::optional<Device> device = chooseDevice();
    if (!device)
        return false;
    if (!changed)
        changed = [] {};
    auto shared = std::make_shared<Shared>(*device, framesPerBuffer_, std::move(tap), std::move(changed));
    {
        std::lock_guard lock(AudioHost::streamMutex());
        PaStreamParameters parameters{};
        parameters.device = device->index;
        parameters.channelCount = device->channels;
        parameters.sampleFormat = paFloat32;
        parameters.suggestedLatency = device->latency;
        PaStream* stream = nullptr;
        if (Pa_OpenStream(&stream, &parameters, nullptr, device->rate, paFramesPerBufferUnspecified, paNoFlag,
                          &captureCallback, shared.get()) != paNoError)
            return false;
        Pa_SetStreamFinishedCallback(stream, &streamFinished);
        if (Pa_StartStream(stream) != paNoError) {
            Pa_CloseStream(stream);
            return false;
        }
        shared->stream = stream;
    }
    ++openCaptures;
    shared->thread = std::thread([shared] { shared->run(); });
    running_ = std::move(shared);
    return true;
}

void Microphone::stop() {
    const std::shared_ptr<Shared> shared = std::move(running_);
    running_.reset();
    if (!shared)
        return;
    shared->quit.store(true, std::memory_order_release);
    {
        std::lock_guard lock(AudioHost::streamMutex());
        Pa_AbortStream(shared->stream);
        Pa_CloseStream(shared->stream);
        shared->stream = nullptr;
    }
    --openCaptures;
    // Called from the tap itself, the thread cannot wait for itself; it sees
    // `quit` as soon as the tap returns and ends on its own.
    if (shared->thread.get_id() == std::this_thread::get_id())
        shared->thread.detach();
    else
        shared->thread.join();
}
