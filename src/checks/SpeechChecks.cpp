/*
 * Checks the speech layer in three separate parts. The first feeds a hand-written callback
 * sequence to the event tracker and compares everything it reports. The second cancels a playback
 * that gets no callbacks and waits for it to retire, then sends it a late start. The third
 * compares voice ranks and the default choice. The first two depend on call order, so moving a
 * step changes the expected results.
 */
#include "checks/SpeechChecks.h"

#include "checks/Harness.h"
#include "course/LanguagePack.h"
#include "voice/SpeechEvents.h"
#include "voice/SpeechPlayback.h"
#include "voice/Voice.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <limits>
#include <memory>

namespace {

// Stands for a word range without a position; a range that has it must give no cue.
constexpr qint64 notFound = std::numeric_limits<qint64>::max();

SpeechUtterancePtr utterance(const QString& text) {
    return std::make_shared<SpeechUtterance>(text);
}

// Blocks the caller for the given time while the event loop keeps delivering timers and events.
void runLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

namespace Checks {

void speechEvents() {
    SpeechEvents events;
    QList<bool> preparing;
    QList<bool> activity;
    QStringList cues;
    events.preparing = [&preparing](bool value) { preparing.push_back(value); };
    events.activity = [&activity](bool value) { activity.push_back(value); };
    events.cue = [&cues](const QString& cue) { cues.push_back(cue); };

    // The two utterances have equal text but are different objects, so callbacks can be told apart
    // only by identity.
    const auto u1 = utterance(QStringLiteral("AI tutor"));
    const auto u2 = utterance(QStringLiteral("AI tutor"));
    events.prepare(u1);
    // This word comes before its utterance has started and must give no cue; the same word after
    // start() gives "AI".
    events.word(u1, {0, 2});
    events.start(u1);
    events.word(u1, {0, 2});
    events.prepare(u2);
    // u2 has taken over, so the next three callbacks for u1 are stale and must report nothing.
    events.start(u1);
    events.word(u1, {3, 5});
    events.finish(u1);
    events.start(u2);
    events.start(u2);
    events.word(u2, {notFound, 1});
    // Position 3 is valid but the length runs far past the text, and adding the two would
    // overflow. The next range, 3 and 5, is the real "tutor".
    events.word(u2, {3, std::numeric_limits<qint64>::max()});
    events.word(u2, {3, 5});
    // A word behind the current one must not bring "AI" back.
    events.word(u2, {0, 2});
    events.reset();
    events.word(u2, {3, 5});
    events.start(u2);
    events.finish(u2);
    CHECK_THAT((cues == QStringList{QStringLiteral("AI"), QString(), QStringLiteral("tutor"), QString()}));
    // The repeated start of u2 adds no second true, and callbacks after the reset add nothing.
    CHECK_THAT((activity == QList<bool>{true, false, true, false}));

    const auto u3 = utterance(QStringLiteral("🟢 Pellax."));
    events.prepare(u3);
    events.start(u3);
    // Ranges count UTF-16 units: the circle takes two and the space one, so the word begins at 3.
    // Its seven units include the full stop, which the cue leaves out.
    events.word(u3, {3, 7});
    events.finish(u3);
    CHECK_THAT(cues.size() >= 2);
    CHECK_THAT(cues.at(cues.size() - 2) == QStringLiteral("Pellax"));
    CHECK_THAT(cues.back().isEmpty());
    CHECK_THAT(!activity.isEmpty() && activity.back() == false);

    events.prepare(u1);
    events.prepare(u2);
    events.finish(u1);
    // Finishing the replaced u1 must not end the preparation of u2.
    CHECK_THAT(!preparing.isEmpty() && preparing.back() == true);

    events.reset();
    events.start(u2);
    QList<bool> alternating;
    // The five pairs are u1, u2, u3, then u1 again cut short by u2, and u2 ended by the reset.
    for (int i = 0; i < 5; ++i)
        alternating << true << false;
    CHECK_THAT(preparing == alternating);
    report(QStringLiteral("PASS speech preparation, cues, UTF-16, stale callbacks, interruption and finish"));
}

void silentRetirement() {
    const auto synth = std::make_shared<SpeechSynthesizer>();
    const auto events = std::make_shared<SpeechEvents>();
    const auto spoken = utterance(QStringLiteral("Synthetic cancellation"));
    std::weak_ptr<SpeechPlayback> weak;
    {
        const auto playback = SpeechPlayback::create(events, synth);
        weak = playback;
        playback->bind(spoken);
        playback->cancel();
    }
    // Nothing was spoken, so no terminal callback will arrive, yet the cancelled playback still
    // counts as stopping until it retires by itself.
    CHECK_THAT(Voice::stopping());
    CHECK_THAT(!synth->isSpeaking());

    const auto waitForQuiet = [](const std::shared_ptr<SpeechSynthesizer>& synth,
                                 const std::weak_ptr<SpeechPlayback>& weak) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (Voice::stopping() && std::chrono::steady_clock::now() < deadline)
            runLoop(20);
        CHECK_THAT(!Voice::stopping());
        CHECK_THAT(!synth->isSpeaking());
        const auto playback = weak.lock();
        // The playback may be gone or still exist, but it must have let go of the synthesizer.
        CHECK_THAT(!playback || playback->synth() == nullptr);
    };
    waitForQuiet(synth, weak);
    // Only the parked entry keeps it alive now, for as long as the synthesizer.
    const auto parked = weak.lock();
    CHECK_THAT(parked != nullptr);

