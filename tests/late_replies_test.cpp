/*
 * Plays short scripts of moves against the game and compares the resulting scene, step, choice and
 * correctness. play() turns a script into calls, and of() reduces the game to a State that can be
 * compared and printed. Games are passed by value, so a script can continue from an earlier game
 * without changing it. The scripts pin two cards per scene followed by a debrief, with a right
 * pick needed to move on. The last test feeds pairs of such games to keepsDebrief().
 */
#include "drills/LateReplies.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What a game shows; the value itself has no equality.
struct State {
    int scene;
    // 0 is card A, 1 is card B and 2 is the debrief.
    int step;
    // Empty means nothing is picked, which must stay distinct from option 0, a real pick.
    std::optional<int> choice;
    // False after a wrong pick, and also when nothing is picked, as at the debrief.
    bool correct;
    bool operator==(const State&) const = default;
};

// GoogleTest finds this through the namespace of State, so keep the two together. Without it a
// failure would print raw bytes.
void PrintTo(const State& state, std::ostream* os) {
    *os << "{scene " << state.scene << ", step " << state.step << ", choice "
        << (state.choice ? std::to_string(*state.choice) : std::string("none")) << ", "
        << (state.correct ? "correct" : "not correct") << "}";
}

State of(const LateReplies& game) {
    // The order must follow the fields of State. Scene and step are both int, so swapping them
    // would still compile.
    return {game.scene(), game.step(), game.choice(), game.correct()};
}

// Moves in the screen's terms: "s2" select scene 2, "p1" pick option 1,
// "n" next, "r" replay.
LateReplies play(const std::vector<std::string>& moves, LateReplies game = {}) {
    for (const std::string& move : moves) {
        // stoi accepts a sign, so "p-1" passes -1 and scripts can try out-of-range values. A bare
        // "n" or "r" gets 0, which goes unused.
        const int arg = move.size() > 1 ? std::stoi(move.substr(1)) : 0;
        switch (move[0]) {
            case 's': game.select(arg); break;
            case 'p': game.pick(arg); break;
            case 'n': game.next(); break;
            case 'r': game.replay(); break;
            // Records a failure but doesn't stop, so the remaining moves still run.
            default: ADD_FAILURE() << "unknown move " << move;
        }
    }
    return game;
}

// The right option of each card, rightOption[scene][step].
constexpr int rightOption[3][2] = {{0, 1}, {0, 1}, {2, 2}};

TEST(LateReplies, FreshGameIsCardAOfTheRestaurant) {
    EXPECT_EQ(of(LateReplies{}), (State{0, 0, std::nullopt, false}));
}

