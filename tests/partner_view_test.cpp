/*
 * Plays the learner on the partner practice screen and checks both what the widgets show and what
 * the session holds. A local Screen struct owns a session and a window around the view; tests send
 * mouse and key events or call the session directly, then look widgets up by object name. Session
 * state can be read straight after an event, while texts, titles and visibility are read after a
 * refresh has drawn the new state. Some tests leave that refresh out on purpose, to press a button
 * that still shows the old state. Dictation and Studio playback are moved along by hand through
 * calls on the session.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "checks/PartnerDraftChecks.h"
#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "drills/gui/DrillStyles.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/Controls.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerButtons.h"
#include "partner/gui/PartnerCafeView.h"
#include "partner/gui/PartnerDictationBar.h"
#include "partner/gui/PartnerGuide.h"
#include "partner/gui/PartnerMaterial.h"
#include "partner/gui/PartnerView.h"
#include "partner/gui/PartnerWidgets.h"
#include "partner/gui/StudioPlaybackView.h"
#include "persona/PartnerFollowUp.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/KeyLoss.h"
#include "support/Contrast.h"
#include "support/PacedOutput.h"
#include "support/PartnerScreenTest.h"
#include "support/PartnerShots.h"
#include "voice/Voice.h"

using namespace Qt::StringLiterals;

namespace {

using Phase = PartnerSession::DictationPhase;

// Runs the deletions that views scheduled.
void settle() {
    // Ordinary events go first, as handling them may schedule further deletions for the next line
    // to run.
    QApplication::processEvents();
    // Called outside a running event loop, processEvents() leaves deferred deletions waiting, so
    // they are sent by name here. The null receiver means those of any object.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The screen over a scripted session in a shown window of its own.
struct Screen {
    // The embedded practice must have loaded, as the optional is dereferenced here. Leaving out
    // both arguments gives an English screen in the light scheme.
    explicit Screen(const LanguagePack& pack = LanguagePack::english(), bool dark = false)
        : session(std::make_unique<PartnerSession>(*PartnerPractice::embedded(), pack, QString(), true, PracticeProbe(),
                                                   nullptr)) {
        // With no frame and, below, no layout margins, the view fills the window exactly, so the
        // sizes the tests read are the view's own.
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        // The palette goes on before the view exists, so the view is built and first drawn in the
        // dark scheme.
        if (dark)
            window->setPalette(Theme::darkPalette());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new PartnerView(session.get());
        // Adding the view to the layout makes the window its parent, and from then on the window
        // deletes it.
        layout->addWidget(view);
        window->show();
        window->activateWindow();
        // A constructor cannot use the ASSERT macros, which return from the function, so a window
        // that never appears is noted and the test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        refresh();
    }

    // Pending events run first so that their effect is in the state being drawn; the second round
    // delivers the layout and paint events which the redraw itself posted.
    void refresh() {
        QApplication::processEvents();
        view->refreshNow();
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        // Searches the whole tree below the view, hidden widgets included, and gives null when no
        // child has both this name and this type. Callers that are unsure of the widget check
        // before using it.
        return view->findChild<T*>(name);
    }
    // Asks about visibility relative to the view, so the answer does not depend on the window
    // being shown. A name that is not found also gives false, so a misspelt name satisfies an
    // EXPECT_FALSE.
    bool shows(const QString& name) const {
        QWidget* widget = find(name);
        return widget != nullptr && widget->isVisibleTo(view);
    }
    // Gives an empty string both for an empty label and for a name that is missing or belongs to
    // another kind of widget.
    QString text(const QString& name) const {
        auto* label = find<FitLabel>(name);
        return label != nullptr ? label->text() : QString();
    }
    QStringList texts() const {
        QStringList all;
        for (FitLabel* label : view->findChildren<FitLabel*>())
            if (label->isVisibleTo(view))
                all.append(label->text());
        return all;
    }
    // A shown capsule button by its title.
    CapsuleButton* titled(const QString& title) const {
        // Titles are in the session's language, so a lookup after a language switch needs the
        // translated title. Where several shown buttons share a title, such as Read, the first one
        // found is returned.
        for (CapsuleButton* button : view->findChildren<CapsuleButton*>())
            if (button->title() == title && button->isVisibleTo(view))
                return button;
        return nullptr;
    }
    QAction* workshopItem(const QString& label) const {
        // The label is the two-digit number: "07" finds the action named partner.workshop.07.
        return view->findChild<QAction*>(u"partner.workshop."_s + label);
    }
    DraftEditor* draft() const { return find<DraftEditor>(u"partner.draft"_s); }
    MenuButton* workshop() const { return find<MenuButton>(u"partner.workshop"_s); }

    // Members are destroyed in reverse order: the window goes first and takes the view with it,
    // while the session the view points to is still alive. Swapping these two lines would leave
    // the view's destructor with a dead session.
    std::unique_ptr<PartnerSession> session;
    std::unique_ptr<QWidget> window;
    PartnerView* view = nullptr;
};

// The colour a capsule is drawn on, read a little inside its left end.
QRgb capsuleFill(QWidget* button) {
    const QImage image = button->grab().toImage();
    // Reads x at half the height, where a fully rounded end turns into the straight top edge, and
    // 3 pixels down: (18, 3) for a button 36 high. The alpha byte is forced to ff so that the
    // result compares with a 0xffRRGGBB constant.
    return image.pixel(button->height() / 2, 3) | 0xff000000u;
}

// A key kept down: one real press, then presses flagged as auto-repeat, then a single release.
// They all go to the same target even if the focus moves in between, so the target has to survive
// the first press.
void holdKey(QWidget* target, Qt::Key key, int repeats = 3) {
    const QString text = key == Qt::Key_Space ? u" "_s : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, text, true);
        // sendEvent() returns after the event has been handled, so the effect of one press is in
        // place before the next one arrives.
        QApplication::sendEvent(target, &repeat);
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// A double click as the platform sends it: the second press is Qt's
// double-click event.
void doubleClick(QWidget* target) {
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::mouseDClick(target, Qt::LeftButton);
    // mouseClick() brings its own release, but the double-click event stands for a press alone, so
    // its release is sent by hand.
    QTest::mouseRelease(target, Qt::LeftButton);
}

void pressKey(QWidget* target, Qt::Key key) {
    // One press without the auto-repeat flag and without text, delivered straight to the widget
    // whether or not it has the focus.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

class PartnerViewTest : public PartnerScreenTest {
protected:
    void TearDown() override {
        // The test's own Screen is gone by now. Deletions it left scheduled are run here, so that
        // no widget is still waiting when the base class tears down.
        settle();
        PartnerScreenTest::TearDown();
    }
};

TEST_F(PartnerViewTest, AFreshScreenShowsTheStandardLevels) {
    Screen s;
    EXPECT_EQ(s.view->size(), QSize(820, 636));
    EXPECT_EQ(s.text(u"partner.title"_s), u"Partner practice"_s);
    EXPECT_EQ(s.text(u"partner.mic"_s), u"Mic off · No capture · No credit"_s);
    EXPECT_EQ(s.text(u"partner.counter"_s), u"1 / 12"_s);
    // The first of twelve cases has nothing before it, so Previous is off while Next is on.
    EXPECT_FALSE(s.find(u"partner.previous"_s)->isEnabled());
    EXPECT_TRUE(s.find(u"partner.next"_s)->isEnabled());
    MenuButton* menu = s.workshop();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), u"Workshop"_s);
    EXPECT_EQ(menu->text(), u"Workshop"_s);
    EXPECT_EQ(menu->accessibleValue(), u"Standard levels"_s);
    EXPECT_EQ(menu->toolTip(), u"Workshop"_s);
    ASSERT_NE(s.find<QAction>(u"partner.workshop.standard"_s), nullptr);
    // The standard levels are already in effect, so their item offers nothing to choose. It
    // becomes enabled once a workshop is selected, as the next test shows.
    EXPECT_FALSE(s.find<QAction>(u"partner.workshop.standard"_s)->isEnabled());
    for (QAction* item : menu->menu()->actions())
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    // The notice and the level switch; no workshop line.
    EXPECT_EQ(s.text(u"partner.notice"_s), u"Partner preview · Synthetic examples · No membership or access granted"_s);
    auto* level = s.find<SegmentedControl>(u"partner.level"_s);
    EXPECT_EQ(level->segments(), (QStringList{u"Basic"_s, u"Developer"_s, u"Advanced"_s}));
    EXPECT_EQ(level->selected(), 0);
    EXPECT_TRUE(level->isEnabled());
    EXPECT_FALSE(s.shows(u"partner.caseID"_s));
    EXPECT_EQ(s.find<QComboBox>(u"partner.language"_s)->accessibleName(), u"Language"_s);
    // Page 0 of the stack is the workshop.
    EXPECT_EQ(s.view->pages()->currentIndex(), 0);
}

TEST_F(PartnerViewTest, ChoosingAWorkshopFromTheMenuAndSwitchingToVietnamese) {
    Screen s;
    QAction* seven = s.workshopItem(u"07"_s);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->text(), u"07 · Did the save work?"_s);
    // trigger() fires the action as a click on the item would, without opening the menu and its
    // own event loop.
    seven->trigger();
    s.refresh();
    EXPECT_EQ(s.workshop()->text(), u"Workshop 07"_s);
    EXPECT_EQ(s.workshop()->accessibleValue(), u"Did the save work?"_s);
    EXPECT_EQ(s.text(u"partner.counter"_s), u"1 / 3"_s);
    EXPECT_EQ(s.text(u"partner.caseID"_s), u"basic-09"_s);
    EXPECT_TRUE(s.shows(u"partner.caseID"_s));
    EXPECT_TRUE(s.workshopItem(u"07"_s)->isChecked());
    EXPECT_FALSE(s.workshopItem(u"03"_s)->isChecked());
    EXPECT_TRUE(s.find<QAction>(u"partner.workshop.standard"_s)->isEnabled());

    auto* language = s.find<QComboBox>(u"partner.language"_s);
    language->setCurrentIndex(language->findData(u"vi-VN"_s));
    // setCurrentIndex() changes the box from code and does not emit activated(), which Qt keeps
    // for a choice by the user. The test emits it itself to stand in for that choice.
    emit language->activated(language->currentIndex());
    s.refresh();
    EXPECT_EQ(s.session->language().id(), u"vi-VN"_s);
    EXPECT_EQ(s.text(u"partner.title"_s), u"Luyện tập đối tác"_s);
    EXPECT_EQ(s.workshop()->text(), u"Buổi học 07"_s);
    // The buttons are looked up by their Vietnamese titles, so one that kept its English title
    // would come back as null.
    for (const QString& title : {u"Câu sau"_s, u"Phản hồi đến muộn"_s, u"Bàn giao"_s, u"Đóng bài tập"_s})
        EXPECT_NE(s.titled(title), nullptr) << title.toStdString();
    EXPECT_EQ(s.find<SegmentedControl>(u"partner.level"_s)->segments(),
              (QStringList{u"Cơ bản"_s, u"Lập trình viên"_s, u"Nâng cao"_s}));
}

TEST_F(PartnerViewTest, ADraftWithTextLocksTheMenuAndTheDrills) {
    Screen s;
    s.session->selectWorkshop(7);
    s.refresh();
    // Any text in the draft is what locks the pages; clearing it further down is enough to unlock
    // them.
    PartnerShots::type(s.draft(), u"my notes"_s);
    s.refresh();
    EXPECT_FALSE(s.workshop()->isEnabled());
    EXPECT_EQ(s.workshop()->toolTip(), u"Finish dictation and clear your draft to change pages."_s);
    // In a workshop the level switch locks with it.
    EXPECT_FALSE(s.find(u"partner.level"_s)->isEnabled());
    for (const QString& name : {u"partner.lateReplies"_s, u"partner.handover"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* drill = s.find<PartnerButton>(name);
        EXPECT_FALSE(drill->isEnabled());
        // A locked drill is painted in #526174 and an open one in #096475, checked below. The
        // tooltip stays the same in both states, so colour and enabled state are what tell them
        // apart.
        EXPECT_EQ(capsuleFill(drill), 0xff526174u);
        EXPECT_EQ(drill->toolTip(), u"Finish dictation and clear your draft before opening."_s);
    }
    s.session->clearDraft();
    s.refresh();
    EXPECT_TRUE(s.workshop()->isEnabled());
    for (const QString& name : {u"partner.lateReplies"_s, u"partner.handover"_s}) {
        auto* drill = s.find<PartnerButton>(name);
        EXPECT_TRUE(drill->isEnabled());
        EXPECT_EQ(capsuleFill(drill), 0xff096475u);
        EXPECT_EQ(drill->toolTip(), u"Finish dictation and clear your draft before opening."_s);
    }
    // An open drill takes the workshop's place, and gives it back.
    QTest::mouseClick(s.find(u"partner.handover"_s), Qt::LeftButton);
    s.refresh();
    EXPECT_EQ(s.view->pages()->currentWidget(), s.view->drillPage());
    // Ends the drill through the session, not through a button, so the refresh alone has to bring
    // the workshop page back.
    s.session->cards().exitHandover();
    s.refresh();
    EXPECT_EQ(s.view->pages()->currentIndex(), 0);
}

TEST_F(PartnerViewTest, TheDictationBarFollowsATurn) {
    Screen s;
    EXPECT_TRUE(s.shows(u"partner.dictate"_s));
    EXPECT_FALSE(s.shows(u"partner.cancelDictation"_s));
    PartnerShots::type(s.draft(), u"Start."_s);
    s.refresh();
    // From here the session is listening: Done and Cancel replace the Dictate button and the
    // countdown starts at 20 s.
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    EXPECT_TRUE(s.shows(u"partner.doneSpeaking"_s));
    EXPECT_TRUE(s.shows(u"partner.cancelDictation"_s));
    EXPECT_FALSE(s.shows(u"partner.dictate"_s));
    EXPECT_EQ(s.text(u"partner.secondsLeft"_s), u"20 s left"_s);
    EXPECT_EQ(s.text(u"partner.mic"_s), u"Mic on · No credit"_s);
    // English with live text off: no second row.
    EXPECT_FALSE(s.shows(u"partner.listenNote"_s));
    EXPECT_FALSE(s.shows(u"partner.provisional"_s));

    // Read while the turn is still listening, because the transcript sent after Done has to carry
    // the generation of the turn it belongs to.
    const QUuid turn = s.session->turns().listener().generation;
    QTest::mouseClick(s.find(u"partner.doneSpeaking"_s), Qt::LeftButton);
    s.refresh();
    // Done ends the listening but not the turn: the session goes on processing until a final
    // transcript arrives, and Cancel stays on offer while the countdown goes.
    EXPECT_EQ(s.session->dictation(), Phase::processing);
    EXPECT_EQ(s.text(u"partner.dictationProgress"_s), u"Finishing on device…"_s);
    EXPECT_TRUE(s.shows(u"partner.cancelDictation"_s));
    EXPECT_FALSE(s.shows(u"partner.secondsLeft"_s));

    // The true marks the words as final. The live-text test sends false instead and finds its
    // words on the provisional line, not in the draft.
    s.session->turns().listener().transcript(u"we will keep it"_s, true, turn);
    // The turn may end a little later, through the event loop, so the test waits up to 2 s and
    // does not read the draft at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.session->dictating(); }, 2000));
    s.refresh();
    EXPECT_EQ(s.text(u"partner.draftNotice"_s), u"Added to your draft. Check the text."_s);
    // Checked at both ends: the dictated words are added after the typed "Start." and do not
    // replace it.
    EXPECT_TRUE(s.draft()->text().startsWith(u"Start."_s));
    EXPECT_TRUE(s.draft()->text().endsWith(u"we will keep it"_s)) << s.draft()->text().toStdString();
    EXPECT_TRUE(s.shows(u"partner.dictate"_s));

    // A new notice leaves the editor as it was.
    const QString before = s.draft()->text();
    PartnerDraftChecks::arm(*s.session);
    s.session->cancelDictation();
    s.refresh();
    EXPECT_EQ(s.draft()->text(), before);
}

TEST_F(PartnerViewTest, TheKeyboardGoesOnWhereTheLearnerContinues) {
    const auto focus = [] {
        // No focus at all reads as "-", which keeps it apart from a focused widget without a name,
        // which reads as an empty string.
        QWidget* at = QApplication::focusWidget();
        return at != nullptr ? at->objectName() : u"-"_s;
    };
    Screen s;
    Announcer* told = s.view->announcer();
    EXPECT_EQ(told->said(), 0) << "what the screen first shows is no news";
    // Dictate draft by Space: Done while listening, back after Escape.
    QWidget* dictate = s.find(u"partner.dictate"_s);
    dictate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dictate, Qt::Key_Space);
    s.refresh();
    ASSERT_TRUE(s.session->dictating());
    // The Dictate button disappears when a turn begins, so the focus has to be moved on purpose or
    // the keyboard would be left on a hidden widget.
    EXPECT_EQ(focus(), u"partner.cancelDictation"_s) << "Cancel while preparing";
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    EXPECT_EQ(focus(), u"partner.doneSpeaking"_s);
    EXPECT_EQ(told->message(), s.session->guideLine()) << "Pel's new line is told";
    // Sent to whatever has the focus, as a real key would be, so this also shows that Escape works
    // from the Done button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    s.refresh();
    EXPECT_FALSE(s.session->dictating());
    EXPECT_EQ(focus(), u"partner.dictate"_s);

    // The reveal: the hint is told and the button stays; the answer takes
    // its place, and the keyboard goes into the answer's section.
    QWidget* reveal = s.view->material()->reveal();
    reveal->setFocus(Qt::TabFocusReason);
    QTest::keyClick(reveal, Qt::Key_Space);
    s.refresh();
    // The first press reveals the hint and a second one is still to come, so the button must keep
    // the focus.
    EXPECT_EQ(QApplication::focusWidget(), reveal);
    // The "-" stands in for missing material, so an empty announcement cannot pass as a match for
    // a hint that is not there.
    EXPECT_EQ(told->message(), s.session->material(PartnerPractice::Part::hint).value_or(u"-"_s));
    QTest::keyClick(reveal, Qt::Key_Space);
    s.refresh();
    ASSERT_FALSE(reveal->isVisibleTo(s.view));
    QWidget* answer = s.view->material()->section(PartnerPractice::Part::answer);
    // Focus left on the vanished button would end up nowhere, so having a focus widget at all is
    // checked before asking which section it is in.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(answer->isAncestorOf(QApplication::focusWidget())) << qPrintable(focus());
    EXPECT_EQ(told->message(), s.session->material(PartnerPractice::Part::answer).value_or(u"-"_s));

    // Ask Pel by Space: Done while listening, back on Ask Pel after Cancel.
    QWidget* ask = s.find(u"partner.askCoach"_s);
    ask->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ask, Qt::Key_Space);
    s.refresh();
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    EXPECT_EQ(focus(), u"partner.doneSpeaking"_s);
    // The learner goes on to Cancel.
    s.find(u"partner.cancelDictation"_s)->setFocus(Qt::TabFocusReason);
    // The phase has not changed since the learner moved to Cancel, so this refresh must not pull
    // the focus back to Done.
    s.refresh();
    ASSERT_EQ(focus(), u"partner.cancelDictation"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    s.refresh();
    EXPECT_FALSE(s.session->dictating());
    // The focus returns to the button the turn began on: Ask Pel here, Dictate draft in the first
    // part of this test.
    EXPECT_EQ(focus(), u"partner.askCoach"_s);

    // Next on the last case: it disables, the keyboard goes to Previous.
    QWidget* next = s.find(u"partner.next"_s);
    next->setFocus(Qt::TabFocusReason);
    // Starting at 1 / 12, this takes eleven presses. The loop ends when the button is off, so it
    // relies on Next being disabled at the last case.
    while (next->isEnabled()) {
        QTest::keyClick(next, Qt::Key_Space);
        s.refresh();
    }
    EXPECT_EQ(focus(), u"partner.previous"_s);
}

TEST_F(PartnerViewTest, LiveTextShowsTheEndOfTheProvisionalLine) {
    Screen s;
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    auto* box = s.find<LiveTextBox>(u"partner.liveText"_s);
    ASSERT_TRUE(s.shows(u"partner.liveText"_s));
    EXPECT_EQ(box->title(), u"Live text"_s);
    QTest::mouseClick(box, Qt::LeftButton);
    s.refresh();
    ASSERT_TRUE(s.session->turns().liveTextEnabled());
    EXPECT_TRUE(box->isChecked());
    // Live text is on but nothing has been heard yet, so the line shows a placeholder and not an
    // empty gap.
    EXPECT_EQ(s.text(u"partner.provisional"_s), u"Waiting for words…"_s);
    EXPECT_EQ(s.text(u"partner.liveTag"_s), u"· Provisional"_s);
    QTest::qWait(2);
    const QString heard =
        u"the shift lead asked whether the build on the counter Mac is the one with the fix for "
        u"the blank note and the end stays"_s;
    // Sent as not final and with the current turn's generation: the words belong to the
    // provisional line, and the turn goes on.
    s.session->turns().listener().transcript(heard, false, s.session->turns().listener().generation);
    s.refresh();
    auto* line = s.find<FitLabel>(u"partner.provisional"_s);
    ASSERT_TRUE(s.shows(u"partner.provisional"_s));
    const TextFit::Result fit = line->layout();
    // The sentence is longer than the line on purpose. It must stay on one line and lose its
    // beginning, since the newest words are the ones the learner wants to see.
    ASSERT_EQ(fit.lines.size(), 1);
    EXPECT_TRUE(fit.cut);
    EXPECT_TRUE(fit.lines.first().endsWith(u"the end stays"_s)) << fit.lines.first().toStdString();

    // A refused press (the second click of a double click) sets the box back.
    doubleClick(box);
    s.refresh();
    // Live text was on: the first press turns it off, and an accepted second one would have turned
    // it on again. Off therefore shows that the second was refused, and the box must agree after
    // the refresh.
    EXPECT_FALSE(s.session->turns().liveTextEnabled());
    EXPECT_FALSE(box->isChecked());
}

TEST_F(PartnerViewTest, CountingButtonsActOnceForADeliberatePress) {
    // Each row: the state, the button, and what one action changed.
    struct Row {
        // Shown in the failure trace together with the number of the press, from 0 for a click to
        // 4 for space.
        const char* name;
        std::function<void(Screen&)> prepare;
        QString button;
        // Reads the session and gives 1 when the action is in effect, else 0. A second action that
        // undid the first would show as 0: a Studio started and interrupted by one double click is
        // idle again.
        std::function<int(Screen&)> count;
    };
    const std::vector<Row> rows{
        {"dictate", [](Screen&) {}, u"partner.dictate"_s, [](Screen& s) { return s.session->dictating() ? 1 : 0; }},
        {"studio", [](Screen&) {}, u"partner.studio"_s,
         [](Screen& s) { return s.session->playback().studio() == PartnerSession::StudioState::idle ? 0 : 1; }},
        {"café start", [](Screen& s) { s.session->selectWorkshop(12); }, u"partner.cafe.start"_s,
         [](Screen& s) { return s.session->roleplay().cafe() ? 1 : 0; }},
        {"late replies", [](Screen&) {}, u"partner.lateReplies"_s,
         [](Screen& s) { return s.session->cards().lateReplies() ? 1 : 0; }},
        {"handover", [](Screen&) {}, u"partner.handover"_s,
         [](Screen& s) { return s.session->cards().handover() ? 1 : 0; }},
    };
    enum class Press { click, doubleClick, returnKey, enterKey, space };
    for (const Row& row : rows) {
        // Each press gets a screen of its own, so no row starts from what an earlier press left
        // behind.
        for (Press press : {Press::click, Press::doubleClick, Press::returnKey, Press::enterKey, Press::space}) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(int(press)));
            Screen s;
            row.prepare(s);
            s.refresh();
            auto* button = s.find<KeyDownButton>(row.button);
            ASSERT_NE(button, nullptr);
            // A hidden or disabled button would ignore the press, and the Return and Enter rows,
            // which expect nothing to happen, would pass for the wrong reason.
            ASSERT_TRUE(button->isVisibleTo(s.view) && button->isEnabled());
            switch (press) {
                case Press::click: QTest::mouseClick(button, Qt::LeftButton); break;
                case Press::doubleClick: doubleClick(button); break;
                case Press::returnKey:
                    button->setFocus(Qt::TabFocusReason);
                    pressKey(button, Qt::Key_Return);
                    break;
                case Press::enterKey:
                    button->setFocus(Qt::TabFocusReason);
                    pressKey(button, Qt::Key_Enter);
                    break;
                case Press::space:
                    button->setFocus(Qt::TabFocusReason);
                    // Held for three repeats: the press has to act, and the repeats must not act
                    // again.
                    holdKey(button, Qt::Key_Space);
                    break;
            }
            // Return and Enter do nothing on these buttons. A click, a double click and a held
            // space each act once.
            const bool acts = press == Press::click || press == Press::doubleClick || press == Press::space;
            // Counted without a refresh, as the action reaches the session while the event is
            // being handled.
            EXPECT_EQ(row.count(s), acts ? 1 : 0);
        }
    }
}

TEST_F(PartnerViewTest, ADoubleClickOnTheTurnButtonStartsOneTurnAndTheSecondPressIsNotACancel) {
    Screen s;
    auto* dictate = s.find(u"partner.dictate"_s);
    doubleClick(dictate);
    // Still dictating after both presses: had the second been taken as a cancel, the turn would be
    // over here.
    EXPECT_TRUE(s.session->dictating());
    const QUuid turn = s.session->turns().spoken().token();
    s.refresh();
    // The redraw swaps the button for Cancel under the pointer; the token shows that the same turn
    // is still running afterwards.
    EXPECT_EQ(s.session->turns().spoken().token(), turn);
}

TEST_F(PartnerViewTest, TabVisitsTheControlsInReadingOrder) {
    Screen s;
    s.session->selectWorkshop(7);
    // Two reveals show the hint and then the model answer, which brings their Read buttons, the
    // follow-up menu and Ask Pel into the tab order.
    s.session->reveal();
    s.session->reveal();
    s.refresh();
    s.window->activateWindow();
    // focusWidget() is null while the window is not active, so the walk cannot begin before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.find(u"partner.workshop"_s)->setFocus(Qt::TabFocusReason);
    QStringList seen;
    // The bound of 40 ends the walk if the focus never returns to the workshop menu, for instance
    // when it is caught between two widgets.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QString name = focus->objectName();
        if (name.isEmpty())
            if (auto* button = qobject_cast<CapsuleButton*>(focus))
                name = button->title();
        // Back at the first name, the round is complete. Other names are not compared, because
        // "Read" rightly turns up several times.
        if (!seen.isEmpty() && name == seen.first())
            break;
        seen.append(name);
        // A text editor may keep plain Tab for its own text, so the walk leaves the draft with
        // Ctrl+Tab.
        QTest::keyClick(focus, Qt::Key_Tab, focus->inherits("DraftEditor") ? Qt::ControlModifier : Qt::NoModifier);
    }
    // Previous and Interrupt are missing because they are disabled here, and a disabled widget
    // takes no focus. The reveal button is missing because the answer has taken its place.
    const QStringList expected{u"partner.workshop"_s,
                               u"partner.language"_s,
                               u"partner.level.0"_s,
                               u"partner.level.1"_s,
                               u"partner.level.2"_s,
                               u"partner.guideLook"_s,
                               u"My turn"_s,
                               u"partner.voice"_s,
                               u"partner.clear"_s,
                               u"partner.draft"_s,
                               u"partner.studio"_s,
                               u"Read"_s,
                               u"Read"_s,
                               u"partner.followUps"_s,
                               u"partner.askCoach"_s,
                               u"Read"_s,
                               u"partner.coaching.0"_s,
                               u"partner.coaching.1"_s,
                               u"partner.coaching.2"_s,
                               u"partner.coaching.3"_s,
                               u"Read"_s,
                               u"partner.dictate"_s,
                               u"partner.next"_s,
                               u"partner.lateReplies"_s,
                               u"partner.handover"_s,
                               u"partner.close"_s};
    // Compared as one string each, so that a failure prints both orders in full and shows where
    // they part.
    EXPECT_EQ(seen.join(u", "_s).toStdString(), expected.join(u", "_s).toStdString());
}

TEST_F(PartnerViewTest, TheStudioPlaysInTheGuideCardWithItsPauseButton) {
    Screen s;
    s.session->selectWorkshop(7);
    s.refresh();
    QTest::mouseClick(s.find(u"partner.studio"_s), Qt::LeftButton);
    // The press alone brings the session to loading; the clip is then supplied by hand below, so
    // the test sets the length and the position itself.
    ASSERT_EQ(s.session->playback().studio(), PartnerSession::StudioState::loading);
    s.refresh();
    EXPECT_EQ(s.text(u"partner.studioStatus"_s), u"Loading Studio…"_s);
    EXPECT_EQ(s.find<CapsuleButton>(u"partner.studio"_s)->title(), u"Interrupt Studio"_s);
    const auto envelope = StudioEnvelope::make(PartnerShots::studioClip(7.5));
    ASSERT_TRUE(envelope.has_value());
    // Starts a 7.5 s clip at 2.46 s. The time is shown with one decimal, so the label reads 2.5
    // while the bar is measured against 2.46.
    s.session->playback().studioReadyForQA(std::nullopt, *envelope, 2.46);
    s.refresh();
    ASSERT_EQ(s.session->playback().studio(), PartnerSession::StudioState::playing);
    EXPECT_FALSE(s.shows(u"partner.guideLine"_s));
    EXPECT_TRUE(s.shows(u"partner.studioProgress"_s));
    auto* progress = s.find<StudioProgress>(u"partner.studioProgress"_s);
    EXPECT_EQ(progress->timeText(), u"2.5 / 7.5 s"_s);
    // The ice fill covers 2.46 / 7.5 of the bar.
    const QImage bar = progress->grab().toImage();
    // One row through the middle of the bar is enough, as the fill grows from left to right.
    const int y = bar.height() / 2;
    int ice = 0;
    for (int x = 0; x < bar.width(); ++x) {
        const QColor c = bar.pixelColor(x, y);
        // The comparison adds 1 for a light blue pixel: green and blue above 200, red below 160.
        // White fails on its red.
        ice += c.green() > 200 && c.blue() > 200 && c.red() < 160;
    }
    // 2.46 / 7.5 = 0.328. The tolerance of 0.03 is about 0.2 s of this clip.
    EXPECT_NEAR(double(ice) / bar.width(), 0.328, 0.03);

    auto* pause = s.find<PartnerButton>(u"partner.studioPause"_s);
    ASSERT_TRUE(s.shows(u"partner.studioPause"_s));
    EXPECT_EQ(pause->title(), u"Pause"_s);
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(s.session->playback().studio(), PartnerSession::StudioState::paused);
    s.refresh();
    EXPECT_EQ(pause->title(), u"Resume"_s);
    // Resumed elsewhere: a press before the next refresh belongs to the old
    // state and leaves the clip playing.
    s.session->playback().resumeStudio();
    s.session->playback().studioReadyForQA(std::nullopt, *envelope, 0);
    ASSERT_EQ(s.session->playback().studio(), PartnerSession::StudioState::playing);
    QTest::mouseClick(pause, Qt::LeftButton);
    // A press that simply toggled would pause the clip here. The button acts for the state it was
    // drawn in, and that state is over.
    EXPECT_EQ(s.session->playback().studio(), PartnerSession::StudioState::playing);
    s.refresh();
    EXPECT_EQ(pause->title(), u"Pause"_s);
}

TEST_F(PartnerViewTest, AFollowUpPutsTheModelAnswerAtTheTopOfTheCard) {
    Screen s;
    s.session->selectWorkshop(7);
    s.session->reveal();
    // The screen is drawn once with the hint alone and once more with the answer, as it would be
    // for a learner pressing twice.
    s.refresh();
    s.session->reveal();
    s.refresh();
    // Widgets replaced by the redraw are still children until their deletion has run, and searches
    // below the card would find them too.
    settle();
    auto* menu = s.find<MenuButton>(u"partner.followUps"_s);
    ASSERT_TRUE(s.shows(u"partner.followUps"_s));
    const QString id = s.session->practice().current().id;
    QStringList titles;
    for (QAction* item : menu->menu()->actions())
        titles.append(item->text());
    ASSERT_EQ(titles.size(), 3);
    // The menu must offer the questions in the order of their indexes, because an item's position
    // is used to pick the reply below.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(titles[i], PartnerFollowUp::reply(i, id, false)->question);

    menu->menu()->actions()[1]->trigger();
    s.refresh();
    settle();
    EXPECT_EQ(s.session->followUpIndex(), 1);
    // The coaching switch and a follow-up exclude each other, so choosing a question leaves no
    // segment selected.
    EXPECT_FALSE(s.find<SegmentedControl>(u"partner.coaching"_s)->selected().has_value());
    EXPECT_TRUE(s.shows(u"partner.followUpQuestion"_s));
    EXPECT_EQ(s.text(u"partner.followUpQuestion"_s), PartnerFollowUp::reply(1, id, false)->question);
    PartnerMaterial* material = s.view->material();
    // A scroll value equal to the section's y puts the section's top edge at the top of the
    // visible card.
    EXPECT_EQ(material->scroll()->verticalScrollBar()->value(), material->section(PartnerPractice::Part::answer)->y());
    // Without this the line above would also hold for a card that never scrolled, if the section
    // sat at y = 0.
    EXPECT_GT(material->scroll()->verticalScrollBar()->value(), 0);

    CaseSection* answer = material->section(PartnerPractice::Part::answer);
    QStringList reads;
    for (CapsuleButton* button : answer->findChildren<CapsuleButton*>())
        if (button->title() == u"Read"_s)
            reads.append(button->accessibleName());
    // Comparing the whole list checks the count as well: one Read button in the answer, and its
    // accessible name says what it reads.
    EXPECT_EQ(reads, QStringList{u"Read Model answer"_s});
    const PartnerPractice::Case& current = s.session->practice().current();
    EXPECT_EQ(s.find<QLabel>(u"partner.provenance"_s)->text(),
              current.source + u" · "_s + current.heading + u" @ "_s + current.revision);
    EXPECT_TRUE(s.find<QLabel>(u"partner.provenance"_s)->textInteractionFlags() & Qt::TextSelectableByMouse);

    // A follow-up item of a menu built for another case does nothing.
    QAction* stale = menu->menu()->actions()[2];
    // Moves on without a refresh, so the menu still holds the items of the case before. A refresh
    // here might rebuild the menu and leave the saved action dangling.
    s.session->move(1);
    stale->trigger();
    // The index is unset after the move, and the old item must not set it: index 2 would otherwise
    // open a reply to a question that belongs to another case.
    EXPECT_FALSE(s.session->followUpIndex().has_value());
    // A new case shows the card from its top.
    s.refresh();
    settle();
    EXPECT_EQ(material->scroll()->verticalScrollBar()->value(), 0);
}

TEST_F(PartnerViewTest, TheCafeRoundAndThePrivateDraft) {
    Screen s;
    s.session->selectWorkshop(12);
    s.refresh();
    QTest::mouseClick(s.find(u"partner.cafe.start"_s), Qt::LeftButton);
    s.refresh();
    ASSERT_TRUE(s.session->roleplay().cafe().has_value());
    // The dictation bar stays away until a reply is written.
    EXPECT_FALSE(s.shows(u"partner.dictation"_s));
    // Two choices take the round from step 0 to step 2, which gives Retry something to go back
    // from.
    s.session->roleplay().chooseCafe(0, 0);
    s.session->roleplay().chooseCafe(0, 1);
    s.refresh();
    ASSERT_EQ(s.session->roleplay().cafeStep(), 2);
    auto* retry = s.find(u"partner.cafe.retry"_s);
    QTest::mouseClick(retry, Qt::LeftButton);
    // Taken after the first Retry, so it names the new run. The second press comes before a
    // refresh, and an unchanged id shows that it did not start yet another one.
    const QUuid run = s.session->roleplay().cafe()->id();
    ASSERT_EQ(s.session->roleplay().cafeStep(), 0);
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(s.session->roleplay().cafe()->id(), run);
    EXPECT_EQ(s.session->roleplay().cafeStep(), 0);
    s.refresh();

    QTest::mouseClick(s.find(u"partner.cafe.rehearse"_s), Qt::LeftButton);
    s.refresh();
    auto* reply = s.find<DraftEditor>(u"partner.cafe.reply"_s);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->accessibleName(), u"Private reply"_s);
    EXPECT_EQ(reply->parentWidget()->height(), 60);
    auto* review = s.find(u"partner.cafe.review"_s);
    // There is nothing to review in an empty reply, so the button is off and has the same grey as
    // a locked drill.
    EXPECT_FALSE(review->isEnabled());
    EXPECT_EQ(capsuleFill(review), 0xff526174u);
    // While the café reply is being written the main draft is read-only, and the dictation bar
    // offers the café's button in place of the draft's.
    EXPECT_FALSE(s.draft()->editable());
    EXPECT_TRUE(s.shows(u"partner.dictation"_s));
    EXPECT_TRUE(s.shows(u"partner.cafe.dictate"_s));
    EXPECT_FALSE(s.shows(u"partner.dictate"_s));

    DraftEditor* draft = s.draft();
    EXPECT_EQ(draft->accessibleName(), u"Private draft"_s);
    s.session->roleplay().endCafe();
    s.refresh();
    settle();
    EXPECT_TRUE(s.draft()->editable());
    s.session->selectLanguage(u"vi-VN"_s);
    s.refresh();
    // The same object as before: a language switch renames the editor and does not build a new
    // one, which would lose its text and cursor.
    EXPECT_EQ(s.draft(), draft);
    EXPECT_EQ(draft->accessibleName(), u"Bản nháp riêng"_s);
}

// A write to the café alone, with nothing of the session's own, is drawn on
// the next turn of the event loop where the café shows.
TEST_F(PartnerViewTest, AWriteToTheCafeAloneRedrawsWhereTheCafeShows) {
    Screen s;
    s.session->selectWorkshop(12);
    s.refresh();
    s.session->roleplay().beginCafe();
    s.session->roleplay().beginCafeReply();
    s.refresh();
    auto* reply = s.find<DraftEditor>(u"partner.cafe.reply"_s);
    ASSERT_NE(reply, nullptr);
    QTest::keyClicks(reply, u"A table for two"_s);
    s.refresh();
    ASSERT_TRUE(s.shows(u"partner.dictation"_s));
    // The review has to be possible before the spy is set up, or the call below would change
    // nothing and no redraw would follow.
    ASSERT_TRUE(s.session->roleplay().canReviewCafeReply());

    // Connected before the write, so a redraw cannot slip by unseen.
    QSignalSpy redrawn(s.view, &PartnerView::refreshed);
    s.session->roleplay().reviewCafeReply();
    ASSERT_TRUE(s.session->roleplay().cafeReviewing());
    // No refresh is called here, because that would draw the change itself. The wait needs the
    // signal to arrive through the event loop, within 10 s.
    ASSERT_TRUE(redrawn.wait(10000));
    EXPECT_FALSE(s.shows(u"partner.dictation"_s)) << "the bar gives way while the reply is under review";
}

TEST_F(PartnerViewTest, TwoLinesOfDraftFitTheBoxWithoutAScrollBar) {
    struct Case {
        const LanguagePack& pack;
        QString text;
    };
    const Case cases[] = {
        {LanguagePack::vietnamese(), u"Tôi sẽ lưu bản demo trong kho mã của khách hàng."_s},
        {LanguagePack::english(), u"I keep the demo in the customer's own repository."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack.id().toStdString());
        Screen s(c.pack);
        // Larger than the 820 x 636 of the other tests, so the view is laid out at a size it does
        // not start with.
        s.window->resize(960, 710);
        s.session->reveal();
        s.session->reveal();
        s.refresh();
        DraftEditor* draft = s.draft();
        ASSERT_NE(draft, nullptr);
        draft->setFocus();
        QInputMethodEvent typing;
        // An input method commits the sentence in one piece, including Vietnamese letters that a
        // single key press does not give.
        typing.setCommitString(c.text);
        QApplication::sendEvent(draft, &typing);
        s.refresh();
        ASSERT_EQ(draft->text(), c.text);
        // The size the self-check pictures it at: the box at its least height.
        EXPECT_LE(draft->parentWidget()->height(), 72);
        // The sentence has no line break, so it is one block, and that block's layout counts the
        // lines it wraps into.
        QTextLayout* lines = draft->document()->firstBlock().layout();
        ASSERT_NE(lines, nullptr);
        // Exactly two: with a single line the check for a scroll bar would say nothing about the
        // case this test is for.
        ASSERT_EQ(lines->lineCount(), 2);
        EXPECT_FALSE(draft->verticalScrollBar()->isVisible());
    }
}

TEST_F(PartnerViewTest, EscapeUndoesOneLayerPerPress) {
    Screen s;
    s.session->selectWorkshop(12);
    s.session->roleplay().beginCafe();
    s.refresh();
    QTest::mouseClick(s.find(u"partner.cafe.rehearse"_s), Qt::LeftButton);
    s.refresh();
    auto* reply = s.find<DraftEditor>(u"partner.cafe.reply"_s);
    ASSERT_NE(reply, nullptr);
    // The reply gets text first, so that ending the dictation can be told apart from ending the
    // reply: the text must outlast the first Escape.
    PartnerShots::type(reply, u"xin chao"_s);
    s.refresh();
    QTest::mouseClick(s.find(u"partner.cafe.dictate"_s), Qt::LeftButton);
    s.refresh();
    ASSERT_TRUE(s.session->dictating());

    // Held down, Escape inside the reply acts once: the dictation ends.
    reply->setFocus();
    // Without the check for auto-repeat, the first press would end the dictation and a repeat
    // would go on to end the reply.
    holdKey(reply, Qt::Key_Escape);
    s.refresh();
    EXPECT_FALSE(s.session->dictating());
    EXPECT_TRUE(s.session->roleplay().cafeReplyActive());
    EXPECT_EQ(reply->text(), u"xin chao"_s);

    holdKey(reply, Qt::Key_Escape);
    s.refresh();
    // The reply's editor may be deleted here, so the pointer to it is not used again.
    settle();
    EXPECT_FALSE(s.session->roleplay().cafeReplyActive());
    // The second Escape closes the reply alone; the café round and the screen stay open for a
    // third.
    EXPECT_TRUE(s.session->roleplay().cafe().has_value());
    EXPECT_FALSE(s.session->closed());
    EXPECT_TRUE(s.window->isVisible());

    // Escape held with the focus on a button, and with no focus at all:
    // nothing for a repeat, the screen closes on the first key-down.
    QWidget* next = s.find(u"partner.next"_s);
    next->setFocus(Qt::TabFocusReason);
    // A repeat with no press before it, as arrives when the key was already down before this
    // widget had the focus.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(next, &repeat);
    QApplication::focusWidget()->clearFocus();
    QKeyEvent windowRepeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    // With nothing focused, key events go to the window, so this path is tried on its own.
    QApplication::sendEvent(s.window.get(), &windowRepeat);
    EXPECT_FALSE(s.session->closed());
    holdKey(s.window.get(), Qt::Key_Escape);
    // The first press of this hold closes the screen even though the café round is still open; the
    // repeats after it find a closed session.
    EXPECT_TRUE(s.session->closed());
    EXPECT_FALSE(s.window->isVisible());
}

TEST_F(PartnerViewTest, EscapeOnAFocusedButtonCancelsTheDictationFirst) {
    Screen s;
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    QWidget* cancel = s.find(u"partner.cancelDictation"_s);
    cancel->setFocus(Qt::TabFocusReason);
    // The press cancels the turn, and the repeats that follow on the same button must not go on to
    // close the screen.
    holdKey(cancel, Qt::Key_Escape);
    EXPECT_FALSE(s.session->dictating());
    EXPECT_FALSE(s.session->closed());
    s.refresh();
    // A click on Cancel cancels whatever the click count.
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    doubleClick(s.find(u"partner.cancelDictation"_s));
    EXPECT_FALSE(s.session->dictating());
}

TEST_F(PartnerViewTest, ClosingTheWindowEndsThePracticeAndHidingDoesNot) {
    Screen s;
    PartnerShots::type(s.draft(), u"kept while hidden"_s);
    // Hiding the window and minimising it are both passing states: the practice stays open and the
    // draft keeps its text. Only the close further down ends it.
    s.window->hide();
    EXPECT_FALSE(s.session->closed());
    EXPECT_EQ(s.draft()->text(), u"kept while hidden"_s);
    s.window->show();
    s.window->showMinimized();
    EXPECT_FALSE(s.session->closed());
    s.window->showNormal();
    s.window->close();
    EXPECT_TRUE(s.session->closed());
    EXPECT_TRUE(s.draft()->text().isEmpty());
    // The screen is not deleted by its close, and a second close is harmless.
    EXPECT_NE(s.draft(), nullptr);
    s.session->close();
}

TEST_F(PartnerViewTest, LeavingItsWindowEndsThePractice) {
    Screen s;
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    // Moving the view into another layout gives it a new parent and a new window. That window is
    // destroyed before Screen, being declared later, so it deletes the view while the session is
    // still alive.
    layout->addWidget(s.view);
    EXPECT_TRUE(s.session->closed());
}

TEST_F(PartnerViewTest, DestroyingTheScreenEmptiesTheDraftAndClosesTheSession) {
    Screen s;
    // A QPointer turns null when its object is deleted, which lets the test see both that the
    // editor outlives the view for a moment and when it goes.
    QPointer<DraftEditor> draft = s.draft();
    PartnerShots::type(draft, u"private words"_s);
    delete s.view;
    // Deleting the view has already taken it out of its window, so nothing deletes it twice. The
    // pointer is cleared because Screen would otherwise keep a dead address.
    s.view = nullptr;
    EXPECT_TRUE(s.session->closed());
    ASSERT_TRUE(draft);
    // The words are wiped at once, although the editor itself waits for the event loop, so no
    // private text remains in a widget about to be deleted.
    EXPECT_TRUE(draft->text().isEmpty());
    settle();
    EXPECT_FALSE(draft) << "the editor is deleted by the event loop";
}

TEST_F(PartnerViewTest, AWindowLosingTheKeyboardReachesTheSession) {
    Screen s;
    // The draft's own window losing the keyboard ends a dictation into it.
    PartnerDraftChecks::arm(*s.session);
    ASSERT_TRUE(s.session->dictating());
    // Reports the loss by hand, so the test does not depend on how the desktop moves the focus
    // between windows.
    KeyLoss::report(s.window.get());
    EXPECT_FALSE(s.session->dictating());
}

TEST_F(PartnerViewTest, TheDarkSchemeTakesTheWindowColourBehindTheCards) {
    Screen light;
    Screen dark(LanguagePack::english(), true);
    // grab() renders the view itself and not the desktop, so it does not matter that the two
    // windows may cover each other.
    const QImage lightImage = light.view->grab().toImage();
    const QImage darkImage = dark.view->grab().toImage();
    // The point (4, 4) lies in the margin around the cards, where the background shows. Light has
    // a fixed colour of its own; dark takes the palette's.
    EXPECT_EQ(lightImage.pixel(4, 4) | 0xff000000u, 0xffeff4f7u);
    EXPECT_EQ(darkImage.pixel(4, 4), Theme::darkPalette().color(QPalette::Window).rgb());
    // Cards in the palette's base colour.
    QWidget* bar = dark.find(u"partner.dictation"_s);
    // Half way along the bar and 3 pixels below its top edge: inside the card, yet above its
    // controls.
    const QPoint inside = bar->mapTo(dark.view, QPoint(bar->width() / 2, 3));
    EXPECT_EQ(darkImage.pixel(inside), Theme::darkPalette().color(QPalette::Base).rgb());
}

// The note under the private draft is small text: at least 4.5:1 against
// what the screen paints behind it, in the light scheme and the dark one.
TEST_F(PartnerViewTest, TheDraftNoteIsReadableInBothSchemes) {
    for (const bool dark : {false, true}) {
        Screen s(LanguagePack::english(), dark);
        auto* note = s.find<FitLabel>(u"partner.footnote"_s);
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisibleTo(s.view));
        EXPECT_EQ(note->text(), u"Never saved, read aloud or graded."_s);
        // Behind the note: the screen at the note's top-left corner, where
        // no letter is drawn.
        const QPoint corner = note->mapTo(s.view, QPoint(0, 0));
        // The whole view is grabbed, not the note, because what lies behind the note is painted by
        // its parents.
        const QColor behind = s.view->grab().toImage().pixelColor(corner);
        // The text colour comes from the label and not from the picture, where the smoothed edges
        // of small letters blend into the background and would give a lower ratio.
        EXPECT_GE(contrastRatio(note->color(), behind), 4.5)
            << note->color().name(QColor::HexArgb).toStdString() << " on " << behind.name().toStdString()
            << (dark ? " dark" : " light");
    }
}

// The screen's other quiet texts, in the states that show them, the drill
// pages' too: each at least what WCAG asks of its size (4.5:1, or 3:1 for
// large text) against what the screen paints behind it, in both schemes.
TEST_F(PartnerViewTest, TheSecondaryTextsAreReadableInBothSchemes) {
    using PartnerShots::Screen;
    // Each state with the notes, part titles, counters and captions it shows.
    const struct {
        // Screen means the PartnerShots one inside this test, so the arranging functions from
        // there can be used as they are.
        const char* state;
        std::function<void(Screen&)> arrange;
        QStringList names;
    } rows[] = {
        {"a new case", [](Screen&) {}, {u"partner.notice"_s, u"partner.section.Question.title"_s}},
        {"the model answer",
         [](Screen& s) {
             // The first reveal shows the hint and the second the answer; this row needs texts
             // from both sections.
             s.session->reveal();
             s.session->reveal();
         },
         {u"partner.section.Hint.title"_s, u"partner.section.Model answer.title"_s, u"partner.askGuide"_s,
          u"partner.provenance"_s}},
        {"a follow-up", PartnerShots::workshop7FollowUp, {u"partner.section.Follow-up.title"_s}},
        {"a handover card",
         [](Screen& s) { s.session->cards().openHandover(); },
         {u"handover.mic"_s, u"handover.position"_s, u"handover.counter"_s}},
        {"the transfer results",
         [](Screen& s) { PartnerShots::handoverTransfer(s, true); },
         {u"handover.unchanged"_s, u"handover.reviewRow.0.chosenLabel"_s, u"handover.reviewRow.0.expectedLabel"_s}},
        {"a late-replies card",
         [](Screen& s) { s.session->cards().openLateReplies(); },
         {u"late.privacy"_s, u"late.incoming"_s}},
        {"an answer of Pel",
         [](Screen& s) {
             PartnerShots::lateDebrief(s, 0);
             // Asks from the debrief reached in the line before, as the caption checked here
             // belongs to an answer.
             s.session->cards().pelPane().askPel(0);
         },
         {u"late.deeperCaption"_s}},
        {"a suggested question",
         [](Screen& s) { PartnerShots::lateQuestion(s, false); },
         {u"late.suggestionCaption"_s}},
    };
    for (const auto& row : rows) {
        for (const bool dark : {false, true}) {
            // A new screen for each row and scheme, 8 x 2 = 16 in all, so no state carries over
            // into the next.
            Screen s(LanguagePack::english(), dark);
            row.arrange(s);
            s.settle();
            for (const QString& name : row.names) {
                SCOPED_TRACE(std::string(row.state) + ", " + name.toStdString() + (dark ? ", dark" : ", light"));
                auto* widget = s.find(name);
                ASSERT_NE(widget, nullptr);
                ASSERT_TRUE(widget->isVisibleTo(s.view));
                // The text itself: a label's, or a symbol label's beside its symbol.
                QWidget* text = widget;
                QColor colour;
                QFont font;
                // A symbol label is a frame around a symbol and a text, so it is unwrapped before
                // the kind of text is looked at.
                if (auto* symbolLabel = qobject_cast<SymbolLabel*>(widget))
                    text = symbolLabel->label();
                if (auto* fit = qobject_cast<FitLabel*>(text)) {
                    EXPECT_FALSE(fit->text().isEmpty());
                    colour = fit->color();
                    font = fit->textFont();
                } else if (auto* plain = qobject_cast<QLabel*>(text)) {
                    EXPECT_FALSE(plain->text().isEmpty());
                    colour = plain->palette().color(QPalette::WindowText);
                    font = plain->font();
                } else {
                    // FAIL() leaves the test, so the colour and font are set whenever the lines
                    // below are reached.
                    FAIL() << "not a text";
                }
                // Scrolled into view, then the screen at the text's top-left
                // corner, where no letter is drawn.
                for (QWidget* up = text->parentWidget(); up != nullptr; up = up->parentWidget())
                    if (auto* scroll = qobject_cast<QScrollArea*>(up))
                        scroll->ensureWidgetVisible(text);
                // Scrolling moves the content and may post further layout and paint events, which
                // have to be done before the picture is taken.
                QApplication::processEvents();
                // If the corner were scrolled away or clipped, the pixel read next would belong to
                // some other widget.
                ASSERT_TRUE(text->visibleRegion().contains(QPoint(0, 0))) << "out of view";
                const QColor behind = s.view->grab().toImage().pixelColor(text->mapTo(s.view, QPoint(0, 0)));
                EXPECT_GE(contrastRatio(colour, behind), leastContrast(font))
                    << colour.name(QColor::HexArgb).toStdString() << " on " << behind.name().toStdString();
            }
        }
    }
}

TEST_F(PartnerViewTest, TheGuideCardsLookMenuAndInterrupt) {
    Screen s;
    auto* look = s.find<MenuButton>(u"partner.guideLook"_s);
    EXPECT_EQ(look->text(), u"Pel"_s);
    EXPECT_EQ(look->accessibleName(), u"Appearance"_s);
    EXPECT_EQ(look->accessibleValue(), u"Pel, Observatory"_s);
    EXPECT_EQ(look->toolTip(), u"Choose an avatar · Choose a background"_s);
    s.find<QAction>(u"partner.guideLook.Kite"_s)->trigger();
    EXPECT_EQ(s.session->guideAvatar(), PelAvatar::kite);
    // Avatar and background share one menu but are separate choices: picking Kite leaves the
    // background as it was, and picking Calm below leaves Kite.
    EXPECT_EQ(s.session->guideSky(), PelSky::observatory);
    s.refresh();
    s.find<QAction>(u"partner.guideLook.Calm"_s)->trigger();
    EXPECT_EQ(s.session->guideAvatar(), PelAvatar::kite);
    EXPECT_EQ(s.session->guideSky(), PelSky::calm);
    s.refresh();
    EXPECT_EQ(look->accessibleValue(), u"Kite, Calm"_s);
    EXPECT_TRUE(s.find<QAction>(u"partner.guideLook.Calm"_s)->isChecked());
    EXPECT_FALSE(s.find<QAction>(u"partner.guideLook.Observatory"_s)->isChecked());
    s.session->selectLanguage(u"vi-VN"_s);
    s.refresh();
    // The background's name is translated, while the avatar's name stays Kite in both languages.
    EXPECT_EQ(look->accessibleValue(), u"Kite, Yên tĩnh"_s);

    // Interrupt, and its Ctrl+., only while something is under way.
    CapsuleButton* interrupt = s.titled(u"Ngắt lời"_s);
    ASSERT_NE(interrupt, nullptr);
    EXPECT_FALSE(interrupt->isEnabled());
    PartnerDraftChecks::arm(*s.session);
    s.refresh();
    EXPECT_TRUE(interrupt->isEnabled());
    // Sent to the window and not to the button, so it is the shortcut that ends the dictation.
    QTest::keyClick(s.window.get(), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_FALSE(s.session->dictating());
}

TEST_F(PartnerViewTest, WithoutVoicesReadIsOffAndTheVoiceMenuGivesWayToANote) {
    // Replaced before the screen is built, so that its first refresh already finds no voices.
    SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{}; });
    Screen s;
    EXPECT_FALSE(s.shows(u"partner.voice"_s));
    EXPECT_TRUE(s.shows(u"partner.noVoices"_s));
    EXPECT_EQ(s.text(u"partner.noVoices"_s), u"Read aloud unavailable"_s);
    // The search is limited to the question, where one Read button is expected; other sections can
    // have their own.
    CaseSection* question = s.view->material()->section(PartnerPractice::Part::question);
    int reads = 0;
    for (CapsuleButton* button : question->findChildren<CapsuleButton*>()) {
        if (button->title() == u"Read"_s) {
            ++reads;
            EXPECT_FALSE(button->isEnabled());
        }
    }
    // Without the count, a section with no Read button would pass, as the loop would have checked
    // nothing.
    EXPECT_EQ(reads, 1);
}

}  // namespace
