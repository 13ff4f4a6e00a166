/*
 * Feeds hand-made audio, transcripts and waits to the voice classes and checks when a spoken
 * answer ends. buffers() tests the utterance and capture window alone, automaticAnswer() puts a
 * Listener on top, and turns() drives a whole ShiftSession through the Turns helper, whose arm()
 * and final() play the recognizer's part. turns() keeps one session for all its blocks, so each
 * block must leave it ready for the next arm(). fixtures() instead makes a new session per
 * picture.
 */
#include "checks/PauseChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "shift/DinnerShift.h"
#include "shift/ShiftSession.h"
#include "shift/gui/ShiftView.h"
#include "voice/AnswerInputEvent.h"
#include "voice/CaptureWindow.h"
#include "voice/Listener.h"
#include "voice/VietUtterance.h"

#include <QPointer>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = CaptureWindow::Clock;
using Instant = CaptureWindow::Instant;

using Checks::spin;
using Checks::spinUntil;

// `milliseconds` of one 16 kHz channel, every sample `value`.
PcmBuffer block(int milliseconds, float value) {
    // At 16 kHz a millisecond is 16 frames, so block(200, 0.25f) holds 3200 samples. The checks
    // below derive their sample positions from this.
    PcmBuffer made;
    made.sampleRate = 16000;
    made.frameLength = static_cast<qsizetype>(milliseconds) * 16;
    made.channels.assign(1, std::vector<float>(static_cast<size_t>(made.frameLength), value));
    return made;
}

// `index` counts 16-bit samples, not bytes: sample 100 is read from bytes 200 and 201. The range
// is not checked here, so callers compare it with the sample count first.
qint16 sampleAt(const QByteArray& pcm, qsizetype index) {
    return qFromLittleEndian<qint16>(pcm.constData() + index * 2);
}

// One dinner-shift session in the self-check mode, with the wait-for-Done
// turns it is driven through.
class Turns {
public:
    // session_ must stay declared before listener_, which refers into it; members are built in
    // declaration order. The label and retry texts are copies in the starting language and do not
    // follow a later language switch of the session.
    explicit Turns(const LanguagePack& pack)
        : session_(pack, QString(), true, PracticeProbe()),
          listener_(session_.listener()),
          label_(pack.text(DinnerShift::label(DinnerShift::Action::check))),
          closeLabel_(pack.text(DinnerShift::label(DinnerShift::Action::close))),
          retry_(pack(QStringLiteral("Speech ended before Done. Please try again."))) {}

    ShiftSession& session() { return session_; }
    Listener& listener() { return listener_; }
    const QString& label() const { return label_; }
    const QString& closeLabel() const { return closeLabel_; }
    const QString& retry() const { return retry_; }

    // Starts one wait-for-Done turn that has begun capturing and heard voice.
    std::shared_ptr<CaptureWindow> arm(CaptureWindow::Duration maximum = 20s) {
        // Both wait flags must be off again before a new turn, so every arm() also checks that the
        // turn before it cleaned up after itself.
        session_.openAnswer();
        CHECK_THAT(!session_.waitForDone());
        CHECK_THAT(!session_.waitingForDone());
        // The switch has to be set before listen(), because the turn takes it over at that moment.
        // From then on waitForDone() speaks for the next turn and waitingForDone() for the running
        // one.
        session_.setWaitForDone(true);
        session_.listen();
        // The turn took the switch over and has not started capturing.
        CHECK_THAT(!session_.waitForDone());
        CHECK_THAT(session_.waitingForDone());
        CHECK_THAT(!session_.remainingSeconds());
        // Turning the switch off again leaves the running turn waiting.
        session_.setWaitForDone(false);

        // The window is made here rather than by a recognizer, so a test can pick its own limit;
        // the last argument makes it wait for Done. It is armed after listen(), which begins the
        // turn it belongs to.
        auto window = std::make_shared<CaptureWindow>(maximum, 1150ms, true);
        listener_.arm(window);
        // The countdown has no value until capture is reported as started, which is why
        // remainingSeconds() is empty above and set below.
        listener_.inputEvent(AnswerInputEvent::started);
        listener_.pcmReceiver(nullptr)(Checks::tone(0.2f));
        CHECK_THAT(session_.waitingForDone());
        CHECK_THAT(session_.remainingSeconds());
        return window;
    }

