/*
 * Drives the Rush screen with key, mouse and direct input and reads it back by object name and
 * accessible name, on top of a live ShiftSession that plays a fixed set of orders. The session
 * holds the state and gives it a token that changes when an input is taken; the view keeps the
 * token of its last refresh and sends it along with a press. Tests therefore count tokens to learn
 * how many inputs took effect, and call refreshNow() after a change before they read or press
 * again.
 */
#include "shift/gui/RushView.h"

#include "course/LanguagePack.h"
#include "kit/gui/FitText.h"
#include "shift/RushChallenge.h"
#include "shift/ShiftSession.h"
#include "shift/gui/RushEvidence.h"
#include "voice/SpeechEvents.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>
#include <vector>

namespace {

using Evidence = RushChallenge::Evidence;
using Action = RushChallenge::Action;
using Input = RushChallenge::Input;

// Composes accents (NFC), so an expected Vietnamese string compares equal to composed text
// whichever way the accents were typed here. QString compares code units, and a decomposed letter
// would differ from the same letter composed.
QString u8(const char* text) {
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_C);
}

// An auto-repeat key event goes through the application like a real one.
void sendKey(QWidget* target, QEvent::Type type, Qt::Key key, bool repeat) {
    // Any key other than Space carries a carriage return as its text, Key_A included. In the key
    // test below it is therefore the key code, not the text, that sets Key_A apart from Return.
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                    repeat);
    // notify() delivers before it returns, so the event can live on the stack and its effects are
    // there for the caller to check.
    QApplication::instance()->notify(target, &event);
}

// Key-down, three repeats and the key-up.
void hold(QWidget* target, Qt::Key key) {
    sendKey(target, QEvent::KeyPress, key, false);
    // The repeats differ from the first press by the auto-repeat flag alone. That flag is what
    // lets a handler count one physical press as one action.
    for (int i = 0; i < 3; ++i)
        sendKey(target, QEvent::KeyPress, key, true);
    // A push button makes its own click from Space on the release, so without this event a second
    // action at the end of the hold would go unnoticed.
    sendKey(target, QEvent::KeyRelease, key, false);
}

// Every distinct token the session published while it lived.
class Tokens {
public:
    // Takes the present token as the starting point, so build this after open() and before the
    // input to be counted.
    explicit Tokens(ShiftSession& session) : session_(session) {
        QObject::connect(&session, &ShiftSession::changed, &context_, [this] { seen(); });
        seen();
    }
    // The first entry is the starting token, so one change means two entries. If no challenge has
    // been running the list is empty and this gives -1.
    int changes() const { return int(tokens_.size()) - 1; }

private:
    // A changed signal that leaves the token as it was adds nothing, so this counts inputs taken
    // and not signals sent.
    void seen() {
        if (session_.rush() && (tokens_.empty() || tokens_.back() != session_.rush()->token()))
            tokens_.push_back(session_.rush()->token());
    }
    ShiftSession& session_;
    // Context of the connection: when it is destroyed Qt drops the lambda, which captures this, so
    // a session that lives on does not call into a dead object.
    QObject context_;
    std::vector<QUuid> tokens_;
};

class RushViewTest : public testing::Test {
protected:
    // Starts the challenge before the view is built, then refreshes so the view holds the token of
    // the first order. A press straight after open() is then current.
    void open(const LanguagePack& language = LanguagePack::english(), QSize size = QSize(904, 560)) {
        session = std::make_unique<ShiftSession>(language, QString(), true);
        session->startRush(RushChallenge::fixture(), std::nullopt);
        ASSERT_TRUE(session->rush().has_value());
        view = std::make_unique<RushView>(session.get());
        view->resize(size);
        view->show();
        view->refreshNow();
    }

