/*
 * Queues samples in a lock-free chain, plays them through PortAudio and estimates how many have
 * reached the device. write() appends, PortAudio's callback drains the chain in fill(), and the
 * two meet in each block's atomic fill count and next link. fill() also publishes a time mark from
 * which playedFrames() works out progress on another thread. The order is open(), write(),
 * start(), close(); closing silences the object for good, so a new stream needs a new instance.
 */
#include "platform/AudioOutput.h"

#include "platform/AudioHost.h"

#include <portaudio.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// Written samples in a chain of fixed blocks: the worker appends without
// waiting and the real-time callback reads without a lock. Blocks stay until
// the stream is closed, when no callback can run any more.
struct Block {
    static constexpr int capacity = 8192;
    qint16 samples[capacity];
    std::atomic<int> filled{0};
    std::atomic<Block*> next{nullptr};
};

class PortAudioOutput final : public AudioOutput {
public:
    PortAudioOutput() : head_(new Block), writeBlock_(head_), readBlock_(head_) {}

    ~PortAudioOutput() override {
        // The callback must have ended before the blocks are freed, since it may be copying out of
        // one of them.
        close();
        for (Block* block = head_; block != nullptr;) {
            Block* next = block->next.load();
            delete block;
            block = next;
        }
    }

    bool open(int sampleRate) override {
        if (stream_ != nullptr || sampleRate <= 0 || !AudioHost::initialize())
            return false;
        std::lock_guard lock(AudioHost::streamMutex());
        const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
        if (device == paNoDevice)
            return false;
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        if (info == nullptr || info->maxOutputChannels < 1)
            return false;
        PaStreamParameters parameters{};
        parameters.device = device;
        parameters.channelCount = 1;
        parameters.sampleFormat = paInt16;
        parameters.suggestedLatency = info->defaultLowOutputLatency;
        rate_ = sampleRate;
        PaStream* stream = nullptr;
        if (Pa_OpenStream(&stream, nullptr, &parameters, sampleRate, paFramesPerBufferUnspecified, paNoFlag,
                          &PortAudioOutput::callback, this) != paNoError)
            return false;
        // Kept for fill(), which falls back on it when the callback's own times are unusable. Set
        // before start(), so the callback finds it ready.
        if (const PaStreamInfo* streamInfo = Pa_GetStreamInfo(stream))
            latency_ = std::max(0.0, streamInfo->outputLatency);
        stream_ = stream;
        return true;
    }

    bool start() override {
        if (stream_ == nullptr)
            return false;
        std::lock_guard lock(AudioHost::streamMutex());
        return Pa_IsStreamActive(stream_) == 1 || Pa_StartStream(stream_) == paNoError;
    }

    void write(const qint16* samples, qsizetype count) override {
        while (count > 0) {
            int filled = writeBlock_->filled.load(std::memory_order_relaxed);
            if (filled == Block::capacity) {
                Block* next = new Block;
                // The new block is linked while still empty; the reader may step into it at once
                // and finds a fill count of 0. Writing 10000 samples to a fresh chain puts 8192 in
                // the first block and 1808 in the second.
                writeBlock_->next.store(next, std::memory_order_release);
                writeBlock_ = next;
                filled = 0;
            }
            const int n = static_cast<int>(std::min<qsizetype>(count, Block::capacity - filled));
            std::memcpy(writeBlock_->samples + filled, samples, sizeof(qint16) * static_cast<size_t>(n));
            // Released after the copy, so a reader that sees the new count also sees the samples
            // below it.
            writeBlock_->filled.store(filled + n, std::memory_order_release);
            samples += n;
            count -= n;
        }
    }

    qint64 playedFrames(Clock::time_point now) const override {
        qint64 before = 0;
        qint64 at = 0;
        for (;;) {
            const quint64 seq = seq_.load(std::memory_order_acquire);
            // An odd count means fill() is between its two stores, so the pair is read again; the
            // second check below catches an update that began meanwhile.
            if (seq & 1U)
                continue;
            before = markFrames_.load(std::memory_order_relaxed);
            at = markAt_.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (seq_.load(std::memory_order_relaxed) == seq)
                break;
        }
        if (at == 0)
            return 0;
        const qint64 handed = handed_.load(std::memory_order_acquire);
        const qint64 elapsed = now.time_since_epoch().count() - at;
        if (elapsed <= 0)
            return before;
        // Example at 22050 Hz with nanosecond ticks, 4096 frames before the mark and 5120 handed
        // over: 20 ms after the mark gives 4096 + 441 = 4537, while 100 ms would give 6301 and is
        // held at 5120, since frames not yet handed over cannot have played.
        const auto frames = static_cast<qint64>(static_cast<double>(elapsed) * rate_ / Clock::period::den);
        return std::min(handed, before + frames);
    }

