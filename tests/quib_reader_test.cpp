/*
 * Drives a QuibReader over the embedded course, with its surroundings replaced, and checks page
 * moves, question search, reading aloud and microphone turns. The reader calls into Machine
 * through the functions of its environment, and a test answers through the FakeCapture that
 * Machine kept or by moving Machine's clock. Microphone turns therefore run entirely on fake time,
 * while reading aloud uses the voice code with a replaced sound output and waits in the Qt event
 * loop. Many tests take a State snapshot before an action and compare it afterwards, which is how
 * "changes nothing" is checked. The audio factory and the list of voices are shared by the whole
 * process, so the fixture resets them after each test, once the reader is gone.
 */
#include "support/PacedOutput.h"
#include "window/QuibReader.h"

#include "course/LanguagePack.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "voice/Voice.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <vector>

// The way the tests reach these two steps of reading aloud without playing anything. spoken needs
// a reader because the wording of the address follows that reader's language; refused judges the
// text alone.
struct QuibReaderPeer {
    static QString spoken(const QuibReader& reader, const QString& text) { return reader.spoken(text); }
    static bool refused(const QString& text) { return QuibReader::refused(text); }
};

namespace {

using namespace std::chrono_literals;
using Instant = QuibReader::Instant;
using MicIssue = QuibReader::MicIssue;

// Throws instead of using an ASSERT macro, because those macros return without a value and so
// cannot stand in a function that returns a reference. GoogleTest reports the exception as a
// failure of the running test.
const QuibCourse& shipped() {
    const auto& course = QuibCourse::embedded();
    if (!course)
        throw std::runtime_error("the embedded course is missing");
    return *course;
}

// Declared ahead because Machine holds pointers to captures while a capture holds a reference to
// its Machine. For the same reason environment() is defined after both: creating a FakeCapture
// needs the complete type.
class FakeCapture;

// The machine around a reader: whether it is in front, whether a recognizer
// is there, a clock that moves only when told, the deadline timers and every
// capture the reader made.
struct Machine {
    // One timer the reader asked for: when it is due, what to run, and whether it is spent.
    struct Task {
        Instant at;
        std::function<void()> fire;
        // Set by the reader's cancel function and also by advance() just before firing, so one
        // flag keeps a timer from running a second time.
        bool cancelled = false;
    };

    // Read afresh at each question the reader asks, so a test can flip it in the middle of a turn.
    bool front = true;
    // Whether a recognizer is reported as available, for either language.
    bool recognizer = true;
    // A cancelled timer that fires anyway, as one cancelled too late would.
    bool lateCancel = false;
    // The language of each availability question, in order. Comparing it with a list of one also
    // proves the reader asked just once.
    std::vector<bool> askedVi;
    // Starts 1000 hours past the epoch of the clock, so a default-constructed Instant lies far in
    // the past and is not equal to now.
    Instant now = Instant() + 1000h;
    // Spent timers stay in the list. Each is shared with the cancel function handed to the reader,
    // so cancelling works on the same object that advance() looks at.
    std::vector<std::shared_ptr<Task>> tasks;
    // Keeps each capture alive after the reader has dropped it, which lets a test read its flags
    // and send late callbacks through it.
    std::vector<std::shared_ptr<FakeCapture>> captures;
    // What a capture does inside start().
    std::function<void(FakeCapture&)> onStart;

    QuibReader::Environment environment();

    // Moves the clock in one jump, then fires what is due in the order it was scheduled, not in
    // order of time. A timer fired here sees the final time: after advance(20s) a timer due at 5s
    // also runs with now at 20s.
    void advance(Instant::duration by) {
        now += by;
        // Iterates over a copy because a fired timer may schedule another, and growing the vector
        // would invalidate the loop. A timer added during the pass waits for the next advance(),
        // even if it is already due.
        const auto due = tasks;
        for (const auto& task : due) {
            if (!task->cancelled && task->at <= now) {
                // Marked before the call, so that a nested advance() from inside fire() would not
                // run the same timer again.
                task->cancelled = true;
                task->fire();
            }
        }
    }

    // Throws on an empty list, where back() would be undefined behaviour. The reference stays good
    // when later captures are added, since the vector holds pointers and not the captures
    // themselves.
    FakeCapture& last() {
        if (captures.empty())
            throw std::runtime_error("no capture was made");
        return *captures.back();
    }
};

// A capture that does nothing by itself: calls from the reader are recorded in flags, and results
// are sent when the test says so. Done or stop thus never produce a report on their own, and each
// test decides whether, when and in what order the reports arrive.
class FakeCapture final : public QuibReader::Capture {
public:
    FakeCapture(Machine& machine, bool vi, Handlers handlers)
        : vi(vi), machine_(machine), handlers_(std::move(handlers)) {}

    // The hook runs before start() returns, so a test can make the capture finish while the reader
    // is still inside beginMic().
    void start() override {
        started = true;
        if (machine_.onStart)
            machine_.onStart(*this);
    }
    void doneSpeaking() override { done = true; }
    void stop() override { stopped = true; }
    // The end of the capture's own listening window, empty until the test sets it.
    std::optional<Instant> deadline() const override { return until; }
    // Kept apart from the handlers because the reader installs it through a separate call, after
    // the capture has been built.
    void setPreview(std::function<void(const QString&)> preview) override { preview_ = std::move(preview); }

    // What the capture reports. Delivered even once stopped, like a callback
    // that was already on its way.
    void report(AnswerInputEvent event) { handlers_.input(event); }
    // An empty optional reports an ending with no text at all, which is different from a final
    // text that is an empty string.
    void complete(const std::optional<QString>& text) { handlers_.complete(text); }
    // Without an installed preview this does nothing, so a test that expects provisional text to
    // be shown or ignored can check hasPreview() first.
    void provisional(const QString& text) {
        if (preview_)
            preview_(text);
    }
    bool hasPreview() const { return static_cast<bool>(preview_); }

    // The language the reader asked for, fixed for the life of the capture.
    const bool vi;
    bool started = false;
    bool done = false;
    bool stopped = false;
    // Has to be set before reporting started: with no deadline, or one that is not after now, the
    // reader ends the turn as unavailable.
    std::optional<Instant> until;

private:
    Machine& machine_;
    Handlers handlers_;
    std::function<void(const QString&)> preview_;
};

// Each function captures this Machine by address, so the Machine has to stay in place and outlive
// the reader. Resetting it with "machine = Machine()" is allowed for that reason: the contents
// change while the address stays.
QuibReader::Environment Machine::environment() {
    QuibReader::Environment environment;
    // The object asked about is ignored; one flag answers for the whole machine.
    environment.foreground = [this](const QObject*) { return front; };
    environment.available = [this](bool vi) {
        askedVi.push_back(vi);
        return recognizer;
    };
    // The capture goes into the list before the reader gets it and starts it, so last() already
    // finds it if it completes inside start().
    environment.capture = [this](bool vi, QuibReader::Capture::Handlers handlers) {
        auto capture = std::make_shared<FakeCapture>(*this, vi, std::move(handlers));
        captures.push_back(capture);
        return std::shared_ptr<QuibReader::Capture>(capture);
    };
    environment.clock.now = [this] { return now; };
    // Returns the function that cancels the timer. It holds the task by shared pointer, so it
    // still has a valid task to mark after Machine's own list has been replaced.
    environment.clock.schedule = [this](Instant at, std::function<void()> fire) {
        auto task = std::make_shared<Task>(Task{at, std::move(fire)});
        tasks.push_back(task);
        return std::function<void()>([this, task] {
            // Looked at when the reader cancels, not when it schedules. With lateCancel set the
            // task stays live, and the reader itself has to recognise the stale call.
            if (!lateCancel)
                task->cancelled = true;
        });
    };
    return environment;
}

// Everything a screen can read of a reader.
struct State {
    // Fields stand in the order in which state() fills them.
    std::optional<qint64> lesson;
    bool vi = false;
    std::optional<qint64> expanded;
    // A hit is flattened to text by describe(), which makes it comparable and printable. Its
    // answer is not part of the text, so tests that care about the answer check it separately.
    QString hit;
    QString suggestion;
    bool searched = false;
    QString query;
    QString heard;
    std::optional<MicIssue> micIssue;
    bool dictated = false;
    // Compared like the rest, so a "changes nothing" test also fails if the reader swaps its
    // editor for a new one.
    QUuid editor;
    bool capturing = false;
    bool preparing = false;
    bool speaking = false;
    QString caption;
    QString cue;
    bool voiceUnavailable = false;

