/*
 * Mixes incoming audio buffers down to mono floats, judges each buffer for voice, and later
 * converts the kept samples to 16 kHz PCM. append() fills the store until silence after voice,
 * seal(), cancel() or a refused buffer closes it; finish() gives audio only from a closed store
 * that heard voice and is still before its deadline. While Done is awaited, preview() arms a
 * notification, takePrefix() claims a range and prefixPCM() copies it. Conversion runs outside the
 * lock, so it does not hold up append().
 */
#include "voice/VietUtterance.h"

#include "platform/Resampler.h"

#include <time.h>
#include <algorithm>
#include <cmath>

namespace {

// Compared with a mean of squares, so the level itself is 0.015 of full scale: 0.015 * 0.015 =
// 0.000225.
constexpr float loudMeanSquare = 2.25e-4f;
constexpr int64_t previewBudget = 6;
constexpr int64_t chunkSamples = 4096;
constexpr double targetRate = 16000;
constexpr size_t minimumFrames = 1600;
constexpr size_t maximumFrames = 320000;

int64_t ceilFrames(double value) {
    return static_cast<int64_t>(std::ceil(value));
}

// Not a number is silence: casting it is undefined.
int16_t toInt16(float sample) {
    if (std::isnan(sample))
        return 0;
    // The 16-bit range is lopsided: 1.0 scales to 32768 and is clamped to 32767, while -1.0 gives
    // -32768 and fits.
    const float scaled = std::nearbyint(sample * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

std::shared_ptr<VietUtterance> VietUtterance::create(double rate, Instant until, bool waitForDone) {
    // The negated form also refuses a rate that is not a number.
    if (!(rate >= 8000 && rate <= 192000))
        return nullptr;
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<VietUtterance>(new VietUtterance(rate, until, waitForDone));
}

std::shared_ptr<VietUtterance> VietUtterance::create(double rate) {
    return create(rate, Clock::now() + std::chrono::seconds(20), false);
}

uint64_t VietUtterance::hostNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// The capacity is 20 seconds at the source rate, for example 882000 samples at 44100 Hz.
VietUtterance::VietUtterance(double rate, Instant until, bool waitForDone)
    : waitForDone_(waitForDone), rate_(rate), maximum_(static_cast<int64_t>(rate * 20)), limit_(until) {
    // Reserved once, so the audio thread never grows the array.
    samples_.reserve(static_cast<size_t>(maximum_));
}

// The caller holds lock_. heard_ may stay true, but with no samples left finish() still returns
// nothing.
void VietUtterance::dropLocked() {
    closed_ = true;
    samples_.clear();
}

bool VietUtterance::append(const PcmBuffer& buffer, uint64_t hostTime, const std::function<void()>& onVoice) {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_)
        return false;
    const int64_t frames = buffer.frameLength;
    const size_t channels = buffer.channels.size();
    // A buffer is never cut to fit. At 48000 Hz the store holds 960000 samples, so with 955000
    // stored a buffer of 6000 drops the whole answer. The rate must match exactly because all
    // samples share one array and one conversion.
    bool usable = Clock::now() < limit_ && channels > 0 && buffer.sampleRate == rate_ && frames > 0 &&
                  static_cast<int64_t>(samples_.size()) + frames <= maximum_;
    for (size_t c = 0; usable && c < channels; ++c)
        usable = static_cast<int64_t>(buffer.channels[c].size()) >= frames;
    if (!usable) {
        dropLocked();
        return true;
    }

    const float count = static_cast<float>(channels);
    float sum = 0.0f;
    for (int64_t i = 0; i < frames; ++i) {
        float mixed = 0.0f;
        for (size_t c = 0; c < channels; ++c)
            mixed += buffer.channels[c][static_cast<size_t>(i)];
        mixed /= count;
        if (!std::isfinite(mixed)) {
            // Earlier frames of this buffer are already in samples_; dropping the store removes
            // them too.
            dropLocked();
            return true;
        }
        samples_.push_back(mixed);
        sum += mixed * mixed;
    }
    const bool loud = sum / static_cast<float>(frames) > loudMeanSquare;

    if (notify_ && previewCount_ < previewBudget) {
        // A buffer from before the arming, or stamped in the future, is stale.
        if (hostTime < previewSince_ || hostNow() < hostTime) {
            // The stale samples are already stored, so the prefix restarts behind them; finish()
            // still includes them. A hostTime left at its default of 0 also lands here.
            resetPrefixLocked();
        } else {
            if (loud)
                voicedFrames_ += frames;
            // At 48000 Hz the first notice needs 9600 loud frames and 67200 samples since the
            // prefix start. previewReady_ then keeps later buffers from notifying again until
            // takePrefix() or a reset clears it.
            if (voicedFrames_ >= ceilFrames(rate_ * 0.2) && !previewReady_ &&
                static_cast<int64_t>(samples_.size()) >= nextPreview_) {
                previewReady_ = true;
                notify_();
            }
        }
    }

    if (loud) {
        if (!heard_ && onVoice)
            onVoice();
        heard_ = true;
        quiet_ = 0;
    } else if (heard_) {
        quiet_ += frames;
    }

    // While Done is awaited no silence ends the answer, however long; only seal(), cancel() or a
    // refused buffer closes the store.
    if (waitForDone_)
        return false;
    // quiet_ stays 0 until voice is heard, so leading silence cannot end the answer, and each loud
    // buffer restarts the count. At 16000 Hz the limit is 18400 frames: with buffers of 1024 the
    // 18th quiet one in a row (18432) closes the store.
    closed_ = rate_ * 1.15 <= static_cast<double>(quiet_);
    return closed_;
}

// Keeps the samples, unlike cancel(). When Done is awaited this has to come before finish(), which
// returns nothing for an open store and still empties it.
void VietUtterance::seal() {
    std::lock_guard<std::mutex> hold(lock_);
    closed_ = true;
}

void VietUtterance::cancel() {
    std::lock_guard<std::mutex> hold(lock_);
    dropLocked();
}

std::optional<QByteArray> VietUtterance::finish() {
    std::vector<float> taken;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (closed_ && heard_ && Clock::now() < limit_)
            taken.swap(samples_);
        samples_.clear();
        // A store still open keeps its reservation for the audio thread.
        if (!closed_)
            samples_.reserve(static_cast<size_t>(maximum_));
    }
    return convert(std::move(taken));
}

bool VietUtterance::previewOpen() const {
    std::lock_guard<std::mutex> hold(lock_);
    return waitForDone_ && !closed_ && Clock::now() < limit_;
}

bool VietUtterance::previewSpent() const {
    std::lock_guard<std::mutex> hold(lock_);
    return previewCount_ >= previewBudget;
}

// The caller holds lock_. previewCount_ is left alone, so arming again does not refill the budget
// of six prefixes.
void VietUtterance::resetPrefixLocked() {
    const auto count = static_cast<int64_t>(samples_.size());
    previewStart_ = count;
    nextPreview_ = count + ceilFrames(rate_ * 1.4);
    voicedFrames_ = 0;
    previewReady_ = false;
}

void VietUtterance::preview(std::function<void()> notify) {
    std::lock_guard<std::mutex> hold(lock_);
    if (waitForDone_ && !closed_)
        notify_ = std::move(notify);
    else
        notify_ = nullptr;
    previewSince_ = hostNow();
    resetPrefixLocked();
}

std::optional<VietUtterance::Range> VietUtterance::takePrefix() {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_ || !notify_ || !previewReady_ || previewCount_ >= previewBudget || Clock::now() >= limit_)
        return std::nullopt;
    const auto count = static_cast<int64_t>(samples_.size());
    // After finish() emptied an open store the prefix would start past the end.
    if (previewStart_ >= count)
        return std::nullopt;
    previewReady_ = false;
    voicedFrames_ = 0;
    // previewStart_ stays put, so the next prefix contains this one. At 48000 Hz a prefix taken at
    // 67200 samples puts the next at 139200 or later, and only after 9600 further loud frames.
    previewCount_ += 1;
    nextPreview_ = count + ceilFrames(rate_ * 1.5);
    return Range{previewStart_, count};
}