    // One input the way the screen's own controls send it.
    void apply(const Input& input) {
        ASSERT_TRUE(session->rush().has_value());
        // Copied before the call so that the check below can see whether the input was taken.
        // Passing the current token also means that a refusal here is not due to an outdated one.
        const QUuid before = session->rush()->token();
        session->rushChoose(input, before, std::nullopt);
        ASSERT_NE(session->rush()->token(), before) << "a set-up input was refused";
        view->refreshNow();
    }

    template <typename T = QWidget>
    T* find(const QString& id) const {
        // Searches all descendants, hidden ones included, and gives null when no widget has both
        // this name and this type. Use shown() when visibility matters.
        return view->findChild<T*>(id);
    }

    // The widgets with this identifier that are on screen.
    QList<QWidget*> shown(const QString& id) const {
        QList<QWidget*> out;
        // isVisibleTo() asks whether the widget would show whenever the view does. A row scrolled
        // out of sight still counts, while one hidden by itself or by a parent inside the view
        // does not.
        for (QWidget* widget : view->findChildren<QWidget*>(id))
            if (widget->isVisibleTo(view.get()))
                out << widget;
        return out;
    }

    // Wants exactly one visible widget. With none or two it returns "<0 shown>" or "<2 shown>", so
    // the comparison in the test fails with the reason in its message.
    QString textOf(const QString& id) const {
        const QList<QWidget*> widgets = shown(id);
        if (widgets.size() != 1)
            return QStringLiteral("<%1 shown>").arg(widgets.size());
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widgets.front());
        return access != nullptr ? access->text(QAccessible::Name) : QString();
    }

    std::unique_ptr<ShiftSession> session;
    std::unique_ptr<RushView> view;
};

// Tries rushKeys() on a bare button, with no session or view, so a failure here points at the key
// handling itself.
TEST(RushKeysTest, SpaceAndReturnActOnceOnTheKeyDownAndGoNoFurther) {
    struct Case {
        Qt::Key key;
        int actions;
    };
    // Key_A is the counter-case: zero actions shows that the handler picks out its keys and does
    // not act on just any press.
    const Case cases[] = {{Qt::Key_Space, 1}, {Qt::Key_Return, 1}, {Qt::Key_A, 0}};
    for (const Case& c : cases) {
        QWidget parent;
        auto* button = new QPushButton(QStringLiteral("go"), &parent);
        int actions = 0;
        int clicks = 0;
        // Counts the button's built-in click apart from the action. If Space still reached the
        // button, its release would add a click here, and a button wired to both would act twice.
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        rushKeys(button, [&] { ++actions; });
        parent.show();
        hold(button, c.key);
        EXPECT_EQ(actions, c.actions) << c.key;
        EXPECT_EQ(clicks, 0) << "the button's own Space click never fires";
    }
}

TEST_F(RushViewTest, HoldingSpaceOnARowLocksItOnce) {
    open();
    Tokens tokens(*session);
    // Four key-downs and a release go in and one new token must come out. The evidence is checked
    // as well, since a count of one does not say which row was locked.
    hold(find("rush.evidence.one"), Qt::Key_Space);
    EXPECT_EQ(tokens.changes(), 1);
    EXPECT_EQ(session->rush()->current()->evidence, Evidence::one);

    // Return on a refreshed action button decides the order once.
    view->refreshNow();
    // The count runs on from the row, so 2 means one more change from this whole hold.
    hold(find("rush.action.log"), Qt::Key_Return);
    EXPECT_EQ(tokens.changes(), 2);
    EXPECT_EQ(session->rush()->current()->action, Action::log);
}

