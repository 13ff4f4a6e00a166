/*
 * Runs partner practice end to end and checks what the user would see: pages, drafts, spoken text,
 * card games, the café role-play and Pel's answers. PartnerSession is reached either directly, in
 * scripted mode, or through a tutor Session that opens it and hands over its language and voice.
 * The fixture swaps the process-wide audio factory, voice list and application probes before a
 * test body and puts them back afterwards, because they outlive a single test. Much of the
 * checking is about refusals: a refused call must leave the state alone and, where a signal spy is
 * watching, stay silent. Order matters, since a written draft, an open game or a closed session
 * decides whether the next call is taken.
 */
#include "drills/DrillGames.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "support/PacedOutput.h"
#include "support/PlainTarget.h"

#include "checks/PlainTextView.h"
#include "course/LanguagePack.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "tutor/Lesson.h"
#include "tutor/Session.h"

#include <gtest/gtest.h>
#include <QInputMethodEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// Arguments go in the order language, identifier, name. They are read as UTF-8, so non-ASCII names
// would survive.
SpeechVoice voice(const char* language, const char* identifier, const char* name) {
    return SpeechVoice{QString::fromUtf8(language), QString::fromUtf8(identifier), QString::fromUtf8(name)};
}

// Two English voices and one Vietnamese let the tests tell a remembered choice from a mere first
// match, and a voice of the right language from one that must be refused.
const SpeechVoice english = voice("en-US", "espeak-ng.test/en-a", "Anna");
const SpeechVoice english2 = voice("en-US", "espeak-ng.test/en-b", "Bert");
const SpeechVoice vietnamese = voice("vi-VN", "espeak-ng.test/vi", "Lan");

// Dereferences without a check. SetUp asserts that the embedded book has a value, and a fatal
// failure there keeps the test body from running.
const PartnerPractice& book() {
    return *PartnerPractice::embedded();
}

// A classifier that is never asked here; only its identity counts.
class NoQuestionAI final : public PelQuestionAI {
public:
    bool available(bool) const override { return false; }
    // Hands back no task and never calls the callback, so a caller waiting for an outcome would
    // wait for good.
    std::unique_ptr<Task> suggest(const QString&, int, bool, std::function<void(const Outcome&)>) override {
        return nullptr;
    }
};

// The audio factory, voice list and probes belong to the process, not to the fixture object, so
// what SetUp puts in place must be undone in TearDown or it would leak into the next test.
class PartnerSessionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PartnerPractice::embedded().has_value());
        // A factory rather than one shared object: a new PacedOutput is built each time an output
        // is asked for, and the caller owns it.
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
        // A fixed list makes the expected voice counts and identifiers independent of what the
        // machine has installed.
        SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{english, english2, vietnamese}; });
        AppState::setActiveProbe({});
        AppState::setKeyWindowProbe({});
    }
    // The probes must go before anything asks them again: ForegroundOutsideScriptedMode installs
    // lambdas that refer to its own locals, which no longer exist once the body has returned.
    void TearDown() override {
        AppState::setActiveProbe({});
        AppState::setKeyWindowProbe({});
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        // Stopping a voice may finish after the call that asked for it. The wait keeps the event
        // loop running for up to five seconds, so that a stop still under way does not run into
        // the next test.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }

    // Builds a session with no tutor Session behind it: scripted flag on, empty probe, no
    // classifier. An empty selected identifier means that no voice has been chosen.
    static std::unique_ptr<PartnerSession> scripted(const LanguagePack& language = LanguagePack::english(),
                                                    const QString& selected = QString()) {
        return std::make_unique<PartnerSession>(book(), language, selected, true, PracticeProbe(), nullptr);
    }
};