    // A start arriving after retirement must take the synthesizer up again and count as stopping,
    // then retire a second time.
    parked->didStart(synth, spoken);
    CHECK_THAT(Voice::stopping());
    CHECK_THAT(parked->synth() == synth);
    waitForQuiet(synth, weak);
    report(QStringLiteral("PASS silent retirement without callbacks, late start and missing terminal"));
}

void voiceDefaults() {
    // The pack's own id is passed as the voice language, so only quality, name and the system flag
    // differ between the compared ranks.
    const auto priority = [](const QString& name, SpeechVoiceQuality quality = SpeechVoiceQuality::Default,
                             bool system = false, const LanguagePack& pack = LanguagePack::english()) {
        return Voice::rank(pack, pack.id(), quality, name, system);
    };
    const LanguagePack& vietnamese = LanguagePack::vietnamese();
    // Samantha outranks Fred even when Fred is the system voice, while the next check lets another
    // system voice outrank Samantha. Quality then outweighs the system flag.
    CHECK_THAT(priority(QStringLiteral("Samantha")) >
               priority(QStringLiteral("Fred"), SpeechVoiceQuality::Default, true));
    CHECK_THAT(priority(QStringLiteral("System"), SpeechVoiceQuality::Default, true) >
               priority(QStringLiteral("Samantha")));
    CHECK_THAT(priority(QStringLiteral("Enhanced"), SpeechVoiceQuality::Enhanced) >
               priority(QStringLiteral("System"), SpeechVoiceQuality::Default, true));
    CHECK_THAT(priority(QStringLiteral("Premium"), SpeechVoiceQuality::Premium) >
               priority(QStringLiteral("Enhanced"), SpeechVoiceQuality::Enhanced, true));
    CHECK_THAT(priority(QStringLiteral("Linh"), SpeechVoiceQuality::Default, false, vietnamese) >
               priority(QStringLiteral("Other"), SpeechVoiceQuality::Default, true, vietnamese));

    const QList<SpeechVoice> english = Voice::choices(LanguagePack::english());
    // Given only English voices, Vietnamese must get no default instead of a voice in the wrong
    // language.
    CHECK_THAT(!Voice::defaultVoice(vietnamese, english));

    const auto named = [&english](const QString& name) -> std::optional<SpeechVoice> {
        for (const SpeechVoice& voice : english) {
            if (voice.name == name)
                return voice;
        }
        return std::nullopt;
    };
    const auto fred = named(QStringLiteral("Fred"));
    const auto samantha = named(QStringLiteral("Samantha"));
    if (fred && samantha) {
        // Fred is listed first, so simply taking the first voice would fail. The check runs only
        // where both voices are installed.
        const auto chosen = Voice::defaultVoice(LanguagePack::english(), {*fred, *samantha});
        CHECK_THAT(chosen && chosen->identifier == samantha->identifier);
    }
    report(
        QStringLiteral("PASS voice quality, system preference, Samantha over Fred, Linh, no English fallback for VI"));
}

}  // namespace Checks
