// The late-replies game through the partner session, in both languages:
// what keeps it closed, what it refuses while open, its cards, Pel's answers
// at the debrief, a resigning window, the language switch and the close.
#include "checks/PartnerCardChecks.h"

#include "checks/Harness.h"
#include "checks/PartnerDraftChecks.h"
#include "drills/DrillGames.h"
#include "drills/LateReplies.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "platform/Speech.h"
#include "voice/SpeechEvents.h"

#include <QSet>
#include <QWidget>
#include <memory>

namespace PartnerDraftChecks {

namespace {

// One change of the open game, written back as the screen writes it.
void change(PartnerSession& session, const std::function<void(LateReplies&)>& step) {
    // The step edits a local copy, and only the write-back reaches the session. With no open game
    // nothing happens and nothing is reported, so a game that failed to open shows up in a later
    // check instead.
    if (std::optional<LateReplies> game = session.cards().lateReplies()) {
        step(*game);
        session.cards().setLateReplies(std::move(game));
    }
}

// Like step() below, needs an open game, since it unwraps the optional through CHECK_VALUE.
int scene(const PartnerSession& session) {
    return CHECK_VALUE(session.cards().lateReplies()).scene();
}

int step(const PartnerSession& session) {
    return CHECK_VALUE(session.cards().lateReplies()).step();
}

// The spare window of one language, never shown, closed when its pass ends.
struct SpareWindow {
    // The member initializer has already built the widget when this body runs, so the attribute is
    // set before anything could show it.
    SpareWindow() { window->setAttribute(Qt::WA_DontShowOnScreen); }
    ~SpareWindow() { window->close(); }
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
};

}  // namespace

// One editor serves both languages while each pass builds its own session, so a pass must not rely
// on the text it finds there.
void cards(const PartnerPractice& book) {
    const std::unique_ptr<DraftEditor> draft(DraftEditor::make(true));
    for (const LanguagePack& pack : LanguagePack::all()) {
        PartnerSession session(book, pack, QString(), true, PracticeProbe(), nullptr);
        session.attach(draft.get());

        // A draft holding only a space keeps the game closed.
        draft->setText(QStringLiteral(" "));
        session.cards().openLateReplies();
        CHECK_THAT(!session.cards().lateReplies() && draft->text() == QStringLiteral(" "));

        // So does a running dictation.
        session.clearDraft();
        // The draft was emptied just above, which leaves the running dictation as the only reason
        // for the next open to be refused.
        arm(session);
        session.cards().openLateReplies();
        CHECK_THAT(!session.cards().lateReplies() && session.micActive());

        // Once open: a clip ready for a token of before, Dictate and a new
        // Studio question are all refused.
        session.cancelDictation();
        session.studioQuestion();
        // Taken before the game opens, so that the clip delivered with it below belongs to a
        // Studio question the opening has already ended.
        const QUuid token = session.playback().studioToken();
        session.cards().openLateReplies();
        CHECK_THAT(session.cards().lateReplies().has_value());
        session.playback().studioReadyForQA(token, std::nullopt);
        session.dictate();
        session.studioQuestion();
        CHECK_THAT(!session.dictating() && !session.playback().studioActive() && session.turns().listener().released());
        CHECK_THAT(scene(session) == 0 && !session.speaking());

        // Declared after the session, hence destroyed first: the window closes while the session
        // still exists.
        const SpareWindow spare;
        // Collects Pel's questions over all scenes of one language; it starts empty again for the
        // other language.
        QSet<QString> seen;
        SpeechEvents& events = session.voice().events();
        for (int s = 0; s < 3; ++s) {
            change(session, [s](LateReplies& game) { game.select(s); });
            // Pel answers only at the debrief, so asking on the first card must leave both
            // question and answer empty.
            session.cards().pelPane().askPel(0);
            CHECK_THAT(!session.cards().pelPane().pelQuestion() && !session.cards().pelPane().pelAnswer());
            for (int card = 0; card < 2; ++card) {
                // Scenes 0 and 1 want choice 0 on card 0 and choice 1 on card 1; scene 2 wants
                // choice 2 on both. The wrong pick is the next one round: 0 gives 1, 1 gives 2, 2
                // gives 0.
                const int right = s < 2 ? card : 2;
                const int wrong = (right + 1) % 3;
                change(session, [wrong](LateReplies& game) { game.pick(wrong); });
                // After a wrong pick, next() must stay on the same card so that it can be tried
                // again.
                change(session, [](LateReplies& game) { game.next(); });
                CHECK_THAT(step(session) == card && !CHECK_VALUE(session.cards().lateReplies()).correct());
                change(session, [right](LateReplies& game) { game.pick(right); });
                // A right pick locks the card: this later wrong one must not undo it, or next()
                // would no longer advance.
                change(session, [wrong](LateReplies& game) { game.pick(wrong); });
                CHECK_THAT(CHECK_VALUE(session.cards().lateReplies()).correct());
                change(session, [](LateReplies& game) { game.next(); });
            }
            // Two solved cards lead to step 2, the debrief, which starts with no choice made.
            CHECK_THAT(step(session) == 2 && !CHECK_VALUE(session.cards().lateReplies()).choice());

            for (int topic = 0; topic < 3; ++topic) {
                session.cards().pelPane().askPel(topic);
                const QString plain = CHECK_VALUE(session.cards().pelPane().pelQuestion());
                CHECK_THAT(!seen.contains(plain));
                seen.insert(plain);
                CHECK_THAT(!session.preparingVoice() && !session.speaking());

                // Stands in for the voice: the events are fed by hand with an utterance of the
                // answer's text. The pointer is kept because a late event of the same utterance is
                // sent further down.
                const auto utterance =
                    std::make_shared<SpeechUtterance>(CHECK_VALUE(session.cards().pelPane().pelAnswer()));
                events.prepare(utterance);
                events.start(utterance);
                events.word(utterance, TextRange{0, 1});
                CHECK_THAT(session.speaking() && !session.cue().isEmpty());

                // Another window losing its place ends the speech and the cue, but the written
                // answer has to stay.
                session.sheetResigned(spare.window.get());
                CHECK_THAT(session.cards().pelPane().pelAnswer() == utterance->text() && !session.speaking() &&
                           session.cue().isEmpty());

                session.cards().pelPane().askDeeper();
                const QString deeperQuestion = CHECK_VALUE(session.cards().pelPane().pelQuestion());
                CHECK_THAT(!seen.contains(deeperQuestion));
                seen.insert(deeperQuestion);
                const QString deeper = CHECK_VALUE(session.cards().pelPane().pelAnswer());
                // Asking deeper twice must not move on from the deeper answer, and a late word of
                // the earlier utterance must not bring a caption back.
                session.cards().pelPane().askDeeper();
                events.word(utterance, TextRange{2, 1});
                CHECK_THAT(session.cards().pelPane().pelAnswer() == deeper && session.caption().isEmpty());
            }
        }
        // 3 scenes × 3 topics × 2 questions, the plain and the deeper one, make 18 when none
        // repeats.
        CHECK_THAT(seen.size() == 18);

        // Switches to the other language while the debrief of scene 2 is open: the scene stays,
        // the cards start again at step 0, and Pel's texts go, as they were in the old language.
        session.selectLanguage(session.language().isVietnamese() ? LanguagePack::english().id()
                                                                 : LanguagePack::vietnamese().id());
        CHECK_THAT(!session.cards().pelPane().pelQuestion() && !session.cards().pelPane().pelAnswer());
        CHECK_THAT(scene(session) == 2 && step(session) == 0);

        // Writing back an empty game closes it; the practice must still stand on the case it had
        // before.
        session.cards().setLateReplies(std::nullopt);
        CHECK_THAT(session.cards().canOpenLateReplies() && session.practice().current().id == book.current().id);

        // Reopened so that close() has a game to end; afterwards none may be opened again.
        session.cards().openLateReplies();
        session.close();
        CHECK_THAT(!session.cards().lateReplies() && !session.cards().canOpenLateReplies());
    }
    Checks::report(QStringLiteral(
        "PASS Late replies EN/VI, draft and capture exclusion, stale Studio, retries, lock, reset and close"));
}

}  // namespace PartnerDraftChecks