// Two choices are made at creation. The session is scripted if the flag is set, if the parent is
// scripted or if there is no parent. A classifier passed in is used in either mode; without one, a
// scripted session has none and any other makes a local one.
TEST_F(PartnerSessionTest, CreationAndChoices) {
    const auto ai = std::make_shared<NoQuestionAI>();
    Session plainParent(false);
    Session scriptedParent(true);
    const struct {
        const char* name;
        bool qa;
        Session* parent;
        std::shared_ptr<PelQuestionAI> given;
        bool scripted;
        // The enum has no name, so its values are reached through decltype of the member. The
        // underscore in given_ keeps it apart from the member called given.
        enum { none, local, given_ } classifier;
    } cases[] = {
        {"no parent", false, nullptr, nullptr, true, decltype(cases[0].classifier)::none},
        {"parent outside scripted mode", false, &plainParent, nullptr, false, decltype(cases[0].classifier)::local},
        {"scripted parent", false, &scriptedParent, nullptr, true, decltype(cases[0].classifier)::none},
        {"classifier, scripted", true, nullptr, ai, true, decltype(cases[0].classifier)::given_},
        {"classifier, not scripted", false, &plainParent, ai, false, decltype(cases[0].classifier)::given_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is passed only through its probe. A row without a parent passes an empty
        // probe, and that alone makes the session scripted even though its flag is false.
        PartnerSession session(book(), LanguagePack::english(), QString(), c.qa,
                               c.parent != nullptr ? c.parent->probe() : PracticeProbe(), c.given);
        EXPECT_EQ(session.qa(), c.scripted);
        switch (c.classifier) {
            case decltype(c.classifier)::none: EXPECT_EQ(session.questionAI(), nullptr); break;
            case decltype(c.classifier)::local:
                EXPECT_NE(dynamic_cast<LocalPelQuestionAI*>(session.questionAI()), nullptr);
                break;
            // Compares addresses: the session must hold the very object it was given, not another
            // of the same type.
            case decltype(c.classifier)::given_: EXPECT_EQ(session.questionAI(), ai.get()); break;
        }
    }

    const auto fresh = scripted();
    EXPECT_TRUE(fresh->voiceID().isEmpty());
    // An empty choice is still recorded for the language, as en-US with an empty identifier.
    // Compare the refused foreign voice below, which leaves no entry at all.
    EXPECT_EQ(fresh->preferences(), (QHash<QString, QString>{{QStringLiteral("en-US"), QString()}}));
    // Three voices are installed, but only the two for en-US are offered.
    EXPECT_EQ(fresh->voices().size(), 2);
    EXPECT_FALSE(fresh->defaultName().isEmpty());
    EXPECT_EQ(fresh->playback().studio(), PartnerSession::StudioState::idle);
    EXPECT_EQ(fresh->pose(), PelPose::idle);

    const auto foreign = scripted(LanguagePack::english(), vietnamese.identifier);
    EXPECT_TRUE(foreign->voiceID().isEmpty()) << "a Vietnamese voice is refused for English";
    EXPECT_TRUE(foreign->preferences().isEmpty());
}

TEST_F(PartnerSessionTest, LanguageSwitchBringsBackTheVoiceChosenForIt) {
    // Starts with the second English voice, so a return to English that simply took the first one
    // in the list would fail the check further down.
    const auto session = scripted(LanguagePack::english(), english2.identifier);
    ASSERT_EQ(session->voiceID(), english2.identifier);
    session->selectLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(session->language().id(), QStringLiteral("vi-VN"));
    EXPECT_TRUE(session->voiceID().isEmpty());
    EXPECT_EQ(session->voices(), QList<SpeechVoice>{vietnamese});
    // The refusal must also leave the stored English choice alone; the switch back to English
    // shows that it does.
    session->selectVoice(english.identifier);
    EXPECT_TRUE(session->voiceID().isEmpty()) << "an English voice is refused for Vietnamese";
    session->selectLanguage(QStringLiteral("en-US"));
    EXPECT_EQ(session->voiceID(), english2.identifier);
    // The identifier held by the session and the voice selected in the speech object are separate
    // values, and a switch has to bring back both.
    ASSERT_TRUE(session->voice().selected.has_value());
    EXPECT_EQ(session->voice().selected->identifier, english2.identifier);

    PlainTarget draft;
    session->attach(&draft);
    draft.setText(QStringLiteral("kept"));
    // None of these codes is a switch: the language stays en-US, no changed signal goes out and
    // the draft is kept. Emptying the draft for a call that changes nothing would lose the
    // learner's text.
    for (const char* code : {"fr-FR", "en-US", ""}) {
        SCOPED_TRACE(code);
        QSignalSpy changes(session.get(), &PartnerSession::changed);
        session->selectLanguage(QString::fromUtf8(code));
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(draft.text(), QStringLiteral("kept"));
        EXPECT_EQ(session->language().id(), QStringLiteral("en-US"));
    }
    session->selectLanguage(QStringLiteral("vi-VN"));
    EXPECT_TRUE(draft.text().isEmpty()) << "a real switch empties the draft";
}

TEST_F(PartnerSessionTest, GuideLookSignalsOnlyChanges) {
    const auto session = scripted();
    QSignalSpy before(session.get(), &PartnerSession::willChange);
    session->setGuide(PelAvatar::kite, PelSky::aurora);
    // One signal for each value that changes: avatar and sky both differ from the fresh session's,
    // which makes two. Repeating the same pair adds none, so the count stays at two.
    EXPECT_EQ(before.count(), 2);
    session->setGuide(PelAvatar::kite, PelSky::aurora);
    EXPECT_EQ(before.count(), 2);
    EXPECT_EQ(session->guideAvatar(), PelAvatar::kite);
    EXPECT_EQ(session->guideSky(), PelSky::aurora);

    session->close();
    // Closing may send signals of its own, so the count starts again from zero before the refused
    // call.
    before.clear();
    session->setGuide(PelAvatar::pel, PelSky::calm);
    EXPECT_EQ(before.count(), 0);
    EXPECT_EQ(session->guideAvatar(), PelAvatar::kite);
}

// Follows the page, the draft and the café through moves and workshop choices, then closes the
// session twice. A move resets the draft even when there is nowhere to go, while a workshop choice
// that is refused leaves the draft as it was.
TEST_F(PartnerSessionTest, Pages) {
    const auto session = scripted();
    PlainTarget draft;
    session->attach(&draft);

    // A refused move still resets.
    draft.setText(QStringLiteral("draft"));
    // The index is already 0, so there is no earlier page. The draft is emptied all the same.
    session->move(-1);
    EXPECT_EQ(session->practice().index(), 0);
    EXPECT_TRUE(draft.text().isEmpty());

    session->selectWorkshop(12);
    ASSERT_EQ(session->practice().workshopNumber(), 12);
    session->roleplay().beginCafe();
    ASSERT_TRUE(session->roleplay().cafe().has_value());
    // Again a move from index 0. The page stays within workshop 12, as the check after the next
    // choice confirms, but the running café is ended.
    session->move(-1);
    EXPECT_EQ(session->practice().index(), 0);
    EXPECT_FALSE(session->roleplay().cafe().has_value()) << "the café ends with the reset";

    draft.setText(QStringLiteral("draft"));
    QSignalSpy changes(session.get(), &PartnerSession::changed);
    session->selectWorkshop(13);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(session->practice().workshopNumber(), 12);
    EXPECT_EQ(draft.text(), QStringLiteral("draft"));

    // No number stands for leaving the workshops. It is refused while the draft holds text and
    // taken once the draft is empty, so the order of these calls is what is being checked.
    session->selectWorkshop(std::nullopt);
    EXPECT_EQ(session->practice().workshopNumber(), 12) << "a written draft keeps the page";
    draft.setText(QString());
    session->selectWorkshop(std::nullopt);
    EXPECT_EQ(session->practice().workshopNumber(), std::nullopt);

    // The argument decides where the studio ends up: true leaves it unavailable, a plain stop
    // returns it to idle, also from unavailable.
    session->playback().stopStudio(true);
    EXPECT_EQ(session->playback().studio(), PartnerSession::StudioState::unavailable);
    session->playback().stopStudio();
    EXPECT_EQ(session->playback().studio(), PartnerSession::StudioState::idle);

    // The second round closes a session that is already closed, with new text in the draft. The
    // text must be cleared again, so closing cannot simply return early the second time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        draft.setText(QStringLiteral("draft"));
        session->close();
        EXPECT_TRUE(session->closed());
        EXPECT_FALSE(session->roleplay().cafe().has_value());
        EXPECT_EQ(session->playback().studio(), PartnerSession::StudioState::idle);
        EXPECT_EQ(session->dictation(), PartnerSession::DictationPhase::idle);
        EXPECT_TRUE(draft.text().isEmpty());
        EXPECT_FALSE(session->cards().canOpenLateReplies());
    }
}

