// The café role-play on screen: what each state shows, the presses that
// must not act on a state the view no longer shows, the press rule of the
// café buttons and the private reply editor's life.
#include "partner/gui/PartnerCafeView.h"
#include "support/PacedOutput.h"
#include "support/PartnerScreenTest.h"

#include "checks/Checks.h"
#include "course/LanguagePack.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "persona/gui/PelDraw.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "voice/CaptureWindow.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The widget is painted into an image, so the colour is what the widget draws itself, whatever
// else is on the screen. The point is in image pixels, which equal widget coordinates at a device
// pixel ratio of 1.
QColor pixelAt(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixelColor(point);
}

// A point inside a capsule's fill, clear of its title and rounded ends.
QColor capsuleFill(CafeButton* button) {
    return pixelAt(button, QPoint(button->height() / 2, 3));
}

// Sends one real press, then the given number of auto-repeated presses, then one release; with 0
// repeats it is a short tap. The events go straight to the target, whether or not it has the
// focus.
void holdSpace(QWidget* target, int repeats = 3) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QApplication::sendEvent(target, &down);
    for (int i = 0; i < repeats; ++i) {
        // The last argument marks the press as an auto-repeat, which is how a button can tell a
        // held key from a new press.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s, true);
        QApplication::sendEvent(target, &repeat);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QApplication::sendEvent(target, &up);
}

// What the X server sends for a double click: press, release, then the
// second press as a double click, and its release.
void doubleClick(QWidget* target) {
    QTest::mousePress(target, Qt::LeftButton);
    QTest::mouseRelease(target, Qt::LeftButton);
    QTest::mouseDClick(target, Qt::LeftButton);
    QTest::mouseRelease(target, Qt::LeftButton);
}

// Typed text as an input method commits it, as the learner's keyboard does.
void type(QWidget* editor, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

// Runs the deletions that views scheduled.
void settle() {
    // Two steps are needed: processEvents() called outside a running event loop does not carry out
    // deleteLater(), so the deferred deletions are sent explicitly.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A dictated turn into the open reply, as the partner drills drive one.
void speak(PartnerSession& session, const QString& heard) {
    // The dictation must have been started before this call, for example with dictateCafeReply().
    // A failed ASSERT in here leaves only this function, and the calling test goes on.
    ASSERT_EQ(session.dictation(), PartnerSession::DictationPhase::preparing);
    Listener& listener = session.turns().listener();
    // From here the listener is driven by hand: a capture window is armed, the input is reported
    // as started and one loud buffer is passed in. That makes the microphone count as active
    // without a device or a recognizer.
    listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(20), std::chrono::milliseconds(1150), true));
    listener.inputEvent(AnswerInputEvent::started);
    listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
    ASSERT_TRUE(session.micActive());
    session.doneSpeaking();
    // The transcript may be delivered only once the turn is processing, and that change comes
    // through the event loop, so it is waited for.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session.dictation() == PartnerSession::DictationPhase::processing; }, 2000));
    // The generation is read at the moment of delivery, so the transcript belongs to the turn that
    // is open now.
    listener.transcript(heard, true, listener.generation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.dictating(); }, 2000));
}

// A scripted session at the café of workshop 12 and the view in a shown
// window on a white card, as the case material holds it.
struct Cafe {
    explicit Cafe(const LanguagePack& pack = LanguagePack::english(), bool begin = true)
        : session(std::make_unique<PartnerSession>(*PartnerPractice::embedded(), pack, QString(), true, PracticeProbe(),
                                                   nullptr)) {
        // The workshop is chosen before the café begins, because the role-play started next is the
        // one at that workshop.
        session->selectWorkshop(12);
        if (begin)
            session->roleplay().beginCafe();
        window.setWindowFlag(Qt::FramelessWindowHint);
        // A fixed palette keeps the colour checks independent of the desktop's own theme.
        window.setPalette(Theme::lightPalette());
        window.setAutoFillBackground(true);
        window.setBackgroundRole(QPalette::Base);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        view = new PartnerCafeView(session.get());
        layout->addWidget(view);
        layout->addStretch(1);
        // With margins of 16 on both sides, a width of 450 leaves 418 for the view.
        window.resize(450, 560);
        window.show();
        window.activateWindow();
        // EXPECT and not ASSERT, since a constructor cannot use the return that ASSERT needs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        refresh();
    }

    // Brings the view up to date with the session and lets the layout settle. Tests call it after
    // each change they want to see on screen; the tests of stale presses leave it out on purpose,
    // so click() must not call it.
    void refresh() {
        view->refresh();
        QApplication::processEvents();
    }

