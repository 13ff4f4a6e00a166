/*
 * Drives a voice render from one timer that fires twice: after 125 ms it starts the render, and
 * 2000 ms later it gives it up. Each start() makes a fresh id, which the later steps compare with
 * id_, so a result from an ended run is dropped. The time limit, the finished render and the
 * destructor all end through cancel().
 */
#include "shift/ShiftWarmup.h"
#include "course/LanguagePack.h"

#include "course/LanguagePack.h"

#include <QPointer>
#include <QTimer>

ShiftWarmup::ShiftWarmup(const PartContext& context, QObject* parent) : QObject(parent), context_(context) {}

ShiftWarmup::~ShiftWarmup() {
    cancel();
}

void ShiftWarmup::cancel() {
    if (task_ != nullptr) {
        task_->stop();
        // Deferred because cancel() can run inside this timer's own timeout handler, whose lambda
        // must outlive the call.
        task_->deleteLater();
        task_ = nullptr;
    }
    id_.reset();
    if (writer_)
        writer_->stopSpeaking();
    writer_.reset();
}

void ShiftWarmup::start() {
    const QUuid id = QUuid::createUuid();
    id_ = id;
    auto* task = new QTimer(this);
    task->setSingleShot(true);
    task->setTimerType(Qt::PreciseTimer);
    task_ = task;
    connect(task, &QTimer::timeout, this, [this, task, id, rendering = false]() mutable {
        // A cancelled task never reaches the warm-up again.
        if (task_ != task)
            return;
        if (!rendering) {
            rendering = true;
            if (id_ != id)
                return;
            render(id);
            if (task_ == task)
                task->start(2000);
            return;
        }
        if (id_ == id)
            cancel();
    });
    task->start(125);
}

void ShiftWarmup::render(const QUuid& id) {
    // Read when the timer fires, so a voice set within 125 ms of start() still counts.
    if (!voiceID_ || !context_.quiet())
        return;
    std::optional<SpeechVoice> chosen;
    for (const SpeechVoice& candidate : SpeechVoices::installed()) {
        if (candidate.identifier == *voiceID_) {
            chosen = candidate;
            break;
        }
    }
    if (!chosen || chosen->identifier != *voiceID_)
        return;

    writer_ = std::make_shared<SpeechWriter>();
    auto utterance = std::make_shared<SpeechUtterance>(context_.language().isEnglish() ? QStringLiteral("Hello")
                                                                                       : QStringLiteral("Chào"));
    utterance->voice = chosen;
    utterance->rate = 0.49f;
    // The writer renders without playing, which is volume 0.
    const QPointer<ShiftWarmup> self(this);
    writer_->write(utterance, [self, id](const PcmBuffer& buffer) {
        // An empty buffer is taken as the end of the render; the others are dropped.
        if (buffer.frameLength != 0)
            return;
        QTimer::singleShot(0, self, [self, id] {
            if (self && self->id_ == id) {
                // Released first, so cancel() finds no writer to stop.
                self->writer_.reset();
                self->cancel();
            }
        });
    });
}