// Outside scripted mode the café begins only if the application is active, the editor's window is
// the key window and the session is the partner its parent has open. Each condition is broken in
// turn while the others hold.
TEST_F(PartnerSessionTest, ForegroundOutsideScriptedMode) {
    Session parent(false);
    parent.openPartner(book());
    PartnerSession* session = parent.partner();
    ASSERT_NE(session, nullptr);
    ASSERT_FALSE(session->qa());
    session->selectWorkshop(12);
    ASSERT_EQ(session->practice().workshopNumber(), 12);

    QWidget window;
    // The window is the editor's Qt parent and deletes it, hence the bare new.
    PlainTextView* editor = new PlainTextView(&window);
    EXPECT_EQ(editor->window(), &window);
    session->attach(editor);
    // Without probes the application is inactive and no window is key.
    EXPECT_FALSE(AppState::active());
    EXPECT_EQ(AppState::keyWindow(), nullptr);
    session->roleplay().beginCafe();
    EXPECT_FALSE(session->roleplay().cafe().has_value());
    bool active = true;
    QObject* key = &window;
    // Both probes read the locals by reference, so the cases below change the answers by
    // assignment, without installing the probes again.
    AppState::setActiveProbe([&] { return active; });
    AppState::setKeyWindowProbe([&] { return key; });

    QWidget other;
    const struct {
        const char* name;
        bool active;
        QObject* key;
    } refused[] = {
        {"application inactive", false, &window},
        {"another window is key", true, &other},
        {"no window is key", true, nullptr},
    };
    // Each row breaks one condition: the first keeps the right window but is inactive, the other
    // two are active with a wrong key window or none.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        active = c.active;
        key = c.key;
        session->roleplay().beginCafe();
        EXPECT_FALSE(session->roleplay().cafe().has_value());
    }
    active = true;
    key = &window;
    session->roleplay().beginCafe();
    EXPECT_TRUE(session->roleplay().cafe().has_value());
    // Ended here so that a café left running cannot be mistaken for one begun later in the test.
    session->roleplay().endCafe();

    // Another partner of the parent's is not this one.
    PartnerSession stranger(book(), LanguagePack::english(), QString(), false, parent.probe(), nullptr);
    stranger.selectWorkshop(12);
    PlainTextView* strangerEditor = new PlainTextView(&window);
    stranger.attach(strangerEditor);
    stranger.roleplay().beginCafe();
    EXPECT_FALSE(stranger.roleplay().cafe().has_value());

    // An editor in no window is never in front.
    std::unique_ptr<PlainTextView> loose(new PlainTextView);
    EXPECT_EQ(loose->window(), nullptr);
    session->attach(loose.get());
    // Now the key window and the editor's window are both null. A bare comparison of the two
    // pointers would call them equal and let the café begin, so the missing window needs its own
    // check.
    key = nullptr;
    session->roleplay().beginCafe();
    EXPECT_FALSE(session->roleplay().cafe().has_value());
}

// A tutor Session holds one practice at a time, either a shift or a partner. Opening the partner
// passes on language and voice, turns the microphone off and blocks the chat until the partner is
// closed.
TEST_F(PartnerSessionTest, HandOffFromTheTutorSession) {
    {
        Session session(true);
        session.openShift();
        session.openPartner(book());
        EXPECT_EQ(session.partner(), nullptr) << "one practice at a time";
        session.closeShift();
        session.openPartner(book());
        ASSERT_NE(session.partner(), nullptr);
        session.openShift();
        EXPECT_EQ(session.shift(), nullptr);
    }

    Session session(true);
    session.setAloud(false);
    // Language, voice and microphone are set to values other than the defaults first, so that the
    // checks after opening show a real hand-over and the microphone really being turned off.
    session.selectLanguage(QStringLiteral("vi-VN"));
    session.selectVoice(vietnamese.identifier);
    session.start();
    session.setMic(true);
    QSignalSpy opened(&session, &Session::partnerChanged);
    session.openPartner(book());
    EXPECT_EQ(opened.count(), 1);
    PartnerSession* partner = session.partner();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(session.sharedPartner().get(), partner);
    EXPECT_EQ(partner->language().id(), QStringLiteral("vi-VN"));
    EXPECT_EQ(partner->voiceID(), vietnamese.identifier);
    EXPECT_TRUE(partner->qa());
    EXPECT_TRUE(partner->host().isOpen(partner));
    // The same Voice object, not a copy: what the partner speaks goes through the tutor session's
    // voice.
    EXPECT_EQ(partner->host().voice.get(), &session.voice());
    EXPECT_FALSE(session.mic());

    // An open partner blocks the chat.
    const QString caption = session.caption();
    const qsizetype lines = session.lesson().lines().size();
    session.setChoice(Reviewer::ana);
    session.setMic(true);
    session.ask(QStringLiteral("x"));
    session.example(Lesson::sample());
    session.check();
    session.replay();
    // Results from speech recognition can still arrive after the microphone has been turned off.
    // With a partner open, neither a final nor a provisional one may reach the lesson or the input
    // label.
    session.listener().final(QStringLiteral("Who are you?"));
    session.listener().provisional(QStringLiteral("Who are"));
    EXPECT_EQ(session.caption(), caption);
    EXPECT_EQ(session.lesson().lines().size(), lines);
    EXPECT_TRUE(session.inputLabel().isEmpty());
    session.setMic(false);
    // The microphone is off at this point, so a toggle that got through would turn it on.
    session.toggleMic();
    EXPECT_FALSE(session.mic());

    session.closePartner();
    ASSERT_EQ(session.partner(), nullptr);
    opened.clear();
    QSignalSpy changes(&session, &Session::changed);
    session.closePartner();
    EXPECT_EQ(opened.count(), 0) << "nothing open, nothing to close";
    EXPECT_EQ(changes.count(), 0);

    Session fresh(true);
    // Opened before the lesson has started, the reverse of the order used above.
    fresh.openPartner(book());
    fresh.start();
    EXPECT_EQ(fresh.lesson().phase(), Lesson::Phase::ready) << "the lesson does not start over a partner";
}