    template <typename T = CafeButton>
    T* find(const QString& name) const {
        // Takes the full object name and gives null when no child of that name has the asked type.
        return view->findChild<T*>(name);
    }
    bool shows(const QString& name) const {
        QWidget* widget = find<QWidget>(name);
        // Asks whether the widget would be visible if the view were, so only hiding inside the
        // view counts.
        return widget != nullptr && widget->isVisibleTo(view);
    }
    // The names of the café buttons shown, in the view's order of creation.
    QStringList shown() const {
        QStringList names;
        // Cutting 13 characters removes the prefix "partner.cafe.", so partner.cafe.option.0 is
        // listed as option.0.
        for (CafeButton* button : view->findChildren<CafeButton*>())
            if (button->isVisibleTo(view))
                names.append(button->objectName().mid(13));
        // The list is sorted, so expected lists are written in alphabetical order and say nothing
        // about the order on screen.
        names.sort();
        return names;
    }
    // Requires a button that is shown, but not one that is enabled or up to date. The view is not
    // refreshed afterwards, so a second click still meets the old state.
    void click(const QString& name) {
        CafeButton* button = find(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisibleTo(view)) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    DraftEditor* reply() const { return find<DraftEditor>(u"partner.cafe.reply"_s); }
    // Rehearses and types a reply.
    void rehearse(const QString& typed = {}) {
        // The first refresh makes the view create the editor that the typing needs. The second
        // one, after the text, lets Review become enabled.
        click(u"partner.cafe.rehearse"_s);
        refresh();
        ASSERT_NE(reply(), nullptr);
        if (!typed.isEmpty()) {
            type(reply(), typed);
            refresh();
        }
    }
    QString label(const FitLabel* label) const { return label != nullptr ? label->text() : QString(); }
    QStringList texts() const {
        QStringList all;
        for (FitLabel* label : view->findChildren<FitLabel*>())
            if (label->isVisibleTo(view))
                all.append(label->text());
        return all;
    }

    // Members are destroyed in reverse order, so the window takes the view with it while the
    // session the view points to still exists. The session must stay declared above the window.
    std::unique_ptr<PartnerSession> session;
    QWidget window;
    PartnerCafeView* view = nullptr;
};

class PartnerCafeViewTest : public PartnerScreenTest {};

}  // namespace

