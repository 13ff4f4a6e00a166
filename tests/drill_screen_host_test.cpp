// The drill screens over the card games and a scripted screen host, with no
// practice session behind them: what they draw of the host, that they follow
// its changes, and that the presses and picks meant for it reach it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "drills/DrillGames.h"
#include "drills/DrillScreenHost.h"
#include "drills/gui/HandoverView.h"
#include "drills/gui/LateRepliesView.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "support/ScriptedDrillHost.h"

using namespace Qt::StringLiterals;

namespace {

// The session as the screens see it; the test changes it and tells the
// screens with changed().
struct ScreenState {
    // A ScreenHost reads these fields afresh on each call to voice(), so a test only edits them
    // and calls changed(); no new host or screen is needed.
    bool voices = true;
    bool preparing = false;
    bool isSpeaking = false;
    QString spoken;
    QStringList languagesPicked;
    int interrupts = 0;
    // One list for voice and dictation followers alike. The QPointer turns null when its receiver
    // is deleted, so an entry may outlive its screen; entries are not removed, only passed over.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> followers;

    // Runs the callbacks in the order they were registered, and twice for a receiver that follows
    // both voice and dictation. A callback must not register another follower: emplace_back could
    // reallocate the vector under this loop.
    void changed() {
        for (auto& [receiver, onChange] : followers)
            if (receiver != nullptr)
                onChange();
    }
};

class ScreenHost final : public DrillScreenHost {
public:
    explicit ScreenHost(ScreenState& state) : state_(state) {}

    // There is no signal behind this, so the connection handed back is an empty one. What ends the
    // following is the receiver's deletion, which the QPointer notices, not a disconnect.
    QMetaObject::Connection followVoice(QObject* receiver, std::function<void()> onChange) override {
        state_.followers.emplace_back(receiver, std::move(onChange));
        return {};
    }
    const LanguagePack& language() const override { return LanguagePack::english(); }
    void selectLanguage(const QString& id) override { state_.languagesPicked << id; }
    // Built from the state at the moment of the call. The pose is derived from isSpeaking alone,
    // so preparing a voice still gives the idle pose.
    Voice voice() const override {
        return {state_.voices, state_.preparing, state_.isSpeaking,
                state_.spoken, QString(),        state_.isSpeaking ? PelPose::speak : PelPose::idle};
    }
    void interrupt() override { ++state_.interrupts; }
    QMetaObject::Connection followDictation(QObject* receiver, std::function<void()> onChange) override {
        state_.followers.emplace_back(receiver, std::move(onChange));
        return {};
    }
    // Dictation stays idle with no seconds left throughout, so whatever changes on a screen under
    // this host comes from the voice or from the games.
    Phase dictation() const override { return Phase::idle; }
    std::optional<int> remainingSeconds() const override { return std::nullopt; }
    QString notice() const override { return {}; }
    void doneSpeaking() override {}
    void cancelDictation() override {}

private:
    // A reference, not a copy: the state must outlive the screen that owns this host. The fixture
    // sees to it in TearDown, the table test by declaring its view after its state.
    ScreenState& state_;
};

// One handover screen over a game that is already open. The members' order matters: gamesHost
// stands before games, which is built on references to it, and so is destroyed after it.
struct HandoverScreen : ::testing::Test {
    ScriptedDrillHost gamesHost;
    std::unique_ptr<DrillGames> games = std::make_unique<DrillGames>(gamesHost, gamesHost, gamesHost, nullptr);
    ScreenState state;
    // A QPointer does not own the view. TearDown deletes it while the state is still alive; should
    // the view be gone already, the pointer is null and deleting null does nothing.
    QPointer<HandoverView> view;

    void SetUp() override {
        games->openHandover();
        view = new HandoverView(*games, std::make_unique<ScreenHost>(state));
        view->resize(784, 600);
        view->show();
        view->refresh();
        QApplication::processEvents();
    }
    void TearDown() override { delete view.data(); }

