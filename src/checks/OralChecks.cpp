// The partner oral-state suite and the native-voice suite.
#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PartnerChecks.h"
#include "checks/PartnerDraftChecks.h"
#include "checks/PlainTextView.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerView.h"
#include "platform/gui/KeyLoss.h"
#include "tutor/Session.h"
#include "voice/SpeechEvents.h"
#include "voice/Voice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <chrono>
#include <functional>
#include <memory>

namespace Checks {

namespace {

using Part = PartnerPractice::Part;

const QString draftText = QStringLiteral("Synthetic draft 42");

// Counts graphemes, not UTF-16 units: "e" followed by U+0301 has size 2 but counts as 1. Empty
// text counts as 0.
int characters(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// Turns the main loop until `done` holds or 8 seconds have passed; then
// asks once more.
bool wait(const std::function<bool()>& done) {
    const auto deadline = std::chrono::system_clock::now() + std::chrono::seconds(8);
    // Spinning rather than sleeping lets main-thread events run, and those may be what makes the
    // condition true.
    while (!done() && std::chrono::system_clock::now() < deadline)
        spin(std::chrono::milliseconds(10));
    return done();
}

}  // namespace

// Drives a partner session with speech events sent by hand, so that their order, late ones
// included, is exact. PlainTextView takes the place of the draft editor, and the draft is filled
// in again after a step clears it, so the next step has something to erase.
void oralState(const PartnerPractice& book) {
    Session s(true);
    s.setAloud(false);
    // Turned on first, so the check after openPartner shows that opening gives the microphone up.
    s.setMic(true);
    s.openPartner(book);
    // Held as a shared pointer because the parent drops its partner on pause, while ps and the
    // events reference taken from it are still used afterwards.
    const std::shared_ptr<PartnerSession> ps = CHECK_VALUE(s.sharedPartner());
    CHECK_THAT(!s.mic() && s.listener().released() && ps->pose() == PelPose::idle && !ps->reading());

    PlainTextView tv;
    ps->attach(&tv);
    tv.setText(draftText);

    // Nothing has been revealed yet, so asking for these parts must start no reading.
    for (const Part part : {Part::hint, Part::answer, Part::followUp}) {
        ps->read(part);
        CHECK_THAT(!ps->reading() && !ps->voice().playing());
    }

    ps->toggleTurn();
    CHECK_THAT(ps->pose() == PelPose::listen && !ps->voice().playing() && s.listener().released());

    // The first reveal gives the hint while the answer still has no narration; the second gives
    // the answer. The draft must survive both.
    ps->reveal();
    CHECK_THAT(ps->narration(Part::hint) == ps->practice().current().en.hint);
    CHECK_THAT(!ps->narration(Part::answer));
    ps->reveal();
    CHECK_THAT(tv.text() == draftText);
    CHECK_THAT(ps->narration(Part::answer) == ps->practice().current().en.answer);

    const auto u = std::make_shared<SpeechUtterance>(book.current().en.q);
    SpeechEvents& events = ps->voice().events();
    // The events come in their natural order: prepare leaves the pose idle, start changes it to
    // speak, and the caption waits for the first word range.
    events.prepare(u);
    CHECK_THAT(ps->preparingVoice() && ps->pose() == PelPose::idle && ps->caption().isEmpty());
    events.start(u);
    CHECK_THAT(!ps->preparingVoice() && ps->pose() == PelPose::speak && ps->caption().isEmpty());
    events.word(u, TextRange{0, 1});
    CHECK_THAT(ps->pose() == PelPose::speak && !ps->caption().isEmpty());

    // Moving on makes u stale, so its late start and word events must bring back neither the pose
    // nor a caption.
    ps->move(1);
    events.start(u);
    events.word(u, TextRange{2, 1});
    CHECK_THAT(ps->pose() == PelPose::idle && ps->caption().isEmpty() && tv.text().isEmpty());

    tv.setText(draftText);
    ps->select(PartnerPractice::Level::advanced);
    CHECK_THAT(tv.text().isEmpty() && ps->practice().stage() == PartnerPractice::Stage::question);

    tv.setText(draftText);
    ps->selectLanguage(QStringLiteral("vi-VN"));
    CHECK_THAT(tv.text().isEmpty() && ps->language().isVietnamese() && !ps->reading());

    // The session is in Vietnamese by now, so an English voice must be refused and voiceID stay
    // empty. Skipped where no English voice is found.
    if (const QList<SpeechVoice> english = Voice::choices(LanguagePack::english()); !english.isEmpty()) {
        ps->selectVoice(english.first().identifier);
        CHECK_THAT(ps->voiceID().isEmpty());
    }

    for (const LanguagePack& pack : LanguagePack::all()) {
        ps->selectLanguage(pack.id());
        for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
            ps->select(level);
            const QList<PartnerPractice::Case> cases = ps->practice().questions();
            for (const PartnerPractice::Case& c : cases) {
                // Both reveals are needed on each case, because CHECK_VALUE below ends the run on
                // a part with no narration.
                ps->reveal();
                ps->reveal();
                tv.setText(draftText);
                for (const Part part : PartnerPractice::allParts) {
                    const QString n = CHECK_VALUE(ps->narration(part));
                    CHECK_THAT(!n.contains(draftText) && !n.contains(c.source) && !n.contains(c.revision));
                    CHECK_THAT(!n.contains(QLatin1String(".rs")) && !n.contains(QLatin1String(".toml")) &&
                               !n.contains(QLatin1String(".pel")));
                }
                ps->move(1);
            }
        }
    }