TEST_F(PartnerCafeViewTest, EachStateShowsItsRowsAndButtons) {
    Cafe cafe;
    // Choosing: the two offered replies, rehearse, back.
    EXPECT_EQ(cafe.shown(), (QStringList{u"back"_s, u"option.0"_s, u"option.1"_s, u"read"_s, u"rehearse"_s}));
    // The expected titles are read from the role-play and not written out, so the test does not
    // depend on the wording of the practice material.
    const QStringList options = cafe.session->roleplay().cafeOptions();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(cafe.find(u"partner.cafe.option.0"_s)->title(), options[0]);
    EXPECT_EQ(cafe.find(u"partner.cafe.option.1"_s)->title(), options[1]);
    EXPECT_EQ(cafe.find(u"partner.cafe.read"_s)->title(), u"Read"_s);
    EXPECT_TRUE(cafe.find(u"partner.cafe.read"_s)->isEnabled());
    EXPECT_TRUE(cafe.texts().contains(u"Role-play · Café"_s));
    EXPECT_TRUE(cafe.texts().contains(*cafe.session->roleplay().cafeText()));
    EXPECT_EQ(capsuleFill(cafe.find(u"partner.cafe.rehearse"_s)), rgb(0x096475));

    // Rehearsing: the instruction, the 60-high private reply, a disabled
    // review capsule on its own colour; the read button is off.
    cafe.rehearse();
    EXPECT_EQ(cafe.shown(), (QStringList{u"back"_s, u"discard"_s, u"read"_s, u"review"_s}));
    // This pointer is used until the pick ends the reply. It stays valid because refreshes, review
    // and edit keep the same editor.
    DraftEditor* reply = cafe.reply();
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isVisibleTo(cafe.view));
    EXPECT_EQ(reply->height(), 60);
    EXPECT_EQ(reply->width(), cafe.view->width()) << "as wide as the column";
    EXPECT_EQ(reply->accessibleName(), u"Private reply"_s);
    // The role-play knows the editor only as a TextTarget, so the pointer is converted to that
    // base before the comparison.
    EXPECT_EQ(cafe.session->roleplay().replyEditor(), static_cast<TextTarget*>(reply));
    CafeButton* review = cafe.find(u"partner.cafe.review"_s);
    // An empty reply cannot be reviewed.
    EXPECT_FALSE(review->isEnabled());
    EXPECT_EQ(capsuleFill(review), rgb(0x526174));
    EXPECT_FALSE(cafe.find(u"partner.cafe.read"_s)->isEnabled());
    EXPECT_TRUE(cafe.texts().contains(u"Say or type your reply. Check what you meant, then pick the closest reply."_s));
    EXPECT_EQ(QApplication::focusWidget(), reply) << "the new reply takes the focus";

    // Typed text makes review possible; review freezes the reply and offers
    // the replies again, with Edit in place of Review.
    type(reply, u"The Mac shows r52"_s);
    cafe.refresh();
    EXPECT_TRUE(review->isEnabled());
    EXPECT_EQ(capsuleFill(review), rgb(0x096475));
    cafe.click(u"partner.cafe.review"_s);
    cafe.refresh();
    EXPECT_TRUE(cafe.session->roleplay().cafeReviewing());
    EXPECT_FALSE(reply->editable());
    EXPECT_EQ(cafe.shown(), (QStringList{u"back"_s, u"discard"_s, u"edit"_s, u"option.0"_s, u"option.1"_s, u"read"_s}));
    EXPECT_TRUE(cafe.texts().contains(u"Pick the reply closest to what you meant."_s));
    cafe.click(u"partner.cafe.edit"_s);
    cafe.refresh();
    EXPECT_TRUE(reply->editable());
    EXPECT_TRUE(cafe.shows(u"partner.cafe.review"_s));
    // Reviewing again brings the replies back, which the pick below needs.
    cafe.click(u"partner.cafe.review"_s);
    cafe.refresh();

    // A pick under review moves on with the editor closed; at the end only
    // back and retry remain.
    cafe.click(u"partner.cafe.option.1"_s);
    cafe.refresh();
    EXPECT_EQ(cafe.session->roleplay().cafeStep(), 1);
    EXPECT_FALSE(cafe.session->roleplay().cafeReplyActive());
    // The editor is only scheduled for deletion when the reply ends, so a lookup by name could
    // still find it before this call.
    settle();
    EXPECT_EQ(cafe.reply(), nullptr) << "the reply left the view";
    cafe.click(u"partner.cafe.option.0"_s);
    cafe.refresh();
    // The role-play has two answers: the picks move it from step 0 to 1 and then to 2, where no
    // options are left.
    EXPECT_EQ(cafe.session->roleplay().cafeStep(), 2);
    EXPECT_EQ(cafe.shown(), (QStringList{u"back"_s, u"read"_s, u"retry"_s}));

    // No refresh is needed before the check, because the press acts on the session itself.
    cafe.click(u"partner.cafe.back"_s);
    EXPECT_FALSE(cafe.session->roleplay().cafe().has_value());
}

// Walks through the same states as the English test, since some titles exist only in one of them:
// Edit needs a reviewed reply and Retry a finished role-play.
TEST_F(PartnerCafeViewTest, VietnameseTitlesComeFromTheirColumn) {
    Cafe cafe(LanguagePack::vietnamese());
    EXPECT_TRUE(cafe.texts().contains(u"Đóng vai · Quán cà phê"_s));
    EXPECT_EQ(cafe.find(u"partner.cafe.read"_s)->title(), u"Đọc"_s);
    EXPECT_EQ(cafe.find(u"partner.cafe.rehearse"_s)->title(), u"Tập trả lời"_s);
    EXPECT_EQ(cafe.find(u"partner.cafe.back"_s)->title(), u"Về câu hỏi"_s);
    cafe.rehearse(u"Máy đã có r52"_s);
    EXPECT_EQ(cafe.reply()->accessibleName(), u"Câu trả lời riêng"_s);
    EXPECT_EQ(cafe.find(u"partner.cafe.review"_s)->title(), u"Xem lại"_s);
    EXPECT_EQ(cafe.find(u"partner.cafe.discard"_s)->title(), u"Bỏ câu trả lời"_s);
    EXPECT_TRUE(cafe.texts().contains(u"Nói hoặc gõ câu trả lời. Xem lại ý mình rồi chọn câu gần nhất."_s));
    cafe.click(u"partner.cafe.review"_s);
    cafe.refresh();
    EXPECT_EQ(cafe.find(u"partner.cafe.edit"_s)->title(), u"Sửa"_s);
    EXPECT_TRUE(cafe.texts().contains(u"Chọn câu gần với ý bạn nhất."_s));
    // Two picks with a refresh after each lead to the end. Without the refresh between them, the
    // second press would belong to a step already answered and do nothing.
    cafe.click(u"partner.cafe.option.0"_s);
    cafe.refresh();
    cafe.click(u"partner.cafe.option.0"_s);
    cafe.refresh();
    EXPECT_EQ(cafe.find(u"partner.cafe.retry"_s)->title(), u"Thử lại"_s);
}

