// The drill screens over the card games and a scripted screen host, with no
// practice session behind them: what they draw of the host, that they follow
// its changes, and that the presses and picks meant for it reach it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "drills/DrillGames.h"
#include "drills/DrillScreenHost.h"
#include "drills/gui/HandoverView.h"
#include "kit/gui/FitText.h"
#include "support/ScriptedDrillHost.h"

using namespace Qt::StringLiterals;

namespace {

// The session as the screens see it; the test changes it and tells the
// screens with changed().
struct ScreenState {
    bool voices = true;
    bool preparing = false;
    bool isSpeaking = false;
    QString spoken;
    QStringList languagesPicked;
    int interrupts = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> followers;

    void changed() {
        for (auto& [receiver, onChange] : followers)
            if (receiver != nullptr)
                onChange();
    }
};

class ScreenHost final : public DrillScreenHost {
public:
    explicit ScreenHost(ScreenState& state) : state_(state) {}

    QMetaObject::Connection followVoice(QObject* receiver, std::function<void()> onChange) override {
        state_.followers.emplace_back(receiver, std::move(onChange));
        return {};
    }
    const LanguagePack& language() const override { return LanguagePack::english(); }
    void selectLanguage(const QString& id) override { state_.languagesPicked << id; }
    Voice voice() const override {
        return {state_.voices, state_.preparing, state_.isSpeaking,
                state_.spoken, QString(),        state_.isSpeaking ? PelPose::speak : PelPose::idle};
    }
    void interrupt() override { ++state_.interrupts; }
    QMetaObject::Connection followDictation(QObject* receiver, std::function<void()> onChange) override {
        state_.followers.emplace_back(receiver, std::move(onChange));
        return {};
    }
    Phase dictation() const override { return Phase::idle; }
    std::optional<int> remainingSeconds() const override { return std::nullopt; }
    QString notice() const override { return {}; }
    void doneSpeaking() override {}
    void cancelDictation() override {}

private:
    ScreenState& state_;
};

struct HandoverScreen : ::testing::Test {
    ScriptedDrillHost gamesHost;
    std::unique_ptr<DrillGames> games = std::make_unique<DrillGames>(gamesHost, gamesHost, gamesHost, nullptr);
    ScreenState state;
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        state.voices = true;
        state.preparing = false;
        state.isSpeaking = false;
        state.spoken.clear();
        row.set(state);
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
    box->setCurrentIndex(index);
    emit box->activated(index);
    EXPECT_EQ(state.languagesPicked, QStringList{u"vi-VN"_s});
}

// The screen holds the games weakly: once they are gone, a refresh, a
// host's change and a press do nothing.
TEST_F(HandoverScreen, OutlivesItsGames) {
    auto* exit = view->findChild<QAbstractButton*>(u"handover.exit"_s);
    ASSERT_NE(exit, nullptr);
    games.reset();
    view->refresh();
    state.changed();
    QApplication::processEvents();
    QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
    EXPECT_EQ(state.interrupts, 0);
    EXPECT_TRUE(state.languagesPicked.isEmpty());
}

}  // namespace
