/*
 * Asks a Lesson the same seven questions again and again and checks that its replies rotate,
 * repeat and reset as expected. The first round is kept in `first`, and the later rounds, the
 * restart and the comparison with the fallback reply are measured against it. The order of asks
 * matters, since every ask of a topic moves its rotation on.
 */
#include "checks/PresetChecks.h"

#include "checks/Harness.h"
#include "tutor/Lesson.h"

#include <QElapsedTimer>
#include <QStringList>
#include <array>

namespace Checks {

void presetChecks() {
    // The checks below go by index: 0 and 1 quote the passage, 0 to 2 carry the citation, 3 has a
    // source of its own and 6 gets the fallback reply.
    const QStringList inputs = {
        Lesson::sample(),        QStringLiteral("review"), QStringLiteral("let me practice"), QStringLiteral("judge"),
        QStringLiteral("hello"), QStringLiteral("help"),   QStringLiteral("tell me a joke")};
    const QString redacted = QStringLiteral("Input redacted");
    const QString passage = Lesson::passage();
    const QString citation = Lesson::citation();

    Lesson lesson;
    lesson.start();

    QList<Reply> first;
    for (const QString& input : inputs) {
        std::optional<Reply> reply = lesson.ask(input);
        first.append(CHECK_VALUE(reply));
    }
    CHECK_THAT(first[0].text() == QStringLiteral("No. “") + passage + QStringLiteral("”"));
    CHECK_THAT(first[1].text() == QStringLiteral("“") + passage + QStringLiteral("”"));
    CHECK_THAT(first[2].text() == QStringLiteral("In Practice, pick a seat other than Minh, then press Check choice."));
    CHECK_THAT(first[3].text() == QStringLiteral("The journeys or gates must pass on the static demo. A different "
                                                 "seat writes them and they get reviewed."));

    // Each topic has three replies: the kept one, b and c, after which the fourth ask wraps to the
    // first. Topic 0 is asked in other words the second time and must still move the same
    // rotation. "Repeat that" returns b without using up c.
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const Reply& r = first[i];
        std::optional<Reply> second = lesson.ask(i == 0 ? QStringLiteral("Can I review my own work?") : inputs[i]);
        const Reply b = CHECK_VALUE(second);
        std::optional<Reply> repeated = lesson.ask(QStringLiteral("Repeat that"));
        CHECK_THAT(CHECK_VALUE(repeated).spoken() == b.spoken());
        std::optional<Reply> third = lesson.ask(inputs[i]);
        const Reply c = CHECK_VALUE(third);
        CHECK_THAT(r.text() != b.text() && b.text() != c.text() && r.text() != c.text());
        std::optional<Reply> wrapped = lesson.ask(inputs[i]);
        CHECK_THAT(CHECK_VALUE(wrapped).spoken() == r.spoken());

        for (const Reply* reply : std::array{&r, &b, &c}) {
            if (i < 2)
                CHECK_THAT(reply->text().contains(passage));
            if (i == 0)
                CHECK_THAT(reply->text().startsWith(QStringLiteral("No.")));
            if (i < 3)
                CHECK_THAT(reply->source == citation);
            if (i == 3)
                CHECK_THAT(reply->source == QStringLiteral("CORVEL.md § One cycle, step 2"));
            if (i != 6)
                CHECK_THAT(reply->text() != first[6].text());
        }
    }

    std::optional<Reply> refused = lesson.ask(QStringLiteral("tell me a joke about patient 123"));
    const Reply refusal = CHECK_VALUE(refused);
    CHECK_THAT(lesson.lines().last().question == redacted);
    // Some of these begin like accepted questions, so matching a prefix would answer them. The
    // question is stored redacted, and all refusals sound alike.
    for (const QString& input :
         {QStringLiteral("hello patient 123"), QStringLiteral("help me with pricing"),
          QStringLiteral("repeat that for someone"), QStringLiteral("tell me a joke about patient 123")}) {
        std::optional<Reply> reply = lesson.ask(input);
        CHECK_THAT(CHECK_VALUE(reply).spoken() == refusal.spoken());
        CHECK_THAT(lesson.lines().last().question == redacted);
    }
    std::optional<Reply> repeatRefusal = lesson.ask(QStringLiteral("repeat"));
    CHECK_THAT(CHECK_VALUE(repeatRefusal).spoken() == refusal.spoken());

    lesson.stop();
    lesson.start();
    // A restart drops the refusal and the rotation: "repeat" gives the welcome and each topic
    // begins with its first reply.
    std::optional<Reply> welcome = lesson.ask(QStringLiteral("repeat"));
    CHECK_THAT(CHECK_VALUE(welcome).text() == Lesson::welcome());
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        std::optional<Reply> reply = lesson.ask(inputs[i]);
        CHECK_THAT(CHECK_VALUE(reply).spoken() == first[i].spoken());
    }

    constexpr int asks = 3500;
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < asks; ++k)
        lesson.ask(inputs[k % inputs.size()]);
    // Nanoseconds to microseconds, then per ask; the mean is reported, not tested.
    const double mean = double(timer.nsecsElapsed()) / 1000.0 / asks;
    // The 7 asks after the restart, the 3500 timed ones and one more line; lines from before the
    // restart no longer count.
    CHECK_THAT(lesson.lines().size() == 7 + asks + 1);

    report(QStringLiteral("PASS preset rotation, citations, repeat, refusal and reset · warm Lesson.ask mean µs=") +
           QString::asprintf("%.2f", mean) + QStringLiteral(" n=") + QString::number(asks));
}

}  // namespace Checks