// A press counts only for the state the view showed at its last refresh. Each part therefore
// changes the session without refreshing, presses a button that is still on screen, and checks
// that the session stayed as it was.
TEST_F(PartnerCafeViewTest, APressOnAnOlderStateDoesNothing) {
    // At the end, a second press on retry before the refresh that follows
    // the first leaves the run the first began.
    {
        Cafe cafe;
        // The second argument is the step being answered: option 0 at step 0, then option 0 at
        // step 1, which reaches the end.
        cafe.session->roleplay().chooseCafe(0, 0);
        cafe.session->roleplay().chooseCafe(0, 1);
        cafe.refresh();
        const QUuid ended = cafe.session->roleplay().cafe()->id();
        cafe.click(u"partner.cafe.retry"_s);
        ASSERT_TRUE(cafe.session->roleplay().cafe().has_value());
        // The run's id is compared because a second restart would also stand at step 0, and the
        // step alone would not show it.
        const QUuid begun = cafe.session->roleplay().cafe()->id();
        EXPECT_NE(begun, ended);
        EXPECT_EQ(cafe.session->roleplay().cafeStep(), 0);
        cafe.click(u"partner.cafe.retry"_s);
        ASSERT_TRUE(cafe.session->roleplay().cafe().has_value());
        EXPECT_EQ(cafe.session->roleplay().cafe()->id(), begun);
        EXPECT_EQ(cafe.session->roleplay().cafeStep(), 0);
        cafe.refresh();
        EXPECT_TRUE(cafe.shows(u"partner.cafe.rehearse"_s));
        EXPECT_FALSE(cafe.shows(u"partner.cafe.retry"_s));
    }

    // Each press against a model that moved on since the refresh.
    const struct {
        const char* what;
        // moveOn changes the session behind the view's back, and untouched tells whether the press
        // that follows left that change alone.
        std::function<void(PartnerSession&)> moveOn;
        const char* button;
        std::function<bool(PartnerSession&)> untouched;
    } cases[] = {
        {"an option of the step already answered", [](PartnerSession& s) { s.roleplay().chooseCafe(1, 0); },
         "partner.cafe.option.0", [](PartnerSession& s) { return s.roleplay().cafeStep() == 1; }},
        {"rehearse after the role-play restarted",
         [](PartnerSession& s) {
             // The new run stands at step 0 just like the old one, so the view has to notice that
             // it is a different run and not only compare steps.
             s.roleplay().endCafe();
             s.roleplay().beginCafe();
         },
         "partner.cafe.rehearse", [](PartnerSession& s) { return !s.roleplay().cafeReplyActive(); }},
        {"back after a reply was begun", [](PartnerSession& s) { s.roleplay().beginCafeReply(); }, "partner.cafe.back",
         [](PartnerSession& s) { return s.roleplay().cafe().has_value() && s.roleplay().cafeReplyActive(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own café, and nothing refreshes it between the change and the press.
        Cafe cafe;
        c.moveOn(*cafe.session);
        cafe.click(QString::fromUtf8(c.button));
        EXPECT_TRUE(c.untouched(*cafe.session));
    }

    // A reply reviewed since the refresh: its Review button does nothing
    // more, and Discard is stale too.
    Cafe cafe;
    cafe.rehearse(u"r52 is installed"_s);
    cafe.session->roleplay().reviewCafeReply();
    ASSERT_TRUE(cafe.session->roleplay().cafeReviewing());
    // Compared after the stale press to show that the reply was neither discarded nor replaced by
    // another version.
    const QUuid version = cafe.session->roleplay().replyVersion();
    cafe.click(u"partner.cafe.discard"_s);
    EXPECT_TRUE(cafe.session->roleplay().cafeReplyActive());
    EXPECT_EQ(cafe.session->roleplay().replyVersion(), version);
    // After a refresh the same button works, which shows that only the outdated state held it back
    // before.
    cafe.refresh();
    cafe.click(u"partner.cafe.discard"_s);
    EXPECT_FALSE(cafe.session->roleplay().cafeReplyActive());
}

TEST_F(PartnerCafeViewTest, CafeButtonsActOnADeliberatePressOrSpaceDown) {
    // runs is how often the action must fire. A double click and the repeats of a held key count
    // once, Return and Enter not at all, and a release followed by a new press of Space counts
    // again.
    const struct {
        const char* what;
        std::function<void(CafeButton*)> input;
        int runs;
    } cases[] = {
        {"a click", [](CafeButton* b) { QTest::mouseClick(b, Qt::LeftButton); }, 1},
        {"a double click", [](CafeButton* b) { doubleClick(b); }, 1},
        {"Return", [](CafeButton* b) { QTest::keyClick(b, Qt::Key_Return); }, 0},
        {"keypad Enter", [](CafeButton* b) { QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier); }, 0},
        {"Space held", [](CafeButton* b) { holdSpace(b); }, 1},
        {"Space held twice",
         [](CafeButton* b) {
             holdSpace(b);
             holdSpace(b, 0);
         },
         2},
        {"the accessible press", [](CafeButton* b) { b->click(); }, 1},
    };
    // Each look is tried with each input on a new button, so the count starts at 0 and no earlier
    // input can affect the next case.
    for (CafeButton::Look look : {CafeButton::Look::push, CafeButton::Look::bordered, CafeButton::Look::entry})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            QWidget window;
            auto* button = new CafeButton(u"probe"_s, look, &window);
            button->setTitle(u"Probe"_s);
            int runs = 0;
            button->action = [&runs] { ++runs; };
            window.resize(200, 60);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            button->setFocus(Qt::TabFocusReason);
            c.input(button);
            EXPECT_EQ(runs, c.runs);
        }

    // Focus comes from Tab only; a disabled button ignores Space.
    QWidget window;
    auto* button = new CafeButton(u"probe"_s, CafeButton::Look::entry, &window);
    // The constructor puts "partner.cafe." in front of the short name it is given, which is why
    // lookups elsewhere use the full name.
    EXPECT_EQ(button->objectName(), u"partner.cafe.probe"_s);
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    int runs = 0;
    button->action = [&runs] { ++runs; };
    button->setEnabled(false);
    // The events are sent straight to the button, so it is the disabled state and not a missing
    // focus that must stop the action.
    holdSpace(button);
    EXPECT_EQ(runs, 0);
}

TEST_F(PartnerCafeViewTest, SpaceHeldOnRehearseOpensOneReply) {
    Cafe cafe;
    CafeButton* rehearse = cafe.find(u"partner.cafe.rehearse"_s);
    rehearse->setFocus(Qt::TabFocusReason);
    // One press and five repeats reach Rehearse while it is still on screen. Only the first may
    // act; a repeat that acted could begin another reply under a new id.
    holdSpace(rehearse, 5);
    ASSERT_TRUE(cafe.session->roleplay().cafeReplyActive());
    const std::optional<QUuid> id = cafe.session->roleplay().cafeReplyID();
    cafe.refresh();
    EXPECT_EQ(cafe.session->roleplay().cafeReplyID(), id);
    // The focus has to leave Rehearse for the new editor, so that typing goes on there.
    EXPECT_EQ(QApplication::focusWidget(), cafe.reply());
}

TEST_F(PartnerCafeViewTest, TheReplyEditorIsMadeOnlyForANewReply) {
    Cafe cafe;
    cafe.rehearse(u"first words"_s);
    // A QPointer turns null when the editor is deleted, so the test can tell an editor that is
    // emptied and hidden from one that is gone.
    QPointer<DraftEditor> first = cafe.reply();
    // Refreshes for other changes keep the editor and its text.
    for (int i = 0; i < 3; ++i)
        cafe.refresh();
    EXPECT_EQ(cafe.reply(), first.data());
    EXPECT_EQ(first->text(), u"first words"_s);

    // Discard: the editor is emptied at once, deleted later, and a new
    // reply gets a new, empty, registered editor.
    cafe.click(u"partner.cafe.discard"_s);
    cafe.refresh();
    ASSERT_FALSE(first.isNull()) << "deleted later, not inside the refresh";
    // The words must disappear at the discard itself and not wait for the deletion, which runs
    // later.
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_FALSE(first->isVisible());
    settle();
    EXPECT_TRUE(first.isNull());
    cafe.rehearse();
    DraftEditor* second = cafe.reply();
    ASSERT_NE(second, nullptr);
    // Emptiness is checked and not the address, because a new editor may be placed where the
    // deleted one was.
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_EQ(cafe.session->roleplay().replyEditor(), static_cast<TextTarget*>(second));

    // A view that goes away empties the reply it held before the editor
    // goes with it.
    type(second, u"kept?"_s);
    QString last = second->text();
    ASSERT_EQ(last, u"kept?"_s);
    // The text cannot be read once the editor is deleted, so each change is copied out. The copy
    // becomes empty only if the view clears the editor before deleting it.
    QObject::connect(second, &DraftEditor::charactersChanged, [&last, second] { last = second->text(); });
    // Deleting the view also removes it from the window, so the window does not delete it a second
    // time. The pointer is cleared because it no longer leads anywhere.
    delete cafe.view;
    cafe.view = nullptr;
    EXPECT_TRUE(last.isEmpty());
}

TEST_F(PartnerCafeViewTest, EscapeInTheReplyRunsTheScreensLayering) {
    // Without a handler of the screen's: a dictation first, then the reply.
    {
        Cafe cafe;
        cafe.rehearse();
        // Dictation now runs on top of the open reply. The first Escape ends only the dictation,
        // the second discards the reply, and the role-play itself goes on.
        cafe.session->roleplay().dictateCafeReply();
        ASSERT_TRUE(cafe.session->dictating());
        QTest::keyClick(cafe.reply(), Qt::Key_Escape);
        EXPECT_FALSE(cafe.session->dictating());
        EXPECT_TRUE(cafe.session->roleplay().cafeReplyActive());
        QTest::keyClick(cafe.reply(), Qt::Key_Escape);
        EXPECT_FALSE(cafe.session->roleplay().cafeReplyActive());
        EXPECT_TRUE(cafe.session->roleplay().cafe().has_value());
    }
    // The screen's own handler, given after the view was built, is the one
    // a later reply runs.
    Cafe cafe;
    int escapes = 0;
    // The handler is set before any reply exists, so the editor made later has to pick up the
    // current one and not whatever was there when the view was built.
    cafe.view->setEscape([&escapes] { ++escapes; });
    cafe.rehearse();
    QTest::keyClick(cafe.reply(), Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    // The screen's handler replaces the built-in steps, so the reply is still open after Escape.
    EXPECT_TRUE(cafe.session->roleplay().cafeReplyActive());
}

TEST_F(PartnerCafeViewTest, TheWordChipFixesAndUndoesOnce) {
    Cafe cafe(LanguagePack::vietnamese());
    cafe.rehearse();
    cafe.session->roleplay().dictateCafeReply();
    // The first word is one the chip offers to correct, so the proposal appears once the
    // transcript is in the reply.
    speak(*cafe.session, u"Mái tính bị treo"_s);
    cafe.refresh();
    CafeButton* chip = cafe.find(u"partner.cafe.word"_s);
    ASSERT_TRUE(cafe.shows(u"partner.cafe.word"_s));
    EXPECT_EQ(chip->title(), u"MÁI → MÁY"_s);

    cafe.click(u"partner.cafe.word"_s);
    // The press changes only the proposed word and keeps the rest of the sentence and its capital
    // letter.
    EXPECT_EQ(cafe.reply()->text(), u"Máy tính bị treo"_s);
    // Pressed again before the refresh: the proposal it showed is gone.
    cafe.click(u"partner.cafe.word"_s);
    // The chip still shows the proposal already used, so this press may neither apply it again nor
    // undo it. Undo becomes possible only after the refresh that puts it in the title.
    EXPECT_EQ(cafe.reply()->text(), u"Máy tính bị treo"_s);
    cafe.refresh();
    EXPECT_EQ(chip->title(), u"Hoàn tác"_s);
    cafe.click(u"partner.cafe.word"_s);
    // Undo restores the text exactly as it was heard.
    EXPECT_EQ(cafe.reply()->text(), u"Mái tính bị treo"_s);

    // Review hides the chip.
    cafe.refresh();
    cafe.click(u"partner.cafe.review"_s);
    cafe.refresh();
    EXPECT_FALSE(cafe.shows(u"partner.cafe.word"_s));
}

TEST_F(PartnerCafeViewTest, ReadOffersInterruptWhileBusy) {
    Cafe cafe;
    CafeButton* read = cafe.find(u"partner.cafe.read"_s);
    cafe.click(u"partner.cafe.read"_s);
    // Either state makes the button offer Interrupt, and which one is seen depends on how long the
    // voice takes to prepare, so the test accepts both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cafe.session->speaking() || cafe.session->preparingVoice(); }, 5000));
    cafe.refresh();
    EXPECT_EQ(read->title(), u"Interrupt"_s);
    cafe.click(u"partner.cafe.read"_s);
    EXPECT_FALSE(cafe.session->speaking() || cafe.session->preparingVoice());

    // Without voices Read is off, unless speech is already under way.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    // The empty voice list is in place before the next café is made, so its first refresh already
    // sees it.
    SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>{}; });
    Cafe silent;
    EXPECT_FALSE(silent.find(u"partner.cafe.read"_s)->isEnabled());
}

