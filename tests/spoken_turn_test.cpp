// One spoken turn on a fake clock and a fake scheduler: its phases and what
// each move publishes, stale tokens, the deadline and its expiry, the seconds
// left and the Vietnamese and synthetic captures.
#include "voice/SpokenTurn.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Phase = SpokenTurn::Phase;
using Instant = SpokenTurn::Instant;

// A clock that moves only when told, and a scheduler that fires only when
// the test says so.
struct FakeMachine {
    // Begins away from the epoch, so a default Instant{} lies 1000 s in the past instead of being
    // equal to now.
    Instant time = Instant{} + 1000s;
    // One scheduled callback, shared by the pending list and the cancel function given to the
    // caller.
    struct Pending {
        Instant at;
        std::function<void()> fire;
        // Set by a cancel and also when the callback fires, so an item runs once unless a test
        // clears the flag.
        bool cancelled = false;
    };
    // Items stay here after they fire or are cancelled, which lets a test bring a cancelled one
    // back to life.
    std::vector<std::shared_ptr<Pending>> pending;
    bool vietnamese = true;

    // The functions it returns hold this machine's address, so the machine must outlive the turn
    // that uses them. The tests declare it before the turn for that reason.
    ModelClock clock() {
        ModelClock clock;
        clock.now = [this] { return time; };
        // Never fires at once, even for an instant already past; the item waits for the next
        // advance.
        clock.schedule = [this](Instant at, std::function<void()> fire) -> ModelClock::Cancel {
            auto item = std::make_shared<Pending>(Pending{at, std::move(fire)});
            pending.push_back(item);
            return [item] { item->cancelled = true; };
        };
        return clock;
    }
    // Reads the flag at each call, so a test can set it after the machine is made.
    std::function<bool()> recognizer() {
        return [this] { return vietnamese; };
    }

    // Moves the clock and fires whatever is due and not cancelled.
    void advance(std::chrono::milliseconds span) {
        // The clock moves first, so a callback that asks for the time gets the new one.
        time += span;
        // Works on a copy, because a callback may schedule again and grow the list during the
        // loop. What it adds waits for the next advance.
        const auto due = pending;
        for (const auto& item : due) {
            // An item is due at its exact instant, not just after it. The flag is read when its
            // place in the loop comes, so one callback can still cancel a later one in the same
            // pass.
            if (!item->cancelled && item->at <= time) {
                // Marked before the call, so a callback that advances the clock itself cannot fire
                // the same item twice.
                item->cancelled = true;
                item->fire();
            }
        }
    }
};

// What one move published, in order.
struct Recorder {
    // Each entry stores the phase as it is while the signal is being delivered. That shows whether
    // the signal came before or after the phase changed.
    explicit Recorder(SpokenTurn& turn) {
        QObject::connect(&turn, &SpokenTurn::willChange, [this, &turn] {
            log.push_back({"willChange", turn.phase()});
        });
        QObject::connect(&turn, &SpokenTurn::phaseChanged, [this, &turn] {
            log.push_back({"phaseChanged", turn.phase()});
        });
        QObject::connect(&turn, &SpokenTurn::changed, [this, &turn] { log.push_back({"changed", turn.phase()}); });
    }
    struct Entry {
        std::string signal;
        Phase phase;
        // Lets whole logs be compared with one EXPECT_EQ.
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> log;
};

// A capture that only reports a deadline and counts its stops.
class FakeCapture final : public VoiceTurn {
public:
    // The given instant is reported unchanged as the capture's deadline; nullopt means it has none
    // of its own.
    explicit FakeCapture(std::optional<Instant> until) : until_(until) {}
    void start() override {}
    void doneSpeaking() override {}
    void stop() override { ++stops; }
    std::optional<Instant> deadline() const override { return until_; }
    void setPreview(Text) override {}
    int stops = 0;

private:
    std::optional<Instant> until_;
};

// Names the turn's calls, so that a table can list them as steps.
enum class Move { begin, start, hear, finish, end };

const char* name(Move move) {
    switch (move) {
        case Move::begin: return "begin";
        case Move::start: return "start";
        case Move::hear: return "hear";
        case Move::finish: return "finish";
        case Move::end: return "end";
    }
    return "?";
}

}  // namespace

