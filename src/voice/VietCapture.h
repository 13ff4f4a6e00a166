#pragma once

#include "platform/AudioSource.h"
#include "voice/AnswerInputEvent.h"
#include "voice/VietDecoder.h"
#include "voice/VietUtterance.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// One Vietnamese spoken answer from the microphone to text: the permission
// check, the turn's sample store, the end of the answer (the store's own
// end-point or Done), the conversion to 16 kHz PCM and the recognizer
// program's line, all within 20 seconds of the turn's start. Provisional
// decodes (previews) run one at a time on the shared "tutor.vi.preview"
// worker. One capture serves one turn; everything runs on the main thread,
// and every callback is called there.
class VietCapture {
public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;
    using Update = std::function<void(const QString&)>;
    using InputEvent = std::function<void(AnswerInputEvent)>;
    using Complete = std::function<void(const std::optional<QString>&)>;
    using Preview = std::function<void(const QString&)>;
    using Feed = std::function<void(const PcmBuffer&)>;

    // `source` is the microphone (none: every turn completes with nothing);
    // the recognizer is the product's unless `program` names another.
    VietCapture(bool waitForDone, Update update, InputEvent inputEvent, Complete complete,
                std::unique_ptr<AudioSource> source);
    VietCapture(bool waitForDone, Update update, InputEvent inputEvent, Complete complete,
                std::unique_ptr<AudioSource> source, std::optional<RecognizerProgram> program);
    // Releasing a capture tears its turn down like cancel().
    ~VietCapture();
    VietCapture(const VietCapture&) = delete;
    VietCapture& operator=(const VietCapture&) = delete;

    // Begins the turn; later calls do nothing.
    void start();
    // The learner pressed Done: the answer closes as at the store's end-point.
    void doneSpeaking();
    // Ends the turn silently: `complete` is not called, then or later.
    void cancel();

    bool canPreview() const;
    bool previewSpent() const;
    // Provisional texts while the learner speaks; nothing switches them off.
    void setPreview(Preview preview);
    std::optional<Instant> deadline() const { return deadline_; }

    // Synthetic turns in place of the microphone, in the self-check run only
    // (the arguments are exactly "--self-test"): a feed for buffers at
    // `rate`, or an empty function.
    Feed syntheticStream(double rate);
    // The whole answer in one buffer; only the first call feeds anything.
    void synthetic(const PcmBuffer& buffer);

private:
    struct Token {};

    void begin();
    void launch(Instant until);
    AudioSource::Tap receiver(std::shared_ptr<VietUtterance> store);
    void activate(Instant until);
    void endpoint();
    void releaseMic();
    void teardown();
    void finish(const std::optional<QString>& text);
    void requestPreview();

    std::shared_ptr<VietDecoder> decoder_;
    std::shared_ptr<VietDecoder> previewDecoder_;
    std::optional<uint64_t> previewID_;
    Preview previewText_;
    std::unique_ptr<AudioSource> source_;
    bool micOpen_ = false;
    std::shared_ptr<VietUtterance> utterance_;
    const bool waitForDone_;
    std::optional<Instant> deadline_;
    QTimer* timeout_ = nullptr;
    bool started_ = false;
    bool stopped_ = false;
    bool ending_ = false;
    const std::optional<RecognizerProgram> program_;
    Update update_;
    InputEvent inputEvent_;
    Complete complete_;
    // What posted work and timers hold weakly: gone once the capture is.
    std::shared_ptr<Token> life_ = std::make_shared<Token>();
};