TEST_F(PartnerCafeViewTest, RendersEachStateInBothLanguages) {
    // When the variable is not set, the layout checks still run and no picture is saved.
    const QString keep = qEnvironmentVariable("PARTNER_VIEW_RENDER_DIR");
    const struct {
        const LanguagePack* pack;
        bool dark;
    } runs[] = {
        {&LanguagePack::english(), false}, {&LanguagePack::vietnamese(), false}, {&LanguagePack::english(), true}};
    for (const auto& run : runs) {
        const LanguagePack* pack = run.pack;
        Cafe cafe(*pack);
        if (run.dark)
            cafe.window.setPalette(Theme::darkPalette());
        const QString scheme = run.dark ? u"-dark"_s : QString();
        // Refreshes first, so the calls below can press a button and take the picture directly. It
        // then checks the bounds, overlaps and cut labels of that state.
        const auto shot = [&](const QString& state) {
            cafe.refresh();
            const QImage image = cafe.window.grab().toImage();
            EXPECT_FALSE(image.isNull());
            // Nothing of the view reaches beyond its card.
            for (QWidget* child : cafe.view->findChildren<QWidget*>()) {
                if (!child->isVisibleTo(cafe.view))
                    continue;
                // A child may sit in a nested widget, so its position is converted to the view's
                // coordinates before the comparison.
                const QRect box(child->mapTo(cafe.view, QPoint(0, 0)), child->size());
                EXPECT_TRUE(cafe.view->rect().contains(box))
                    << state.toStdString() << " " << child->objectName().toStdString();
                // Shown siblings never overlap.
                for (QObject* other : child->parentWidget()->children()) {
                    auto* sibling = qobject_cast<QWidget*>(other);
                    // Comparing the pointers leaves out the child itself and looks at each pair
                    // only once. Siblings share a parent, so their geometries can be compared
                    // directly.
                    if (sibling != nullptr && sibling > child && sibling->isVisibleTo(cafe.view)) {
                        EXPECT_FALSE(sibling->geometry().intersects(child->geometry()))
                            << state.toStdString() << ": " << child->metaObject()->className() << " "
                            << sibling->metaObject()->className();
                    }
                }
            }
            for (FitLabel* label : cafe.view->findChildren<FitLabel*>()) {
                if (label->isVisibleTo(cafe.view)) {
                    // A cut label has lost part of its text for lack of room, which must not
                    // happen in any state drawn here.
                    EXPECT_FALSE(label->layout().cut) << state.toStdString() << ": " << label->text().toStdString();
                }
            }
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                // A dark picture of the first state is named cafe-, then the pack's id, then
                // -choosing-dark.png.
                image.save(QDir(keep).filePath(u"cafe-%1-%2%3.png"_s.arg(pack->id(), state, scheme)));
            }
        };
        shot(u"choosing"_s);
        cafe.rehearse();
        cafe.session->roleplay().dictateCafeReply();
        const bool vi = pack->isVietnamese();
        // The Vietnamese sentence contains a word the chip corrects, so that run draws the
        // rehearsal with the chip's row as well.
        speak(*cafe.session, vi ? u"Mái tính bị treo"_s : u"The Mac shows r52 but nobody saved yet"_s);
        shot(u"rehearsing"_s);
        cafe.click(u"partner.cafe.review"_s);
        shot(u"reviewing"_s);
        cafe.click(u"partner.cafe.option.0"_s);
        // The second pick must be made on the refreshed view, or it would count as a press on the
        // answered step.
        cafe.refresh();
        cafe.click(u"partner.cafe.option.1"_s);
        shot(u"finished"_s);
    }
}

