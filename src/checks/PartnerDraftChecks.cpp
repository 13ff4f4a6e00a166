/*
 * Drives dictation into the private draft with synthetic sound and hand-delivered transcripts, so
 * no real microphone is needed. run() first calls the My-question and late-replies checks, then
 * dictates on every case in both languages, and last works on a partner opened from a tutor
 * session. A turn goes through arm(), doneSpeaking() and a final transcript, in that order; the
 * later checks break the order or slip an action in between. What they compare is mostly the draft
 * text, which tells whether a final was appended, dropped or cleared.
 */
#include "checks/PartnerDraftChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PartnerCardChecks.h"
#include "checks/PartnerQuestionChecks.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerView.h"
#include "tutor/Session.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QList>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace PartnerDraftChecks {

namespace {

using Phase = PartnerSession::DictationPhase;

// The trailing two spaces and the mixed case are deliberate test matter: appending must give
// "v1.API  KHÔNG sửa Code_42" with no blank trimmed, no letter changed and no accent lost.
const QString base = QStringLiteral("v1.API  ");
const QString heard = QStringLiteral("KHÔNG sửa Code_42");

// Space, Return and keypad Enter, each as a repeating key-down and a
// key-up, and a double click.
QList<InputEvent> keyFixture() {
    QList<InputEvent> events;
    for (const int code : {InputEvent::space, InputEvent::returnKey, InputEvent::keypadEnter}) {
        events << InputEvent{InputEvent::Kind::keyDown, 0, true, code};
        events << InputEvent{InputEvent::Kind::keyUp, 0, false, code};
    }
    events << InputEvent{InputEvent::Kind::leftMouseUp, 2, false, 0};
    return events;
}

// Delivers a final result under the given token; callers pass the current token or an older one to
// see whether it is accepted.
void complete(PartnerSession& session, const QUuid& token) {
    session.turns().listener().transcript(heard, true, token);
}

}  // namespace

// Also used by the card checks and render(). The order matters: Dictate leaves the turn preparing,
// and only the window, the started event and the first buffer make the microphone count as active.
// An amplitude of 0 gives a turn in which nothing was said.
void arm(PartnerSession& session, float amplitude, std::chrono::milliseconds limit) {
    session.dictate();
    CHECK_THAT(session.qa() && session.dictation() == Phase::preparing && !session.micActive());
    Listener& listener = session.turns().listener();
    listener.arm(std::make_shared<CaptureWindow>(limit, std::chrono::milliseconds(1150), true));
    listener.inputEvent(AnswerInputEvent::started);
    listener.pcmReceiver(nullptr)(Checks::tone(amplitude));
    CHECK_THAT(session.micActive() && session.remainingSeconds().has_value());
}