TEST_F(RushViewTest, TheKeyboardFollowsEachStep) {
    open();
    // QApplication::focusWidget() gives null unless the focused widget's window is active, so the
    // loop below would have nothing to send keys to.
    QApplication::setActiveWindow(view.get());
    find("rush.evidence.two")->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        QString next;
    };
    // From the locked row to the first action, to the way on, to the next
    // order's first row.
    const Step steps[] = {{Qt::Key_Space, QStringLiteral("rush.action.hand")},
                          {Qt::Key_Space, QStringLiteral("rush.next")},
                          {Qt::Key_Return, QStringLiteral("rush.evidence.one")}};
    for (const Step& step : steps) {
        // The key goes to whatever has the focus, not to a named widget, so each step depends on
        // the one before having moved the focus correctly.
        hold(QApplication::focusWidget(), step.key);
        view->refreshNow();
        // Stops before a null pointer is followed, both in the next line and in the next round's
        // hold().
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), step.next.toStdString());
    }
    // The index counts from zero, so 1 is the second order.
    EXPECT_EQ(session->rush()->index(), 1);
}

TEST_F(RushViewTest, ADoubleClickOnARowLocksItOnce) {
    open();
    Tokens tokens(*session);
    QWidget* row = find("rush.evidence.two");
    // No refresh is asked for between these events, so the later clicks meet the same rendering as
    // the first and must not count as new input.
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseDClick(row, Qt::LeftButton);
    QTest::mouseRelease(row, Qt::LeftButton);
    EXPECT_EQ(tokens.changes(), 1);
    EXPECT_EQ(session->rush()->current()->evidence, Evidence::two);
}

TEST_F(RushViewTest, APressFromAnOlderRenderingIsRefused) {
    open();
    Tokens tokens(*session);
    QTest::mouseClick(find("rush.evidence.one"), Qt::LeftButton);
    ASSERT_EQ(tokens.changes(), 1);
    // Not redrawn yet: the view still holds the token of the open order, so
    // an action the running set would take is refused.
    view->press(Input::action(Action::log));
    EXPECT_EQ(tokens.changes(), 1);
    // The token count shows that nothing changed; this shows that the refused action was not
    // stored on the order either.
    EXPECT_FALSE(session->rush()->current()->action.has_value());

    view->refreshNow();
    // The very same input as before the refresh. That it is taken now shows that the outdated
    // token, and not the action, was the reason for the refusal.
    view->press(Input::action(Action::log));
    EXPECT_EQ(tokens.changes(), 2);
    EXPECT_EQ(session->rush()->current()->action, Action::log);
}

TEST_F(RushViewTest, TheLogShowsTheOrderInPlayInEachLanguage) {
    struct Case {
        const LanguagePack& language;
        QString header;
        QString order;
        QString title;
    };
    const Case cases[] = {
        {LanguagePack::english(), QStringLiteral("PICKUP"), QStringLiteral("Order #318"),
         QStringLiteral("Receipt log")},
        {LanguagePack::vietnamese(), u8("NHẬN MÓN"), u8("Đơn #318"), u8("Sổ hóa đơn")},
    };
    for (const Case& c : cases) {
        open(c.language);
        EXPECT_EQ(textOf(QStringLiteral("rush.order")), c.order);
        QStringList texts;
        // Gathers the visible labels of the log by type, and the checks below ask only whether a
        // text is among them, so the layout can change without breaking the test.
        for (FitLabel* label : find(QStringLiteral("rush.receipt"))->findChildren<FitLabel*>())
            if (label->isVisibleTo(view.get()))
                texts << label->text();
        EXPECT_TRUE(texts.contains(c.header)) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(c.title));
        // The score belongs to the summary and must stay hidden while an order is in play.
        EXPECT_TRUE(shown(QStringLiteral("rush.score")).isEmpty());
        for (const QString& row : {QStringLiteral("rush.evidence.one"), QStringLiteral("rush.evidence.two"),
                                   QStringLiteral("rush.evidence.neither")})
            EXPECT_EQ(shown(row).size(), 1) << row.toStdString();
    }
}

