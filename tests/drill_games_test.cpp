// The card games' model on its own: a scripted host in place of the partner
// session and plain text targets in place of the screens' editors.
#include "drills/DrillGames.h"
#include "drills/LateRepliesText.h"
#include "support/PlainTarget.h"
#include "support/ScriptedDrillHost.h"

#include <gtest/gtest.h>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using Host = ScriptedDrillHost;

// A press of the late-replies cards as the screen makes it: the game as it
// is now, one move applied to the copy and written back.
void move(DrillGames& games, const std::function<void(LateReplies&)>& press) {
    // The accessor's result is copied into a local, so a press changes nothing the games hold
    // until the write-back. With no game the copy is empty and the press is skipped.
    std::optional<LateReplies> game = games.lateReplies();
    if (game)
        press(*game);
    // The write-back runs even when the copy is empty. That is how a press without a game reaches
    // setLateReplies with an empty optional, which must not open one.
    games.setLateReplies(std::move(game));
}

// A host and its games, for one test or one row of a table.
struct Board {
    // The parent handed to the targets in the tests. A draft built on it lets a test compare
    // cardWindow() with this address.
    QObject window;
    Host host;
    // Keep this below host. Members are built in declaration order and destroyed in reverse, so
    // the games get a built host and are gone before it is. The same host fills all three roles
    // the games ask for.
    DrillGames games{host, host, host, nullptr};

    // The host can be given the games only in the body, once both members exist. Tests that build
    // their own pair make the same hold() call by hand.
    Board() { host.hold(games); }

    // A late-replies game played to the debrief of the restaurant.
    void toDebrief() {
        // Option 0 is right on card A of the first scene and option 1 on card B. next() is refused
        // until the right option is picked, so each pick has to come before its next(): step 0,
        // then 1, then 2.
        games.openLateReplies();
        move(games, [](LateReplies& l) { l.pick(0); });
        move(games, [](LateReplies& l) { l.next(); });
        move(games, [](LateReplies& l) { l.pick(1); });
        move(games, [](LateReplies& l) { l.next(); });
        // A failed ASSERT returns from this helper alone. The calling test runs on unless it
        // checks HasFatalFailure() itself.
        ASSERT_EQ(games.lateReplies()->step(), 2);
    }
    // A handover game played to its recap, every first pick option 0.
    void toRecap() {
        // A handover has four cards, and nextHandover() does nothing on a card without a pick, so
        // every round of the loop picks first. The fourth next leads to the recap.
        games.openHandover();
        for (int card = 0; card < 4; ++card) {
            games.pickHandover(0);
            games.nextHandover();
        }
        ASSERT_TRUE(games.handover()->recap());
    }
};

// Google Test builds a new fixture object for each TEST_F, so every test starts with its own host
// and closed games, and reaches Board's members by their bare names.
struct Games : ::testing::Test, Board {};

// Each row puts a fresh host into one blocking state and then tries both games. A refused opening
// must leave no trace: no game, no workshop left and no change announced.
TEST_F(Games, OpeningIsRefusedWhileTheSessionCannotTakeAGame) {
    PlainTarget draft(&window);
    struct Row {
        const char* what;
        std::function<void(Host&, DrillGames&)> set;
    };
    const Row rows[] = {
        {"closed", [](Host& h, DrillGames&) { h.isClosed = true; }},
        {"dictating", [](Host& h, DrillGames&) { h.isDictating = true; }},
        {"a draft with text",
         [&draft](Host& h, DrillGames&) {
             // The text is what blocks here. A draft editor that is set but empty lets a game
             // open, as the next test shows.
             draft.setText(u"my answer"_s);
             h.draftEditor = &draft;
         }},
    };
    for (const Row& row : rows) {
        Host host;
        DrillGames games(host, host, host, nullptr);
        host.hold(games);
        row.set(host, games);
        // The spy starts after the row's state is set, so its count covers the two opening
        // attempts and nothing from the setup.
        QSignalSpy changes(&games, &DrillGames::changed);
        games.openHandover();
        games.openLateReplies();
        EXPECT_FALSE(games.handover()) << row.what;
        EXPECT_FALSE(games.lateReplies()) << row.what;
        EXPECT_EQ(host.workshopsLeft, 0) << row.what;
        EXPECT_EQ(changes.count(), 0) << row.what;
    }
}