// Pausing, stopping and changing the language each close the partner, and closing takes the draft
// with it. The second row pauses without a lesson running, so the partner must close even when
// there is no lesson to pause.
TEST_F(PartnerSessionTest, PausingStoppingAndSwitchingCloseThePartner) {
    const struct {
        const char* name;
        bool started;
        std::function<void(Session&)> act;
    } cases[] = {
        {"pause", true, [](Session& s) { s.pause(); }},
        {"pause before the lesson", false, [](Session& s) { s.pause(); }},
        {"stop", true, [](Session& s) { s.stop(); }},
        {"other language", true, [](Session& s) { s.selectLanguage(QStringLiteral("vi-VN")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(true);
        session.setAloud(false);
        if (c.started)
            session.start();
        session.openPartner(book());
        // A shared copy keeps the partner alive after the session lets go of it. Without it there
        // would be nothing left to ask whether it was closed.
        const std::shared_ptr<PartnerSession> partner = session.sharedPartner();
        ASSERT_TRUE(partner);
        PlainTarget draft;
        partner->attach(&draft);
        draft.setText(QStringLiteral("Synthetic draft 42"));
        // Made after the partner is open, so the one signal expected is the closing.
        QSignalSpy closed(&session, &Session::partnerChanged);
        c.act(session);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(session.partner(), nullptr);
        EXPECT_TRUE(partner->closed());
        EXPECT_TRUE(draft.text().isEmpty());
    }

    Session session(true);
    session.openPartner(book());
    session.selectLanguage(QStringLiteral("en-US"));
    EXPECT_NE(session.partner(), nullptr) << "the language in use is no switch";
}

TEST_F(PartnerSessionTest, QuestionCaptionPhrases) {
    // Stays empty if the case is not in the book, so the assertion fails by itself instead of the
    // phrases being compared with nothing.
    std::optional<QString> question;
    for (const PartnerPractice::Case& c : book().questions())
        if (c.id == QStringLiteral("basic-12"))
            question = c.en.q;
    ASSERT_TRUE(question.has_value());
    using Phrases = QList<PartnerSession::Phrase>;
    // The number in a phrase is a running end: its characters plus one, added to the end before
    // it. The first has 30 characters, giving 31; the second 28, giving 31 + 28 + 1 = 60; the
    // third 30, giving 60 + 30 + 1 = 91.
    EXPECT_EQ(PartnerPlayback::phrases(*question), (Phrases{{QStringLiteral("A lead asks whether a reminder"), 31},
                                                            {QStringLiteral("went out. May the agent send"), 60},
                                                            {QStringLiteral("it now to make the answer yes?"), 91}}));

    // Fifty characters without a space offer no place to break. The word stays whole as a single
    // phrase that ends at 50 + 1 = 51.
    const QString long50(50, u'x');
    const struct {
        const char* name;
        QString text;
        Phrases phrases;
    } cases[] = {
        {"empty", QString(), {}},
        {"spaces only", QStringLiteral("   \t\n "), {}},
        {"one long word", long50, {{long50, 51}}},
        {"runs of white space",
         QStringLiteral("  Who  signs\nthe\u00a0order? "),
         {{QStringLiteral("Who signs the order?"), 21}}},
        {"short, no punctuation bonus", QStringLiteral("One, two. Three"), {{QStringLiteral("One, two. Three"), 16}}},
        {"characters, not code units", QStringLiteral("Việt Nam"), {{QStringLiteral("Việt Nam"), 9}}},
    };
    // White space is trimmed at the ends and each run inside, line breaks and no-break spaces
    // included, becomes one space before counting: "Who signs the order?" has 20 characters and
    // ends at 21. Commas and full stops add nothing extra: "One, two. Three" has 15 and ends at
    // 16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartnerPlayback::phrases(c.text), c.phrases);
    }

    const auto session = scripted();
    EXPECT_EQ(session->playback().studioLine(0, 10), QString()) << "nothing while the studio is idle";
}

TEST_F(PartnerSessionTest, GuideFollowsTheVoice) {
    // This local hides the Vietnamese voice of the same name declared at the top; within this test
    // the name means the session.
    const auto vietnamese = scripted(LanguagePack::vietnamese());
    EXPECT_EQ(vietnamese->guideStatus(), QStringLiteral("Sẵn sàng"));
    EXPECT_EQ(vietnamese->guideLine(), QStringLiteral("Trả lời thành tiếng hoặc viết nháp."));
    EXPECT_EQ(vietnamese->guideAttention(), PelAttention::none);

    const auto session = scripted();
    EXPECT_EQ(session->guideStatus(), QStringLiteral("Ready"));
    EXPECT_EQ(session->guideLine(), QStringLiteral("Speak aloud or draft your answer."));
    session->playback().stopStudio(true);
    EXPECT_EQ(session->guideLine(), QStringLiteral("Studio unavailable. Read the question on screen."));
    session->playback().stopStudio();

    const QString line = QStringLiteral("Who signs the order?");
    const auto utterance = std::make_shared<SpeechUtterance>(line);
    // The events are raised by hand in the order a voice would send them (prepare, start, word,
    // finish), so each state of the guide can be checked without waiting for sound.
    SpeechEvents& events = session->voice().events();
    events.prepare(utterance);
    EXPECT_EQ(session->guideStatus(), QStringLiteral("Preparing voice…"));
    EXPECT_EQ(session->guideLine(), QStringLiteral("Read along when the voice starts."));
    events.start(utterance);
    EXPECT_EQ(session->pose(), PelPose::speak);
    EXPECT_EQ(session->guideStatus(), QStringLiteral("Speaking"));
    // Speech has started but no word has been reported yet, so there is no caption to show and a
    // placeholder stands in its place.
    EXPECT_EQ(session->guideLine(), QStringLiteral("Reading…"));
    // Position 0 and length 3 in the line, which is "Who". The first word event makes the cue and
    // the caption available, and the guide then shows the caption.
    events.word(utterance, {0, 3});
    ASSERT_FALSE(session->caption().isEmpty());
    EXPECT_EQ(session->guideLine(), session->caption());
    EXPECT_EQ(session->cue(), QStringLiteral("Who"));
    events.finish(utterance);
    EXPECT_FALSE(session->speaking());
    EXPECT_EQ(session->guideStatus(), QStringLiteral("Ready"));
}

// Plays a round to its recap with the given picks, one per card.
void play(PartnerSession& session, std::initializer_list<int> picks) {
    // A round has four cards, so four picks reach the recap from its start. A shorter list carries
    // on from the card that is showing, which is how the round begun by hand below is finished.
    for (int pick : picks) {
        session.cards().pickHandover(pick);
        session.cards().nextHandover();
    }
}

// Takes the handover cards through two rounds, their feedback and recaps, and the ways in and out.
// Opening needs an empty draft, ends a running café and shuts out the late replies and the choice
// of a workshop.
TEST_F(PartnerSessionTest, HandoverCardsThroughTheSession) {
    const auto session = scripted();
    PlainTarget draft;
    session->attach(&draft);
    draft.setText(QStringLiteral("x"));
    session->cards().openHandover();
    EXPECT_FALSE(session->cards().handover().has_value()) << "a written draft keeps the cards closed";
    draft.setText(QString());

    session->selectWorkshop(12);
    session->roleplay().beginCafe();
    ASSERT_TRUE(session->roleplay().cafe().has_value());
    session->cards().openHandover();
    ASSERT_TRUE(session->cards().handover().has_value());
    EXPECT_FALSE(session->roleplay().cafe().has_value()) << "the cards end the café";
    EXPECT_FALSE(session->cards().canOpenLateReplies());
    EXPECT_FALSE(session->canSelectWorkshop());

    // Refers to the game inside the session rather than to a copy, so it is read only here, before
    // the first pick changes it.
    const Handover& fresh = *session->cards().handover();
    EXPECT_EQ(fresh.round, 0);
    EXPECT_EQ(fresh.step, 0);
    EXPECT_EQ(fresh.note(), QStringLiteral("H-017"));
    EXPECT_EQ(fresh.titles(LanguagePack::english()),
              (QStringList{QStringLiteral("Blank"), QStringLiteral("Soup count"), QStringLiteral("Tea count")}));
    EXPECT_EQ(fresh.narration(LanguagePack::english()),
              QStringLiteral("At Cedar, request A showed “Soup count” for H-017. You open H-017 at Lotus with request "
                             "B. No reply yet. Which title is on screen right now? Blank. Soup count. Tea count."));
    EXPECT_EQ(session->cards().explainPrompt(), std::nullopt);

    // The cards take the draft's keys without a word to the screen.
    QSignalSpy changes(session.get(), &PartnerSession::changed);
    draft.type(QStringLiteral("k"));
    EXPECT_EQ(changes.count(), 0);
    // Emptied because text left in the draft would keep the cards from opening again further down.
    draft.setText(QString());

    session->cards().pickHandover(0);
    EXPECT_EQ(session->cards().handover()->feedback(LanguagePack::english()),
              QStringLiteral("That’s right. On screen: Blank. Opening Lotus clears Cedar’s title immediately, before B "
                             "replies."));
    changes.clear();
    // Option 0 has already been picked on this card. The second pick is ignored, and without a
    // signal.
    session->cards().pickHandover(1);
    EXPECT_EQ(changes.count(), 0) << "the first pick is final";
    session->cards().nextHandover();
    // A wrong pick on the second card: the feedback says where the chosen title came from, then
    // names the correct one, Blank.
    session->cards().pickHandover(1);
    EXPECT_EQ(session->cards().handover()->feedback(LanguagePack::english()),
              QStringLiteral("That title came from Cedar. On screen: Blank. A belongs to Cedar. Lotus is waiting for "
                             "B, even though the note number matches."));
    session->cards().nextHandover();
    // Two cards were answered by hand, so two more picks complete the four and bring up the recap.
    play(*session, {0, 2});
    ASSERT_TRUE(session->cards().handover()->recap());
    session->cards().restartHandover();
    // Restarting goes on to round 1, which has its own cards with other notes and titles, instead
    // of repeating round 0.
    ASSERT_EQ(session->cards().handover()->round, 1);

    session->cards().pickHandover(0);
    EXPECT_EQ(session->cards().handover()->feedback(LanguagePack::english()),
              QStringLiteral("Blank would hide a result that already arrived. On screen: Bread count. Lotus, H-031 "
                             "and the waiting request D all match. Show D’s title."));
    session->cards().exitHandover();
    EXPECT_FALSE(session->cards().handover().has_value());

    const struct {
        const char* name;
        std::initializer_list<int> picks;
        QString en;
        QString vi;
    } recaps[] = {
        {"all right",
         {1, 0, 2, 2},
         QStringLiteral("4 out of four on the first try. You predicted all four titles correctly. A result arrives "
                        "before a failure for the same request. What stays on screen, and why?"),
         QStringLiteral("Đúng 4 trên bốn lần chọn đầu. Bạn đã dự đoán đúng cả bốn lần. Một kết quả đến rồi mới có báo "
                        "lỗi cho cùng yêu cầu. Bạn giữ gì trên màn hình? Vì sao?")},
        {"cards 1 and 3 missed",
         {1, 2, 2, 1},
         QStringLiteral("2 out of four on the first try. The failure ended E. A later reply to E cannot fill the blank "
                        "title. After a failure, what would let a new title appear?"),
         {}},
    };
    // The right picks in round 1 are 1, 0, 2, 2. The second row picks 1, 2, 2, 1 and so misses the
    // second and fourth cards, numbered 1 and 3 from zero in its name, which gives 2 out of four.
    for (const auto& c : recaps) {
        SCOPED_TRACE(c.name);
        session->cards().openHandover();
        // Leaving the cards drops the game and opening them starts at round 0, so each case has to
        // pass through round 0 to reach the round whose recap it expects.
        play(*session, {0, 0, 0, 2});
        session->cards().restartHandover();
        play(*session, c.picks);
        ASSERT_TRUE(session->cards().handover()->recap());
        EXPECT_EQ(session->cards().handover()->narration(LanguagePack::english()), c.en);
        // Only the first row has a Vietnamese text; an empty one means there is nothing to
        // compare.
        if (!c.vi.isEmpty()) {
            EXPECT_EQ(session->cards().handover()->narration(LanguagePack::vietnamese()), c.vi);
        }
        EXPECT_EQ(session->cards().explainPrompt(), std::nullopt) << "no explain dialogue is open";
        session->cards().exitHandover();
    }

    session->cards().openHandover();
    play(*session, {0, 0, 0, 2});
    session->cards().restartHandover();
    play(*session, {1, 0, 2, 2});
    session->selectLanguage(QStringLiteral("vi-VN"));
    ASSERT_TRUE(session->cards().handover().has_value());
    // The game had reached the recap of round 1. Comparing with a default Handover covers round,
    // step and picks in one go.
    EXPECT_EQ(*session->cards().handover(), Handover()) << "a new language starts a fresh round 0";

    session->close();
    EXPECT_FALSE(session->cards().handover().has_value());
    // A closed session refuses to open the cards again, even though its game is gone.
    session->cards().openHandover();
    EXPECT_FALSE(session->cards().handover().has_value());
}

// The one test that speaks for real, so it depends on a sound server and an installed English
// voice, and waits for states to change where the others raise events by hand.
TEST_F(PartnerSessionTest, HandoverReadAloudUnderTheSoundServer) {
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the test run's sound server";
    // Undoes what SetUp put in place, so that the machine's own voices and audio output are used.
    // It must come before the session is made.
    SpeechVoices::replaceInstalled({});
    AudioOutput::replaceFactory({});
    const auto session = scripted();
    ASSERT_FALSE(session->voices().isEmpty()) << "espeak-ng has no English voice";
    session->cards().openHandover();
    session->cards().readHandover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->speaking(); }, 20000));

    session->cards().pickHandover(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->speaking(); }, 1500)) << "a changing pick cuts the speech";
    // The earlier speech has to finish stopping before the next reading begins; otherwise the two
    // would overlap.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    session->cards().readHandover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->speaking(); }, 20000));
    session->cards().pickHandover(1);
    // A wrongly cut speech might take a moment to fall silent. The pause gives it time to show
    // before the voice is checked.
    QTest::qWait(300);
    EXPECT_TRUE(session->speaking()) << "a refused pick leaves the speech alone";
    session->cards().exitHandover();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->speaking(); }, 1500));

    // Pel reads the open answer, and only that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Voice::stopping() && !session->voice().playing(); }, 5000));
    session->cards().pelPane().readPel();
    EXPECT_FALSE(session->voice().playing()) << "no answer is open";
    std::optional<LateReplies> game = LateReplies();
    // In the opening scene the right prediction equals the step: 0, then 1. Two right predictions
    // lead to step 2, the debrief, where Pel can be asked.
    for (int step = 0; step < 2; ++step) {
        game->pick(step);
        game->next();
    }
    session->cards().openLateReplies();
    // Opening gives a game at its beginning; writing the finished one over it jumps straight to
    // the debrief.
    session->cards().setLateReplies(game);
    session->cards().pelPane().askPel(0);
    session->cards().pelPane().readPel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->speaking(); }, 20000));
    session->cards().pelPane().dismissPel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->speaking(); }, 1500));
}