TEST_F(RushViewTest, TheFixtureScriptEndsAtTheSummary) {
    open();
    // Three rounds of evidence, action and next. The first round picks row one for #318, where the
    // clean set in the next test picks row two; that one slip gives "2 / 3" and the "Review"
    // beside #318.
    const Input script[] = {Input::evidence(Evidence::one),     Input::action(Action::log),   Input::next(),
                            Input::evidence(Evidence::neither), Input::action(Action::pause), Input::next(),
                            Input::evidence(Evidence::one),     Input::action(Action::hand),  Input::next()};
    const QString wayOn[] = {QStringLiteral("Next order"), QStringLiteral("Next order"), QStringLiteral("See results")};
    int step = 0;
    for (const Input& input : script) {
        apply(input);
        ++step;
        // step counts from 1 here, so the remainder 2 picks steps 2, 5 and 8, the three actions,
        // after which the way on is visible. step / 3 then gives 0, 1 and 2, the matching entries
        // of wayOn.
        if (step % 3 == 2) {
            EXPECT_EQ(textOf(QStringLiteral("rush.next")), wayOn[step / 3]) << step;
            // "Review #" is eight characters long, so the order number behind it is left out of
            // the comparison.
            EXPECT_EQ(textOf(QStringLiteral("rush.step")).left(8), QStringLiteral("Review #"));
        }
    }
    EXPECT_EQ(textOf(QStringLiteral("rush.score")), QStringLiteral("2 / 3"));
    EXPECT_TRUE(shown(QStringLiteral("rush.order")).isEmpty());
    EXPECT_EQ(textOf(QStringLiteral("rush.step")), QStringLiteral("Next practice"));
    EXPECT_EQ(textOf(QStringLiteral("rush.round")), QStringLiteral("Complete"));
    EXPECT_EQ(shown(QStringLiteral("rush.extra")).size(), 1);
    EXPECT_EQ(shown(QStringLiteral("rush.replay")).size(), 1);

    QStringList rows;
    for (FitLabel* label : find(QStringLiteral("rush.receipt"))->findChildren<FitLabel*>())
        if (label->isVisibleTo(view.get()))
            rows << label->text();
    const QStringList expected{QStringLiteral("#318"),    QStringLiteral("Review"), QStringLiteral("#527"),
                               QStringLiteral("Correct"), QStringLiteral("#694"),   QStringLiteral("Correct")};
    // Starts at "#318" so that headings before the results do not matter, then takes three pairs
    // of number and verdict. findChildren() follows the widget tree, not the screen, so the result
    // labels must stand in that order in the tree.
    EXPECT_EQ(rows.mid(rows.indexOf(QStringLiteral("#318")), 6), expected) << rows.join(QLatin1Char('|')).toStdString();
}

TEST_F(RushViewTest, TheBannerAndTheWayOnFollowTheSet) {
    open(LanguagePack::vietnamese());
    EXPECT_EQ(textOf(QStringLiteral("rush.round")), u8("Đơn 1 / 3"));
    EXPECT_EQ(textOf(QStringLiteral("rush.fictional")), u8("Mô phỏng · #318"));
    // A clean set: 318 two/log, 527 neither/pause, 694 one/hand.
    const Input clean[] = {Input::evidence(Evidence::two),     Input::action(Action::log),   Input::next(),
                           Input::evidence(Evidence::neither), Input::action(Action::pause), Input::next(),
                           Input::evidence(Evidence::one),     Input::action(Action::hand)};
    for (const Input& input : clean)
        apply(input);
    EXPECT_EQ(textOf(QStringLiteral("rush.next")), u8("Xem kết quả"));
    apply(Input::next());
    EXPECT_EQ(textOf(QStringLiteral("rush.step")), u8("3 quyết định chính xác"));
    EXPECT_EQ(textOf(QStringLiteral("rush.score")), QStringLiteral("3 / 3"));
    EXPECT_EQ(textOf(QStringLiteral("rush.fictional")), u8("Mô phỏng · LK-07"));
    EXPECT_TRUE(shown(QStringLiteral("rush.guest")).isEmpty());

    apply(Input::extra());
    // A copy, so the inputs below cannot change it. The test does not know this order's answers in
    // advance and derives them from the order itself through match(), outcome() and required().
    const RushChallenge::Order extra = *session->rush()->current();
    EXPECT_EQ(textOf(QStringLiteral("rush.round")), u8("Luyện thêm"));
    EXPECT_EQ(textOf(QStringLiteral("rush.fictional")), u8("Mô phỏng · #") + QString::number(extra.id));
    apply(Input::evidence(extra.match()));
    apply(Input::action(RushChallenge::required(extra.outcome())));
    // An extra order leads back to the summary, so the usual way on must not show beside it.
    EXPECT_TRUE(shown(QStringLiteral("rush.next")).isEmpty());
    EXPECT_EQ(textOf(QStringLiteral("rush.returnSummary")), u8("Về tổng kết"));

    apply(Input::returnSummary());
    EXPECT_TRUE(shown(QStringLiteral("rush.extra")).isEmpty()) << "the offer goes once the extra order is decided";
    EXPECT_EQ(shown(QStringLiteral("rush.extraResult")).size(), 1);
    EXPECT_EQ(textOf(QStringLiteral("rush.replay")), u8("Luyện bộ đơn mới"));
    EXPECT_EQ(textOf(QStringLiteral("rush.round")), u8("Hoàn tất"));
}

