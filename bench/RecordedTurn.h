#pragma once
// One turn of the English listener over a recording, for the speech benches:
// the recording is the microphone, and Done comes as soon as its last sample
// is delivered, as a learner presses it at the end of what they said.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

#include "../tests/support/RecordedMicrophone.h"
#include "course/LanguagePack.h"
#include "platform/Recognizers.h"
#include "voice/Listener.h"

struct RecordedTurn {
    std::optional<QString> text;  // none when the turn ended without a final text
    double milliseconds = -1;     // Done → the turn's end; negative when Done never came
};

// `realTime`: delivered at the pace it was spoken, not as fast as it goes.
inline RecordedTurn recordedTurn(const std::shared_ptr<SpeechRecognizer>& recognizer, const Recording& recording,
                                 SpeechSearch search, bool realTime, int limitMilliseconds = 60000) {
    std::shared_ptr<std::atomic<bool>> fed;
    Listener::Platform platform = Listener::machine();
    platform.microphoneAccess = [] { return AudioSource::Access::authorized; };
    platform.recognizer = Recognizers::only(recognizer);
    platform.microphone = [&]() -> std::unique_ptr<AudioSource> {
        auto source = std::make_unique<RecordingSource>(recording, realTime);
        fed = source->fed;
        return source;
    };
    Listener listener(true, platform);
    listener.search = search;
    QEventLoop loop;
    QElapsedTimer clock;
    RecordedTurn out;
    bool over = false;
    const auto end = [&] {
        if (clock.isValid())
            out.milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        over = true;
        loop.quit();
    };
    listener.final = [&](const QString& text) {
        out.text = text;
        end();
    };
    listener.unavailable = [&](const QString&) { end(); };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (fed && fed->load() && !clock.isValid()) {
            clock.start();
            listener.doneSpeaking();
        }
    });
    poll.start(1);
    QTimer::singleShot(limitMilliseconds, &loop, &QEventLoop::quit);
    listener.listen(LanguagePack::english(), true);
    if (!over)
        loop.exec();
    return out;
}