TEST_F(PartnerCafeViewTest, KeyboardFocusMovesToTheControlInPlace) {
    Cafe cafe;
    cafe.rehearse(u"r52 is on the Mac"_s);
    // Review by Space: Edit takes its place and the focus.
    CafeButton* review = cafe.find(u"partner.cafe.review"_s);
    // Focus is set as if by Tab and the press sent as a Space tap, so the mouse plays no part in
    // where the focus ends up.
    review->setFocus(Qt::TabFocusReason);
    holdSpace(review, 0);
    cafe.refresh();
    EXPECT_EQ(QApplication::focusWidget(), cafe.find(u"partner.cafe.edit"_s));
    // The focused control is Edit, as just checked. Its press hides it again, and Review must take
    // the focus back.
    holdSpace(QApplication::focusWidget(), 0);
    cafe.refresh();
    EXPECT_EQ(QApplication::focusWidget(), review);
    holdSpace(review, 0);
    cafe.refresh();

    // A pick by Space that ends the role-play leaves the focus on the first
    // control still shown, not outside the café.
    CafeButton* pick = cafe.find(u"partner.cafe.option.1"_s);
    pick->setFocus(Qt::TabFocusReason);
    holdSpace(pick, 0);
    cafe.refresh();
    ASSERT_EQ(cafe.session->roleplay().cafeStep(), 1);
    // Step 1 offers its replies in the same two buttons, so the focus has no reason to move.
    EXPECT_EQ(QApplication::focusWidget(), pick) << "the same option button stays";
    holdSpace(pick, 0);
    cafe.refresh();
    ASSERT_EQ(cafe.session->roleplay().cafeStep(), 2);
    // At the end the option buttons are hidden, and the focus would be lost if the view did not
    // hand it on.
    EXPECT_EQ(QApplication::focusWidget(), cafe.find(u"partner.cafe.retry"_s));
}