TEST_F(RushViewTest, ActionsAreNamedByTheirLabelAndTheLockedRowSaysSo) {
    struct Case {
        const LanguagePack& language;
        QString locked;
    };
    const Case cases[] = {{LanguagePack::english(), QStringLiteral("Locked")},
                          {LanguagePack::vietnamese(), u8("Đã chốt")}};
    for (const Case& c : cases) {
        open(c.language);
        apply(Input::evidence(Evidence::two));
        for (const Action action : RushChallenge::allActions) {
            QWidget* button = find(QStringLiteral("rush.action.") + RushChallenge::toString(action));
            ASSERT_NE(button, nullptr);
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
            EXPECT_EQ(access->text(QAccessible::Name), c.language.text(RushChallenge::label(action)));
        }
        for (const Evidence choice : RushChallenge::allEvidence) {
            auto* row = find<RushEvidenceRow>(QStringLiteral("rush.evidence.") + RushChallenge::toString(choice));
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(row);
            const bool chosen = choice == Evidence::two;
            // Locking disables all rows, the chosen one too. The chosen one is told apart by its
            // selected state and its accessible value, which stays empty on the others.
            EXPECT_FALSE(row->isEnabled());
            EXPECT_EQ(access->state().selected, chosen);
            EXPECT_EQ(access->text(QAccessible::Value), chosen ? c.locked : QString());
        }
        // "Row 2" is the position of Evidence::two in the log, and #318 is the first order of the
        // set.
        EXPECT_EQ(textOf(QStringLiteral("rush.locked")),
                  c.locked + QStringLiteral(" · ") +
                      (c.language.isEnglish() ? QStringLiteral("Row 2 · #318") : u8("Dòng 2 · #318")));
    }
}

TEST_F(RushViewTest, TheLogTakesItsShareOfTheMainArea) {
    struct Case {
        int width;
        int log;
    };
    // 340 from a main area of 340 / 0.365 (about 931.5) up.
    const Case cases[] = {{794, 289}, {904, 329}, {931, 339}, {932, 340}, {1064, 340}};
    open();
    for (const Case& c : cases) {
        view->resize(c.width, 560);
        // Lets pending layout work run, so the widths read below belong to the new size.
        QApplication::processEvents();
        EXPECT_EQ(find<QScrollArea>(QStringLiteral("rush.scroll"))->width(), c.width);
        // The share is cut down to a whole pixel: 904 * 0.365 is 329.96 and gives 329, and 931
        // gives 339.8 and so 339. At 932 the share is 340.18 and the limit of 340 takes over; at
        // 1064 it would be 388.
        EXPECT_EQ(find(QStringLiteral("rush.receipt"))->width(), c.log) << c.width;
    }
}