void run(const PartnerPractice& book) {
    questions(book);
    cards(book);

    const std::unique_ptr<DraftEditor> draft(DraftEditor::make(true));
    // The draft is private: it can be typed into but offers no format for copying or dragging, and
    // keeps no undo history.
    CHECK_THAT(draft->writableFormats().isEmpty() && draft->editable() && !draft->isUndoRedoEnabled());

    // None of these may count as a deliberate press: a held key repeats, a key-up ends an earlier
    // press, and a double click would act twice.
    for (const InputEvent& event : keyFixture())
        CHECK_THAT(!PartnerSession::deliberate(event));

    int turns = 0;
    for (const LanguagePack& pack : LanguagePack::all()) {
        PartnerSession session(book, pack, QString(), true, PracticeProbe(), nullptr);
        session.attach(draft.get());
        Listener& listener = session.turns().listener();
        for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
            session.select(level);
            const qsizetype cases = session.practice().questions().size();
            for (qsizetype i = 0; i < cases; ++i) {
                draft->setText(base);
                // With everything selected, inserting at the selection would replace the old text;
                // the check below wants it kept and the new words added after it.
                draft->selectAll();
                // A rehearsal is running when Dictate comes, and it must not itself take the
                // microphone.
                session.toggleTurn();
                CHECK_THAT(session.rehearsing() && !session.dictating() && listener.released());
                arm(session);
                const QUuid token = listener.generation;
                // A second Dictate during the turn must not restart it, as the token taken before
                // is used to the end. The partial result that follows must reach neither the
                // caption nor the draft.
                session.dictate();
                listener.transcript(heard, false, token);
                CHECK_THAT(session.caption().isEmpty() && draft->text() == base);
                session.doneSpeaking();
                // Done twice is the same as once: the turn stays in processing, and its countdown
                // is gone.
                session.doneSpeaking();
                CHECK_THAT(session.dictation() == Phase::processing && !session.remainingSeconds());
                complete(session, token);
                // The same final arrives again through the callback; the draft must hold the heard
                // words once, not twice.
                const Listener::Text final = listener.final;
                final(heard);
                CHECK_THAT(draft->text() == base + heard && !session.draftNotice().isEmpty());
                CHECK_THAT(!session.dictating() && !session.speaking() && listener.released() &&
                           session.caption().isEmpty());
                CHECK_THAT(session.practice().stage() == PartnerPractice::Stage::question);
                // Moving on empties the draft, also on the last case of a level, where there is no
                // further case to go to.
                session.move(1);
                CHECK_THAT(draft->text().isEmpty());
                ++turns;
            }
        }
        // Closed before render() builds its own sessions.
        session.close();
        render(book, pack);
    }

    // A parent tutor session whose partner practice is dictating.
    Session parent(true);
    parent.openPartner(book);
    // The shared pointer keeps the partner alive after the parent's stop, so that closed() can
    // still be asked at the end.
    const std::shared_ptr<PartnerSession> partner = CHECK_VALUE(parent.sharedPartner());
    partner->attach(draft.get());
    Listener& listener = partner->turns().listener();
    draft->setText(base);
    arm(*partner);
    // While the partner dictates, nothing asked of the parent may start its microphone, its voice
    // or its lesson.
    parent.start();
    parent.replay();
    parent.toggleMic();
    parent.ask(QStringLiteral("synthetic"));
    CHECK_THAT(!parent.mic() && !parent.speaking() && parent.lesson().phase() == Lesson::Phase::ready);

    // The final of a cancelled turn, by token and by its callback.
    {
        // Callback and token are both taken before the cancel. The new turn is already processing
        // when they are used, so a listener that ignored the token would end the wrong turn with
        // the old words.
        const Listener::Text oldFinal = listener.final;
        const QUuid oldToken = listener.generation;
        partner->cancelDictation();
        arm(*partner);
        partner->doneSpeaking();
        complete(*partner, oldToken);
        oldFinal(heard);
        CHECK_THAT(draft->text() == base && partner->dictation() == Phase::processing);
    }

    // A complete result before Done.
    partner->cancelDictation();
    arm(*partner);
    // A final that comes before Done ends the turn, but its words are dropped.
    complete(*partner, listener.generation);
    CHECK_THAT(!partner->dictating() && draft->text() == base);

    // Silence.
    arm(*partner, 0);
    // Words reported for a silent recording are not trusted: the turn ends and the draft stays as
    // it was.
    partner->doneSpeaking();
    complete(*partner, listener.generation);
    CHECK_THAT(!partner->dictating() && draft->text() == base);

    // A passed time limit.
    arm(*partner, 0.2f, 25ms);
    partner->doneSpeaking();
    // Waits 40 ms against a limit of 25 ms, so the final comes after the deadline although Done
    // was in time.
    Checks::spin(40ms);
    complete(*partner, listener.generation);
    CHECK_THAT(!partner->dictating() && draft->text() == base);

    // Actions between Done and the final: each discards the final.
    const QList<std::function<void()>> late = {
        [&] { partner->deactivate(); },
        [&] { partner->interrupt(); },
        [&] { partner->toggleTurn(); },
        [&] { partner->reveal(); },
        [&] { partner->read(PartnerPractice::Part::answer); },
        [&] { partner->selectVoice(QString()); },
        [&] { listener.unavailable(QString()); },
        [&] {
            // The text ends up exactly as it was, so comparing it would miss the edit; the change
            // itself has to discard the final.
            draft->setText(QStringLiteral("edit"));
            draft->setText(base);
        },
        [&] {
            // An input method composing "x" without committing it. The composition must end the
            // turn even though no finished text was entered.
            QList<QInputMethodEvent::Attribute> attributes{{QInputMethodEvent::Cursor, 1, 0}};
            QInputMethodEvent marked(QStringLiteral("x"), attributes);
            marked.setCommitString(QString(), 0, 0);
            QCoreApplication::sendEvent(draft.get(), &marked);
            draft->unmarkText();
            draft->setText(base);
        },
    };
    // All actions share one partner, so each must also leave it ready for the next arm(). The
    // final is delivered through the callback found after the action.
    for (const auto& action : late) {
        arm(*partner);
        partner->doneSpeaking();
        action();
        const Listener::Text final = listener.final;
        final(heard);
        CHECK_THAT(draft->text() == base && !partner->dictating() && listener.released());
    }

    // Cancellations while the turn listens: each empties the draft.
    const QList<std::function<void()>> cancellations = {
        [&] { partner->clearDraft(); },
        [&] { partner->move(1); },
        [&] { partner->select(PartnerPractice::Level::advanced); },
        [&] { partner->selectLanguage(LanguagePack::vietnamese().id()); },
        [&] { parent.stop(); },
    };
    // The text is set again each round because the action before emptied it. The parent's stop has
    // to be the last entry, since it closes the partner.
    for (const auto& action : cancellations) {
        draft->setText(base);
        arm(*partner);
        action();
        const Listener::Text final = listener.final;
        final(heard);
        CHECK_THAT(draft->text().isEmpty() && listener.released() && !partner->dictating());
    }
    CHECK_THAT(partner->closed());

    Checks::report(QStringLiteral("PASS partner draft %1 bilingual turns, private append, early/late, edit, IME, "
                                  "silence, parent and cancellation")
                       .arg(turns));
}

