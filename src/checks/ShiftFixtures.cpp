// The dinner-shift screen's snapshot fixtures and the shift's real-voice
// playback check.
#include "checks/Checks.h"
#include "checks/CourseWindow.h"
#include "checks/Harness.h"
#include "checks/ShiftChecks.h"
#include "platform/TextTarget.h"
#include "shift/ShiftSession.h"
#include "shift/gui/ShiftProcedure.h"
#include "shift/gui/ShiftView.h"
#include "tutor/Session.h"
#include "voice/CaptureWindow.h"
#include "voice/Listener.h"
#include "voice/SpeechEvents.h"
#include "voice/Voice.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ShiftChecks {
namespace {

using namespace std::chrono_literals;
using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
using Phase = ShiftSession::InputPhase;
using Clock = std::chrono::steady_clock;

// Scripted steps have no input event behind them, so this empty optional fills that argument.
const std::optional<InputEvent> noEvent;
const QSize compactSize(850, 680);
const QSize fullSize(960, 710);

// Snapshots the view; when no snapshot is written the view is still ours.
void render(QWidget* view, const QString& name, QSize size, const std::function<void(QWidget*)>& prepare = {}) {
    // The guard pointer turns null if snapshotView() has already destroyed the view, and deleting
    // null does nothing. Otherwise the view is destroyed here, so in both cases it is gone when
    // render() returns and is never deleted twice.
    QPointer<QWidget> kept(view);
    Checks::snapshotView(view, name, size, prepare);
    delete kept.data();
}

// Builds a view on the shift and hands it to render(), which ends the view's life. The view is
// given a plain pointer, so the shift must stay alive until this returns.
void renderShift(ShiftSession& shift, const QString& name, QSize size,
                 const std::function<void(QWidget*)>& prepare = {}) {
    render(new ShiftView(&shift, [] {}), name, size, prepare);
}

// Each action is offered together with the scene current at that moment, read again on every step
// because the action before may have moved the shift on.
void play(ShiftSession& shift, const std::vector<Action>& script) {
    for (const Action action : script)
        shift.choose(action, shift.state().scene, noEvent);
}

// Appends to the six solo actions, so adding check and close gives an eight-step script that must
// start from a fresh shift.
std::vector<Action> soloPlus(std::initializer_list<Action> more) {
    std::vector<Action> script(solo.begin(), solo.end());
    script.insert(script.end(), more);
    return script;
}

// A self-check tutor session with its shift open, in Vietnamese when asked.
std::unique_ptr<Session> openedShift(bool vi) {
    // The language is selected before openShift(), so the shift opens with it in place. The caller
    // keeps the returned session for as long as it uses the shift.
    auto session = std::make_unique<Session>(true);
    if (vi)
        session->selectLanguage(QStringLiteral("vi-VN"));
    session->openShift();
    CHECK_THAT(session->shift() != nullptr);
    return session;
}

}  // namespace

// The stages are cumulative: each picture starts a new session and runs a longer part of one
// sequence. "active" stops once input has started, "voice" adds a tone, "processing" also ends the
// answer, and "proposal" also delivers a transcript. This repeats for each language pack at both
// sizes.
void endpointFixtures() {
    const char* stages[] = {"active", "voice", "processing", "proposal"};
    for (const QSize size : {compactSize, fullSize}) {
        for (const LanguagePack& pack : LanguagePack::all()) {
            for (const char* stage : stages) {
                const QString name = QString::fromLatin1(stage);
                ShiftSession session(pack, QString(), true);
                session.choose(Action::start, Scene::intro, noEvent);
                session.openAnswer();
                session.listen();
                Listener& listener = session.listener();
                // The listener is driven by hand from here: it gets a capture window and a started
                // event directly, and later a tone as its sound.
                listener.arm(std::make_shared<CaptureWindow>());
                listener.inputEvent(AnswerInputEvent::started);
                if (name != QStringLiteral("active")) {
                    listener.pcmReceiver(nullptr)(Checks::tone(0.1f));
                    // Detection is awaited through the event loop. Going on at once could draw the
                    // "voice" stage, or end the answer, before the tone has been noticed.
                    waitForInput(session, Phase::detected);
                }
                if (name == QStringLiteral("processing") || name == QStringLiteral("proposal"))
                    session.doneSpeaking(noEvent);
                // The words heard are the check action's own label in the pack's language, so they
                // suit every pack. The generation is read at the call, which ties the transcript
                // to the current turn.
                if (name == QStringLiteral("proposal"))
                    listener.transcript(pack.text(DinnerShift::label(Action::check)), true, listener.generation);
                // Width and stage are both part of the name, as in 850-voice and 960-voice, so the
                // two sizes don't share a name.
                renderShift(session, QStringLiteral("end-%1-%2-%3").arg(pack.id()).arg(size.width()).arg(name), size);
                session.close();
            }
        }
    }
}

