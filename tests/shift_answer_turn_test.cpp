/*
 * Runs a spoken answer through a real ShiftSession: pick a language, walk to a scene, open the
 * answer, listen, then deliver a final transcript through the listener. Each row ends in either a
 * proposal or a feedback message, and dismissing the answer must clear it.
 */
#include "shift/ShiftSession.h"

#include "course/LanguagePack.h"
#include "shift/DinnerShift.h"

#include <gtest/gtest.h>

namespace {

using Action = DinnerShift::Action;
using Phase = ShiftSession::InputPhase;

// The turn matches in the language its session holds at the moment the
// answer arrives, not the one the session was made with, and in the scene it
// was shown for.
TEST(ShiftAnswerTurn, MatchesInTheSessionsLanguageAndSceneOfTheMoment) {
    struct Case {
        const char* name;
        // Serves both as the language switched to and as the source of the spoken label.
        const LanguagePack* pack;
        std::initializer_list<Action> walk;
        Action said;
        std::optional<Action> proposed;
        // Empty where a proposal is expected, so a successful match must leave no message behind.
        QString feedback;
    };
    const QString noMatch = QStringLiteral("I couldn’t match that. Please try again.");
    const QString noMatchVI = QStringLiteral("Chưa nhận ra lựa chọn. Bạn thử lại nhé.");
    const Case cases[] = {
        {"English, first scene", &LanguagePack::english(), {Action::start}, Action::check, Action::check, {}},
        {"switched to Vietnamese", &LanguagePack::vietnamese(), {Action::start}, Action::check, Action::check, {}},
        {"moved on: check no longer offered",
         &LanguagePack::english(),
         {Action::start, Action::check},
         Action::check,
         std::nullopt,
         noMatch},
        {"moved on: ask offered",
         &LanguagePack::english(),
         {Action::start, Action::check},
         Action::ask,
         Action::ask,
         {}},
        {"Vietnamese, moved on",
         &LanguagePack::vietnamese(),
         {Action::start, Action::check},
         Action::check,
         std::nullopt,
         noMatchVI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShiftSession session(LanguagePack::english(), QString(), true);
        session.select(*c.pack);
        // The scene is read afresh for each step because an earlier choice may have moved the
        // session on.
        for (Action action : c.walk)
            session.choose(action, session.state().scene, std::nullopt);

        session.openAnswer();
        session.listen();
        // The transcript arrives while the session is still preparing, and the turn must
        // nevertheless finish in idle.
        ASSERT_EQ(session.inputPhase(), Phase::preparing);
        session.listener().final(c.pack->text(DinnerShift::label(c.said)));

        EXPECT_EQ(session.inputPhase(), Phase::idle);
        // Asserted, not merely expected, because the lines below dereference the proposal.
        ASSERT_EQ(session.proposal().has_value(), c.proposed.has_value());
        if (c.proposed) {
            EXPECT_EQ(session.proposal()->action, *c.proposed);
            EXPECT_TRUE(session.proposal()->heard);
        }
        EXPECT_EQ(session.feedback(), c.feedback);
        // Dismissing has to close the answer and drop the proposal, including one that was never
        // confirmed.
        session.dismissAnswer();
        EXPECT_FALSE(session.answerOpen());
        EXPECT_FALSE(session.proposal());
    }
}

}  // namespace