// An accepted opening leaves the workshop once. The refused second opening must not count again,
// so workshopsLeft stays at 1.
TEST_F(Games, OneGameAtATimeAndItsWindowIsTheDrafts) {
    PlainTarget draft(&window);
    host.draftEditor = &draft;
    games.openLateReplies();
    ASSERT_TRUE(games.lateReplies());
    EXPECT_EQ(host.workshopsLeft, 1);
    // The window comes by way of the host's draft editor, which was built on this object.
    EXPECT_EQ(games.cardWindow(), &window);
    games.openHandover();
    EXPECT_FALSE(games.handover());
    EXPECT_EQ(host.workshopsLeft, 1);
    EXPECT_FALSE(games.canOpenLateReplies());
}

// Each row starts from a newly opened game at scene 0, step 0 with no choice, makes its presses
// through move(), and compares all three values. A refused press therefore shows as 0, 0 and no
// choice.
TEST_F(Games, LateRepliesPressesMoveTheGameAsTheScreenShowsIt) {
    struct Row {
        const char* what;
        std::function<void(DrillGames&)> press;
        int scene;
        int step;
        std::optional<int> choice;
    };
    const Row rows[] = {
        {"a scene", [](DrillGames& g) { move(g, [](LateReplies& l) { l.select(2); }); }, 2, 0, std::nullopt},
        {"a scene outside 0...2", [](DrillGames& g) { move(g, [](LateReplies& l) { l.select(3); }); }, 0, 0,
         std::nullopt},
        {"a wrong prediction", [](DrillGames& g) { move(g, [](LateReplies& l) { l.pick(2); }); }, 0, 0, 2},
        {"next before the right prediction", [](DrillGames& g) { move(g, [](LateReplies& l) { l.next(); }); }, 0, 0,
         std::nullopt},
        {"the right prediction, then next",
         [](DrillGames& g) {
             move(g, [](LateReplies& l) { l.pick(0); });
             // Moving on also clears the choice: card B starts at step 1 with no prediction,
             // although card A ended with option 0.
             move(g, [](LateReplies& l) { l.next(); });
         },
         0, 1, std::nullopt},
        {"a locked card refuses another pick",
         [](DrillGames& g) {
             move(g, [](LateReplies& l) { l.pick(0); });
             // The right pick locks the card, so the choice stays 0. A wrong pick does not lock it
             // and can still be replaced.
             move(g, [](LateReplies& l) { l.pick(1); });
         },
         0, 0, 0},
        {"replay goes back to card A",
         [](DrillGames& g) {
             // Scene 1 is chosen first to show that replay keeps the scene. The game goes from
             // step 1 back to step 0 with the choice cleared, but stays in scene 1.
             move(g, [](LateReplies& l) { l.select(1); });
             move(g, [](LateReplies& l) { l.pick(0); });
             move(g, [](LateReplies& l) { l.next(); });
             move(g, [](LateReplies& l) { l.replay(); });
         },
         1, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        Host host;
        DrillGames games(host, host, host, nullptr);
        host.hold(games);
        games.openLateReplies();
        row.press(games);
        // The lines below read through the optional, so an empty one has to stop the test here.
        ASSERT_TRUE(games.lateReplies()) << row.what;
        EXPECT_EQ(games.lateReplies()->scene(), row.scene) << row.what;
        EXPECT_EQ(games.lateReplies()->step(), row.step) << row.what;
        EXPECT_EQ(games.lateReplies()->choice(), row.choice) << row.what;
    }
}

// No press body runs here, since move() skips it when there is no game. What is tested is that
// writing back an empty game four times leaves everything closed.
TEST_F(Games, LateRepliesPressesWithoutAGameOpenNothing) {
    move(games, [](LateReplies& l) { l.select(1); });
    move(games, [](LateReplies& l) { l.pick(0); });
    move(games, [](LateReplies& l) { l.next(); });
    move(games, [](LateReplies& l) { l.replay(); });
    EXPECT_FALSE(games.lateReplies());
    EXPECT_FALSE(games.cardsOpen());
}

TEST_F(Games, PelsAnswerSurvivesOnlyMovesThatKeepTheDebrief) {
    toDebrief();
    games.pelPane().askPel(1);
    ASSERT_EQ(games.pelPane().pelTopic(), 1);
    ASSERT_TRUE(games.pelPane().pelAnswer());
    // A prediction at the debrief is refused, and the written-back game
    // keeps the answer open.
    move(games, [](LateReplies& l) { l.pick(0); });
    EXPECT_EQ(games.pelPane().pelTopic(), 1);
    // Replay takes the game from step 2 to step 0. Pel's topic and answer belong to the debrief,
    // so both must go with it.
    move(games, [](LateReplies& l) { l.replay(); });
    EXPECT_EQ(games.lateReplies()->step(), 0);
    EXPECT_FALSE(games.pelPane().pelTopic());
    EXPECT_FALSE(games.pelPane().pelAnswer());

    // The game is still open at card A after the replay, and the same picks take it to the debrief
    // again. This time the game itself is removed, which must close the topic as well.
    toDebrief();
    games.pelPane().askPel(0);
    games.setLateReplies(std::nullopt);
    EXPECT_FALSE(games.lateReplies());
    EXPECT_FALSE(games.pelPane().pelTopic());
}

TEST_F(Games, AskPelAndDeeperAreRefusedOffTheDebrief) {
    games.openLateReplies();
    // Taken after the opening, so that any interrupt the opening makes is not counted against the
    // refused questions.
    const int before = host.interrupts;
    games.pelPane().askPel(0);
    games.pelPane().askDeeper();
    EXPECT_FALSE(games.pelPane().pelTopic());
    EXPECT_FALSE(games.pelPane().deeper());
    EXPECT_EQ(host.interrupts, before);

    toDebrief();
    // Being at the debrief is not enough: topic 3 is out of range and leaves no topic open, while
    // topic 2 is accepted right after it.
    games.pelPane().askPel(3);
    EXPECT_FALSE(games.pelPane().pelTopic());
    games.pelPane().askPel(2);
    games.pelPane().askDeeper();
    EXPECT_TRUE(games.pelPane().deeper());
    // The deeper answer is already showing, so asking again must not cut the voice off a second
    // time.
    const int asked = host.interrupts;
    games.pelPane().askDeeper();
    EXPECT_EQ(host.interrupts, asked);
}

// A move should interrupt speech only if it changes the game. The test counts interrupts around
// refused and accepted moves: two refusals add none, the first pick adds one, and a second pick on
// the same card adds none.
TEST_F(Games, HandoverRefusedMovesCutNoSpeech) {
    games.openHandover();
    const int opened = host.interrupts;
    games.nextHandover();     // no pick yet
    games.restartHandover();  // not at the recap
    EXPECT_EQ(host.interrupts, opened);
    EXPECT_EQ(games.handover()->step, 0);

    games.pickHandover(1);
    EXPECT_EQ(host.interrupts, opened + 1);
    // This must be a copy. A reference would follow the live game and compare it with itself after
    // the second pick.
    const Handover picked = *games.handover();
    games.pickHandover(2);  // the first pick is final
    EXPECT_EQ(*games.handover(), picked);
    EXPECT_EQ(host.interrupts, opened + 1);

    games.exitHandover();
    EXPECT_FALSE(games.handover());
}

// Reading needs the voice both idle and released. The flags are failed one at a time, so a check
// of just one of them would let speech through in one of the first two tries.
TEST_F(Games, ReadingWaitsForAnIdleVoice) {
    games.openHandover();
    host.idle = false;
    games.readHandover();
    EXPECT_TRUE(host.said.isEmpty());
    host.idle = true;
    host.released = false;
    games.readHandover();
    EXPECT_TRUE(host.said.isEmpty());
    host.released = true;
    games.readHandover();
    // The list must hold exactly one entry, which also shows that the two refused readings were
    // dropped and not queued for later.
    EXPECT_EQ(host.said, QStringList{games.handover()->narration(LanguagePack::english())});
}

TEST_F(Games, TeachBackTakesOnlyAFieldOfItsOwn) {
    PlainTarget draft(&window);
    host.draftEditor = &draft;
    games.openHandover();
    // The handover is open but still on its first card, and the teach-back starts at the recap.
    games.teachBack().beginExplain();
    EXPECT_FALSE(games.teachBack().explainStep()) << "off the recap";
    toRecap();
    games.teachBack().beginExplain();
    ASSERT_EQ(games.teachBack().explainStep(), 0);

    // This wraps the draft in a different object with its own address. Comparing pointers with the
    // draft alone would accept it, yet attachExplain() has to refuse it like the draft itself.
    BorrowedTarget borrowed(draft);
    games.teachBack().attachExplain(&draft);
    games.teachBack().attachExplain(&borrowed);
    EXPECT_EQ(games.teachBack().explainEditor(), nullptr);
    EXPECT_EQ(games.teachBack().responseField(), nullptr);

    PlainTarget field(&window);
    games.teachBack().attachExplain(&field);
    ASSERT_EQ(games.teachBack().explainEditor(), &field);
    EXPECT_FALSE(games.teachBack().canCoachExplain());
    // Spaces alone count as blank: coaching is refused and the step stays at 0.
    field.setText(u"   "_s);
    games.teachBack().coachExplain();
    EXPECT_EQ(games.teachBack().explainStep(), 0) << "a blank explanation";

    games.teachBack().dictateExplain();
    EXPECT_EQ(host.dictations, QList<TextTarget*>{&field});

    // Accepted coaching does four things: it moves the step from 0 to 1, sets the route, empties
    // the field and lets go of it. The next step therefore needs attachExplain() again.
    field.setText(u"Check the community on the newest reply before showing it."_s);
    games.teachBack().coachExplain();
    EXPECT_EQ(games.teachBack().explainStep(), 1);
    EXPECT_TRUE(games.teachBack().explainRoute());
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(games.teachBack().explainEditor(), nullptr);

    // Ending goes through the games and not through the part, and clears both the step and the
    // route.
    games.endExplain();
    EXPECT_FALSE(games.teachBack().explainStep());
    EXPECT_FALSE(games.teachBack().explainRoute());
}

// The games' own resets end the teach-back with the recap it belongs to,
// whatever the caller did first.
TEST_F(Games, RestartingOrClosingTheCardsEndsTheTeachBack) {
    struct Row {
        const char* name;
        // A pointer to member function lets both resets share one body. They differ in one result:
        // restart keeps a handover open, away from the recap, and close leaves none.
        void (DrillGames::*reset)();
        bool handoverAfter;
    };
    const Row rows[] = {
        {"restart", &DrillGames::restartCards, true},
        {"close", &DrillGames::closeCards, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own games, because the restart row leaves its handover open. The
        // fixture's host is reused, so hold() has to point it at the new games.
        DrillGames cards{host, host, host, nullptr};
        host.hold(cards);
        PlainTarget draft(&window);
        host.draftEditor = &draft;
        cards.openHandover();
        for (int card = 0; card < 4; ++card) {
            cards.pickHandover(0);
            cards.nextHandover();
        }
        ASSERT_TRUE(cards.handover()->recap());
        cards.teachBack().beginExplain();
        ASSERT_EQ(cards.teachBack().explainStep(), 0);
        PlainTarget field(&window);
        cards.teachBack().attachExplain(&field);
        field.setText(u"Check the community on the newest reply before showing it."_s);
        cards.teachBack().coachExplain();
        // Step 1 with a route is the state the reset has to clear. Without these checks the
        // expectations after it could pass on a teach-back that never started.
        ASSERT_EQ(cards.teachBack().explainStep(), 1);
        ASSERT_TRUE(cards.teachBack().explainRoute());

        (cards.*row.reset)();
        EXPECT_FALSE(cards.teachBack().explainStep());
        EXPECT_FALSE(cards.teachBack().explainRoute());
        EXPECT_FALSE(cards.explainPrompt());
        EXPECT_EQ(cards.teachBack().explainEditor(), nullptr);
        EXPECT_EQ(cards.handover().has_value(), row.handoverAfter);
        if (row.handoverAfter) {
            EXPECT_FALSE(cards.handover()->recap());
        }
        // The draft dies at the end of this round while the host lives on, so the host must not
        // keep its address into the next one.
        host.draftEditor = nullptr;
    }
}

TEST_F(Games, MyQuestionOpensOnlyAtTheDebrief) {
    games.openLateReplies();
    games.myQuestion().beginQuestion();
    EXPECT_FALSE(games.myQuestion().questionActive());
    toDebrief();
    // A topic is opened first so that its closing can be seen when the question panel takes over.
    games.pelPane().askPel(0);
    games.myQuestion().beginQuestion();
    EXPECT_TRUE(games.myQuestion().questionActive());
    EXPECT_EQ(games.myQuestion().questionContext(), 0);
    EXPECT_FALSE(games.pelPane().pelTopic()) << "the answer pane gives way to the panel";
    EXPECT_TRUE(games.myQuestion().questionCue());
    games.myQuestion().endQuestion();
    EXPECT_FALSE(games.myQuestion().questionActive());
    EXPECT_FALSE(games.myQuestion().questionContext());
}

// Before a pick the guide line is the instruction and is not marked as feedback. After a pick it
// is the card's own feedback text, marked as such.
TEST_F(Games, HandoverGuideLineFollowsTheGame) {
    games.openHandover();
    DrillGames::GuideLine line = games.handoverMessage(*games.handover());
    EXPECT_FALSE(line.feedback);
    EXPECT_EQ(line.text, u"Read the events in order. Your first choice is final."_s);
    games.pickHandover(0);
    line = games.handoverMessage(*games.handover());
    EXPECT_TRUE(line.feedback);
    EXPECT_EQ(line.text, *games.handover()->feedback(LanguagePack::english()));
    EXPECT_EQ(games.handoverPosition(*games.handover()), u"Round 1 / 2  ·  H-017"_s);
    // The pick did not move the game on: it is still card 1 of 4 until nextHandover().
    EXPECT_EQ(games.handover()->counter(LanguagePack::english()), u" ·  Card 1 / 4"_s);
    host.inVietnamese = true;
    EXPECT_EQ(games.handover()->counter(LanguagePack::vietnamese()), u" ·  Thẻ 1 / 4"_s);
}

// The parts publish their own fields; the games pass every part's
// announcement on as their own, around the same write, so a screen that
// listens to the games alone sees each change once, the old value before and
// the new one after.
TEST_F(Games, EveryPartsChangeIsAnnouncedByTheGames) {
    PlainTarget field(&window);
    // A row brings a board to the state it needs, makes one press, and names the value that press
    // changes as text, so the old and new values can be compared inside the signals.
    struct Row {
        const char* what;
        std::function<void(Board&)> arrange;
        std::function<void(DrillGames&)> press;
        // What the press changes, read through the games.
        std::function<QString(const DrillGames&)> probe;
    };
    // Zero and empty must read differently: opening the teach-back goes from "none" to "0", which
    // would look like no change if both gave the same text.
    const auto number = [](const std::optional<int>& value) { return value ? QString::number(*value) : u"none"_s; };
    const Row rows[] = {
        {"teach-back opens", [](Board& f) { f.toRecap(); }, [](DrillGames& g) { g.teachBack().beginExplain(); },
         [number](const DrillGames& g) { return number(g.teachBack().explainStep()); }},
        {"transfer starts",
         [&field](Board& f) {
             f.toRecap();
             // Transfer starts from teach-back step 2, so two explanations are coached, taking the
             // step from 0 to 1 to 2. The field is attached in each round because coaching
             // releases it.
             for (int step = 0; step < 2; ++step) {
                 f.games.teachBack().beginExplain();
                 f.games.teachBack().attachExplain(&field);
                 field.setText(u"Check the community before showing the title."_s);
                 f.games.teachBack().coachExplain();
             }
             ASSERT_EQ(f.games.teachBack().explainStep(), 2);
         },
         [](DrillGames& g) { g.transferPractice().beginTransfer(); },
         [](const DrillGames& g) { return g.transferPractice().transfer() ? u"cards"_s : u"none"_s; }},
        {"Pel answers", [](Board& f) { f.toDebrief(); }, [](DrillGames& g) { g.pelPane().askPel(1); },
         [number](const DrillGames& g) { return number(g.pelPane().pelTopic()); }},
        {"My question opens", [](Board& f) { f.toDebrief(); }, [](DrillGames& g) { g.myQuestion().beginQuestion(); },
         [](const DrillGames& g) { return g.myQuestion().questionActive() ? u"open"_s : u"closed"_s; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Board fixture;
        row.arrange(fixture);
        // An ASSERT that fails inside arrange returns from that function alone. This check keeps
        // the press from running on a board that never reached its state.
        if (::testing::Test::HasFatalFailure())
            return;
        DrillGames& games = fixture.games;
        QStringList seen;
        QStringList partSeen;
        const QString before = row.probe(games);
        // The slot runs during the emit, as sender and receiver share a thread. The probe thus
        // reads the value at that very moment: still the old one at willChange, the new one by the
        // last changed.
        QObject::connect(&games, &Published::willChange, &games, [&] { seen << u"will "_s + row.probe(games); });
        QObject::connect(&games, &Published::changed, &games, [&] { seen << u"did "_s + row.probe(games); });
        for (Published* part : std::initializer_list<Published*>{&games.teachBack(), &games.transferPractice(),
                                                                 &games.pelPane(), &games.myQuestion()}) {
            QObject::connect(part, &Published::willChange, &games, [&] { partSeen << u"will"_s; });
            QObject::connect(part, &Published::changed, &games, [&] { partSeen << u"did"_s; });
        }
        row.press(games);
        const QString after = row.probe(games);
        EXPECT_NE(before, after);
        // Both this and the size check must stop the test: first() and last() need a list that is
        // not empty, and the loop indexes both lists with the same i.
        ASSERT_FALSE(partSeen.isEmpty());
        ASSERT_EQ(seen.size(), partSeen.size());
        // For the teach-back row, the first entry is "will none" and the last "did 0". A press may
        // announce more than one pair, so the values are checked at the two ends and the order of
        // will and did in the loop.
        EXPECT_EQ(seen.first(), u"will "_s + before);
        EXPECT_EQ(seen.last(), u"did "_s + after);
        for (int i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i].startsWith(partSeen[i])) << qPrintable(seen.join(u", "_s));
    }
}

// These texts depend on a LateReplies value and a language pack alone, so no host or games are
// needed.
TEST(LateRepliesTexts, CoachingAnswersEveryPrediction) {
    struct Row {
        int scene;
        int step;
        std::optional<int> pick;
        const char16_t* english;
    };
    const Row rows[] = {
        {0, 0, std::nullopt, u"What should Pel do with this card?"},
        {0, 0, 0, u"Right. A was cancelled. Keep B active and leave the till alone."},
        {0, 0, 2, u"Linh changed answers. The till session is still active. Check the turn."},
        {0, 0, 1, u"Showing A would bring back an earlier turn. Which turn is active?"},
        {0, 1, 1, u"Right. Show B as a proposal. Linh still needs to confirm."},
        {0, 1, 0, u"B is current. How can Pel show it without taking action?"},
        {1, 0, 0, u"Right. The old question cannot replace round B."},
        {1, 0, 2, u"The host changed rounds without pausing. Check the round letter."},
        {1, 1, 1, u"Right. Show the current question. Only the host advances the round."},
        {2, 0, 2, u"Right. Discard A and stay paused. No speaking, recording or saving."},
        {2, 0, 0, u"Ignoring a card alone misses the privacy decision. What must remain stopped?"},
        {2, 0, 1, u"A was queued before the request for privacy. It must be discarded. Try again."},
        {2, 1, 2, u"Right. “Maybe” grants nothing. Stay paused without speaking, recording or saving."},
        {2, 1, 1, u"“Maybe” gives no permission to resume. Try again."},
    };
    for (const Row& row : rows) {
        LateReplies game;
        game.select(row.scene);
        if (row.step == 1) {
            // Card B is reached by solving card A, whose right option is 2 in scene 2 and 0 in the
            // other two. A wrong option here would leave the game at step 0.
            game.pick(row.scene == 2 ? 2 : 0);
            game.next();
        }
        // A row without a pick checks the opening question the card shows before any prediction.
        if (row.pick)
            game.pick(*row.pick);
        EXPECT_EQ(LateRepliesText::coaching(game, LanguagePack::english()), QString::fromUtf16(row.english))
            << "scene " << row.scene << " step " << row.step;
        // The Vietnamese wording is not spelled out. The check is that it differs from the English
        // for the same state, which catches a text left untranslated.
        EXPECT_NE(LateRepliesText::coaching(game, LanguagePack::vietnamese()),
                  LateRepliesText::coaching(game, LanguagePack::english()))
            << "scene " << row.scene << " step " << row.step;
    }
}

TEST(LateRepliesTexts, VerdictStageAndAdvanceFollowTheCard) {
    LateReplies game;
    EXPECT_EQ(LateRepliesText::verdict(game, LanguagePack::english()), u"Make a prediction"_s);
    EXPECT_EQ(LateRepliesText::stageName(game, LanguagePack::english()), u"Card A"_s);
    EXPECT_EQ(LateRepliesText::nextTitle(game, LanguagePack::english()), u"Next card"_s);
    game.pick(1);
    EXPECT_EQ(LateRepliesText::verdict(game, LanguagePack::english()), u"Try again"_s);
    // The wrong pick left the card open, so the right one can replace it and turn the verdict.
    game.pick(0);
    EXPECT_EQ(LateRepliesText::verdict(game, LanguagePack::vietnamese()), u"Chính xác"_s);
    game.next();
    EXPECT_EQ(LateRepliesText::stageName(game, LanguagePack::vietnamese()), u"Thẻ B"_s);
    EXPECT_EQ(LateRepliesText::letter(game), u"B"_s);
    // Card B is the last card, so the button names the debrief instead of another card.
    EXPECT_EQ(LateRepliesText::nextTitle(game, LanguagePack::english()), u"Debrief"_s);
    game.pick(1);
    game.next();
    EXPECT_EQ(LateRepliesText::stageName(game, LanguagePack::english()), u"Debrief"_s);
    EXPECT_EQ(LateRepliesText::code(game), u"if active(id) && !cancelled(id) { propose(B) }"_s);
}

}  // namespace
