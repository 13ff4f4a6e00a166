#pragma once

#include "platform/Speech.h"
#include "practice/PartContext.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class LanguagePack;

class QTimer;

// The rush voice's silent warm-up: right after a rush starts, the voice
// that will read it renders a greeting without playing it, so the first
// narration starts without the engine's cold start. It yields to every
// audio action (cancel()) and gives up once its time is over. Main thread
// only.
class ShiftWarmup final : public QObject {
    Q_OBJECT

public:
    // The greeting is rendered in the context's language, and only while
    // the context is quiet.
    explicit ShiftWarmup(const PartContext& context, QObject* parent = nullptr);
    ~ShiftWarmup() override;

    // The identifier of the voice that will read, if any voice suits.
    const std::optional<QString>& voiceID() const { return voiceID_; }

    bool running() const { return task_ != nullptr; }
    const std::optional<QUuid>& id() const { return id_; }
    SpeechWriter* writer() const { return writer_.get(); }

private:
    // Started, ended and pointed at a voice only by the session that owns
    // it, which ends it before any other audio of its own.
    friend class ShiftSession;

    void setVoiceID(std::optional<QString> id) { voiceID_ = std::move(id); }
    void start();
    // Ends a running warm-up at once; none of its steps runs afterwards.
    void cancel();

    void render(const QUuid& id);

    const PartContext& context_;
    std::optional<QString> voiceID_;
    QTimer* task_ = nullptr;
    std::optional<QUuid> id_;
    std::shared_ptr<SpeechWriter> writer_;
};
