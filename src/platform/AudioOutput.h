#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>

// One stream of 16-bit mono samples to the default output device. The speech
// worker opens, feeds and closes it; any thread may ask how far it has played
// or silence it.
class AudioOutput {
public:
    using Clock = std::chrono::steady_clock;
    using Factory = std::function<std::unique_ptr<AudioOutput>()>;

    virtual ~AudioOutput() = default;

    // Opens the device; false when there is none or it refuses the format.
    virtual bool open(int sampleRate) = 0;

    // Appends samples behind those already written; never blocks.
    virtual void write(const qint16* samples, qsizetype count) = 0;

    // Starts playing, once the first samples are written: a stream that
    // starts on silence may be held back by the sound server. False when the
    // device refuses.
    virtual bool start() = 0;

    // How many of the written frames have reached the device by `now`.
    virtual qint64 playedFrames(Clock::time_point now) const = 0;

    // From now on the device gets silence, whatever was written.
    virtual void silence() = 0;

    // Stops and closes the stream.
    virtual void close() = 0;

    // The output every new stream uses: PortAudio's default device unless a
    // test has put its own in place.
    static std::unique_ptr<AudioOutput> make();
    static std::unique_ptr<AudioOutput> portAudio();

    // Tests replace the device (an empty factory restores PortAudio).
    static void replaceFactory(Factory factory);
};