    // A complete transcript of the listener's current turn.
    void final(const QString& text, Instant arrival = Clock::now()) {
        // The current generation marks the text as this turn's own. A caller may pass an earlier
        // arrival time to imitate a transcript that was queued before it was delivered.
        listener_.transcript(text, true, listener_.generation, arrival);
    }

private:
    ShiftSession session_;
    Listener& listener_;
    const QString label_;
    const QString closeLabel_;
    const QString retry_;
};

}  // namespace

namespace PauseChecks {

void run() {
    buffers();
    automaticAnswer();
    turns(LanguagePack::english());
    turns(LanguagePack::vietnamese());
    if (Checks::switchOn("TUTOR_PAUSE_QA"))
        fixtures();
}

// Two languages, two widths and six states give 24 pictures. The state names are cumulative: all
// but "default" set the switch, "capture", "activity" and "retry" also arm a window, and the last
// two add voice or a final.
void fixtures() {
    using Action = DinnerShift::Action;
    const std::optional<InputEvent> none;
    const char* states[] = {"default", "wait", "capture", "activity", "retry", "guide"};
    for (const LanguagePack& pack : LanguagePack::all()) {
        for (const int width : {850, 960}) {
            for (const char* state : states) {
                const QString name = QString::fromLatin1(state);
                ShiftSession session(pack, QString(), true);
                session.choose(Action::start, DinnerShift::Scene::intro, none);
                if (name == QStringLiteral("guide")) {
                    // The scene is read again for each action because `check` moves the shift on;
                    // the two retries must be aimed at the scene it leads to.
                    for (const Action action : {Action::check, Action::retry, Action::retry})
                        session.choose(action, session.state().scene, none);
                }
                session.openAnswer();
                if (name != QStringLiteral("default"))
                    session.setWaitForDone(true);
                if (name == QStringLiteral("capture") || name == QStringLiteral("activity") ||
                    name == QStringLiteral("retry")) {
                    session.listen();
                    Listener& listener = session.listener();
                    listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(13),
                                                                 std::chrono::milliseconds(1150), true));
                    listener.inputEvent(AnswerInputEvent::started);
                    if (name == QStringLiteral("activity")) {
                        listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
                        Checks::spin(std::chrono::milliseconds(100));
                    } else if (name == QStringLiteral("retry")) {
                        // A complete transcript before Done ends the turn with the retry text, as
                        // turns() checks.
                        listener.transcript(QStringLiteral("Check receipt"), true, listener.generation);
                    }
                }
                // The guarded pointer turns null if the view is destroyed during the snapshot, and
                // deleting null does nothing. The view holds the session's address, so it has to
                // go before the session does.
                QPointer<ShiftView> view = new ShiftView(&session, [] {});
                Checks::snapshotView(view, QStringLiteral("pause-%1-%2-%3").arg(pack.id()).arg(width).arg(name),
                                     QSize(width, width == 850 ? 680 : 710));
                delete view.data();
                session.close();
            }
        }
    }
}