// Runs each table row on a new turn and checks the result, the phase and the signals after every
// step. Steps use the token current at that moment, so a refusal can come only from the phase. A
// refused move must publish nothing at all.
TEST(SpokenTurn, MovesOnlyAlongItsPhasesAndPublishesEachMove) {
    struct Step {
        Move move;
        // Whether the move takes effect: the expected result of start, hear and finish, and
        // whether signals are expected.
        bool applies;
        Phase after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // end applies even to an idle turn and publishes its three signals there too. A begin over a
    // listening turn goes straight to preparing, without passing through idle.
    const std::vector<Case> cases = {
        {"a whole turn",
         {{Move::begin, true, Phase::preparing},
          {Move::start, true, Phase::listening},
          {Move::hear, true, Phase::detected},
          {Move::finish, true, Phase::processing},
          {Move::end, true, Phase::idle}}},
        {"Done before any voice",
         {{Move::begin, true, Phase::preparing},
          {Move::start, true, Phase::listening},
          {Move::finish, true, Phase::processing}}},
        {"nothing moves an idle turn but begin and end",
         {{Move::start, false, Phase::idle},
          {Move::hear, false, Phase::idle},
          {Move::finish, false, Phase::idle},
          {Move::end, true, Phase::idle}}},
        {"no voice or end of input while preparing",
         {{Move::begin, true, Phase::preparing},
          {Move::hear, false, Phase::preparing},
          {Move::finish, false, Phase::preparing},
          {Move::start, true, Phase::listening}}},
        {"started only once",
         {{Move::begin, true, Phase::preparing},
          {Move::start, true, Phase::listening},
          {Move::start, false, Phase::listening},
          {Move::hear, true, Phase::detected},
          {Move::hear, false, Phase::detected},
          {Move::start, false, Phase::detected}}},
        {"processing takes no more input",
         {{Move::begin, true, Phase::preparing},
          {Move::start, true, Phase::listening},
          {Move::finish, true, Phase::processing},
          {Move::hear, false, Phase::processing},
          {Move::finish, false, Phase::processing},
          {Move::start, false, Phase::processing}}},
        {"a new turn over a running one",
         {{Move::begin, true, Phase::preparing},
          {Move::start, true, Phase::listening},
          {Move::begin, true, Phase::preparing}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        SpokenTurn turn(machine.clock(), machine.recognizer());
        Recorder recorder(turn);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(name(step.move));
            recorder.log.clear();
            // Read ahead of the move, since willChange has to arrive while the old phase still
            // holds.
            const Phase before = turn.phase();
            // begin and end cannot be refused, so this stays true for them and their rows must say
            // so as well.
            bool applied = true;
            switch (step.move) {
                case Move::begin: turn.begin(); break;
                case Move::start: applied = turn.start(turn.token(), machine.time + 20s); break;
                case Move::hear: applied = turn.hear(turn.token()); break;
                case Move::finish: applied = turn.finish(turn.token()); break;
                case Move::end: turn.end(); break;
            }
            EXPECT_EQ(applied, step.applies);
            EXPECT_EQ(turn.phase(), step.after);
            // For a start this reads willChange with preparing, then phaseChanged and changed,
            // both with listening.
            const std::vector<Recorder::Entry> published = {
                {"willChange", before}, {"phaseChanged", step.after}, {"changed", step.after}};
            if (step.applies)
                EXPECT_EQ(recorder.log, published);
            else
                EXPECT_TRUE(recorder.log.empty());
            EXPECT_EQ(turn.active(), step.after != Phase::idle);
            EXPECT_EQ(turn.micActive(), step.after == Phase::listening || step.after == Phase::detected);
            EXPECT_EQ(turn.processing(), step.after == Phase::processing);
        }
    }
}

// A token is good from the begin that returned it until the turn ends. Work that arrives later
// with an old token must not touch the turn now running, even where the phase would allow it.
TEST(SpokenTurn, RefusesWorkOfAnotherTurn) {
    FakeMachine machine;
    SpokenTurn turn(machine.clock(), machine.recognizer());
    // A turn that has not begun has a token too, but it does not count as current.
    const QUuid idle = turn.token();
    EXPECT_FALSE(turn.current(idle));

    const QUuid first = turn.begin();
    EXPECT_NE(first, idle);
    EXPECT_TRUE(turn.current(first));
    turn.end();
    // Ending is enough to make the token stale; no new turn has to begin first.
    EXPECT_FALSE(turn.current(first));
    const QUuid second = turn.begin();
    EXPECT_NE(second, first);

    Recorder recorder(turn);
    EXPECT_FALSE(turn.start(first, machine.time + 20s));
    EXPECT_FALSE(turn.current(first));
    EXPECT_EQ(turn.phase(), Phase::preparing);
    // The refused start carried a deadline, and it must not stay behind on the second turn.
    EXPECT_FALSE(turn.deadline());
    EXPECT_TRUE(turn.start(second, machine.time + 20s));
    EXPECT_FALSE(turn.hear(first));
    EXPECT_FALSE(turn.finish(first));
    EXPECT_FALSE(turn.finish(QUuid()));
    EXPECT_EQ(turn.phase(), Phase::listening);
    // The three signals of one start. The recorder was connected after begin, and the four refused
    // calls add nothing.
    EXPECT_EQ(recorder.log.size(), 3u) << "only the current turn's start was published";
}

// Part of a second counts as a whole one, so 19200 ms left gives 20 and 1 ms gives 1. Zero appears
// just when the deadline is reached, and the count never goes negative.
TEST(SpokenTurn, RemainingSecondsOnTheEnvironmentsClock) {
    struct Case {
        const char* name;
        std::chrono::milliseconds left;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"the whole window", 20000ms, 20},    {"a part of a second rounds up", 19200ms, 20},
        {"just before the deadline", 1ms, 1}, {"exactly one second", 1000ms, 1},
        {"at the deadline", 0ms, 0},          {"after the deadline", -3500ms, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        SpokenTurn turn(machine.clock(), machine.recognizer());
        const QUuid id = turn.begin();
        ASSERT_TRUE(turn.start(id, machine.time + 20s));
        // Sets the clock directly, without advance, so nothing scheduled can fire. With 19200 ms
        // left it moves 800 ms; with -3500 ms it moves 23.5 s, past the deadline.
        machine.time += 20000ms - c.left;
        EXPECT_EQ(turn.remainingSeconds(), c.expected);
        // The instant of the deadline itself is already too late: with 0 ms left the turn is
        // overdue.
        EXPECT_EQ(turn.inTime(), c.left > 0ms);
        EXPECT_EQ(turn.overdue(), c.left <= 0ms);
        // Accepted in the overdue cases as well: the passing of time does not change the phase by
        // itself.
        ASSERT_TRUE(turn.hear(id));
        EXPECT_EQ(turn.remainingSeconds(), c.expected) << "still counting once a voice is heard";
    }
}

TEST(SpokenTurn, RemainingSecondsOnlyWhileTheLearnerMaySpeak) {
    FakeMachine machine;
    SpokenTurn turn(machine.clock(), machine.recognizer());
    EXPECT_EQ(turn.remainingSeconds(), std::nullopt);
    const QUuid id = turn.begin();
    // A deadline can be set while preparing, but no seconds are shown until the turn listens.
    turn.setDeadline(machine.time + 20s);
    EXPECT_EQ(turn.remainingSeconds(), std::nullopt) << "preparing";
    // Started with neither a capture nor a fallback, the turn does not keep the 20 s deadline set
    // while preparing.
    ASSERT_TRUE(turn.start(id));
    EXPECT_EQ(turn.remainingSeconds(), std::nullopt) << "no deadline from the capture or the caller";
    turn.setDeadline(machine.time + 5s);
    EXPECT_EQ(turn.remainingSeconds(), 5);
    ASSERT_TRUE(turn.finish(id));
    EXPECT_EQ(turn.remainingSeconds(), std::nullopt) << "processing";
    turn.end();
    EXPECT_FALSE(turn.deadline());
}

TEST(SpokenTurn, StartTakesTheCapturesDeadlineBeforeTheCallers) {
    FakeMachine machine;
    SpokenTurn turn(machine.clock(), machine.recognizer());
    // Stays valid for all cases, because the clock does not move in this test.
    const Instant fallback = machine.time + 20s;
    struct Case {
        const char* name;
        bool capture;
        std::optional<Instant> own;
        std::optional<Instant> expected;
    };
    const std::vector<Case> cases = {
        {"the capture's own", true, machine.time + 7s, machine.time + 7s},
        {"a capture without one", true, std::nullopt, fallback},
        {"no capture", false, std::nullopt, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One turn serves all the cases. begin restarts it while it is still listening, and the
        // start below needs the new token.
        const QUuid id = turn.begin();
        if (c.capture)
            turn.hold(std::make_shared<FakeCapture>(c.own));
        ASSERT_TRUE(turn.start(id, fallback));
        EXPECT_EQ(turn.deadline(), c.expected);
    }
}

TEST(SpokenTurn, ExpiresOnlyTheTurnAndDeadlineItWasSetFor) {
    struct Case {
        const char* name;
        // What happens to the turn 1 ms before the expiry is due.
        std::function<void(SpokenTurn&, FakeMachine&)> between;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"untouched", [](SpokenTurn&, FakeMachine&) {}, true},
        {"the turn ended", [](SpokenTurn& turn, FakeMachine&) { turn.end(); }, false},
        {"a new turn began", [](SpokenTurn& turn, FakeMachine&) { turn.begin(); }, false},
        {"the deadline moved on", [](SpokenTurn& turn, FakeMachine& machine) { turn.setDeadline(machine.time + 30s); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        SpokenTurn turn(machine.clock(), machine.recognizer());
        turn.begin();
        int expired = 0;
        // The callback belongs to this turn and this deadline. Ending the turn, beginning another
        // or setting a new deadline must each make it void.
        turn.setDeadline(machine.time + 2s, [&] { ++expired; });
        machine.advance(1999ms);
        EXPECT_EQ(expired, 0) << "not before its instant";
        c.between(turn, machine);
        // A cancelled expiry that fired anyway must find nothing to do.
        for (const auto& item : machine.pending)
            item->cancelled = false;
        // Reaches exactly 2 s, so the revived item is due and does run. Cancelling alone is
        // therefore not enough: the turn has to recognise an outdated expiry itself. In the last
        // case the new deadline is still 29.999 s away.
        machine.advance(1ms);
        EXPECT_EQ(expired, c.fires ? 1 : 0);
    }
}

TEST(SpokenTurn, EndingStopsTheCaptureAndReleasesItAfterTheCall) {
    FakeMachine machine;
    SpokenTurn turn(machine.clock(), machine.recognizer());
    turn.begin();
    auto capture = std::make_shared<FakeCapture>(std::nullopt);
    // Watches the capture's lifetime without extending it.
    const std::weak_ptr<FakeCapture> weak = capture;
    turn.hold(capture);
    // Leaves the turn as the sole owner, so the checks below show when the turn lets go.
    capture.reset();
    ASSERT_EQ(turn.capture(), weak.lock().get());
    turn.end();
    EXPECT_EQ(turn.capture(), nullptr);
    ASSERT_FALSE(weak.expired()) << "a capture may be ending the turn from its own callback";
    EXPECT_EQ(weak.lock()->stops, 1);
    // The last reference is dropped from the event loop, after end has returned to its caller.
    QCoreApplication::processEvents();
    EXPECT_TRUE(weak.expired());
}

// A ready-made buffer can stand in for the microphone only while the turn is preparing and a
// Vietnamese recognizer is there. A refusal leaves the turn without any capture.
TEST(SpokenTurn, SyntheticVietnameseCaptureOnlyWhilePreparing) {
    // One channel of 160 frames at 16000 Hz, which is 10 ms. The channel's length has to agree
    // with frameLength.
    PcmBuffer buffer;
    buffer.sampleRate = 16000;
    buffer.frameLength = 160;
    buffer.channels.assign(1, std::vector<float>(160, 0.1f));
    struct Case {
        const char* name;
        std::vector<Move> moves;
        bool recognizer;
        bool takes;
    };
    const std::vector<Case> cases = {
        {"preparing", {Move::begin}, true, true},
        {"idle", {}, true, false},
        {"ended", {Move::begin, Move::end}, true, false},
        {"listening", {Move::begin, Move::start}, true, false},
        {"no Vietnamese recognizer", {Move::begin}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        machine.vietnamese = c.recognizer;
        SpokenTurn turn(machine.clock(), machine.recognizer());
        // Handles just the moves this table uses; hear and finish would be passed over without a
        // word.
        for (const Move move : c.moves) {
            if (move == Move::begin)
                turn.begin();
            else if (move == Move::start)
                turn.start(turn.token(), machine.time + 20s);
            else if (move == Move::end)
                turn.end();
        }
        EXPECT_EQ(turn.syntheticVI(buffer, true, VoiceTurn::Handlers()), c.takes);
        EXPECT_EQ(turn.vietnamese() != nullptr, c.takes);
        EXPECT_EQ(turn.capture() != nullptr, c.takes);
        if (c.takes) {
            // Both accessors give the same object: the Vietnamese capture is the one the turn
            // holds.
            EXPECT_EQ(turn.capture(), turn.vietnamese());
            // A second fabricated answer replaces the first capture.
            VietnameseTurn* first = turn.vietnamese();
            // Taking a capture leaves the turn preparing, so a second one is accepted.
            ASSERT_TRUE(turn.syntheticVI(buffer, true, VoiceTurn::Handlers()));
            // The old pointer is compared but not followed, since the turn no longer holds that
            // capture.
            EXPECT_NE(turn.vietnamese(), first);
        }
        // Outside the self-check run no stream is handed out.
        EXPECT_FALSE(turn.syntheticVIStream(16000, true, VoiceTurn::Handlers()));
        // Runs work queued during the case while the machine and the turn still exist.
        QCoreApplication::processEvents();
    }
}
