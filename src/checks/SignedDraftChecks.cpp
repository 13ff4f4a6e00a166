/*
 * Runs a recorded Vietnamese answer through dictation twice, first into a partner draft and then
 * into a private question. In each half the recording is fed in, the session must move from
 * listening to detected, the answer is ended by hand, and the resulting text is compared exactly.
 * Both halves use the same draft editor in turn. Closing a session must empty the text it was
 * working on.
 */
#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PartnerDraftChecks.h"
#include "drills/DrillGames.h"
#include "drills/LateReplies.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "platform/PcmBuffer.h"

#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace PartnerDraftChecks {

namespace {

using Phase = PartnerSession::DictationPhase;
using Clock = std::chrono::steady_clock;

// What the recognizer program answers for each pinned recording.
QString transcript(bool longer) {
    return longer ? QStringLiteral(
                        "NGƯỜI VIẾT BẢN VÁ KHÔNG TỰ DUYỆT SAU KHI CÓ ĐÁNH GIÁ ĐỘC LẬP ĐIỀU PHỐI VIÊN MỚI "
                        "YÊU CẦU HỢP NHẤT")
                  : QStringLiteral("KIỂM TRA HÓA ĐƠN");
}

// Looks again every 10 ms while `holds` and the deadline has not passed,
// turning the main event loop so the capture's deliveries arrive. The
// requirement after it decides.
void waitWhile(const std::function<bool()>& holds, Clock::time_point deadline) {
    while (holds() && Clock::now() < deadline)
        Checks::spin(10ms);
}

// Dictates into a draft that already holds text and expects one append, then an empty draft after
// close().
void draftHalf(const PartnerPractice& book, const PcmBuffer& recording, bool longer, DraftEditor& draft) {
    const QString heard = transcript(longer);
    PartnerSession session(book, LanguagePack::vietnamese(), QString(), true, PracticeProbe(), nullptr);
    if (longer)
        session.move(3);
    session.attach(&draft);
    // The existing text makes the outcome telling. The short recording must give "v1. KIỂM TRA HÓA
    // ĐƠN", so replacing the text, losing the space or appending twice would all show.
    draft.setText(QStringLiteral("v1."));
    session.dictate();
    session.turns().syntheticVI(recording);
    // Both waits share this deadline, so time spent on detection is taken from the time left for
    // recognition.
    const Clock::time_point deadline = Clock::now() + 21s;

    waitWhile([&] { return session.dictation() == Phase::listening; }, deadline);
    // The wait also ends on timeout or on a change to some other phase, so the phase is checked
    // here. The draft must still be untouched, because sound alone adds no text.
    CHECK_THAT(session.dictation() == Phase::detected && draft.text() == QStringLiteral("v1."));
    session.doneSpeaking();
    CHECK_THAT(session.dictation() == Phase::processing && !session.micActive());
    waitWhile([&] { return session.dictating(); }, deadline);

    // A duplicate final after the dictation has ended changes nothing.
    const Listener::Text final = session.turns().listener().final;
    final(heard);
    CHECK_THAT(draft.text() == QStringLiteral("v1. ") + heard && session.caption().isEmpty() && !session.dictating());
    CHECK_THAT(session.practice().stage() == PartnerPractice::Stage::question && !session.speaking());
    session.close();
    CHECK_THAT(draft.text().isEmpty());
}

// Plays the late-replies game through two rounds, then dictates a question and searches for it
// only on request.
void questionHalf(const PartnerPractice& book, const PcmBuffer& recording, bool longer, DraftEditor& draft) {
    PartnerSession session(book, LanguagePack::vietnamese(), QString(), true, PracticeProbe(), nullptr);
    session.attach(&draft);
    session.cards().openLateReplies();
    for (const int prediction : {0, 1}) {
        // The game is changed in a local copy and stored back; without setLateReplies() the
        // session would not receive the pick. It is fetched again before next(), and an absent
        // game skips the step.
        if (std::optional<LateReplies> game = session.cards().lateReplies()) {
            game->pick(prediction);
            session.cards().setLateReplies(game);
        }
        if (std::optional<LateReplies> game = session.cards().lateReplies()) {
            game->next();
            session.cards().setLateReplies(game);
        }
    }

    session.cards().myQuestion().beginQuestion();
    const std::unique_ptr<DraftEditor> question(DraftEditor::make(true));
    session.cards().myQuestion().attachQuestion(question.get());
    session.cards().myQuestion().dictateQuestion();
    session.turns().syntheticVI(recording);
    const Clock::time_point deadline = Clock::now() + 21s;

    waitWhile([&] { return session.dictation() == Phase::listening; }, deadline);
    CHECK_THAT(session.dictation() == Phase::detected && question->text().isEmpty());
    session.doneSpeaking();
    CHECK_THAT(session.dictation() == Phase::processing && !session.micActive());
    waitWhile([&] { return session.dictating(); }, deadline);
    // The question began empty, so its text must equal the transcript with nothing in front.
    CHECK_THAT(!session.dictating() && session.turns().listener().released() && question->text() == transcript(longer));
    // A dictated question is neither searched nor answered by itself.
    CHECK_THAT(!session.cards().myQuestion().suggestion() && !session.cards().pelPane().pelAnswer() &&
               session.caption().isEmpty());

    // Search and opening are now asked for explicitly. The recording is no known question, so
    // there is no match, the question stays active and nothing is answered or spoken.
    session.cards().myQuestion().findQuestion();
    session.cards().myQuestion().openQuestion();
    CHECK_THAT(session.cards().myQuestion().noMatch() && session.cards().myQuestion().questionActive() &&
               draft.text().isEmpty());
    CHECK_THAT(!session.cards().pelPane().pelAnswer() && !session.speaking() && !session.preparingVoice());
    // The question editor is declared after the session and is destroyed before it, so the session
    // is closed while the editor still exists.
    session.close();
    CHECK_THAT(question->text().isEmpty());
}

}  // namespace

void signed_(const PartnerPractice& book, const PcmBuffer& recording, bool longer) {
    const QString mode = longer ? QStringLiteral("true") : QStringLiteral("false");
    // Never shown: it only serves as the private draft of both sessions.
    const std::unique_ptr<DraftEditor> draft(DraftEditor::make(true));
    // The order matters: this half leaves the draft empty, and the next one expects it empty while
    // the question is dictated.
    draftHalf(book, recording, longer, *draft);
    Checks::report(QStringLiteral("PASS signed VI draft pinned PCM, exact single append, long=") + mode);
    questionHalf(book, recording, longer, *draft);
    Checks::report(QStringLiteral("PASS signed VI private question, pinned non-question rejected, long=") + mode);
}

}  // namespace PartnerDraftChecks