TEST_F(PartnerCafeViewTest, TabVisitsTheControlsInReadingOrder) {
    // Collects the name of the starting control and of each control reached by Tab. With 5 steps
    // it lists five names; the last Tab is sent but not recorded.
    const auto visit = [](Cafe& cafe, QWidget* from, int steps) {
        QStringList names;
        from->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < steps; ++i) {
            QWidget* focused = QApplication::focusWidget();
            names.append(focused != nullptr ? focused->objectName() : QString());
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // The key goes to whichever widget of the window has the focus at that moment, so each
            // Tab continues from where the one before it arrived.
            QApplication::sendEvent(cafe.window.focusWidget(), &tab);
        }
        return names;
    };
    Cafe cafe;
    EXPECT_EQ(visit(cafe, cafe.find(u"partner.cafe.read"_s), 5),
              (QStringList{u"partner.cafe.read"_s, u"partner.cafe.option.0"_s, u"partner.cafe.option.1"_s,
                           u"partner.cafe.rehearse"_s, u"partner.cafe.back"_s}));

    // With a reply under review: the editor after the header, the options,
    // then the bottom row.
    cafe.rehearse(u"r52"_s);
    cafe.click(u"partner.cafe.review"_s);
    cafe.refresh();
    // The walk starts at the first option and must take Edit and Discard before Back, although
    // Edit was hidden until the review.
    EXPECT_EQ(visit(cafe, cafe.find(u"partner.cafe.option.0"_s), 5),
              (QStringList{u"partner.cafe.option.0"_s, u"partner.cafe.option.1"_s, u"partner.cafe.edit"_s,
                           u"partner.cafe.discard"_s, u"partner.cafe.back"_s}));
    // Ctrl+Tab leaves the reply for the next control.
    cafe.reply()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cafe.reply(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), cafe.find(u"partner.cafe.option.0"_s));
}