TEST_F(RushViewTest, ANewTokenKeepsTheWidgetsAndScrollsToTheTop) {
    // A height of 300 is low enough to make the main area scroll, which the assertion below
    // confirms.
    open(LanguagePack::english(), QSize(850, 300));
    apply(Input::evidence(Evidence::one));
    QScrollBar* bar = find<QScrollArea>(QStringLiteral("rush.scroll"))->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the test needs a main area that scrolls";
    bar->setValue(bar->maximum());
    // These pointers are kept to compare identity later: the same addresses after a new token mean
    // that the widgets were updated in place and not rebuilt.
    QWidget* heading = find(QStringLiteral("rush.step"));
    QWidget* row = find(QStringLiteral("rush.evidence.one"));

    view->refreshNow();
    EXPECT_EQ(bar->value(), bar->maximum()) << "no new token, no jump";

    apply(Input::action(Action::log));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(find(QStringLiteral("rush.step")), heading);
    EXPECT_EQ(find(QStringLiteral("rush.evidence.one")), row);
}

TEST_F(RushViewTest, TheStepHeadingTakesTheAssistiveFocusOnEachNewStep) {
    // Sets up by hand what open() does, because the signal has to be connected before the view is
    // first shown and refreshed. Otherwise the first announcement would be missed.
    session = std::make_unique<ShiftSession>(LanguagePack::english(), QString(), true);
    session->startRush(RushChallenge::fixture(), std::nullopt);
    view = std::make_unique<RushView>(session.get());
    std::vector<QWidget*> focused;
    QObject::connect(view.get(), &RushView::stepFocused, [&](QWidget* heading) { focused.push_back(heading); });
    view->resize(904, 560);
    view->show();
    view->refreshNow();
    auto* heading = find<FitLabel>(QStringLiteral("rush.step"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(focused, std::vector<QWidget*>{heading}) << "on first show";
    EXPECT_TRUE(heading->heading());
    EXPECT_TRUE(find<FitLabel>(QStringLiteral("rush.title"))->heading());

    view->refreshNow();
    EXPECT_EQ(focused.size(), 1u) << "the same step keeps it";
    QWidget* keyboard = QApplication::focusWidget();
    apply(Input::evidence(Evidence::neither));
    // The same widget is announced again, so the list holds it twice. The outer parentheses keep
    // the macro from splitting the braced list at its comma.
    EXPECT_EQ(focused, (std::vector<QWidget*>{heading, heading}));
    EXPECT_TRUE(keyboard == nullptr || QApplication::focusWidget() != heading) << "only the assistive focus moves";
}

TEST_F(RushViewTest, TheReadAlongLineStandsOverTheGuide) {
    open();
    const QString guide = QStringLiteral("The till sent the payment request. No reply came back.");
    EXPECT_EQ(textOf(QStringLiteral("rush.caption")), guide);

    SpeechEvents& events = session->voice().events();
    // Hands back the prepared utterance, so the test can report its start and its words itself and
    // look at the caption between the stages.
    const SpeechUtterancePtr spoken = session->prepareRushReadForQA();
    ASSERT_NE(spoken, nullptr);
    view->refreshNow();
    EXPECT_EQ(textOf(QStringLiteral("rush.caption")), QStringLiteral("Preparing…"));
    events.start(spoken);
    view->refreshNow();
    EXPECT_EQ(textOf(QStringLiteral("rush.caption")), QStringLiteral("Reading…"));
    // The first space ends the first word, so the range below covers that word and the caption
    // must show exactly those characters.
    const qsizetype space = spoken->text().indexOf(QLatin1Char(' '));
    events.word(spoken, TextRange{0, space});
    view->refreshNow();
    EXPECT_EQ(textOf(QStringLiteral("rush.caption")), spoken->text().left(space));
    // Dropping the utterance must bring the guide back; a caption left on the last word would show
    // that the reading state was not cleared.
    session->interrupt();
    view->refreshNow();
    EXPECT_EQ(textOf(QStringLiteral("rush.caption")), guide);
}

}  // namespace
