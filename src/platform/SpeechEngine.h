#pragma once

#include "platform/AudioOutput.h"
#include "platform/Speech.h"

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The espeak-ng engine is process-wide and not re-entrant: one worker thread
// owns it and synthesizes one job at a time, writing the samples straight to
// the job's audio output. Only Speech.cpp uses this.

// A word whose first sample is `frame` of the job's audio.
struct SpeechMark {
    qint64 frame = 0;
    TextRange range;
};

struct SpeechJob {
    enum Phase { Waiting, Playing, Failed };

    SpeechJob(const QString& text, QByteArray engineVoice, int wordsPerMinute)
        : text(text), utf8(text.toUtf8()), engineVoice(std::move(engineVoice)), wordsPerMinute(wordsPerMinute) {}

    // Fixed before the job is queued.
    const QString text;
    const QByteArray utf8;
    const QByteArray engineVoice;
    const int wordsPerMinute;
    // Rendered without a device: the samples are counted and thrown away.
    bool silent = false;

    std::atomic<bool> cancelled{false};
    std::atomic<int> phase{Waiting};
    // Set by the worker before phase becomes Playing; then readable anywhere.
    std::unique_ptr<AudioOutput> output;
    std::atomic<bool> synthesized{false};
    std::atomic<qint64> totalFrames{0};

    std::mutex mutex;
    std::vector<SpeechMark> marks;  // in order of frame; guarded by mutex
};

namespace SpeechEngine {

// Starts the worker if need be and waits (bounded) until the engine's voices
// have been read; empty when the engine cannot start.
QList<SpeechVoice> voices();

int sampleRate();

void submit(const std::shared_ptr<SpeechJob>& job);

// The job is over for its synthesizer: it is cancelled, silenced now when
// `silenceNow`, and its device closed after `delay` on the worker.
void release(const std::shared_ptr<SpeechJob>& job, bool silenceNow, std::chrono::milliseconds delay);

}  // namespace SpeechEngine