    // Compares every field above, so something newly readable on the reader is covered by the
    // snapshot tests once it has a field here and a value in state().
    friend bool operator==(const State&, const State&) = default;
};

// For lesson 6, index 0 this gives "6/0 " followed by the question, and an empty string for no
// hit. The question is inserted last, so a percent sign and digit inside it cannot be taken for a
// placeholder.
QString describe(const std::optional<QuibCourse::Hit>& hit) {
    return hit ? QStringLiteral("%1/%2 %3").arg(hit->lesson).arg(hit->index).arg(hit->question) : QString();
}

// Filled by position: a new value must go at the same place here as in State. Neighbouring fields
// often share a type, so two swapped ones would compile without complaint.
State state(const QuibReader& reader) {
    return State{reader.lesson(),
                 reader.vi(),
                 reader.expanded(),
                 describe(reader.hit()),
                 describe(reader.suggestion()),
                 reader.searched(),
                 reader.query(),
                 reader.heard(),
                 reader.micIssue(),
                 reader.dictated(),
                 reader.editorID(),
                 reader.capturing(),
                 reader.preparing(),
                 reader.speaking(),
                 reader.caption(),
                 reader.cue(),
                 reader.voiceUnavailable()};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of State.
// The editor id, caption, cue and voiceUnavailable are not printed: if a failed comparison shows
// two identical texts, the difference is in one of those four.
void PrintTo(const State& s, std::ostream* out) {
    *out << "{lesson " << (s.lesson ? std::to_string(*s.lesson) : "-") << ", vi " << s.vi << ", expanded "
         << (s.expanded ? std::to_string(*s.expanded) : "-") << ", hit '" << s.hit.toStdString() << "', suggestion '"
         << s.suggestion.toStdString() << "', searched " << s.searched << ", query '" << s.query.toStdString()
         << "', heard '" << s.heard.toStdString() << "', issue "
         << (s.micIssue ? std::to_string(static_cast<int>(*s.micIssue)) : "-") << ", dictated " << s.dictated
         << ", capturing " << s.capturing << ", preparing " << s.preparing << ", speaking " << s.speaking << "}";
}

// A sound device that plays nothing until the test is over.
class HeldOutput final : public AudioOutput {
public:
    // Opening and starting succeed, so reading aloud does not fail on the device.
    bool open(int) override { return true; }
    void write(const qint16*, qsizetype) override {}
    bool start() override { return true; }
    // Stays at zero whatever the time, so playback never appears to advance and a reader told to
    // listen can be caught while still preparing.
    qint64 playedFrames(Clock::time_point) const override { return 0; }
    void silence() override {}
    void close() override {}
};

// A sound device that refuses to open.
class MissingOutput final : public AudioOutput {
public:
    // The refusal that makes a reading fail after listen() has already been accepted; start()
    // refuses as well.
    bool open(int) override { return false; }
    void write(const qint16*, qsizetype) override {}
    bool start() override { return false; }
    qint64 playedFrames(Clock::time_point) const override { return 0; }
    void silence() override {}
    void close() override {}
};

// Holds one machine and the current reader. Each test starts with an output that makes no sound,
// and a test that needs another replaces the factory before it calls listen().
class QuibReaderTest : public testing::Test {
protected:
    void SetUp() override {
        AudioOutput::replaceFactory([] { return std::make_unique<HeldOutput>(); });
    }
    void TearDown() override {
        // The reader goes first, while the replaced voices and output are still installed and the
        // machine it calls into still exists.
        reader_.reset();
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        // Interrupted speech may take a moment to end, and a microphone turn begun meanwhile is
        // refused as draining. Waiting here, for at most five seconds, keeps that from spilling
        // into the next test.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }

    // Replaces the current reader, so references from an earlier call dangle afterwards. In a loop
    // each round has to use the reference it has just been given.
    QuibReader& make(bool vi = false, bool allowMic = true) {
        reader_ = std::make_unique<QuibReader>(shipped(), vi, allowMic, machine.environment());
        return *reader_;
    }

    // A reader on lesson page `page` whose turn has reached `listening`,
    // with the capture's own window ending a minute from now.
    QuibReader& listening(qint64 page = 0, bool vi = false) {
        // The order matters. open() comes first because the welcome page refuses a turn, and the
        // window must be set before started is reported, since the reader asks for the deadline at
        // that moment.
        QuibReader& reader = make(vi);
        reader.open(page);
        reader.beginMic();
        FakeCapture& capture = machine.last();
        capture.until = machine.now + 60s;
        capture.report(AnswerInputEvent::started);
        return reader;
    }

    // A turn past Done and waiting for its final text. This is the state in which complete() with
    // text is accepted; the same text before Done would fail the turn.
    QuibReader& finishing() {
        QuibReader& reader = listening();
        reader.doneSpeaking();
        return reader;
    }

    // Declared before the reader so that it is destroyed after it, as members go in reverse order.
    Machine machine;
    std::unique_ptr<QuibReader> reader_;
};

// ---- Pages and the question search ----

TEST_F(QuibReaderTest, NewReaderShowsTheWelcomePageInItsLanguage) {
    // Run for both languages, as the starting language comes from the constructor and must not
    // alter the rest of the fresh state.
    for (const bool vi : {false, true}) {
        QuibReader& reader = make(vi);
        const State s = state(reader);
        EXPECT_EQ(s.lesson, std::nullopt);
        EXPECT_EQ(s.vi, vi);
        EXPECT_EQ(s.expanded, std::nullopt);
        EXPECT_TRUE(s.query.isEmpty() && s.hit.isEmpty() && s.suggestion.isEmpty() && !s.searched);
        EXPECT_FALSE(s.capturing || s.preparing || s.speaking || s.dictated || s.micIssue);
        // The id is there from the start, so later tests can tell a replaced editor from a kept
        // one by comparing ids.
        EXPECT_FALSE(reader.editorID().isNull());
        EXPECT_FALSE(reader.canListen());
    }
}

// Pins the edges of both ranges: pages run from 0 to 7, so 8 and -1 are refused, and each page has
// answers 0 to 2, so 3 and -1 are refused. A refusal must leave an open outcome, an unfolded
// answer and typed text alone.
TEST_F(QuibReaderTest, NavigationThatCannotMoveChangesNothing) {
    struct Case {
        const char* name;
        qint64 page;
        std::function<void(QuibReader&)> act;
    };
    const Case cases[] = {
        {"open(8)", 3, [](QuibReader& r) { r.open(8); }},
        {"open(-1)", 3, [](QuibReader& r) { r.open(-1); }},
        {"previous() on the first page", 0, [](QuibReader& r) { r.previous(); }},
        {"next() on the last page", 7, [](QuibReader& r) { r.next(); }},
        {"toggleFAQ(3)", 3, [](QuibReader& r) { r.toggleFAQ(3); }},
        {"toggleFAQ(-1)", 3, [](QuibReader& r) { r.toggleFAQ(-1); }},
    };
    // One page with an answer unfolded and a typed question, one with a
    // search outcome on show.
    const std::function<void(QuibReader&)> setups[] = {
        [](QuibReader& r) {
            r.toggleFAQ(1);
            r.setQuery(QStringLiteral("half typed"));
        },
        [](QuibReader& r) {
            r.setQuery(QStringLiteral("zebra quantum lattice"));
            r.ask();
        },
    };
    // Each refused move is tried on each kind of page, six moves by two setups, with a new reader
    // every time.
    for (const Case& c : cases) {
        for (const auto& setup : setups) {
            SCOPED_TRACE(c.name);
            QuibReader& reader = make();
            reader.open(c.page);
            setup(reader);
            const State before = state(reader);
            // Created after the setup, so it counts what the refused move emits. Zero means the
            // reader does not announce a change that did not happen.
            QSignalSpy spy(&reader, &QuibReader::changed);
            c.act(reader);
            EXPECT_EQ(state(reader), before);
            EXPECT_EQ(spy.count(), 0);
        }
    }
}

TEST_F(QuibReaderTest, WelcomePageRefusesPageActions) {
    QuibReader& reader = make();
    // A question that finds a hit on a lesson page, so ask() is refused here because of the page
    // and not for want of a match.
    reader.setQuery(QStringLiteral("Who can review my work?"));
    const State before = state(reader);
    // The actions run one after another on the same reader and are all compared with the first
    // snapshot, so a small change by an early one would show in every later check.
    for (const auto& act : std::vector<std::function<void()>>{
             [&] { reader.next(); }, [&] { reader.previous(); }, [&] { reader.toggleFAQ(0); }, [&] { reader.ask(); },
             [&] { reader.acceptSuggestion(); }, [&] { reader.listen(); }, [&] { reader.beginMic(); }}) {
        act();
        EXPECT_EQ(state(reader), before);
    }
}

// Follows the page from 2 to 3, back to 2 and then to 1.
TEST_F(QuibReaderTest, PagesMoveAndReopeningClearsThePage) {
    QuibReader& reader = make();
    reader.open(2);
    reader.next();
    EXPECT_EQ(reader.lesson(), 3);
    reader.previous();
    reader.previous();
    EXPECT_EQ(reader.lesson(), 1);

    reader.toggleFAQ(2);
    reader.setQuery(QStringLiteral("typed"));
    // Opening the page already on show is not a refused move: it folds the answer and empties the
    // box. The second open(1) below does the same for a search outcome.
    reader.open(1);
    EXPECT_EQ(reader.lesson(), 1);
    EXPECT_EQ(reader.expanded(), std::nullopt);
    EXPECT_TRUE(reader.query().isEmpty());

    reader.setQuery(QStringLiteral("zebra quantum lattice"));
    reader.ask();
    ASSERT_TRUE(reader.searched());
    reader.open(1);
    EXPECT_FALSE(reader.searched());

    reader.home();
    EXPECT_EQ(reader.lesson(), std::nullopt);
}

// The three setups are tried apart because they cannot all stand on one page: typing or unfolding
// an answer closes a search outcome.
TEST_F(QuibReaderTest, LanguageSwitchClearsThePageStateButKeepsThePage) {
    const std::function<void(QuibReader&)> setups[] = {
        [](QuibReader& r) {
            r.setQuery(QStringLiteral("zebra quantum lattice"));
            r.ask();
        },
        [](QuibReader& r) { r.setQuery(QStringLiteral("typed")); },
        [](QuibReader& r) { r.toggleFAQ(1); },
    };
    for (const auto& setup : setups) {
        QuibReader& reader = make(true);
        reader.open(4);
        setup(reader);
        const State before = state(reader);
        // Choosing the language already in use must be no change at all, checked while there is
        // still page state that could be lost.
        reader.setVietnamese(true);
        EXPECT_EQ(state(reader), before);

        reader.setVietnamese(false);
        EXPECT_FALSE(reader.vi());
        EXPECT_EQ(reader.lesson(), 4);
        EXPECT_TRUE(reader.query().isEmpty());
        EXPECT_FALSE(reader.searched());
        EXPECT_EQ(reader.expanded(), std::nullopt);
    }
}

// Listeners of willChange must still see the old language and listeners of viChanged the new one.
// From English to Vietnamese the log therefore ends in "will en", "vi".
TEST_F(QuibReaderTest, LanguageSwitchesWriteTheLanguageOnceAnnounced) {
    struct Case {
        const char* name;
        bool from;
        std::function<void(QuibReader&)> change;
        bool to;
    };
    const std::vector<Case> cases = {
        {"select Vietnamese", false, [](QuibReader& r) { r.select(LanguagePack::vietnamese()); }, true},
        {"select English", true, [](QuibReader& r) { r.select(LanguagePack::english()); }, false},
        {"select the same", true, [](QuibReader& r) { r.select(LanguagePack::vietnamese()); }, true},
        {"setVietnamese", false, [](QuibReader& r) { r.setVietnamese(true); }, true},
        {"setVietnamese off", true, [](QuibReader& r) { r.setVietnamese(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibReader& reader = make(c.from);
        reader.open(2);
        reader.toggleFAQ(0);
        std::vector<std::string> log;
        // Logs the value read during the signal, so an announcement sent after the write would
        // show up as the wrong language.
        QObject::connect(&reader, &QuibReader::willChange, [&] { log.push_back(reader.vi() ? "will vi" : "will en"); });
        QObject::connect(&reader, &QuibReader::viChanged, [&] { log.push_back(reader.vi() ? "vi" : "en"); });
        c.change(reader);
        EXPECT_EQ(reader.vi(), c.to);
        const std::string now = c.to ? "vi" : "en";
        // Counts whole entries equal to "vi" or "en"; the "will" entries are different strings and
        // are not counted.
        const long writes = std::count(log.begin(), log.end(), now);
        EXPECT_EQ(writes, c.from == c.to ? 0 : 1);
        if (c.from != c.to) {
            // Stops here on a short log, because size() - 2 is unsigned and would wrap round to a
            // huge index.
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log.back(), now);
            EXPECT_EQ(log[log.size() - 2], c.from ? "will vi" : "will en") << "announced before the write";
            EXPECT_EQ(reader.expanded(), std::nullopt);
        } else {
            // Reselecting the same language emits neither signal and leaves the answer unfolded.
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(reader.expanded(), 0);
        }
        EXPECT_EQ(reader.lesson(), 2);
    }
}

// Checks for each phase move that willChange is sent while the old phase can still be read, then
// micPhaseChanged with the new one, then changed.
TEST_F(QuibReaderTest, TurnPhaseIsAnnouncedBeforeItMoves) {
    QuibReader& reader = make();
    reader.open(0);
    std::vector<std::string> log;
    // The order of the questions matters: capturing() is already true while the turn is preparing,
    // so it is asked last, after the two narrower phases.
    const auto phase = [&reader] {
        return std::string(reader.processing()  ? "processing"
                           : reader.micActive() ? "listening"
                           : reader.capturing() ? "preparing"
                                                : "idle");
    };
    QObject::connect(&reader, &QuibReader::willChange, [&] { log.push_back("will " + phase()); });
    QObject::connect(&reader, &QuibReader::micPhaseChanged, [&] { log.push_back(phase()); });
    QObject::connect(&reader, &QuibReader::changed, [&] { log.push_back("changed"); });
    // Runs one action and returns the phase moves found in the log, each as "will old > new".
    const auto moves = [&](const std::function<void()>& move) {
        log.clear();
        move();
        std::vector<std::string> phases;
        // Looks for three entries in a row: an announcement, a phase, and "changed". The middle
        // one must itself be a phase, so a plain pair of willChange and changed for some other
        // value is passed over. The bound i + 2 keeps the last lookup inside the log and copes
        // with an empty one.
        for (size_t i = 0; i + 2 < log.size(); ++i) {
            if (log[i].starts_with("will ") && log[i + 2] == "changed" && !log[i + 1].starts_with("will ") &&
                log[i + 1] != "changed")
                phases.push_back(log[i] + " > " + log[i + 1]);
        }
        return phases;
    };
    reader.beginMic();
    FakeCapture& capture = machine.last();
    capture.until = machine.now + 60s;
    // The whole list is compared here, so reporting started must cause this one move and no other.
    EXPECT_EQ(moves([&] { capture.report(AnswerInputEvent::started); }),
              std::vector<std::string>{"will preparing > listening"});
    const std::vector<std::string> done = moves([&] { reader.doneSpeaking(); });
    ASSERT_FALSE(done.empty());
    // Just the first move is fixed for Done, while ending the turn below may have its move to idle
    // anywhere in the list.
    EXPECT_EQ(done.front(), "will listening > processing");
    EXPECT_TRUE(capture.done);
    const std::vector<std::string> ended = moves([&] { reader.cancelMic(); });
    EXPECT_NE(std::find(ended.begin(), ended.end(), "will processing > idle"), ended.end());
    EXPECT_TRUE(capture.stopped);
}

// At most one answer is unfolded: choosing the same one folds it, and choosing another moves to
// that one.
TEST_F(QuibReaderTest, FAQToggles) {
    QuibReader& reader = make();
    reader.open(0);
    reader.toggleFAQ(1);
    EXPECT_EQ(reader.expanded(), 1);
    reader.toggleFAQ(1);
    EXPECT_EQ(reader.expanded(), std::nullopt);
    reader.toggleFAQ(0);
    reader.toggleFAQ(2);
    EXPECT_EQ(reader.expanded(), 2);

    reader.setQuery(QStringLiteral("zebra quantum lattice"));
    reader.ask();
    ASSERT_TRUE(reader.searched());
    // Unfolding an answer closes the search outcome, so the page never shows both.
    reader.toggleFAQ(0);
    EXPECT_FALSE(reader.searched());
    EXPECT_EQ(reader.expanded(), 0);
}

// Blank covers more than ASCII spaces: the last sample holds an ideographic space, U+3000. Asking
// does nothing, and the box keeps exactly what was typed.
TEST_F(QuibReaderTest, BlankQuestionChangesNothing) {
    for (const QString& blank : {QStringLiteral(" \n "), QStringLiteral("\t\r\n"), QStringLiteral("\u3000 ")}) {
        QuibReader& reader = make();
        reader.open(0);
        reader.setQuery(blank);
        const State before = state(reader);
        reader.ask();
        EXPECT_EQ(state(reader), before);
        EXPECT_EQ(reader.query(), blank);
    }
}

// The question is taken word for word from the seventh lesson and asked on the first page. The hit
// carries its own lesson number, while the page stays where it was.
TEST_F(QuibReaderTest, QuestionFromAnotherLessonShowsItsHitOnThisPage) {
    for (const bool vi : {false, true}) {
        QuibReader& reader = make(vi);
        reader.open(0);
        const auto& faq = shipped().lessons[6].copy(vi).faqs[0];
        reader.setQuery(faq.question);
        const QUuid editor = reader.editorID();
        reader.ask();
        ASSERT_TRUE(reader.hit().has_value());
        EXPECT_EQ(reader.hit()->lesson, 6);
        EXPECT_EQ(reader.hit()->index, 0);
        EXPECT_EQ(reader.hit()->answer, faq.answer);
        EXPECT_EQ(reader.suggestion(), std::nullopt);
        EXPECT_TRUE(reader.searched());
        EXPECT_EQ(reader.lesson(), 0);
        EXPECT_TRUE(reader.query().isEmpty());
        // A hit empties the box but keeps the editor; a mere suggestion replaces it, as the next
        // test checks.
        EXPECT_EQ(reader.editorID(), editor);
        EXPECT_TRUE(reader.canListen());
    }
}

TEST_F(QuibReaderTest, SuggestionIsOfferedThenAccepted) {
    const QuibCourse& course = shipped();
    // A question a word away from one FAQ, which search itself does not take.
    const QString question = QStringLiteral("Where do I fnd Agents?");
    // Two preconditions on the course text. If the course changes so that this misspelling is
    // found directly or suggests nothing, the test stops here and not in a confusing place further
    // on.
    ASSERT_FALSE(course.search(question, false).has_value());
    ASSERT_TRUE(course.suggestion(question, false).has_value());

    QuibReader& reader = make();
    reader.open(3);
    reader.setQuery(question);
    const QUuid editor = reader.editorID();
    reader.ask();
    ASSERT_TRUE(reader.suggestion().has_value());
    EXPECT_EQ(reader.hit(), std::nullopt);
    EXPECT_TRUE(reader.searched());
    EXPECT_TRUE(reader.query().isEmpty());
    // A new id marks a new editor, so the box is both emptied and replaced when the reader offers
    // a suggestion.
    EXPECT_NE(reader.editorID(), editor);
    // There is nothing to read until the learner accepts; after that the answer becomes a hit and
    // can be listened to.
    EXPECT_FALSE(reader.canListen());

    // Copied first, because accepting clears the suggestion it is read from.
    const QString offered = reader.suggestion()->question;
    reader.acceptSuggestion();
    ASSERT_TRUE(reader.hit().has_value());
    EXPECT_EQ(reader.hit()->question, offered);
    EXPECT_EQ(reader.suggestion(), std::nullopt);
    EXPECT_TRUE(reader.searched());
    EXPECT_TRUE(reader.canListen());

    // Nothing left to accept.
    const State after = state(reader);
    // With the suggestion gone, accepting again is ignored and the hit stays on show.
    reader.acceptSuggestion();
    EXPECT_EQ(state(reader), after);
}

TEST_F(QuibReaderTest, QuestionThatFindsNothingShowsANoMatchOutcome) {
    // Begins with a question that would be found by itself, but is 624 characters long with the
    // padding: 24 and then 600. It must end as no match, without a hit or a suggestion.
    const QString tooLong = QStringLiteral("Who can review my work? ") + QString(600, u'x');
    for (const QString& question : {QStringLiteral("zebra quantum lattice"), tooLong}) {
        QuibReader& reader = make();
        reader.open(0);
        reader.setQuery(question);
        reader.ask();
        EXPECT_TRUE(reader.searched());
        EXPECT_EQ(reader.hit(), std::nullopt);
        EXPECT_EQ(reader.suggestion(), std::nullopt);
        // The box is emptied even though nothing was found; searched() is what tells this outcome
        // from an untouched page.
        EXPECT_TRUE(reader.query().isEmpty());
        EXPECT_FALSE(reader.canListen());
    }
}

// A single typed letter is enough to drop the hit, and that letter is what the box then holds.
TEST_F(QuibReaderTest, TypingClosesTheOutcome) {
    QuibReader& reader = make();
    reader.open(0);
    reader.setQuery(QStringLiteral("Who can review my work?"));
    reader.ask();
    ASSERT_TRUE(reader.hit().has_value());
    reader.setQuery(QStringLiteral("W"));
    EXPECT_FALSE(reader.searched());
    EXPECT_EQ(reader.hit(), std::nullopt);
    EXPECT_EQ(reader.query(), QStringLiteral("W"));
}

// ---- Reading aloud ----

TEST_F(QuibReaderTest, BuildAddressIsSpokenOnlyWhenFramed) {
    struct Case {
        const char* name;
        QString text;
        bool vi;
        QString spoken;  // empty: the text stays as it is
    };
    const Case cases[] = {
        {"English", QStringLiteral("See pellax.example/build. Then go."), false,
         QStringLiteral("See pellax dot example slash build. Then go.")},
        {"Vietnamese", QStringLiteral("Xem pellax.example/build. Rồi đi."), true,
         QStringLiteral("Xem pellax chấm example gạch chéo build. Rồi đi.")},
        {"twice", QStringLiteral("a pellax.example/build. b pellax.example/build. c"), false,
         QStringLiteral("a pellax dot example slash build. b pellax dot example slash build. c")},
        {"at the very end", QStringLiteral("See pellax.example/build."), false, {}},
        {"at the very start", QStringLiteral("pellax.example/build. Then go."), false, {}},
        {"other punctuation", QStringLiteral("See pellax.example/build, then go."), false, {}},
        {"other case", QStringLiteral("See Pellax.example/build. Then go."), false, {}},
    };
    // The address is put into words when a space stands before it and a full stop with a space
    // comes after it, in this exact case. At the very start there is no space before it and at the
    // very end none after, so both stay unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibReader& reader = make(c.vi);
        const QString spoken = QuibReaderPeer::spoken(reader, c.text);
        EXPECT_EQ(spoken, c.spoken.isEmpty() ? c.text : c.spoken);
        // Ties the two steps together: an address left as written still holds a slash and is
        // refused, while one put into words passes.
        EXPECT_EQ(QuibReaderPeer::refused(spoken), c.spoken.isEmpty());
    }
}

TEST_F(QuibReaderTest, RefusalListFragments) {
    struct Case {
        QString text;
        bool refused;
    };
    // Shows that the fragments are matched by case: "python3" is refused while "Python3" passes,
    // and "NOTES.md" is refused while "READ.MD" passes. A slash or a backslash is enough for a
    // refusal, even in "either/or".
    const Case cases[] = {
        {QStringLiteral("Open the file and read it."), false},
        {QStringLiteral("Read NOTES.md first."), true},
        {QStringLiteral("Run python3 there."), true},
        {QStringLiteral("either/or"), true},
        {QStringLiteral("C:\\temp"), true},
        {QStringLiteral("the module.pel file"), true},
        {QStringLiteral("settings.json"), true},
        {QStringLiteral("set community.cli on"), true},
        {QStringLiteral("hosted.source.url"), true},
        {QStringLiteral("Python3 and READ.MD"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuibReaderPeer::refused(c.text), c.refused) << c.text.toStdString();
}

// Every text of the course that a learner can have read aloud passes the
// refusal list once spoken; lesson 2's first answer does so only because its
// address is framed and rewritten.
TEST_F(QuibReaderTest, EveryCourseTextCanBeReadAloud) {
    // Goes through both languages, as each has its own texts and its own wording of the address.
    for (const bool vi : {false, true}) {
        QuibReader& reader = make(vi);
        for (qsizetype l = 0; l < shipped().lessons.size(); ++l) {
            const QuibCourse::Localized& half = shipped().lessons[l].copy(vi);
            // Overview, task and proof are joined into one text at index 0, so the answers follow
            // from index 1.
            QStringList texts = {half.overview + u' ' + half.task + u' ' + half.proof};
            for (const QuibCourse::FAQ& faq : half.faqs)
                texts << faq.answer;
            for (qsizetype t = 0; t < texts.size(); ++t) {
                // Lesson index 1 and text index 1: the first answer of the second lesson, the one
                // place where the framed address is expected.
                const bool addressed = l == 1 && t == 1;
                // Three checks on each text: the framed address is in the expected place and
                // nowhere else, that text alone is refused as written, and none is refused once
                // spoken. A new course text with a slash or a listed file ending fails here,
                // before a learner meets it.
                EXPECT_EQ(texts[t].contains(QStringLiteral(" pellax.example/build. ")), addressed) << l << "/" << t;
                EXPECT_EQ(QuibReaderPeer::refused(texts[t]), addressed) << l << "/" << t;
                EXPECT_FALSE(QuibReaderPeer::refused(QuibReaderPeer::spoken(reader, texts[t]))) << l << "/" << t;
            }
        }
    }
}

// A no-match outcome blocks reading although the lesson is still open, and so does a running
// microphone turn, even before it hears anything.
TEST_F(QuibReaderTest, WhenReadingAloudMayBeOffered) {
    struct Case {
        const char* name;
        std::function<void(QuibReader&)> setup;
        bool canListen;
    };
    const Case cases[] = {
        {"welcome page", [](QuibReader&) {}, false},
        {"lesson page", [](QuibReader& r) { r.open(0); }, true},
        {"a hit",
         [](QuibReader& r) {
             r.open(0);
             r.setQuery(QStringLiteral("Who can review my work?"));
             r.ask();
         },
         true},
        {"no match",
         [](QuibReader& r) {
             r.open(0);
             r.setQuery(QStringLiteral("zebra quantum lattice"));
             r.ask();
         },
         false},
        {"a microphone turn",
         [](QuibReader& r) {
             r.open(0);
             r.beginMic();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibReader& reader = make();
        c.setup(reader);
        EXPECT_EQ(reader.canListen(), c.canListen);
        // Where reading may not be offered, calling listen() anyway must also change nothing, not
        // even the unavailable mark.
        if (!c.canListen) {
            const State before = state(reader);
            reader.listen();
            EXPECT_EQ(state(reader), before);
        }
    }
}

TEST_F(QuibReaderTest, RefusedTextIsNeverHandedToTheVoice) {
    // A page whose overview names a source file.
    QuibCourse course = shipped();
    // Changes a copy, so the embedded course that the other tests share keeps its text. The reader
    // is built directly here because make() uses the embedded course.
    course.lessons[0].en.overview = QStringLiteral("Start in README.md today.");
    reader_ = std::make_unique<QuibReader>(course, false, true, machine.environment());
    QuibReader& reader = *reader_;
    reader.open(0);
    reader.listen();
    // Refusal is reported at once and the reader never enters preparing, unlike a device failure,
    // which shows up later.
    EXPECT_TRUE(reader.voiceUnavailable());
    EXPECT_FALSE(reader.preparing());
    EXPECT_FALSE(reader.speaking());

    // Its questions' answers are still read.
    reader.toggleFAQ(0);
    // The unfolded answer is now the text to read, and the refused overview no longer matters. The
    // earlier failure mark must be gone as well.
    reader.listen();
    EXPECT_FALSE(reader.voiceUnavailable());
    EXPECT_TRUE(reader.preparing());
}

TEST_F(QuibReaderTest, NoVoiceForTheLanguage) {
    const QList<SpeechVoice> english = Voice::choices(LanguagePack::english());
    // Leaves just the English voices installed, so a Vietnamese reader finds none and reports it
    // at once instead of reading with the wrong voice.
    SpeechVoices::replaceInstalled([english] { return english; });
    QuibReader& reader = make(true);
    reader.open(0);
    reader.listen();
    EXPECT_TRUE(reader.voiceUnavailable());
    EXPECT_FALSE(reader.preparing());
}

TEST_F(QuibReaderTest, TextThatCannotBePlayedIsReportedUnavailable) {
    // Replaces the output from SetUp() before the reader is made, so the device refuses to open
    // when the reading reaches it.
    AudioOutput::replaceFactory([] { return std::make_unique<MissingOutput>(); });
    QuibReader& reader = make();
    reader.open(0);
    reader.listen();
    // The attempt is accepted first and fails afterwards, so the test has to wait in the event
    // loop. The twenty seconds are an upper limit; the wait ends as soon as preparing does.
    ASSERT_TRUE(reader.preparing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.preparing(); }, 20000));
    EXPECT_TRUE(reader.voiceUnavailable());
    EXPECT_FALSE(reader.speaking());

    // The learner may press Listen again.
    reader.listen();
    // A new attempt clears the old failure right away, before its own outcome is known. It is then
    // stopped so that it does not run on past the test.
    EXPECT_FALSE(reader.voiceUnavailable());
    reader.stopReading();
}

TEST_F(QuibReaderTest, StopReadingSilencesAndClearsTheFailure) {
    QuibReader& reader = make();
    reader.open(0);
    reader.listen();
    ASSERT_TRUE(reader.preparing());

    // A second listen while the voice is busy changes nothing.
    const State busy = state(reader);
    // The held output keeps the voice busy, so this second call arrives in the middle of a reading
    // and must neither restart it nor mark a failure.
    reader.listen();
    EXPECT_EQ(state(reader), busy);

    // Stopping on purpose leaves no caption or cue behind and does not count as the voice being
    // unavailable.
    reader.stopReading();
    EXPECT_FALSE(reader.preparing());
    EXPECT_FALSE(reader.speaking());
    EXPECT_TRUE(reader.caption().isEmpty());
    EXPECT_TRUE(reader.cue().isEmpty());
    EXPECT_FALSE(reader.voiceUnavailable());
}

// The voice reads what the reader chose, with the address in words: the
// second lesson's first answer, unfolded, and the same answer as a hit.
TEST_F(QuibReaderTest, ReadsTheChosenTextWithTheAddressInWords) {
    // The cues have to arrive as speech goes on, and the held output from SetUp() never reports a
    // played frame.
    AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    struct Case {
        const char* name;
        bool vi;
        bool asHit;
        QStringList words;
    };
    const Case cases[] = {
        {"English, unfolded",
         false,
         false,
         {QStringLiteral("pellax"), QStringLiteral("dot"), QStringLiteral("example"), QStringLiteral("slash"),
          QStringLiteral("build")}},
        {"English, as a hit",
         false,
         true,
         {QStringLiteral("pellax"), QStringLiteral("dot"), QStringLiteral("example"), QStringLiteral("slash"),
          QStringLiteral("build")}},
        {"Vietnamese, unfolded",
         true,
         false,
         {QStringLiteral("pellax"), QStringLiteral("chấm"), QStringLiteral("example"), QStringLiteral("gạch"),
          QStringLiteral("chéo"), QStringLiteral("build")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibReader& reader = make(c.vi);
        // For a hit the reader stands on page 5 while the answer comes from lesson index 1.
        // Hearing the address then proves that the hit is read and not the page around it.
        reader.open(c.asHit ? 5 : 1);
        if (c.asHit) {
            reader.setQuery(shipped().lessons[1].copy(c.vi).faqs[0].question);
            reader.ask();
            ASSERT_TRUE(reader.hit().has_value());
            ASSERT_EQ(reader.hit()->lesson, 1);
        } else {
            reader.toggleFAQ(0);
        }
        QStringList cues;
        // Connected before listen(), so no early cue is missed. Empty cues are skipped, so the
        // list holds the spoken words alone.
        QObject::connect(&reader, &QuibReader::cueChanged, [&] {
            if (!reader.cue().isEmpty())
                cues << reader.cue();
        });
        reader.listen();
        ASSERT_TRUE(reader.preparing());
        const auto spokeTheAddress = [&] {
            // Looks for the first cue equal to the first word of the address and compares the cues
            // that follow it. While too few have arrived, mid() returns a shorter list, the
            // comparison is false and the wait goes on.
            const qsizetype at = cues.indexOf(c.words.front());
            return at >= 0 && cues.mid(at, c.words.size()) == c.words;
        };
        // On a timeout the message lists the cues that did arrive.
        EXPECT_TRUE(QTest::qWaitFor(spokeTheAddress, 30000)) << cues.join(u' ').toStdString();
        EXPECT_TRUE(reader.speaking());
        EXPECT_FALSE(reader.caption().isEmpty());
        reader.stopReading();
        EXPECT_FALSE(reader.speaking());
        EXPECT_FALSE(reader.voiceUnavailable());
    }
}

// When the application leaves the front, what the learner typed, unfolded or found stays. A
// suggestion, still waiting for an answer, is closed together with its outcome.
TEST_F(QuibReaderTest, DeactivateKeepsWhatMayOutliveTheFront) {
    struct Case {
        const char* name;
        std::function<void(QuibReader&)> setup;
        std::function<void(QuibReader&, const State&)> expect;
    };
    const Case cases[] = {
        {"a hit stays",
         [](QuibReader& r) {
             r.setQuery(QStringLiteral("Who can review my work?"));
             r.ask();
         },
         [](QuibReader& r, const State& before) { EXPECT_EQ(state(r), before); }},
        {"a suggestion closes",
         [](QuibReader& r) {
             r.setQuery(QStringLiteral("Where do I fnd Agents?"));
             r.ask();
         },
         [](QuibReader& r, const State&) {
             EXPECT_FALSE(r.searched());
             EXPECT_EQ(r.suggestion(), std::nullopt);
         }},
        {"a typed question stays", [](QuibReader& r) { r.setQuery(QStringLiteral("typed")); },
         [](QuibReader& r, const State& before) { EXPECT_EQ(state(r), before); }},
        {"an unfolded answer stays", [](QuibReader& r) { r.toggleFAQ(2); },
         [](QuibReader& r, const State& before) { EXPECT_EQ(state(r), before); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuibReader& reader = make();
        reader.open(0);
        c.setup(reader);
        const State before = state(reader);
        reader.deactivate();
        c.expect(reader, before);
    }
}

// The same words would stay if typed. Because they came from the microphone, they are dropped and
// the editor is replaced with a new one.
TEST_F(QuibReaderTest, DeactivateDropsADictatedQuestion) {
    QuibReader& reader = finishing();
    machine.last().complete(QStringLiteral("Who can review my work?"));
    ASSERT_TRUE(reader.dictated());
    const QUuid editor = reader.editorID();
    reader.deactivate();
    EXPECT_TRUE(reader.query().isEmpty());
    EXPECT_FALSE(reader.dictated());
    EXPECT_NE(reader.editorID(), editor);
}

// ---- The microphone turn ----

TEST_F(QuibReaderTest, TurnRefusalsChangeNothing) {
    struct Case {
        const char* name;
        bool allowMic;
        std::function<void(QuibReader&, Machine&)> setup;
    };
    // The conditions that are checked before anything on the page is touched. In each case the
    // page keeps its state, no issue is set and no capture is made.
    const Case cases[] = {
        {"microphone not allowed", false, [](QuibReader& r, Machine&) { r.open(0); }},
        {"welcome page", true, [](QuibReader&, Machine&) {}},
        {"not in front", true,
         [](QuibReader& r, Machine& m) {
             r.open(0);
             m.front = false;
         }},
        {"text in the box", true,
         [](QuibReader& r, Machine&) {
             r.open(0);
             r.setQuery(QStringLiteral("a"));
         }},
        {"reading aloud", true,
         [](QuibReader& r, Machine&) {
             r.open(0);
             r.listen();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh machine for each case, so the empty capture list and the front flag speak for
        // this case alone.
        machine = Machine();
        QuibReader& reader = make(false, c.allowMic);
        c.setup(reader, machine);
        const State before = state(reader);
        reader.beginMic();
        EXPECT_EQ(state(reader), before);
        EXPECT_TRUE(machine.captures.empty());
        // Ends the speech that the last case started; the other cases have none to stop.
        reader.stopReading();
    }
}

// The running turn keeps its capture and its phase, and a second capture is not made.
TEST_F(QuibReaderTest, TurnWhileOneRunsChangesNothing) {
    QuibReader& reader = listening();
    const State before = state(reader);
    reader.beginMic();
    EXPECT_EQ(state(reader), before);
    EXPECT_EQ(machine.captures.size(), 1u);
}

// Unlike the refusals above, a missing recognizer is found out after the first checks have passed.
// By then the search outcome and the unfolded answer are cleared, and the turn ends in an issue
// without a capture.
TEST_F(QuibReaderTest, UnavailableRecognizerClearsTheSearchAndStartsNoTurn) {
    const std::function<void(QuibReader&)> setups[] = {
        [](QuibReader& r) {
            r.setQuery(QStringLiteral("Who can review my work?"));
            r.ask();
        },
        [](QuibReader& r) { r.toggleFAQ(1); },
    };
    for (const bool vi : {false, true}) {
        for (const auto& setup : setups) {
            machine = Machine();
            machine.recognizer = false;
            QuibReader& reader = make(vi);
            reader.open(0);
            setup(reader);
            // Makes sure there is something to clear, or the checks below would pass on an empty
            // page.
            ASSERT_TRUE(reader.searched() || reader.expanded());
            reader.beginMic();
            // Asked once, and in the reader's own language.
            EXPECT_EQ(machine.askedVi, std::vector<bool>{vi});
            EXPECT_FALSE(reader.capturing());
            EXPECT_EQ(reader.micIssue(), MicIssue::unavailable);
            EXPECT_FALSE(reader.searched());
            EXPECT_EQ(reader.hit(), std::nullopt);
            EXPECT_EQ(reader.expanded(), std::nullopt);
            EXPECT_TRUE(machine.captures.empty());
        }
    }
}

TEST_F(QuibReaderTest, CaptureThatCompletesInsideStartEndsTheTurnAtOnce) {
    // Sends the completion while beginMic() is still running, so the reader must already know the
    // capture as its own when start() is called. It must then leave the turn ended and not mark it
    // as running when start() returns.
    machine.onStart = [](FakeCapture& capture) { capture.complete(std::nullopt); };
    QuibReader& reader = make(true);
    reader.open(0);
    reader.beginMic();
    ASSERT_EQ(machine.captures.size(), 1u);
    EXPECT_TRUE(machine.last().vi);
    // The capture is stopped even though it reported the end itself.
    EXPECT_TRUE(machine.last().stopped);
    EXPECT_FALSE(reader.capturing());
    EXPECT_EQ(reader.micIssue(), MicIssue::unavailable);
}

// Walks through one whole turn: preparing, listening with provisional text, Done, and the final
// text in the box.
TEST_F(QuibReaderTest, DictatedQuestionFillsTheBox) {
    QuibReader& reader = make();
    reader.open(2);
    const QUuid editor = reader.editorID();
    reader.beginMic();
    EXPECT_TRUE(reader.capturing());
    EXPECT_FALSE(reader.micActive());
    // Starting a turn replaces the editor, before anything has been heard.
    EXPECT_NE(reader.editorID(), editor);
    FakeCapture& capture = machine.last();
    EXPECT_FALSE(capture.vi);
    EXPECT_TRUE(capture.started);

    // Done before the capture listens does nothing.
    reader.doneSpeaking();
    EXPECT_FALSE(capture.done);

    capture.until = machine.now + 60s;
    capture.report(AnswerInputEvent::started);
    EXPECT_TRUE(reader.micActive());
    ASSERT_TRUE(capture.hasPreview());
    capture.report(AnswerInputEvent::voice);
    // The line break turns into a space, since provisional text is shown on one line.
    capture.provisional(QStringLiteral("Who can\nreview"));
    EXPECT_EQ(reader.heard(), QStringLiteral("Who can review"));

    reader.doneSpeaking();
    EXPECT_TRUE(reader.processing());
    EXPECT_TRUE(capture.done);
    // Done clears the provisional text at once, and later provisional text is ignored, so no half
    // sentence stays on show while the final text is awaited.
    EXPECT_TRUE(reader.heard().isEmpty());
    // The capture's own report of the end, and provisional text after Done.
    capture.report(AnswerInputEvent::finishing);
    capture.provisional(QStringLiteral("Who can review my"));
    EXPECT_TRUE(reader.processing());
    EXPECT_TRUE(reader.heard().isEmpty());
    // Pressing Done again while the final text is awaited has no effect.
    reader.doneSpeaking();

    capture.complete(QStringLiteral("Who can review my work?"));
    EXPECT_FALSE(reader.capturing());
    EXPECT_TRUE(capture.stopped);
    // The text is put in the box and not asked: searched() stays false and nothing is read aloud
    // until the learner acts.
    EXPECT_EQ(reader.query(), QStringLiteral("Who can review my work?"));
    EXPECT_TRUE(reader.dictated());
    EXPECT_EQ(reader.micIssue(), std::nullopt);
    EXPECT_FALSE(reader.searched());
    EXPECT_FALSE(reader.preparing());
    EXPECT_FALSE(reader.speaking());

    // Asked like a typed question; emptying the box clears the mark.
    reader.setQuery(QString());
    EXPECT_FALSE(reader.dictated());
}

TEST_F(QuibReaderTest, FinalTextBecomesOneLine) {
    const QString e = QStringLiteral("é");  // two bytes of UTF-8
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> query;  // none: the turn fails
        // Applies where no query is expected: the case is then either too long or has nothing left
        // to use, and the second is reported as unavailable.
        MicIssue issue = MicIssue::unavailable;
    };
    // The limit is 512 bytes of UTF-8, not characters. 256 letters of two bytes make 512 and pass;
    // 200 of them and 113 plain letters make 400 + 113 = 513 and fail, though that is just 313
    // characters. Text that holds nothing but breaks and controls fails as unavailable, not as too
    // long.
    const Case cases[] = {
        {"line feed", QStringLiteral("Who can\nreview?"), QStringLiteral("Who can review?")},
        {"carriage return and line feed", QStringLiteral("a\r\nb"), QStringLiteral("a  b")},
        {"breaks at both ends", QStringLiteral("\n\tab \r\n"), QStringLiteral("ab")},
        {"512 bytes", QString(512, u'a'), QString(512, u'a')},
        {"513 bytes", QString(513, u'a'), std::nullopt, MicIssue::tooLong},
        {"256 two-byte letters", e.repeated(256), e.repeated(256)},
        {"two-byte letters past 512 bytes", e.repeated(200) + QString(113, u'a'), std::nullopt, MicIssue::tooLong},
        {"512 bytes that trim shorter", QStringLiteral("\n") + QString(510, u'a') + QStringLiteral("\n"),
         QString(510, u'a')},
        {"only breaks and controls", QStringLiteral(" \n\t\u200d\u0007 "), std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine = Machine();
        QuibReader& reader = finishing();
        machine.last().complete(c.text);
        EXPECT_FALSE(reader.capturing());
        if (c.query) {
            EXPECT_EQ(reader.query(), *c.query);
            EXPECT_TRUE(reader.dictated());
            EXPECT_EQ(reader.micIssue(), std::nullopt);
        } else {
            EXPECT_TRUE(reader.query().isEmpty());
            EXPECT_FALSE(reader.dictated());
            EXPECT_EQ(reader.micIssue(), c.issue);
        }
    }
}

TEST_F(QuibReaderTest, SingleLine) {
    struct Case {
        QString text;
        QString line;
    };
    // Each control character, joiner, separator or special space becomes one plain space, and runs
    // are not merged: a no-break space followed by an ideographic one gives two spaces. The ends
    // are trimmed. An emoji built with a joiner therefore falls into two with a space between
    // them.
    const Case cases[] = {
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QStringLiteral("a\u200db"), QStringLiteral("a b")},
        {QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a b c")},
        {QStringLiteral("a\u00a0\u3000b"), QStringLiteral("a  b")},
        {QStringLiteral("a\u0085b\u000bc"), QStringLiteral("a b c")},
        {QStringLiteral("  a  "), QStringLiteral("a")},
        {QStringLiteral("Tiếng 👩‍💻 Việt"), QStringLiteral("Tiếng 👩 💻 Việt")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuibReader::singleLine(c.text), c.line) << c.text.toStdString();
}

TEST_F(QuibReaderTest, ProvisionalTextShowsItsLastCharactersOnOneLine) {
    QuibReader& reader = listening();
    FakeCapture& capture = machine.last();
    capture.provisional(QString(300, u'a'));
    EXPECT_EQ(reader.heard(), QString(80, u'a'));

    // Counted in user-perceived characters: a letter and its accent are one.
    const QString accented = QStringLiteral("e\u0301");
    // 100 accented letters are 200 UTF-16 units, and 80 of them, 160 units, must remain. Counting
    // units instead would leave 40 letters.
    capture.provisional(accented.repeated(100));
    EXPECT_EQ(reader.heard(), accented.repeated(80));

    // Carriage return and line feed give two spaces here as in the final text, and the trailing
    // break is trimmed away.
    capture.provisional(QStringLiteral("one\ntwo\r\nthree\n"));
    EXPECT_EQ(reader.heard(), QStringLiteral("one two  three"));
}

TEST_F(QuibReaderTest, LateResultsOfOldTurnsChangeNothing) {
    QuibReader& reader = finishing();
    // Stays valid after the turn is cancelled, because the machine still owns the capture.
    FakeCapture& old = machine.last();
    reader.cancelMic();
    EXPECT_TRUE(old.stopped);
    const State cancelled = state(reader);
    // A final text, a start and a provisional text from a cancelled turn: each would have an
    // effect in a live turn, and none may have one here.
    old.complete(QStringLiteral("late"));
    old.report(AnswerInputEvent::started);
    old.provisional(QStringLiteral("late"));
    EXPECT_EQ(state(reader), cancelled);

    // A newer turn runs; the old capture's results still change nothing.
    reader.beginMic();
    FakeCapture& fresh = machine.last();
    ASSERT_NE(&fresh, &old);
    fresh.until = machine.now + 60s;
    fresh.report(AnswerInputEvent::started);
    const State live = state(reader);
    // From the live turn's own capture either report would end it, since Done has not been
    // pressed. The reader has to tell which turn a callback belongs to, not merely whether some
    // turn is running.
    old.complete(QStringLiteral("late"));
    old.report(AnswerInputEvent::finishing);
    EXPECT_EQ(state(reader), live);
    EXPECT_FALSE(fresh.stopped);

    // The old turn's deadline never ends the new one.
    machine.advance(30s);
    EXPECT_TRUE(reader.micActive());
}

TEST_F(QuibReaderTest, TurnThatNeverStartsEndsAfterTwentySeconds) {
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front ? "in front" : "not in front");
        machine = Machine();
        QuibReader& reader = make();
        reader.open(0);
        reader.beginMic();
        // Changed after beginMic(), which would otherwise refuse the turn.
        machine.front = front;
        // One millisecond short of the limit the turn still lives; at exactly 20000 ms it ends, as
        // a timer is due when its instant is reached.
        machine.advance(19999ms);
        EXPECT_TRUE(reader.capturing());
        machine.advance(1ms);
        EXPECT_FALSE(reader.capturing());
        EXPECT_TRUE(machine.last().stopped);
        // Running out of time away from the front ends the turn silently, because the learner is
        // no longer looking at it.
        EXPECT_EQ(reader.micIssue(), front ? std::optional<MicIssue>(MicIssue::unavailable) : std::nullopt);
    }
}

TEST_F(QuibReaderTest, StartedTurnLivesUntilTheCapturesOwnDeadline) {
    for (const bool lateCancel : {false, true}) {
        SCOPED_TRACE(lateCancel ? "the first timer fires anyway" : "the first timer is cancelled");
        machine = Machine();
        // With a late cancel the timer from the preparing phase still fires, and the reader must
        // see that it no longer applies.
        machine.lateCancel = lateCancel;
        QuibReader& reader = make();
        reader.open(0);
        reader.beginMic();
        FakeCapture& capture = machine.last();
        machine.advance(5s);
        // Five seconds in, the window is set to end 25 seconds later, at 30 seconds. The next
        // advance reaches 25, past the first limit of 20, and the turn must survive; five more
        // reach 30 and end it.
        capture.until = machine.now + 25s;
        capture.report(AnswerInputEvent::started);
        machine.advance(20s);
        EXPECT_TRUE(reader.micActive());
        machine.advance(5s);
        EXPECT_FALSE(reader.capturing());
        EXPECT_EQ(reader.micIssue(), MicIssue::unavailable);
    }
}

TEST_F(QuibReaderTest, TurnFailures) {
    struct Case {
        const char* name;
        std::function<void(QuibReader&, Machine&, FakeCapture&)> act;
    };
    // Reports that break the expected order or come without a usable deadline. They all end alike:
    // the capture is stopped, the issue is unavailable and no text is kept.
    const Case cases[] = {
        {"started with no capture deadline",
         [](QuibReader&, Machine&, FakeCapture& c) { c.report(AnswerInputEvent::started); }},
        {"started with a deadline already past",
         [](QuibReader&, Machine& m, FakeCapture& c) {
             // A deadline equal to now already counts as past.
             c.until = m.now;
             c.report(AnswerInputEvent::started);
         }},
        {"started twice",
         [](QuibReader&, Machine& m, FakeCapture& c) {
             c.until = m.now + 60s;
             c.report(AnswerInputEvent::started);
             c.report(AnswerInputEvent::started);
         }},
        {"the capture ends before Done",
         [](QuibReader&, Machine& m, FakeCapture& c) {
             c.until = m.now + 60s;
             c.report(AnswerInputEvent::started);
             // The same report is normal after Done; before it, the capture has given up on its
             // own and the turn fails.
             c.report(AnswerInputEvent::finishing);
         }},
        {"a final text before Done",
         [](QuibReader&, Machine& m, FakeCapture& c) {
             c.until = m.now + 60s;
             c.report(AnswerInputEvent::started);
             // The text is thrown away, even though it arrived, because the learner has not
             // pressed Done.
             c.complete(QStringLiteral("early"));
         }},
        {"completion without text",
         [](QuibReader& r, Machine& m, FakeCapture& c) {
             c.until = m.now + 60s;
             c.report(AnswerInputEvent::started);
             r.doneSpeaking();
             c.complete(std::nullopt);
         }},
        {"the deadline passed before the next event",
         [](QuibReader&, Machine& m, FakeCapture& c) {
             c.until = m.now + 60s;
             c.report(AnswerInputEvent::started);
             // The clock jumps past the deadline before the timer has run.
             m.now += 61s;
             c.provisional(QStringLiteral("late"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine = Machine();
        QuibReader& reader = make();
        reader.open(0);
        reader.beginMic();
        c.act(reader, machine, machine.last());
        EXPECT_FALSE(reader.capturing());
        EXPECT_TRUE(machine.last().stopped);
        EXPECT_EQ(reader.micIssue(), MicIssue::unavailable);
        EXPECT_TRUE(reader.query().isEmpty());
        EXPECT_TRUE(reader.heard().isEmpty());
    }
}

TEST_F(QuibReaderTest, LeavingTheFrontEndsTheTurnWithoutAnIssue) {
    QuibReader& reader = listening();
    // Nothing tells the reader about this change; it notices when doneSpeaking() asks, and then
    // ends the turn instead of finishing it. No issue is shown, as leaving the front is not a
    // failure of the microphone.
    machine.front = false;
    reader.doneSpeaking();
    EXPECT_FALSE(reader.capturing());
    EXPECT_TRUE(machine.last().stopped);
    EXPECT_EQ(reader.micIssue(), std::nullopt);
}

TEST_F(QuibReaderTest, TypingEndsATurnAndClearsAnIssue) {
    QuibReader& reader = listening();
    // Typing wins over the running turn: the capture is stopped and the typed letter stays in the
    // box.
    reader.setQuery(QStringLiteral("W"));
    EXPECT_FALSE(reader.capturing());
    EXPECT_TRUE(machine.last().stopped);
    EXPECT_EQ(reader.micIssue(), std::nullopt);
    EXPECT_EQ(reader.query(), QStringLiteral("W"));

    // The box has to be empty again, because text in it refuses a new turn.
    reader.setQuery(QString());
    reader.beginMic();
    // Ends the turn while it is still preparing, a quick way to leave an issue for the next line
    // typed to clear.
    machine.last().complete(std::nullopt);
    ASSERT_EQ(reader.micIssue(), MicIssue::unavailable);
    reader.setQuery(QStringLiteral("W"));
    EXPECT_EQ(reader.micIssue(), std::nullopt);
}

TEST_F(QuibReaderTest, NextTurnReplacesThePreviousIssue) {
    QuibReader& reader = make();
    reader.open(0);
    reader.beginMic();
    machine.last().complete(std::nullopt);
    ASSERT_EQ(reader.micIssue(), MicIssue::unavailable);

    // Refused by the first checks: the issue stays.
    machine.front = false;
    // A turn refused by the first checks never begins, so it does not touch the message left by
    // the previous one.
    reader.beginMic();
    EXPECT_EQ(reader.micIssue(), MicIssue::unavailable);

    machine.front = true;
    // The issue is cleared when the new turn begins, not when it succeeds.
    reader.beginMic();
    EXPECT_TRUE(reader.capturing());
    EXPECT_EQ(reader.micIssue(), std::nullopt);
}

TEST_F(QuibReaderTest, DrainingVoiceRefusesATurnAndKeepsThePage) {
    // Speech has to be truly under way before it can be interrupted, which the held output would
    // not allow.
    AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    QuibReader& reader = make();
    reader.open(0);
    reader.setQuery(QStringLiteral("Who can review my work?"));
    reader.ask();
    ASSERT_TRUE(reader.hit().has_value());
    reader.listen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.speaking(); }, 20000));
    // Interrupted speech keeps its synthesizer busy for a moment.
    reader.stopReading();
    // Checked straight after stopping, with no event loop in between, as the voice stays in this
    // state just briefly. If it had already ended, the refusal below would not be tested.
    ASSERT_TRUE(Voice::stopping());
    reader.beginMic();
    // Draining passes by itself, so the learner keeps the hit and can simply try again. A missing
    // recognizer, in contrast, clears the outcome.
    EXPECT_EQ(reader.micIssue(), MicIssue::draining);
    EXPECT_FALSE(reader.capturing());
    EXPECT_TRUE(reader.hit().has_value());
    EXPECT_TRUE(reader.searched());
}

TEST_F(QuibReaderTest, ATurnStopsEveryOutcomeAndAnswerOnShow) {
    QuibReader& reader = make();
    reader.open(0);
    reader.setQuery(QStringLiteral("Who can review my work?"));
    reader.ask();
    // The hit on show does not refuse the turn, since the box is empty after asking; it is cleared
    // as the turn begins.
    reader.beginMic();
    EXPECT_TRUE(reader.capturing());
    EXPECT_FALSE(reader.searched());
    EXPECT_FALSE(reader.canListen());

    // While a turn runs, neither a question nor a suggestion is taken.
    const State during = state(reader);
    // All three are ignored while the turn runs, so none of them can end it or bring an outcome on
    // show.
    reader.ask();
    reader.acceptSuggestion();
    reader.listen();
    EXPECT_EQ(state(reader), during);
}

TEST_F(QuibReaderTest, CallbacksOutliveTheReaderHarmlessly) {
    make();
    // Goes through reader_ and not through a reference, as the reader is destroyed halfway through
    // the test.
    reader_->open(0);
    reader_->beginMic();
    FakeCapture& capture = machine.last();
    reader_.reset();
    // Destroying the reader in the middle of a turn must still stop the capture, or it would go on
    // listening for nobody.
    EXPECT_TRUE(capture.stopped);
    capture.until = machine.now + 60s;
    // Nothing is asserted about these late calls. They stand for callbacks and a timer still on
    // their way, the twenty-second one included, and the point is that none of them reaches into
    // the destroyed reader.
    capture.report(AnswerInputEvent::started);
    capture.complete(QStringLiteral("late"));
    machine.advance(60s);
}

}  // namespace