// The pauses lie on both sides of the 1150 ms limit: 450, 750 and 1000 ms must not end an
// automatic answer, 1250 ms and longer must. The same pauses then go through a waiting utterance,
// where none may end it.
void buffers() {
    const PcmBuffer loud = block(200, 0.25f);
    // The opposite sign tells the audio after the pause from the audio before it when the finished
    // PCM is read back.
    const PcmBuffer negative = block(200, -0.25f);
    for (const int pause : {450, 750, 1000, 1250, 2000, 3500, 5000}) {
        const PcmBuffer quiet = block(pause, 0.0f);

        // Without Done, a pause of 1150 ms or more ends the answer.
        const auto endingStore = VietUtterance::create(16000, VietUtterance::Clock::now() + 20s, false);
        VietUtterance* ending = CHECK_VALUE(endingStore.get());
        CHECK_THAT(!ending->append(loud));
        // append() returns true once the utterance has ended. The loud block goes first so that
        // the silence counts as a pause after speech.
        CHECK_THAT(ending->append(quiet) == (pause >= 1150));

        // Waiting for Done, no pause ends it and every sample is kept, once.
        const auto waitedStore = VietUtterance::create(16000, VietUtterance::Clock::now() + 20s, true);
        VietUtterance* waited = CHECK_VALUE(waitedStore.get());
        CHECK_THAT(!waited->append(loud));
        CHECK_THAT(!waited->append(quiet));
        CHECK_THAT(!waited->append(negative));
        // The waiting utterance has no end point of its own, so it is sealed by hand before its
        // PCM is taken.
        waited->seal();
        const QByteArray pcm = CHECK_VALUE(waited->finish());
        // Two 200 ms blocks and the pause, at 16 samples of 2 bytes per millisecond: a 450 ms
        // pause gives 850 * 32 = 27200 bytes. A lost or doubled block would change the size.
        CHECK_THAT(pcm.size() == static_cast<qsizetype>(pause + 400) * 32);
        CHECK_THAT(!waited->finish());

        const qsizetype count = pcm.size() / 2;
        // Sample 100 lies in the first block, samples 0 to 3199. A value of 0.25 is about 8192 in
        // 16 bits, so 7000 leaves room for rounding and scaling.
        CHECK_THAT(count > 100 && sampleAt(pcm, 100) > 7000);
        // The pause starts at sample 3200 and lasts at least 7200 samples, so sample 4000 is
        // silent for every length tried.
        CHECK_THAT(count > 4000 && sampleAt(pcm, 4000) == 0);
        CHECK_THAT(sampleAt(pcm, count - 100) < -7000);
    }

    // The time is taken before and after the call, which brackets the cut-off without assuming how
    // long the call itself takes.
    const Instant t0 = Clock::now();
    CaptureWindow automatic;
    const Instant cutoff = CHECK_VALUE(automatic.partial(std::nullopt));
    CHECK_THAT(cutoff >= t0 + 1150ms);
    CHECK_THAT(cutoff <= Clock::now() + 1150ms);

    CaptureWindow waiting(20s, 1150ms, true);
    CHECK_THAT(!waiting.partial(std::nullopt));
    // Waiting removes the pause cut-off but not the overall limit; one second of slack allows for
    // the time spent since the window was made.
    CHECK_THAT(waiting.limit() > Clock::now() + 19s);

    Checks::report(QStringLiteral(
        "PASS default 1150ms, VI complete PCM before and after 450/750/1000/1250/2000/3500/5000ms pauses"));
}