// Does nothing unless the variable is exactly 1.
void render(const PartnerPractice& book, const LanguagePack& pack) {
    if (qgetenv("TUTOR_DRAFT_QA") != QByteArrayLiteral("1"))
        return;
    enum class State { idle, active, processing, review };
    const struct {
        State state;
        const char* name;
    } states[] = {
        {State::idle, "idle"}, {State::active, "active"}, {State::processing, "processing"}, {State::review, "review"}};
    for (const auto& [state, name] : states) {
        // A new session for each state, so that none inherits a turn or a draft from the one
        // before.
        PartnerSession session(book, pack, QString(), true, PracticeProbe(), nullptr);
        auto* screen = new PartnerView(&session);
        const QString shot = QStringLiteral("draft-") + pack.id() + QLatin1Char('-') + QLatin1String(name);
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const State wanted = state;
        Checks::snapshotView(
            screen, shot, QSize(PartnerView::screenWidth, PartnerView::screenHeight), [&session, wanted](QWidget*) {
                if (wanted == State::idle)
                    return;
                // Nothing is attached here by hand: the screen must have brought its own editor,
                // which arm() needs.
                CHECK_THAT(session.editor() != nullptr);
                arm(session);
                Checks::spin(std::chrono::milliseconds(80));
                // The states build on each other: active stops after arm(), processing adds Done,
                // and review adds a final under the current token.
                if (wanted != State::active)
                    session.doneSpeaking();
                if (wanted == State::review) {
                    const bool vi = session.language().isVietnamese();
                    session.turns().listener().transcript(
                        vi ? QStringLiteral("KHÔNG sửa API 42") : QStringLiteral("Do not change API 42"), true,
                        session.turns().listener().generation);
                }
                Checks::spin(std::chrono::milliseconds(100));
            });
        // Without a snapshot folder the harness leaves the screen to us.
        if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
            delete screen;
        session.close();
    }
}

}  // namespace PartnerDraftChecks
