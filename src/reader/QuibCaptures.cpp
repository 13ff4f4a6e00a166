#include "course/LanguagePack.h"
#include "platform/Microphone.h"
#include "reader/QuibReader.h"
#include "voice/Listener.h"
#include "voice/VietCapture.h"

namespace {

// An English question through a one-answer listener that waits for Done.
class EnglishTurn final : public QuibReader::Capture {
public:
    explicit EnglishTurn(Handlers handlers) : listener_(true) {
        // The question box takes questions of the course.
        listener_.search = SpeechSearch::courseQuestions;
        listener_.inputEvent = std::move(handlers.input);
        listener_.final = [complete = handlers.complete](const QString& text) { complete(text); };
        // The listener's reason is not shown; the reader has its own.
        listener_.unavailable = [complete = handlers.complete](const QString&) { complete(std::nullopt); };
    }

    void start() override { listener_.listen(LanguagePack::english(), true); }
    void doneSpeaking() override { listener_.doneSpeaking(); }
    void stop() override { listener_.stop(); }
    std::optional<QuibReader::Instant> deadline() const override { return listener_.deadline(); }
    void setPreview(std::function<void(const QString&)> preview) override {
        listener_.setWaitPreview(std::move(preview));
    }

private:
    Listener listener_;
};

// A Vietnamese question through the recognizer program, ending on Done. The
// microphone delivers 1024-frame buffers, as the capture expects.
class VietnameseTurn final : public QuibReader::Capture {
public:
    explicit VietnameseTurn(Handlers handlers)
        : capture_(
              true, [](const QString&) {}, std::move(handlers.input), std::move(handlers.complete),
              std::make_unique<Microphone>(1024)) {}

    void start() override { capture_.start(); }
    void doneSpeaking() override { capture_.doneSpeaking(); }
    void stop() override { capture_.cancel(); }
    std::optional<QuibReader::Instant> deadline() const override { return capture_.deadline(); }
    void setPreview(std::function<void(const QString&)> preview) override { capture_.setPreview(std::move(preview)); }

private:
    VietCapture capture_;
};

}  // namespace

std::shared_ptr<QuibReader::Capture> QuibReader::productCapture(bool vi, Capture::Handlers handlers) {
    if (vi)
        return std::make_shared<VietnameseTurn>(std::move(handlers));
    return std::make_shared<EnglishTurn>(std::move(handlers));
}