// The end point is armed once, at the first cut-off c1, while later partials and voice move the
// window's cut-off on. The test proves that the timer follows the window and not the time it was
// armed with.
void automaticAnswer() {
    Listener listener(true);
    int voices = 0;
    int finishings = 0;
    int finals = 0;
    listener.inputEvent = [&voices, &finishings](AnswerInputEvent event) {
        if (event == AnswerInputEvent::voice)
            ++voices;
        else if (event == AnswerInputEvent::finishing)
            ++finishings;
    };
    listener.final = [&finals](const QString&) { ++finals; };
    // A 300 ms pause keeps the test short, yet is longer than the two 120 ms waits below together,
    // so the first cut-off is not reached before the voice that follows them.
    auto window = std::make_shared<CaptureWindow>(20s, 300ms, false);
    listener.arm(window);
    const Listener::Receiver receive = listener.pcmReceiver(nullptr);
    receive(Checks::tone(0.1f));

    // A first partial without letters or digits does not start the clock.
    CHECK_THAT(!window->partial(QStringLiteral("  ")));
    CHECK_THAT(!window->partial(QStringLiteral("...")));
    const Instant c1 = CHECK_VALUE(window->partial(QStringLiteral("Giao món")));
    listener.armEndpoint(c1);
    spin(120ms);

    // A canonically equal repeat is no news; a negation and a question mark are.
    CHECK_THAT(!window->partial(QStringLiteral("Giao món").normalized(QString::NormalizationForm_D)));
    // The 120 ms wait makes c2 strictly later than c1. c3 follows c2 at once and may fall on the
    // same clock tick, hence the weaker comparison.
    const Instant c2 = CHECK_VALUE(window->partial(QStringLiteral("Không giao món")));
    const Instant c3 = CHECK_VALUE(window->partial(QStringLiteral("Không giao món?")));
    CHECK_THAT(c3 >= c2);
    CHECK_THAT(c2 > c1);

    spin(120ms);
    // Voice moves the cut-off on; silence does not.
    receive(Checks::tone(0.1f));
    receive(Checks::tone(0.0f));
    CHECK_THAT(!window->partial(QStringLiteral("Không giao món?")));
    // Reading the pending cut-off does not move it. Voice came about 240 ms after c1 was set, so
    // c4 lies near 540 ms where c1 lay at 300 ms.
    const Instant c4 = CHECK_VALUE(window->pendingCutoff());
    CHECK_THAT(c4 > c3);

    // The bound ends the loop if the end point does not fire, so the counts below fail instead of
    // the suite hanging.
    const Instant bound = Clock::now() + 2s;
    while (finishings == 0 && Clock::now() < bound)
        spin(5ms);
    // The end point armed at c1 was moved to the later cut-off and fired once.
    CHECK_THAT(voices == 1);
    CHECK_THAT(finishings == 1);
    CHECK_THAT(Clock::now() >= c4);

    // After the automatic end the window takes neither audio nor text, even text that differs from
    // the last partial. Finishing alone is not an answer: finals stays at 0 until a transcript
    // arrives.
    receive(Checks::tone(0.1f));
    window->deliver(false, [] { CHECK_FATAL(QStringLiteral("Delivery after automatic pause")); });
    CHECK_THAT(!window->partial(QStringLiteral("Giao món")));
    CHECK_THAT(finals == 0);

    // The second hand-over carries a used token.
    const QUuid token = listener.generation;
    listener.transcript(QStringLiteral("Giao món"), true, token, Clock::now());
    listener.transcript(QStringLiteral("Giao món"), true, token, Clock::now());
    CHECK_THAT(listener.released());
    CHECK_THAT(finals == 1);
    CHECK_THAT(finishings == 1);

    Checks::report(QStringLiteral(
        "PASS Apple answer pause, canonical repeats, negation, punctuation, PCM, stale timer and release"));
}

