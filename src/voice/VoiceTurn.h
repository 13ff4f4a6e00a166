#pragma once

#include "course/LanguagePack.h"
#include "platform/AudioSource.h"
#include "voice/AnswerInputEvent.h"
#include "voice/Listener.h"
#include "voice/VietCapture.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// One microphone turn, whatever its language: the English listener or the
// Vietnamese capture behind one interface. The handlers are given when the
// turn is made and never assigned afterwards; stopping the turn silences
// every one of them, also one already on its way.
class VoiceTurn {
public:
    using Clock = std::chrono::steady_clock;
    using Instant = Clock::time_point;
    using Text = std::function<void(const QString&)>;

    struct Handlers {
        std::function<void(AnswerInputEvent)> input = [](AnswerInputEvent) {};
        // Status lines while the turn runs.
        Text update = [](const QString&) {};
        // A turn ends with one of these: the answer, or why there is none.
        Text final = [](const QString&) {};
        Text unavailable = [](const QString&) {};

        // Ends the turn with `text`, or without an answer and with no reason.
        void complete(const std::optional<QString>& text) const {
            if (text)
                final(*text);
            else
                unavailable(QString());
        }
    };

    virtual ~VoiceTurn() = default;
    virtual void start() = 0;
    virtual void doneSpeaking() = 0;
    virtual void stop() = 0;
    virtual std::optional<Instant> deadline() const = 0;
    virtual void setPreview(Text preview) = 0;
};

// An English turn through a listener: the handlers are the listener's
// callbacks for as long as the turn lives, and go with it. A practice keeps
// its listener beside its turns (its checks speak through the listener, in
// either language); the reader gives each turn a listener of its own. Going,
// a turn stops its listener and unhooks whatever the listener holds, so drop
// a listener's turn before making its next one.
class EnglishTurn final : public VoiceTurn {
public:
    EnglishTurn(Listener& listener, const LanguagePack& language, bool waitForDone, Handlers handlers);
    EnglishTurn(std::unique_ptr<Listener> listener, const LanguagePack& language, bool waitForDone, Handlers handlers);
    ~EnglishTurn() override;
    EnglishTurn(const EnglishTurn&) = delete;
    EnglishTurn& operator=(const EnglishTurn&) = delete;

    void start() override { listener_.listen(language_, waitForDone_); }
    void doneSpeaking() override { listener_.doneSpeaking(); }
    void stop() override { listener_.stop(); }
    std::optional<Instant> deadline() const override { return listener_.deadline(); }
    void setPreview(Text preview) override { listener_.setWaitPreview(std::move(preview)); }

    const Handlers& handlers() const { return handlers_; }

private:
    std::unique_ptr<Listener> own_;
    Listener& listener_;
    const LanguagePack language_;
    const bool waitForDone_;
    const Handlers handlers_;
};

// A Vietnamese turn through the recognizer program, from `source` (the
// microphone, 1024-frame buffers, or a synthetic feed). A turn that ends
// without an answer reports `reason` as unavailable.
class VietnameseTurn final : public VoiceTurn {
public:
    VietnameseTurn(bool waitForDone, const Handlers& handlers, std::unique_ptr<AudioSource> source,
                   const QString& reason = QString());

    void start() override { capture_.start(); }
    void doneSpeaking() override { capture_.doneSpeaking(); }
    void stop() override { capture_.cancel(); }
    std::optional<Instant> deadline() const override { return capture_.deadline(); }
    void setPreview(Text preview) override { capture_.setPreview(std::move(preview)); }

    // The capture itself, for previews and the self-check run's feeds.
    VietCapture& capture() { return capture_; }
    const VietCapture& capture() const { return capture_; }

    // What a capture completes with under `handlers`.
    static VietCapture::Complete completion(const Handlers& handlers, const QString& reason);

private:
    VietCapture capture_;
};
