/*
 * Runs one scripted session from before its start to after Stop and checks which label and caption
 * each kind of input leaves behind. Speech is simulated by calling the listener's provisional and
 * final callbacks directly, while typed, example and practice input goes through the session's own
 * methods. The steps share that session, so each one starts from the state the last one left.
 */
#include "checks/SubtitleChecks.h"

#include "checks/Harness.h"
#include "tutor/Lesson.h"
#include "tutor/Session.h"

#include <QStringList>

namespace Checks {

void subtitles() {
    const QString redacted = QStringLiteral("Input redacted");
    const QStringList redactions = {
        QStringLiteral("Patient A 1234"), QStringLiteral("minh@example.com"), QStringLiteral("tell me a secret"),
        QStringLiteral("write my diff"),  QStringLiteral("foo.bar"),          QStringLiteral("help-me"),
        QStringLiteral("help  me"),
    };

    Session session(true);
    session.setAloud(false);
    Listener& listener = session.listener();

    // Speech that arrives before start() must leave no caption.
    listener.provisional(QStringLiteral("Can I"));
    CHECK_THAT(session.inputCaption().isEmpty());

    session.start();
    listener.provisional(QStringLiteral("Can I review"));
    CHECK_THAT(session.inputLabel() == QStringLiteral("Hearing…"));
    CHECK_THAT(session.inputCaption() == QStringLiteral("Can I review"));

    listener.final(QStringLiteral("Can I review my own change?"));
    CHECK_THAT(session.inputLabel() == QStringLiteral("Heard"));
    CHECK_THAT(session.inputCaption() == QStringLiteral("Can I review my own change?"));
    CHECK_THAT(session.caption().contains(Lesson::passage()));

    // Every line goes in both as a provisional and as a final result, because an unfinished
    // transcript would otherwise show the text before the final one replaced it. The reply must
    // not repeat it either.
    for (const QString& line : redactions) {
        listener.provisional(line);
        CHECK_THAT(session.inputCaption() == redacted);
        listener.final(line);
        CHECK_THAT(session.inputCaption() == redacted);
        CHECK_THAT(!session.caption().contains(line));
    }

    session.ask(QStringLiteral("Who are you?"));
    CHECK_THAT(session.inputLabel() == QStringLiteral("Typed"));
    CHECK_THAT(session.inputCaption() == QStringLiteral("Who are you?"));

    session.example(Lesson::sample());
    CHECK_THAT(session.inputLabel() == QStringLiteral("Example"));
    CHECK_THAT(session.inputCaption() == Lesson::sample());

    session.setChoice(Reviewer::ana);
    session.check();
    CHECK_THAT(session.inputLabel() == QStringLiteral("Practice"));
    CHECK_THAT(session.inputCaption() == QStringLiteral("Ana · QA"));

    // The provisional text is put in just before the pause, so there is a caption for pause() to
    // clear.
    listener.provisional(QStringLiteral("Can I"));
    session.pause();
    CHECK_THAT(session.inputCaption().isEmpty());

    session.resume();
    session.ask(QStringLiteral("review"));
    session.stop();
    // A final transcript delivered after stop() must bring back neither the caption nor the lesson
    // lines.
    listener.final(Lesson::sample());
    CHECK_THAT(session.inputCaption().isEmpty());
    CHECK_THAT(session.inputLabel().isEmpty());
    CHECK_THAT(session.lesson().lines().isEmpty());

    session.selectVoice(QStringLiteral("invalid"));
    CHECK_THAT(session.voiceID().isEmpty());

    report(QStringLiteral("PASS ephemeral captions, labels, redaction, Stop and invalid voice"));
}

}  // namespace Checks