// The café belongs to workshop 12 and does not begin over a card game. It moves from step 0 to 2,
// one reply at a time, and a reply counts only if it names the step now showing.
TEST_F(PartnerSessionTest, CafeRolePlay) {
    const auto session = scripted();
    session->roleplay().beginCafe();
    EXPECT_FALSE(session->roleplay().cafe().has_value()) << "the café is workshop 12's";
    session->selectWorkshop(1);
    ASSERT_EQ(session->practice().workshopNumber(), 1);
    session->roleplay().beginCafe();
    EXPECT_FALSE(session->roleplay().cafe().has_value());

    session->selectWorkshop(12);
    ASSERT_EQ(session->practice().current().id, QStringLiteral("basic-08"));
    session->cards().openLateReplies();
    session->roleplay().beginCafe();
    EXPECT_FALSE(session->roleplay().cafe().has_value()) << "not over a card game";
    session->cards().setLateReplies(std::nullopt);

    session->roleplay().beginCafe();
    ASSERT_TRUE(session->roleplay().cafe().has_value());
    EXPECT_EQ(session->roleplay().cafeStep(), 0);
    EXPECT_EQ(session->roleplay().cafeText(),
              QStringLiteral("Shift lead: The team committed the fix in r52. We haven’t checked "
                             "the café Mac. Can I tell the morning crew it’s fixed?"));
    EXPECT_EQ(session->roleplay().cafeOptions(),
              (QStringList{QStringLiteral("Announce the fix is ready"), QStringLiteral("Report only the r52 commit")}));
    EXPECT_EQ(session->guideLine(), QStringLiteral("Pick a reply or rehearse it first."));

    // Each café has its own id, so an unchanged id proves that the second begin did not replace
    // the running one.
    const QUuid id = session->roleplay().cafe()->id();
    session->roleplay().beginCafe();
    EXPECT_EQ(session->roleplay().cafe()->id(), id) << "a running café is not restarted";
    // The first argument is the step the control belongs to, the second the option. A late press
    // on a control of another step, earlier or later, therefore cannot answer the current
    // question.
    session->roleplay().chooseCafe(0, 1);
    EXPECT_EQ(session->roleplay().cafeStep(), 0) << "a control of another step does nothing";
    session->roleplay().chooseCafe(2, 0);
    EXPECT_EQ(session->roleplay().cafeStep(), 0);
    session->roleplay().chooseCafe(0, 0);
    ASSERT_EQ(session->roleplay().cafeStep(), 1);
    EXPECT_TRUE(session->roleplay().cafeText()->startsWith(
        QStringLiteral("Pel: The crew could rely on a fix before we know it’s on their Mac.")));
    session->roleplay().chooseCafe(1, 1);
    // The last step has no options. The café stays open there, for comparing replies, until it is
    // ended.
    EXPECT_EQ(session->roleplay().cafeStep(), 2);
    EXPECT_TRUE(session->roleplay().cafeOptions().isEmpty());
    EXPECT_EQ(session->guideLine(), QStringLiteral("Compare your reply with the update for the manager."));

    session->roleplay().endCafe();
    EXPECT_FALSE(session->roleplay().cafe().has_value());
    EXPECT_EQ(session->roleplay().cafeStep(), std::nullopt);
    QSignalSpy changes(session.get(), &PartnerSession::changed);
    session->roleplay().endCafe();
    EXPECT_EQ(changes.count(), 0);
}