    tv.setText(draftText);
    // The utterance is prepared but not started when the parent pauses, so its late start must not
    // revive speech.
    events.prepare(u);
    s.pause();
    events.start(u);
    CHECK_THAT(!ps->preparingVoice() && !ps->speaking());
    CHECK_THAT(ps->closed() && tv.text().isEmpty() && s.partner() == nullptr);
    ps->read(Part::question);
    CHECK_THAT(!ps->reading());

    // The first partner is closed, so a new one is opened to test stop separately from pause.
    s.start();
    s.openPartner(book);
    const std::shared_ptr<PartnerSession> ps2 = CHECK_VALUE(s.sharedPartner());
    ps2->attach(&tv);
    tv.setText(draftText);
    s.stop();
    CHECK_THAT(ps2->closed() && tv.text().isEmpty() && s.partner() == nullptr);

    report(
        QStringLiteral("PASS oral opt-in, visible content, private draft, locale, navigation, stale callbacks, parent "
                       "pause and stop"));
}

namespace {

// The first draft editor under `view`, depth first in the children's order.
DraftEditor* findEditor(QObject* view) {
    // The root itself counts as a match; null means that no editor was found below it either.
    if (auto* editor = qobject_cast<DraftEditor*>(view))
        return editor;
    for (QObject* child : view->children())
        if (DraftEditor* found = findEditor(child))
            return found;
    return nullptr;
}

const QString typedDraft = QStringLiteral("Tôi sẽ lưu bản demo trong kho mã của khách hàng.");

}  // namespace

// Does nothing, not even a report line, unless TUTOR_QA_OUTPUT is set. Otherwise it renders two
// screens and tests a real DraftEditor in the second: typing, two ways of ending dictation that
// must keep the draft, and Escape, which must erase it and close the session.
void draftCheck(const PartnerPractice& book) {
    if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
        return;

    PartnerSession s1(book, LanguagePack::english(), QString(), true, PracticeProbe(), nullptr);
    s1.toggleTurn();
    // snapshotView owns the view, but the view just points at the session, so the session must
    // outlive this call.
    snapshotView(new PartnerView(&s1), QStringLiteral("oral-rehearse"));

    PartnerSession s2(book, LanguagePack::vietnamese(), QString(), true, PracticeProbe(), nullptr);
    // Without both reveals the answer's narration would be empty, and the check that it differs
    // from the typed draft would hold trivially.
    s2.reveal();
    s2.reveal();
    // Turns null if the editor is destroyed, so the second callback can detect that instead of
    // using a dangling pointer.
    QPointer<DraftEditor> box;
    snapshotView(
        new PartnerView(&s2), QStringLiteral("oral-compare"), QSize(960, 710),
        [&](QWidget* host) {
            DraftEditor* editor = findEditor(host);
            // window() returns the widget itself when it has no parent, so an editor that is its
            // own window is refused too.
            if (editor == nullptr || editor->window() == nullptr || editor->window() == editor ||
                !editor->window()->isWindow())
                CHECK_FATAL(QStringLiteral("no private draft editor in a window on the partner screen"));
            box = editor;
            editor->setFocus();
            // focusWidget() names the editor even while the window is inactive, where hasFocus()
            // would be false.
            CHECK_THAT(!editor->isUndoRedoEnabled() && editor->window()->focusWidget() == editor);
            // Typed: an input method's commit, the learner's own edit.
            QInputMethodEvent typing;
            typing.setCommitString(typedDraft);
            QCoreApplication::sendEvent(editor, &typing);
            CHECK_THAT(editor->text() == typedDraft && !s2.voice().playing() && s2.caption().isEmpty());
            CHECK_THAT(s2.narration(Part::answer) != typedDraft);

            PartnerDraftChecks::arm(s2);
            // The callable may be empty, so it is tested before the call.
            if (const auto cancel = editor->cancel())
                cancel();
            CHECK_THAT(!s2.closed() && !s2.dictating() && editor->text() == typedDraft);

            // Armed again because the cancel step has already ended dictation. The loss report
            // goes to the window, not the editor, and must leave the draft as it was.
            PartnerDraftChecks::arm(s2);
            KeyLoss::report(editor->window());
            CHECK_THAT(!s2.dictating() && editor->text() == typedDraft);
        },
        [&] {
            if (!box)
                CHECK_FATAL(QStringLiteral("the private draft editor went missing before the close"));
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // sendEvent returns after the event is handled, so the session must be closed and the
            // draft gone at once, with no turn of the event loop.
            QCoreApplication::sendEvent(box.data(), &escape);
            CHECK_THAT(s2.closed() && box->text().isEmpty());
        });
    report(QStringLiteral("PASS native editor, synthetic comparison and Escape cleanup"));
}

// Plays real speech twice per language: the default voice, cut off by the session's own interrupt,
// then a selected voice, cut off by pausing the parent. A language with no default voice is
// reported as skipped and does not fail the run.
void oralPlayback(const PartnerPractice& book) {
    for (const LanguagePack& pack : LanguagePack::all()) {
        PartnerSession ps(book, pack, QString(), true, PracticeProbe(), nullptr);
        const std::optional<SpeechVoice> d = Voice::defaultVoice(pack, ps.voices());
        if (!d) {
            report(QStringLiteral("SKIP native speech unavailable for ") + pack.id());
            continue;
        }
        CHECK_THAT(ps.voiceID().isEmpty() && !ps.voice().selected);

        ps.read(Part::question);
        // The cue must be present as well as sound, or the later check that interrupt clears it
        // would prove nothing.
        CHECK_THAT(wait([&] { return ps.voice().playing() && ps.speaking() && !ps.cue().isEmpty(); }));
        const std::optional<QString> a1 = ps.voice().events().activeVoiceID();
        // Counted in graphemes, so combining marks don't use up the limit of 60.
        CHECK_THAT(a1 == d->identifier && characters(ps.caption()) <= 60);

        // Copies a1, read while the speech was active, so the report can still name the voice
        // after the interrupt.
        const auto stop = [&ps, &pack, a1] {
            CHECK_THAT(ps.speaking() && ps.voice().playing());
            QElapsedTimer stopping;
            stopping.start();
            ps.interrupt();
            // The condition is polled about every 10 ms, so a voice that falls silent after 3 ms
            // is reported as roughly 0.010s.
            CHECK_THAT(wait([&] { return !ps.voice().playing(); }));
            const double seconds = double(stopping.nsecsElapsed()) / 1e9;
            CHECK_THAT(ps.caption().isEmpty() && ps.cue().isEmpty() && !ps.reading() && ps.pose() == PelPose::idle);
            report(QStringLiteral("PASS native %1 default=%2 didStart, word cue, speaking, interrupt=%3s")
                       .arg(pack.id(), CHECK_VALUE(a1), QString::number(seconds, 'f', 3)));
        };
        // The picture shows the screen while it speaks.
        if (qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
            snapshotView(new PartnerView(&ps), QStringLiteral("oral-") + pack.id(), QSize(960, 710), {}, stop);
        else
            stop();

        Session s2(true);
        // The language comes before the voice, since a session refuses a voice of another
        // language.
        s2.selectLanguage(pack.id());
        // Stays the default unless another voice, not named Fred, is found; with a single voice
        // installed, the manual choice is the default itself.
        SpeechVoice m = *d;
        for (const SpeechVoice& candidate : ps.voices()) {
            if (candidate.identifier != d->identifier && candidate.name != QLatin1String("Fred")) {
                m = candidate;
                break;
            }
        }
        s2.selectVoice(m.identifier);
        s2.openPartner(book);
        const std::shared_ptr<PartnerSession> p = CHECK_VALUE(s2.sharedPartner());
        p->reveal();
        p->reveal();
        PlainTextView tv;
        p->attach(&tv);
        // The marker differs from the model answer, so the caption check can tell spoken text from
        // the learner's draft.
        tv.setText(QStringLiteral("QA marker"));
        p->read(Part::answer);
        CHECK_THAT(wait([&] { return p->speaking() && !p->caption().isEmpty(); }));
        const std::optional<QString> a2 = p->voice().events().activeVoiceID();
        CHECK_THAT(p->caption() != tv.text() && a2 == m.identifier);
        // Playback may end a little after the pause, hence the wait; p keeps the partner alive for
        // the checks that follow.
        s2.pause();
        CHECK_THAT(wait([&] { return !p->voice().playing(); }));
        CHECK_THAT(p->closed() && tv.text().isEmpty() && !p->speaking() && p->caption().isEmpty());
        report(QStringLiteral("PASS native %1 manual=%2 model answer interrupted on parent pause")
                   .arg(pack.id(), CHECK_VALUE(a2)));
    }
}

}  // namespace Checks