TEST_F(PartnerCafeViewTest, TheFocusRingShowsOnLightAndDarkCards) {
    const struct {
        const char* scheme;
        QPalette palette;
        QColor ring;
    } cases[] = {{"light", Theme::lightPalette(), rgb(0x096475)}, {"dark", Theme::darkPalette(), Theme::ice()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        QWidget window;
        window.setPalette(c.palette);
        auto* button = new CafeButton(u"probe"_s, CafeButton::Look::push, &window);
        button->setTitle(u"Back to question"_s);
        button->resize(button->sizeHint());
        window.resize(240, 60);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Activation may have focused it already, without a ring.
        button->clearFocus();
        // Setting the focus on a widget that already has it sends no focus event. It is therefore
        // cleared first, and given again with the Tab reason.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        // On the ring's left edge, half way down.
        const QColor seen = pixelAt(button, QPoint(1, button->height() / 2));
        // The three channel differences are added up and must stay below 60, which leaves room for
        // a blended edge. White is 539 away from the light scheme's ring colour, so a missing ring
        // cannot pass as one.
        EXPECT_LT(std::abs(seen.red() - c.ring.red()) + std::abs(seen.green() - c.ring.green()) +
                      std::abs(seen.blue() - c.ring.blue()),
                  60)
            << seen.name().toStdString();
    }
}

TEST_F(PartnerCafeViewTest, ARepliesColumnNarrowerThanAnOptionCutsItsTitle) {
    Cafe cafe(LanguagePack::vietnamese());
    // The window is made much narrower than the usual 450, so that the options have to give way
    // and not the layout.
    cafe.window.resize(260, 560);
    QApplication::processEvents();
    for (const QString& name : {u"partner.cafe.option.0"_s, u"partner.cafe.option.1"_s}) {
        CafeButton* option = cafe.find(name);
        // The box is measured in the view's coordinates, so a button that kept its full width
        // would reach past the view's edge.
        const QRect box(option->mapTo(cafe.view, QPoint(0, 0)), option->size());
        EXPECT_TRUE(cafe.view->rect().contains(box)) << name.toStdString();
    }
    // The two margins of 16 leave 228 of the 260. Without this check the boxes could fit simply
    // because the options had kept the view wide.
    EXPECT_LE(cafe.view->width(), 260 - 32);
}