std::optional<QByteArray> VietUtterance::prefixPCM(Range range) {
    if (range.end <= range.begin || range.begin < 0 || range.end > maximum_)
        return std::nullopt;
    std::vector<float> copy;
    copy.reserve(static_cast<size_t>(range.end - range.begin));
    for (int64_t start = range.begin; start < range.end; start += chunkSamples) {
        const int64_t end = std::min(start + chunkSamples, range.end);
        // One chunk per hold, so the audio thread waits for one short copy.
        std::lock_guard<std::mutex> hold(lock_);
        // Checked again for each chunk because the lock was released in between: a reset moves
        // previewStart_ and finish() empties the array, and then the indices no longer mean the
        // claimed audio. The partial copy is discarded.
        if (closed_ || !notify_ || previewStart_ != range.begin || static_cast<int64_t>(samples_.size()) < end ||
            Clock::now() >= limit_)
            return std::nullopt;
        copy.insert(copy.end(), samples_.begin() + start, samples_.begin() + end);
    }
    return convert(std::move(copy));
}

std::optional<QByteArray> VietUtterance::convert(std::vector<float> samples) const {
    if (waitForDone_) {
        // Keep at most a 350 ms tail after the last sample that is not zero.
        auto last = std::find_if(samples.rbegin(), samples.rend(), [](float s) { return s != 0.0f; });
        if (last == samples.rend())
            return std::nullopt;
        const auto end = static_cast<int64_t>(samples.rend() - last);  // one past the last sound
        // At 48000 Hz the tail is 16800 samples: if the last sound ends at 100000 of 150000
        // samples, 116800 are kept. The minimum covers a recording that stops sooner.
        const int64_t keep =
            std::min<int64_t>(end + ceilFrames(rate_ * 350.0 / 1000.0), static_cast<int64_t>(samples.size()));
        samples.resize(static_cast<size_t>(keep));
    }
    if (samples.empty())
        return std::nullopt;
    // Finite but huge samples would overflow the resampler's filter into
    // values that are not numbers; full scale is as loud as PCM can say.
    for (float& sample : samples)
        sample = std::clamp(sample, -1.0f, 1.0f);

    std::vector<float> converted;
    if (rate_ == targetRate) {
        converted = std::move(samples);  // the same rate: an exact copy
    } else {
        std::optional<std::vector<float>> resampled = resample(samples, rate_, targetRate, maximumFrames + 1);
        if (!resampled)
            return std::nullopt;
        converted = std::move(*resampled);
    }
    // Two bytes per frame make these bounds 3200 and 640000 bytes, the same limits
    // VietDecoder::submit() accepts.
    if (converted.size() < minimumFrames || converted.size() > maximumFrames)
        return std::nullopt;

    QByteArray pcm(static_cast<qsizetype>(converted.size() * 2), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(pcm.data());
    for (size_t i = 0; i < converted.size(); ++i) {
        // Going through an unsigned type keeps the shift free of sign bits: -2 becomes 0xfffe and
        // is written as fe, ff.
        const auto value = static_cast<uint16_t>(toInt16(converted[i]));
        out[2 * i] = static_cast<unsigned char>(value & 0xff);
        out[2 * i + 1] = static_cast<unsigned char>(value >> 8);
    }
    return pcm;
}