// Any input in the draft, even a space or an unfinished composition, keeps the game closed. Once
// open, the game shuts out the handover cards.
TEST_F(PartnerSessionTest, LateRepliesOpenOnlyOverAnEmptyDraft) {
    const auto session = scripted();
    PlainTarget draft;
    session->attach(&draft);
    draft.setText(QStringLiteral(" "));
    session->cards().openLateReplies();
    EXPECT_FALSE(session->cards().lateReplies().has_value()) << "one space is a draft";
    draft.setText(QString());
    draft.compose(QStringLiteral("xin"));
    session->cards().openLateReplies();
    EXPECT_FALSE(session->cards().lateReplies().has_value()) << "so is a composition";
    // Ends the composition too, which is what lets the next attempt to open the game succeed.
    session->clearDraft();

    session->cards().openLateReplies();
    ASSERT_TRUE(session->cards().lateReplies().has_value());
    EXPECT_FALSE(session->cards().canOpenHandover());
    session->cards().openHandover();
    EXPECT_FALSE(session->cards().handover().has_value());

    // The cards' own rules hold through the session's writes in every scene.
    for (int scene = 0; scene < 3; ++scene) {
        SCOPED_TRACE(scene);
        // This is a copy. Changes to it reach the session only through setLateReplies, so the game
        // is read, changed and written back each time.
        std::optional<LateReplies> game = session->cards().lateReplies();
        game->select(scene);
        session->cards().setLateReplies(game);
        // In scene 2 the right prediction is 2 at both steps; in scenes 0 and 1 it equals the
        // step. The -1 is only a mark for using the step.
        const int right = scene == 2 ? 2 : -1;
        for (int step = 0; step < 2; ++step) {
            const int expected = right >= 0 ? right : step;
            // Any other option of the three: for 0 this gives 1, for 2 it wraps round to 0.
            const int wrong = (expected + 1) % 3;
            game = session->cards().lateReplies();
            game->pick(wrong);
            game->next();
            EXPECT_EQ(game->step(), step) << "no way on from a wrong prediction";
            // A wrong prediction can still be replaced, unlike the first pick on a handover card.
            // Only the right one is final.
            game->pick(expected);
            game->pick(wrong);
            EXPECT_EQ(game->choice(), expected) << "the right prediction locks the card";
            game->next();
            session->cards().setLateReplies(game);
        }
        EXPECT_EQ(session->cards().lateReplies()->step(), 2);
        // The debrief begins without a choice; the last prediction is not carried over into it.
        EXPECT_EQ(session->cards().lateReplies()->choice(), std::nullopt);
    }
}