TEST(LateReplies, MovesFollowTheRules) {
    struct Row {
        const char* what;
        std::vector<std::string> moves;
        State state;
    };
    // Refused moves must leave everything as it was, so many rows make a pick first. In "s1",
    // "p1", "p0", "p2" the wrong 1 leaves the card open, 0 locks it, and 2 is ignored, so the
    // choice stays 0. By contrast, selecting the scene already open is accepted and clears both
    // step and choice.
    const Row rows[] = {
        {"a wrong pick does not lock", {"s1", "p1"}, {1, 0, 1, false}},
        {"next after a wrong pick does nothing", {"s1", "p1", "n"}, {1, 0, 1, false}},
        {"the right pick locks card A", {"s1", "p1", "p0"}, {1, 0, 0, true}},
        {"a pick on a locked card is ignored", {"s1", "p1", "p0", "p2"}, {1, 0, 0, true}},
        {"next from a right pick opens card B", {"s1", "p0", "n"}, {1, 1, std::nullopt, false}},
        {"card B of the restaurant wants option 1", {"p0", "n", "p1"}, {0, 1, 1, true}},
        {"Memories stays paused on card A", {"s2", "p2"}, {2, 0, 2, true}},
        {"Memories stays paused on card B", {"s2", "p2", "n", "p2"}, {2, 1, 2, true}},
        {"Memories: ignore is wrong on card B", {"s2", "p2", "n", "p0"}, {2, 1, 0, false}},
        {"Memories: show only the current is wrong on card A", {"s2", "p1"}, {2, 0, 1, false}},
        {"pick 3 is refused", {"p3"}, {0, 0, std::nullopt, false}},
        {"pick -1 is refused", {"p1", "p-1"}, {0, 0, 1, false}},
        {"select 3 is refused", {"s1", "p1", "s3"}, {1, 0, 1, false}},
        {"select -1 is refused", {"s2", "p2", "n", "s-1"}, {2, 1, std::nullopt, false}},
        {"selecting the open scene restarts it", {"s1", "p0", "n", "p1", "s1"}, {1, 0, std::nullopt, false}},
        {"select leaves the debrief for card A", {"p0", "n", "p1", "n", "s2"}, {2, 0, std::nullopt, false}},
        {"replay keeps the scene", {"s2", "p2", "n", "p1", "r"}, {2, 0, std::nullopt, false}},
        {"replay leaves the debrief", {"p0", "n", "p1", "n", "r"}, {0, 0, std::nullopt, false}},
        {"the debrief takes no pick", {"p0", "n", "p1", "n", "p0"}, {0, 2, std::nullopt, false}},
        {"the debrief has no way forward", {"p0", "n", "p1", "n", "n", "n"}, {0, 2, std::nullopt, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(of(play(row.moves)), row.state) << row.what;
}

// Every option on every card of every scene is right exactly for its key.
TEST(LateReplies, OnlyTheCardsOwnOptionIsCorrect) {
    for (int scene = 0; scene < 3; ++scene) {
        for (int step = 0; step < 2; ++step) {
            for (int option = 0; option < 3; ++option) {
                // Each option gets a fresh game, because a right pick would lock the card against
                // the next one.
                LateReplies game = play({"s" + std::to_string(scene)});
                // Card B can be reached only by answering card A rightly, so that answer is played
                // first.
                if (step == 1)
                    game = play({"p" + std::to_string(rightOption[scene][0]), "n"}, game);
                game.pick(option);
                const bool right = option == rightOption[scene][step];
                EXPECT_EQ(of(game), (State{scene, step, option, right}))
                    << "scene " << scene << " step " << step << " option " << option;
            }
        }
    }
}

// Wrong, right, wrong again, next, twice over, in every scene.
TEST(LateReplies, EveryScenePlaysToItsDebrief) {
    for (int scene = 0; scene < 3; ++scene) {
        std::vector<std::string> moves{"s" + std::to_string(scene)};
        for (int step = 0; step < 2; ++step) {
            const int right = rightOption[scene][step];
            // Gives an option that is never the right one: 1 becomes 2, and 2 wraps round to 0.
            const std::string wrong = "p" + std::to_string((right + 1) % 3);
            // The second wrong pick must bounce off the locked card. If it replaced the right one,
            // "n" would be refused and the scene would never reach step 2.
            moves.insert(moves.end(), {wrong, "p" + std::to_string(right), wrong, "n"});
        }
        LateReplies game = play(moves);
        EXPECT_EQ(of(game), (State{scene, 2, std::nullopt, false})) << "scene " << scene;
        // Neither a pick nor next may move the game once it is at the debrief.
        game = play({"p0", "p1", "p2", "n"}, game);
        EXPECT_EQ(of(game), (State{scene, 2, std::nullopt, false})) << "scene " << scene;
    }
}

TEST(LateReplies, OnlyTheSameSceneAtTheDebriefKeepsTheAnswer) {
    const LateReplies cardA;
    const LateReplies cardB = play({"p0", "n"});
    const LateReplies debrief = play({"p0", "n", "p1", "n"});
    const LateReplies otherDebrief = play({"s2", "p2", "n", "p2", "n"});
    // The Memories debrief with one more refused pick: still the same scene.
    const LateReplies otherAgain = play({"p0"}, otherDebrief);
    struct Row {
        const char* what;
        // An empty value stands for no open game, so opening and closing can be tested as well.
        std::optional<LateReplies> before, after;
        bool keeps;
    };
    // The answer is true only when both games exist, share a scene, and the later one is at the
    // debrief. The earlier one may be at any step: card B with nothing picked still counts. Replay
    // and selecting the open scene keep the scene but return to card A, so they give false.
    const Row rows[] = {
        {"nothing over nothing", std::nullopt, std::nullopt, false},
        {"opening a game", std::nullopt, cardA, false},
        {"a debrief after nothing", std::nullopt, debrief, false},
        {"the unchanged debrief written back", debrief, debrief, true},
        {"a refused pick at the debrief", otherDebrief, otherAgain, true},
        {"card B reaching the debrief", cardB, debrief, true},
        {"another scene's debrief", debrief, otherDebrief, false},
        {"replay from the debrief", debrief, play({"r"}, debrief), false},
        {"selecting the open scene", debrief, play({"s0"}, debrief), false},
        {"closing the game", debrief, std::nullopt, false},
        {"a pick before the debrief", cardA, play({"p1"}), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LateReplies::keepsDebrief(row.before, row.after), row.keeps) << row.what;
}

}  // namespace