    void silence() override { silenced_.store(true, std::memory_order_release); }

    void close() override {
        silence();
        if (stream_ == nullptr)
            return;
        std::lock_guard lock(AudioHost::streamMutex());
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
        stream_ = nullptr;
    }

private:
    static int callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                        PaStreamCallbackFlags, void* self) {
        static_cast<PortAudioOutput*>(self)->fill(static_cast<qint16*>(output), static_cast<qint64>(frames), time);
        return paContinue;
    }

    // Real-time: copies what is there, pads with silence, takes no lock.
    void fill(qint16* out, qint64 frames, const PaStreamCallbackTimeInfo* time) {
        qint64 copied = 0;
        if (!silenced_.load(std::memory_order_acquire)) {
            while (copied < frames) {
                const int filled = readBlock_->filled.load(std::memory_order_acquire);
                // All published samples are used up. The next link matters only once this block is
                // full; otherwise the writer is behind, the rest of the buffer becomes silence,
                // and reading resumes from this same index in a later callback.
                if (readIndex_ == filled) {
                    Block* next =
                        filled == Block::capacity ? readBlock_->next.load(std::memory_order_acquire) : nullptr;
                    if (next == nullptr)
                        break;
                    readBlock_ = next;
                    readIndex_ = 0;
                    continue;
                }
                const int n = static_cast<int>(std::min<qint64>(frames - copied, filled - readIndex_));
                std::memcpy(out + copied, readBlock_->samples + readIndex_, sizeof(qint16) * static_cast<size_t>(n));
                readIndex_ += n;
                copied += n;
            }
        }
        if (copied < frames)
            std::memset(out + copied, 0, sizeof(qint16) * static_cast<size_t>(frames - copied));
        // A buffer of pure silence leaves the mark alone, so the estimate runs on to handed_ and
        // stays there.
        if (copied == 0)
            return;
        // The first frame of this buffer reaches the device after the
        // stream's latency (ALSA reports no separate DAC time).
        double delay = time != nullptr ? time->outputBufferDacTime - time->currentTime : 0.0;
        // Written as a negated test so that NaN also falls back to the stream's latency.
        if (!(delay > 0.0) || delay > 1.0)
            delay = latency_;
        const qint64 at = Clock::now().time_since_epoch().count() +
                          static_cast<qint64>(delay * static_cast<double>(Clock::period::den));
        const qint64 before = handed_.load(std::memory_order_relaxed);
        const quint64 seq = seq_.load(std::memory_order_relaxed);
        // Odd while the pair changes, even again afterwards. Plain stores are enough because the
        // callback is the sole writer.
        seq_.store(seq + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        markFrames_.store(before, std::memory_order_relaxed);
        markAt_.store(at, std::memory_order_relaxed);
        seq_.store(seq + 2, std::memory_order_release);
        handed_.store(before + copied, std::memory_order_release);
    }

    Block* head_;
    // write() alone moves writeBlock_, and the callback alone moves readBlock_ and readIndex_;
    // head_ stays on the first block for the destructor.
    Block* writeBlock_;
    Block* readBlock_;
    int readIndex_ = 0;
    PaStream* stream_ = nullptr;
    int rate_ = 0;
    double latency_ = 0.0;
    std::atomic<bool> silenced_{false};
    // Frames handed to the device, and when the first of the latest buffer
    // plays (steady clock ticks), published together under a sequence count.
    std::atomic<qint64> handed_{0};
    std::atomic<quint64> seq_{0};
    std::atomic<qint64> markFrames_{0};
    std::atomic<qint64> markAt_{0};
};

std::mutex& factoryMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// Guarded by factoryMutex(), which callers hold while they use the reference.
AudioOutput::Factory& replacement() {
    static AudioOutput::Factory* factory = new AudioOutput::Factory;
    return *factory;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::portAudio() {
    return std::make_unique<PortAudioOutput>();
}

std::unique_ptr<AudioOutput> AudioOutput::make() {
    Factory factory;
    {
        // The factory is copied under the lock and called after it is released, so it may itself
        // call make() or replaceFactory() without deadlock.
        std::lock_guard lock(factoryMutex());
        factory = replacement();
    }
    if (factory)
        return factory();
    return portAudio();
}

void AudioOutput::replaceFactory(Factory factory) {
    std::lock_guard lock(factoryMutex());
    replacement() = std::move(factory);
}