// Pel takes questions at the debrief only. The topic, the deeper question and the restatement
// belong to that one game, so the last part checks which writes to the session clear them.
TEST_F(PartnerSessionTest, PelAnswersAtTheDebrief) {
    const auto session = scripted();
    session->cards().openLateReplies();
    session->cards().pelPane().askPel(0);
    EXPECT_EQ(session->cards().pelPane().pelTopic(), std::nullopt) << "only at the debrief";
    EXPECT_EQ(session->cards().pelPane().pelQuestion(), std::nullopt);

    QSet<QString> all;
    for (int scene = 0; scene < 3; ++scene) {
        SCOPED_TRACE(scene);
        std::optional<LateReplies> game = LateReplies();
        game->select(scene);
        const int right = scene == 2 ? 2 : -1;
        for (int step = 0; step < 2; ++step) {
            game->pick(right >= 0 ? right : step);
            game->next();
        }
        session->cards().setLateReplies(game);
        ASSERT_EQ(session->cards().lateReplies()->step(), 2);
        QSet<QString> lines;
        for (int topic = 0; topic < 3; ++topic) {
            session->cards().pelPane().askPel(topic);
            lines << *session->cards().pelPane().pelQuestion();
            EXPECT_EQ(session->cards().pelPane().pelAnswer(), PelFollowUp::pair(false, scene, topic, false)->answer);
            session->cards().pelPane().askDeeper();
            EXPECT_TRUE(session->cards().pelPane().deeper());
            lines << *session->cards().pelPane().pelQuestion();
        }
        // Three topics, each with a first and a deeper question, make six. A set drops duplicates,
        // so a question used twice would lower the count.
        EXPECT_EQ(lines.size(), 6);
        all += lines;
    }
    // Three scenes with six questions each make 18, so no question is shared between scenes
    // either.
    EXPECT_EQ(all.size(), 18);

    // Topics run from 0 to 2. Both calls are ignored, and topic 2 remains from the last turn of
    // the loop.
    session->cards().pelPane().askPel(3);
    session->cards().pelPane().askPel(-1);
    EXPECT_EQ(session->cards().pelPane().pelTopic(), 2);
    session->cards().pelPane().askPel(1);
    // This restatement is not taken at this point, and the original wording stays.
    session->cards().pelPane().restate(PelRestatement::why);
    EXPECT_EQ(session->cards().pelPane().restatement(), PelRestatement::original);
    session->cards().pelPane().restate(PelRestatement::example);
    EXPECT_EQ(session->cards().pelPane().pelQuestion(), QStringLiteral("Give me an example"));
    EXPECT_EQ(session->cards().pelPane().pelAnswer(), PelRestatement(PelRestatement::example).answer(2, 2, false));
    // Going back to the original brings up the question of the topic still open, topic 1 of scene
    // 2, so a restatement does not lose the topic.
    session->cards().pelPane().restate(PelRestatement::original);
    EXPECT_EQ(session->cards().pelPane().pelQuestion(), PelFollowUp::pair(false, 2, 1, false)->question);

    // Writing back an equal game keeps Pel's state; a replay, another scene, closing the game or a
    // switch of language clears it. Code that writes the game without changing it therefore does
    // not close an answer being read.
    const struct {
        const char* name;
        std::function<void(PartnerSession&)> write;
        bool keeps;
    } writes[] = {
        {"unchanged game", [](PartnerSession& s) { s.cards().setLateReplies(s.cards().lateReplies()); }, true},
        {"replay",
         [](PartnerSession& s) {
             auto game = s.cards().lateReplies();
             game->replay();
             s.cards().setLateReplies(game);
         },
         false},
        {"another scene",
         [](PartnerSession& s) {
             auto game = s.cards().lateReplies();
             game->select(0);
             s.cards().setLateReplies(game);
         },
         false},
        {"closing the game", [](PartnerSession& s) { s.cards().setLateReplies(std::nullopt); }, false},
        {"language switch", [](PartnerSession& s) { s.selectLanguage(QStringLiteral("vi-VN")); }, false},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.name);
        const auto fresh = scripted();
        std::optional<LateReplies> game = LateReplies();
        game->select(2);
        for (int step = 0; step < 2; ++step) {
            game->pick(2);
            game->next();
        }
        fresh->cards().openLateReplies();
        fresh->cards().setLateReplies(game);
        // Topic, depth and restatement are all moved away from their defaults first. Otherwise a
        // write that failed to clear one of them would go unnoticed.
        fresh->cards().pelPane().askPel(1);
        fresh->cards().pelPane().askDeeper();
        fresh->cards().pelPane().restate(PelRestatement::simpler);
        ASSERT_NE(fresh->cards().pelPane().pelAnswer(), std::nullopt);
        c.write(*fresh);
        EXPECT_EQ(fresh->cards().pelPane().pelTopic().has_value(), c.keeps);
        EXPECT_EQ(fresh->cards().pelPane().deeper(), c.keeps);
        EXPECT_EQ(fresh->cards().pelPane().restatement(), c.keeps ? PelRestatement::simpler : PelRestatement::original);
        // True only for the language switch. That switch keeps the game open but restarts it:
        // scene 2 remains and the step goes from 2 back to 0.
        if (fresh->language().isVietnamese()) {
            ASSERT_TRUE(fresh->cards().lateReplies().has_value());
            EXPECT_EQ(fresh->cards().lateReplies()->scene(), 2) << "the switch replays the same scene";
            EXPECT_EQ(fresh->cards().lateReplies()->step(), 0);
            EXPECT_FALSE(fresh->cards().handover().has_value()) << "and opens no other game";
        }
    }
}

// The game is tied to the window that holds the draft's editor, so that window alone decides when
// a resigned sheet concerns this session.
TEST_F(PartnerSessionTest, CardWindowIsTheDraftsWindow) {
    const auto session = scripted();
    QWidget window;
    QWidget other;
    PlainTextView* editor = new PlainTextView(&window);
    session->attach(editor);
    session->cards().openLateReplies();
    ASSERT_EQ(session->cards().cardWindow(), &window);

    // Puts the studio in a state that a plain stop would clear, so the state itself shows whether
    // the sheet's signal was acted on.
    session->playback().stopStudio(true);
    session->sheetResigned(&other);
    EXPECT_EQ(session->playback().studio(), PartnerSession::StudioState::unavailable)
        << "another window's sheet is no matter";
    session->sheetResigned(&window);
    EXPECT_EQ(session->playback().studio(), PartnerSession::StudioState::idle) << "the game's own window deactivates";
}

}  // namespace
