#include "shift/ShiftAnswerTurn.h"

#include "course/LanguagePack.h"
#include "shift/DinnerShift.h"
#include "voice/Environment.h"

#include <gtest/gtest.h>

namespace {

using Action = DinnerShift::Action;
using Phase = ShiftAnswerTurn::InputPhase;

// An owner whose language the test changes under the turn.
struct Owner final : PartContext {
    LanguagePack pack = LanguagePack::english();
    Environment machine;
    const LanguagePack& language() const override { return pack; }
    const Environment& environment() const override { return machine; }
    bool closed() const override { return false; }
    bool inForeground() const override { return true; }
    bool quiet() const override { return true; }
    void interrupt() override {}
};

// The turn matches in the language its owner holds at the moment the answer
// arrives, not the one it was made with, and in the scene it was shown for.
TEST(ShiftAnswerTurn, MatchesInTheOwnersLanguageAndSceneOfTheMoment) {
    Owner owner;
    DinnerShift shift;
    ShiftAnswerTurn turn(owner, true);

    struct Case {
        const char* name;
        const LanguagePack* pack;
        std::initializer_list<Action> walk;
        Action said;
        std::optional<Action> proposed;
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
        owner.pack = *c.pack;
        shift = DinnerShift();
        for (Action action : c.walk)
            shift.choose(action);

        turn.show(shift.scene);
        turn.prepare();
        ASSERT_EQ(turn.spoken().phase(), Phase::preparing);
        turn.listener().final(c.pack->text(DinnerShift::label(c.said)));

        EXPECT_EQ(turn.spoken().phase(), Phase::idle);
        ASSERT_EQ(turn.proposal().has_value(), c.proposed.has_value());
        if (c.proposed) {
            EXPECT_EQ(turn.proposal()->action, *c.proposed);
            EXPECT_TRUE(turn.proposal()->heard);
        }
        EXPECT_EQ(turn.feedback(), c.feedback);
        turn.dismiss();
        EXPECT_FALSE(turn.open());
        EXPECT_FALSE(turn.proposal());
    }
}

}  // namespace