    // Gives "<hidden>" both for a hidden label and for one that does not exist. The idle row alone
    // could not tell the two apart; the rows that expect a text can.
    QString caption() const {
        auto* line = view->findChild<FitLabel*>(u"handover.caption"_s);
        return line != nullptr && line->isVisibleTo(view) ? line->text() : u"<hidden>"_s;
    }
};

// The guide's voice line is the host's, redrawn on the host's word alone.
TEST_F(HandoverScreen, VoiceLineFollowsTheHost) {
    struct Row {
        const char* what;
        std::function<void(ScreenState&)> set;
        QString shown;
    };
    const Row rows[] = {
        {"preparing", [](ScreenState& s) { s.preparing = true; }, u"Preparing voice…"_s},
        {"speaking a caption",
         [](ScreenState& s) {
             s.isSpeaking = true;
             s.spoken = u"Which title is on screen right now?"_s;
         },
         u"Which title is on screen right now?"_s},
        {"speaking without a caption", [](ScreenState& s) { s.isSpeaking = true; }, u"Speaking"_s},
        {"no voices", [](ScreenState& s) { s.voices = false; }, u"Read aloud unavailable"_s},
        {"idle", [](ScreenState&) {}, u"<hidden>"_s},
    };
    // The rows share one screen, so all four fields go back to their defaults first. Otherwise
    // voices = false from the "no voices" row would carry over, and the idle row after it would
    // start from the wrong state.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        state.voices = true;
        state.preparing = false;
        state.isSpeaking = false;
        state.spoken.clear();
        row.set(state);
        // No refresh() here: the new line has to come from the callback the screen registered with
        // the host. The event loop then turns once, in case the redraw was queued.
        state.changed();
        QApplication::processEvents();
        EXPECT_EQ(caption(), row.shown);
    }
}

TEST_F(HandoverScreen, InterruptAndLanguagePickGoToTheHost) {
    auto* interrupt = view->findChild<QAbstractButton*>(u"handover.interrupt"_s);
    ASSERT_NE(interrupt, nullptr);
    state.isSpeaking = true;
    state.changed();
    QApplication::processEvents();
    ASSERT_TRUE(interrupt->isVisibleTo(view) && interrupt->isEnabled());
    QTest::mouseClick(interrupt, Qt::LeftButton, {}, interrupt->rect().center());
    EXPECT_EQ(state.interrupts, 1);

    auto* box = view->findChild<QComboBox*>(u"handover.language"_s);
    ASSERT_NE(box, nullptr);
    const int index = box->findData(u"vi-VN"_s);
    ASSERT_GE(index, 0);
    // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
    // signal is emitted by hand after the index is set.
    box->setCurrentIndex(index);
    emit box->activated(index);
    // Compared with a list of exactly one id, so the test also fails if the change of index and
    // the activation each reach the host.
    EXPECT_EQ(state.languagesPicked, QStringList{u"vi-VN"_s});
}

// The screen holds the games weakly: once they are gone, a refresh, a
// host's change and a press do nothing.
TEST_F(HandoverScreen, OutlivesItsGames) {
    auto* exit = view->findChild<QAbstractButton*>(u"handover.exit"_s);
    ASSERT_NE(exit, nullptr);
    // The games are destroyed while the screen still stands. The three calls after this are the
    // ways in that are left: the screen's own refresh, the host's callback and a button.
    games.reset();
    view->refresh();
    state.changed();
    QApplication::processEvents();
    QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
    EXPECT_EQ(state.interrupts, 0);
    EXPECT_TRUE(state.languagesPicked.isEmpty());
}

