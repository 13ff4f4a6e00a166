#pragma once

// A recording in place of the microphone, for the voice tests and benchmarks:
// a 16-bit mono WAV file (as espeak-ng writes it) read into float samples,
// and a source that delivers quiet room noise, the recording and more quiet
// in 512-frame buffers at the recording's rate, from a thread of its own, as
// fast as it can or at the pace of real time; and the recording in noise.
#include "platform/AudioSource.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

struct Recording {
    double rate = 0;
    std::vector<float> samples;
};

inline std::optional<Recording> readWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    auto u16 = [&](qsizetype at) { return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    Recording recording;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (u16(body) != 1 || u16(body + 2) != 1 || u16(body + 14) != 16)
                return std::nullopt;
            recording.rate = u32(body + 4);
        } else if (id == "data") {
            const qsizetype end = std::min(bytes.size(), body + size);
            for (qsizetype i = body; i + 1 < end; i += 2)
                recording.samples.push_back(static_cast<float>(qint16(u16(i))) / 32768.0f);
            break;
        }
        at = body + size + (size & 1);
    }
    if (!(recording.rate > 0) || recording.samples.empty())
        return std::nullopt;
    return recording;
}

// The recording as a 16-bit mono WAV file, for the command-line tools.
inline bool writeWav(const QString& path, const Recording& recording) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes;
    auto u16 = [&](quint32 v) { bytes.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); };
    auto u32 = [&](quint32 v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    const auto rate = static_cast<quint32>(recording.rate);
    const auto size = static_cast<quint32>(recording.samples.size() * 2);
    bytes.append("RIFF");
    u32(36 + size);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes.append("data");
    u32(size);
    for (float s : recording.samples)
        u16(static_cast<quint16>(static_cast<qint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return file.write(bytes) == bytes.size();
}

// The recording with half a second of quiet either side and white noise
// `snr` dB below the speech's power over it all (a fixed pseudo-random
// sequence, so every run hears the same noise).
inline Recording withNoise(const Recording& clean, double snr) {
    Recording out;
    out.rate = clean.rate;
    const auto pad = static_cast<size_t>(clean.rate / 2);
    out.samples.assign(pad, 0.0f);
    out.samples.insert(out.samples.end(), clean.samples.begin(), clean.samples.end());
    out.samples.resize(out.samples.size() + pad, 0.0f);
    double power = 0;
    for (float s : clean.samples)
        power += static_cast<double>(s) * s;
    power /= static_cast<double>(std::max<size_t>(clean.samples.size(), 1));
    // Uniform noise on [-a, a] has power a²/3.
    const double amplitude = std::sqrt(3 * power / std::pow(10.0, snr / 10));
    uint32_t state = 2463534242u;
    for (float& s : out.samples) {
        state = state * 1664525u + 1013904223u;
        const double u = static_cast<double>(state >> 8) / 16777216.0 * 2 - 1;
        s = static_cast<float>(std::clamp(static_cast<double>(s) + amplitude * u, -1.0, 1.0));
    }
    return out;
}

class RecordingSource final : public AudioSource {
public:
    RecordingSource(Recording recording, bool realTime) : recording_(std::move(recording)), realTime_(realTime) {}
    ~RecordingSource() override { stop(); }

    Access access() const override { return Access::authorized; }
    void requestAccess(std::function<void(bool)> answer) override { answer(true); }
    std::optional<Format> format() override { return Format{recording_.rate, 1, true, false}; }

    bool start(Tap tap, std::function<void()>) override {
        thread_ = std::thread([this, tap = std::move(tap)] { run(tap); });
        return true;
    }
    void stop() override {
        quit_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    std::shared_ptr<std::atomic<bool>> fed = std::make_shared<std::atomic<bool>>(false);

private:
    void run(const Tap& tap) {
        std::vector<float> all;
        uint32_t noise = 12345;
        auto quiet = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * recording_.rate); ++i) {
                noise = noise * 1664525u + 1013904223u;
                all.push_back((static_cast<float>(noise >> 8) / 16777216.0f - 0.5f) * 2e-4f);
            }
        };
        quiet(0.4);
        all.insert(all.end(), recording_.samples.begin(), recording_.samples.end());
        quiet(0.8);
        const auto began = std::chrono::steady_clock::now();
        for (size_t at = 0; at + 512 <= all.size() && !quit_; at += 512) {
            PcmBuffer buffer;
            buffer.sampleRate = recording_.rate;
            buffer.frameLength = 512;
            buffer.channels.assign(
                1, std::vector<float>(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + 512)));
            if (realTime_)
                std::this_thread::sleep_until(began + std::chrono::duration<double>(at / recording_.rate));
            tap(buffer, 0);
        }
        fed->store(true);
    }

    const Recording recording_;
    const bool realTime_;
    std::atomic<bool> quit_{false};
    std::thread thread_;
};
