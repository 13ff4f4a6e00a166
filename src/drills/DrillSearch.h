#pragma once

#include "drills/MyQuestion.h"

#include <QCryptographicHash>
#include <QTimer>

// One My-question search, pinned to the exact field, storage, text, scene
// and language it was made from; it keeps a digest of the text, never the
// text. Dropping the record drops its model request and its deadline with
// it, and neither reports afterwards. Callbacks name a search by its serial,
// never by its address, which a later search may reuse.
struct MyQuestion::QuestionSearch {
    QuestionSearch(TextTarget* target, int scene, QString locale)
        : serial(nextSerial()),
          field(target),
          storage(target != nullptr ? target->storage() : nullptr),
          scene(scene),
          locale(std::move(locale)),
          fingerprint(QCryptographicHash::hash(target != nullptr ? target->text().toUtf8() : QByteArray(),
                                               QCryptographicHash::Sha256)) {}

    const quint64 serial;
    TextTargetRef field;
    QPointer<QObject> storage;
    const int scene;
    const QString locale;
    const QByteArray fingerprint;
    std::unique_ptr<PelQuestionAI::Task> request;
    std::unique_ptr<QTimer> timeout;

private:
    static quint64 nextSerial() {
        static quint64 last = 0;
        return ++last;
    }
};