// Each screen follows the games and every part it shows on their own word:
// with no word from the host at all, a press on one part is drawn.
TEST(DrillScreens, EachPartIsDrawnOnItsOwnWord) {
    // A row runs in the order arrange, check that shown is false, press, check that shown is true.
    // `handover` picks which game is opened and which screen is built.
    struct Row {
        const char* what;
        bool handover;
        // Brings the games to where the press applies; the screen follows.
        std::function<void(DrillGames&, DrillScreen&)> arrange;
        std::function<void(DrillGames&, DrillScreen&)> press;
        // What the screen shows once it drew the press.
        std::function<bool(DrillScreen&)> shown;
    };
    const auto visible = [](DrillScreen& view, const QString& name) {
        auto* widget = view.findChild<QWidget*>(name);
        return widget != nullptr && widget->isVisibleTo(&view);
    };
    // Choice 0 on each of the four cards, right or wrong: a pick is enough to move on, and the
    // rows that use this need the recap, not a score.
    const auto toRecap = [](DrillGames& games, DrillScreen&) {
        for (int card = 0; card < 4; ++card) {
            games.pickHandover(0);
            games.nextHandover();
        }
    };
    // Only for rows with handover set, since the static_cast takes the screen to be a
    // HandoverView. A failed ASSERT leaves just this lambda, so the main loop asks
    // HasFatalFailure() after arranging.
    const auto typed = [](DrillScreen& view, const QString& text) {
        // The editor of this step; an earlier step's may not be deleted yet.
        DraftEditor* editor = static_cast<HandoverView&>(view).explanation();
        ASSERT_NE(editor, nullptr);
        // Text goes in as an input method's commit, straight to the editor, so it needs neither
        // key events nor the keyboard focus.
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(editor, &event);
    };
    // Works on a copy of the game and puts it back when done. pick(step) gives choice 0 on the
    // first card and choice 1 on the second, the right predictions for the opening scene.
    const auto toDebrief = [](DrillGames& games, DrillScreen&) {
        std::optional<LateReplies> game = games.lateReplies();
        for (int step = 0; step < 2; ++step) {
            game->pick(step);
            game->next();
        }
        games.setLateReplies(game);
    };
    const Row rows[] = {
        {"a pick on a handover card", true, [](DrillGames&, DrillScreen&) {},
         [](DrillGames& g, DrillScreen&) { g.pickHandover(0); },
         [visible](DrillScreen& v) { return visible(v, u"handover.feedback"_s); }},
        {"the teach-back opens", true, toRecap, [](DrillGames& g, DrillScreen&) { g.teachBack().beginExplain(); },
         [visible](DrillScreen& v) { return visible(v, u"handover.dialogue"_s); }},
        {"an explanation typed can be coached", true,
         [toRecap](DrillGames& g, DrillScreen& v) {
             toRecap(g, v);
             g.teachBack().beginExplain();
         },
         [typed](DrillGames&, DrillScreen& v) { typed(v, u"The newest reply sets the title."_s); },
         [](DrillScreen& v) {
             auto* coach = v.findChild<QWidget*>(u"handover.coachExplain"_s);
             return coach != nullptr && coach->isEnabled();
         }},
        {"the transfer cards start", true,
         [toRecap, typed](DrillGames& g, DrillScreen& v) {
             toRecap(g, v);
             g.teachBack().beginExplain();
             // The event loop turns before each typing so that the screen can put up the editor of
             // the new step. Two rounds take the step from 0 through 1 to 2, which the assertion
             // below confirms.
             for (int step = 0; step < 2; ++step) {
                 QApplication::processEvents();
                 typed(v, u"Check the community before showing the title."_s);
                 g.teachBack().coachExplain();
             }
             ASSERT_EQ(g.teachBack().explainStep(), 2);
         },
         [](DrillGames& g, DrillScreen&) { g.transferPractice().beginTransfer(); },
         [visible](DrillScreen& v) { return visible(v, u"handover.practice"_s); }},
        {"Pel answers at the debrief", false, toDebrief, [](DrillGames& g, DrillScreen&) { g.pelPane().askPel(1); },
         [visible](DrillScreen& v) { return visible(v, u"late.conversation"_s); }},
        {"My question opens", false, toDebrief, [](DrillGames& g, DrillScreen&) { g.myQuestion().beginQuestion(); },
         [visible](DrillScreen& v) { return visible(v, u"late.questionPanel"_s); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedDrillHost gamesHost;
        DrillGames games(gamesHost, gamesHost, gamesHost, nullptr);
        ScreenState state;
        if (row.handover)
            games.openHandover();
        else
            games.openLateReplies();
        // Declared after the games and the state, so it is destroyed before both and its host's
        // reference stays valid to the end.
        std::unique_ptr<DrillScreen> view;
        if (row.handover)
            view = std::make_unique<HandoverView>(games, std::make_unique<ScreenHost>(state));
        else
            view = std::make_unique<LateRepliesView>(games, std::make_unique<ScreenHost>(state));
        view->resize(784, 600);
        view->show();
        QApplication::processEvents();
        row.arrange(games, *view);
        if (::testing::Test::HasFatalFailure())
            return;
        QApplication::processEvents();
        // Without this check a widget that was visible all along would pass the row although the
        // press drew nothing.
        ASSERT_FALSE(row.shown(*view)) << "before the press";
        // Neither refresh() nor state.changed() follows: only the games' own notice can bring the
        // screen up to date.
        row.press(games, *view);
        QApplication::processEvents();
        EXPECT_TRUE(row.shown(*view));
    }
}

}  // namespace