// The shift stays in Scene::first through all the refused turns and leaves it only at the confirm
// near the end, so each refusal is tried where the same answer would otherwise be valid.
void turns(const LanguagePack& pack) {
    Turns turn(pack);
    ShiftSession& session = turn.session();
    Listener& listener = turn.listener();
    session.choose(DinnerShift::Action::start, DinnerShift::Scene::intro, std::nullopt);
    CHECK_THAT(session.state().scene == DinnerShift::Scene::first);

    // A final before Done.
    turn.arm();
    // The text is the label of a valid action, the one accepted further down, so it can only be
    // refused for its timing.
    turn.final(turn.label());
    CHECK_THAT(listener.released());
    CHECK_THAT(session.feedback() == turn.retry());
    CHECK_THAT(!session.proposal());
    CHECK_THAT(!session.waitingForDone());

    // A final produced before Done and delivered after it (queued), and one
    // the window already refused as premature (early).
    for (const bool early : {false, true}) {
        // In the queued case the arrival time t precedes Done. In the early case the arrival is
        // later than Done, but the window has already refused a final and must not accept another.
        const std::shared_ptr<CaptureWindow> window = turn.arm();
        const Instant t = Clock::now();
        if (early)
            CHECK_THAT(!window->receiveFinal(t));
        session.doneSpeaking(std::nullopt);
        turn.final(turn.label(), early ? Clock::now() : t);
        CHECK_THAT(session.feedback() == turn.retry());
        CHECK_THAT(listener.released());
        CHECK_THAT(!session.proposal());
    }

    {
        const std::shared_ptr<CaptureWindow> window = turn.arm();
        // A double click on an answer action during the turn changes nothing.
        const InputEvent doubleClick{InputEvent::Kind::leftMouseUp, 2, false, 0};
        // The 2 is the click count. Had the press been taken as an answer, the microphone would
        // have closed or the mistake count gone up.
        session.choose(DinnerShift::Action::retry, DinnerShift::Scene::first, doubleClick);
        CHECK_THAT(session.micActive());
        CHECK_THAT(session.state().mistakes == 0);

        // No silence cut-off while waiting for Done; an end point is suppressed.
        CHECK_THAT(!window->partial(std::nullopt));
        // An end point due at once would end an automatic answer during the 50 ms that follow.
        listener.armEndpoint(Clock::now());
        spin(50ms);
        CHECK_THAT(session.micActive());
        CHECK_THAT(!session.proposal());

        bool delivered = false;
        window->deliver(false, [&delivered] { delivered = true; });
        CHECK_THAT(delivered);

        const Instant t = Clock::now();
        // Done is pressed twice, and the second press must be harmless. The time limit shows that
        // Done returns at once and does not wait for the transcript.
        session.doneSpeaking(std::nullopt);
        session.doneSpeaking(std::nullopt);
        CHECK_THAT(Clock::now() - t < 150ms);
        CHECK_THAT(!session.remainingSeconds());
        CHECK_THAT(session.inputPhase() == ShiftSession::InputPhase::processing);
        window->deliver(false, [] { CHECK_FATAL(QStringLiteral("Audio after Done")); });

        // Two answers in one choose nothing.
        turn.final(turn.label() + QStringLiteral(" / ") + turn.closeLabel());
        CHECK_THAT(!session.proposal());
        CHECK_THAT(!session.waitingForDone());
    }

    // The limit passes after Done, with no timer run in between.
    turn.arm(30ms);
    session.doneSpeaking(std::nullopt);
    // Sleeping blocks the event loop, so the expiry has to be noticed from the clock when the
    // final arrives.
    std::this_thread::sleep_for(50ms);
    turn.final(turn.label());
    CHECK_THAT(!session.proposal());
    CHECK_THAT(!session.listening());

    // The limit passes without Done.
    turn.arm(50ms);
    spin(120ms);
    CHECK_THAT(listener.released());
    CHECK_THAT(!session.listening());
    CHECK_THAT(!session.proposal());

    // The one turn in which everything is right. It yields a proposal only; the scene moves when
    // that proposal is confirmed by its id.
    turn.arm();
    session.doneSpeaking(std::nullopt);
    turn.final(turn.label());
    CHECK_THAT(session.proposal() && session.proposal()->action == DinnerShift::Action::check);
    CHECK_THAT(session.state().scene == DinnerShift::Scene::first);
    CHECK_THAT(!session.waitForDone());

    const QUuid proposal = CHECK_VALUE(session.proposal()).id;
    session.confirm(proposal, std::nullopt);
    CHECK_THAT(session.state().scene == DinnerShift::Scene::checked);
    CHECK_THAT(!session.waitForDone());
    CHECK_THAT(!session.waitingForDone());

    // A late final of a turn that was cleaned up changes nothing.
    const std::function<void(ShiftSession&)> cleanups[] = {
        [](ShiftSession& s) { s.dismissAnswer(); }, [](ShiftSession& s) { s.edited(); },
        [](ShiftSession& s) { s.deactivate(); },    [](ShiftSession& s) { s.select(s.other()); },
        [](ShiftSession& s) { s.stop(); },
    };
    for (const auto& cleanup : cleanups) {
        turn.arm();
        // The callback is copied before the cleanup, so the call after it still reaches the turn's
        // own handler, like a delivery already under way.
        const Listener::Text kept = listener.final;
        cleanup(session);
        kept(turn.label());
        // Handled, it would have left the retry text behind.
        CHECK_THAT(session.feedback().isEmpty());
        CHECK_THAT(!session.waitForDone());
        CHECK_THAT(!session.waitingForDone());
        CHECK_THAT(!session.listening());
        CHECK_THAT(!session.proposal());
    }

    Checks::report(QStringLiteral("PASS ") + pack.id() +
                   QStringLiteral(" Wait arm, partial cutoff, timer suppression, early and queued finals, expiry, "
                                  "retry, Done, confirm and cleanup"));
}

}  // namespace PauseChecks