void fixtures() {
    // The course window of a fresh session, and the card alone.
    {
        Session session(true);
        render(Checks::courseWindow(session), QStringLiteral("shift-entry"), compactSize);
    }
    render(new ShiftProcedure(LanguagePack::vietnamese()), QStringLiteral("shift-procedure-vi"), fullSize);

    // The answer turns.
    struct Turn {
        // The flag vi picks the language and the compact size, while spoken picks the transcript
        // path. The "listen" and "draft-vi" turns are recognized by name before spoken is looked
        // at, and "typed" is what remains.
        const char* name;
        bool vi;
        bool spoken;
    };
    const Turn turns[] = {{"listen", false, false}, {"typed", false, false},   {"heard-vi", true, true},
                          {"reject", false, true},  {"draft-vi", true, false}, {"guide-vi", true, true}};
    for (const Turn& turn : turns) {
        const QString name = QString::fromLatin1(turn.name);
        const std::unique_ptr<Session> session = openedShift(turn.vi);
        ShiftSession& shift = *session->shift();
        // The "guide-vi" turn takes two retries after the check, the same steps as the "hint"
        // scene below. Other Vietnamese turns play solo plus check, seven actions, and the English
        // ones only start the shift.
        const std::vector<Action> script =
            name == QStringLiteral("guide-vi")
                ? std::vector<Action>{Action::start, Action::check, Action::retry, Action::retry}
                : (turn.vi ? soloPlus({Action::check}) : std::vector<Action>{Action::start});
        play(shift, script);
        shift.openAnswer();
        // These steps are passed along with a view that is already constructed, and the draft and
        // typed turns require the shift to have an editor by then. The name and turn are copied,
        // while the shift is used by reference.
        const auto prepare = [&shift, name, turn](QWidget*) {
            Listener& listener = shift.listener();
            if (name == QStringLiteral("listen")) {
                shift.listen();
                listener.inputEvent(AnswerInputEvent::started);
            } else if (name == QStringLiteral("draft-vi")) {
                CHECK_THAT(shift.editor() != nullptr);
            } else if (turn.spoken) {
                shift.listen();
                listener.arm(std::make_shared<CaptureWindow>());
                listener.pcmReceiver(nullptr)(Checks::tone(0.1f));
                // The only spoken English turn is "reject", so the last text is a negated sentence
                // that mentions an action without asking for it.
                const QString text = name == QStringLiteral("guide-vi") ? QStringLiteral("Hỏi trưởng ca")
                                     : turn.vi                          ? QStringLiteral("Giao món ăn cho khách")
                                                                        : QStringLiteral("Don't retry payment");
                listener.transcript(text, true, listener.generation);
            } else {
                TextTarget* editor = CHECK_VALUE(shift.editor());
                // The typed text has a typographic apostrophe, not the plain ASCII one in the
                // spoken English text.
                editor->setText(QStringLiteral("I’ll check the receipt log"));
                shift.checkAnswer();
            }
            // Turns the event loop so that work queued by the steps above can run before they hand
            // back control.
            Checks::spin(100ms);
        };
        renderShift(shift, QStringLiteral("turn-") + name, turn.vi ? compactSize : fullSize, prepare);
    }

    // The scenes.
    struct Shot {
        const char* name;
        std::vector<Action> script;
        // A shot that leaves the flags out is English, full size and not stopped. The two are
        // independent: "receipt" is Vietnamese at full size.
        bool vi = false;
        bool compact = false;
        bool stop = false;
    };
    const std::vector<Action> guidedScript(guided.begin(), guided.end());
    const std::vector<Action> soloScript(solo.begin(), solo.end());
    const std::vector<Shot> shots{
        {"welcome", {}},
        {"first", {Action::start}},
        {"prompt", {Action::start, Action::retry}},
        {"checked", {Action::start, Action::check}, true, true},
        {"hint", {Action::start, Action::check, Action::retry, Action::retry}, true, true},
        {"pending", {Action::start, Action::check, Action::ask}},
        {"pending-vi", {Action::start, Action::check, Action::ask, Action::retry}, true, true},
        {"signed-vi", {Action::start, Action::check, Action::ask, Action::reply}, true, true},
        {"paid", guidedScript},
        {"second", soloScript},
        {"receipt", soloPlus({Action::check}), true},
        {"missed", soloPlus({Action::retry})},
        {"receipt-miss", soloPlus({Action::check, Action::retry}), true, true},
        {"done", soloPlus({Action::check, Action::close}), true, true},
        {"stopped", {Action::start, Action::check, Action::ask}, false, false, true},
    };
    for (const Shot& shot : shots) {
        // Every shot gets its own session, since the scripts are written from a fresh shift and
        // would not fit one left in a later scene.
        const std::unique_ptr<Session> session = openedShift(shot.vi);
        ShiftSession& shift = *session->shift();
        play(shift, shot.script);
        // "stopped" plays the same three actions as "pending"; only this call sets them apart.
        if (shot.stop)
            shift.stop();
        renderShift(shift, QStringLiteral("shift-") + QString::fromLatin1(shot.name),
                    shot.compact ? compactSize : fullSize);
    }
}

void playback() {
    // Polls every 10 ms on the steady clock, for at most 8 s.
    const auto wait = [](const std::function<bool()>& condition) {
        const Clock::time_point deadline = Clock::now() + 8s;
        while (!condition() && Clock::now() < deadline)
            Checks::spin(10ms);
        // Asking once more after the loop decides the result, so a condition that came true during
        // the last slice still passes.
        CHECK_THAT(condition());
    };
    // Tells whether an identifier is among the pack's voice choices. It is applied to the voice
    // actually in use, so an English voice left active after the switch to Vietnamese fails.
    const auto local = [](const QString& id, const LanguagePack& pack) {
        for (const SpeechVoice& voice : Voice::choices(pack))
            if (voice.identifier == id)
                return true;
        return false;
    };

    Session session(true);
    session.openShift();
    // Shared ownership keeps the shift readable after session.pause(), when its closed state is
    // checked.
    const std::shared_ptr<ShiftSession> shift = CHECK_VALUE(session.sharedShift());
    if (!shift->canRead()) {
        Checks::report(QStringLiteral("SKIP no local EN voice"));
        return;
    }
    // A nonempty cue is required too, so the wait ends only once a word is being shown and not
    // merely when speech has begun.
    const auto speaking = [&shift] { return shift->speaking() && !shift->cue().isEmpty(); };
    const auto quiet = [&shift] { return !shift->voice().playing(); };

    shift->read();
    wait(speaking);
    const QString english = CHECK_VALUE(shift->voice().events().activeVoiceID());
    CHECK_THAT(local(english, LanguagePack::english()));

    shift->interrupt();
    wait(quiet);
    CHECK_THAT(!shift->reading() && !shift->continuous() && shift->cue().isEmpty());

    // There is no read() call in this part: with continuous reading on, speech has to come without
    // one.
    shift->setContinuous(true);
    shift->choose(Action::start, Scene::intro, noEvent);
    wait(speaking);

    shift->select(LanguagePack::vietnamese());
    if (!shift->canRead()) {
        // Without a Vietnamese voice, continuous reading must have been switched off by the
        // language change; the rest is then skipped and not failed.
        CHECK_THAT(!shift->continuous());
        Checks::report(QStringLiteral("SKIP no local VI voice"));
        return;
    }
    wait(speaking);
    const QString vietnamese = CHECK_VALUE(shift->voice().events().activeVoiceID());
    CHECK_THAT(local(vietnamese, LanguagePack::vietnamese()));

    // Start was chosen earlier, so these five actions complete the solo script and lead to the
    // second scene. They follow one another without waiting for speech, which is awaited only
    // after the last.
    for (const Action action : {Action::check, Action::ask, Action::reply, Action::retry, Action::next})
        shift->choose(action, shift->state().scene, noEvent);
    wait(speaking);
    CHECK_THAT(shift->state().scene == Scene::second);
    CHECK_THAT(shift->narration() == DinnerShift::dialogue(Scene::second).vi);

    // Pausing the outer session must close the shift, drop its ticket and end continuous reading,
    // not just silence the voice.
    session.pause();
    wait(quiet);
    CHECK_THAT(shift->closed() && !shift->state().ticket() && !shift->continuous() && shift->cue().isEmpty());

    Checks::report(QStringLiteral("PASS shift manual, interrupt, continuous, guest, pause · EN ") + english +
                   QStringLiteral(" VI ") + vietnamese);
}

}  // namespace ShiftChecks
