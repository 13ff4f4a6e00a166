/*
 * Builds tutor windows over a reader the test holds, sends them mouse, key, input-method and
 * accessibility events, and checks the widgets against the reader's state and the embedded course.
 * Window tests go through one fixture: window() makes the reader and the view, widgets are looked
 * up by object name, and settle() lets posted events run before anything is measured. A change
 * made straight on the reader is taken up by refreshNow(). Dictation has no microphone: the reader
 * asks the environment for a capture, the fixture keeps it, and the test calls its handlers in the
 * order a turn would. Tests of looks grab the view with and without a state and compare pixels by
 * contrast. The last tests need no window and cover text fitting, symbols and a value worked out
 * ahead on a thread pool.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "course/QuibCourse.h"
#include "kit/gui/Ahead.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/Avatar.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Symbols.h"
#include "support/Contrast.h"
#include "tutor/Session.h"
#include "window/QuibReader.h"
#include "window/gui/AnswerCard.h"
#include "window/gui/LessonPage.h"
#include "window/gui/PersonaColumn.h"
#include "window/gui/QuestionBar.h"
#include "window/gui/TutorView.h"
#include "window/gui/WelcomePage.h"

namespace {

// The macro has to be defined by the build as a string literal, because it is joined with the
// relative path at compile time. The font tests at the end use the same folder as the fixture.
const QString fontsFolder = QStringLiteral(PELLAX_MACOS_DIR "/../Resources/fonts");

// A capture the test drives by hand in place of a microphone.
class HandCapture : public QuibReader::Capture {
public:
    explicit HandCapture(Handlers handlers) : handlers(std::move(handlers)) {}
    // The three controls only record that they were called. Nothing follows by itself: the turn
    // moves on when a test calls handlers.input or handlers.complete, so every stage can be looked
    // at for as long as the test needs.
    void start() override { started = true; }
    void doneSpeaking() override { done = true; }
    void stop() override { stopped = true; }
    std::optional<QuibReader::Instant> deadline() const override {
        // Worked out afresh on each call, so the deadline stays twenty seconds ahead of whoever
        // asks and is not reached, however slowly the test runs.
        return QuibReader::Clock::now() + std::chrono::seconds(20);
    }
    void setPreview(std::function<void(const QString&)> callback) override { preview = std::move(callback); }

    // What the reader wants to be told. A test sends input(started) when the microphone would have
    // opened, then complete with the text heard, or complete(std::nullopt) for a turn that caught
    // nothing.
    Handlers handlers;
    // Empty until setPreview has run, and calling an empty std::function throws, so a test asserts
    // that it is set before sending draft text through it.
    std::function<void(const QString&)> preview;
    bool started = false;
    bool done = false;
    bool stopped = false;
};

// Delivers what is posted and runs the event loop, four times over, because handling one event can
// post the next: a click changes the reader, the view follows, and the layout after that. It does
// not wait for time to pass, so work due on a later timer may not have run when it returns.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One object name can belong to several widgets: the welcome page and the list beside a lesson
// both have a quib.lesson.0. The visible one wins. If none is visible the first hidden one is
// returned, so that a test can assert that a control is hidden, which means a result that is not
// null still says nothing about visibility. Null comes back only when no child of type T has the
// name.
template <typename T = QWidget>
T* byId(QWidget& root, const QString& id) {
    const QList<T*> found = root.findChildren<T*>(id);
    for (T* widget : found)
        if (widget->isVisibleTo(&root))
            return widget;
    return found.isEmpty() ? nullptr : found.first();
}

// Every text the learner can see, in the order the widgets were made.
QStringList visibleTexts(QWidget& root) {
    QStringList texts;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        // The order of the casts matters. Lesson cards and question rows are QAbstractButtons too,
        // as click() finds them by that type, so their own types are tried first; a card then
        // gives two entries, its number and its title.
        if (auto* label = qobject_cast<FitLabel*>(widget))
            texts << label->text();
        else if (auto* card = qobject_cast<LessonCard*>(widget))
            texts << card->number() << card->title();
        else if (auto* wrap = qobject_cast<WrapButton*>(widget))
            texts << wrap->label();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text();
    }
    // QString() compares equal to any empty string, so labels without text leave no entry behind.
    texts.removeAll(QString());
    return texts;
}

WelcomePage* welcomeOf(QWidget& root) {
    return root.findChild<WelcomePage*>();
}

// Compares whole texts, not parts of them. "Lesson 1 of 8" is found only if one widget shows
// exactly that, which also makes EXPECT_FALSE(shows(...)) weak against a text that merely changed
// its wording.
bool shows(QWidget& root, const QString& text) {
    return visibleTexts(root).contains(text);
}

// Returns void because the ASSERT macros return from the function they stand in. A failure here is
// recorded but ends this function alone; the caller goes on to the next picture.
void writeShot(const QPixmap& picture, const QString& folder, const QString& name) {
    // The picture is encoded in memory first, so its exact size is known and the file can be
    // written in one call and checked against that size.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    const QByteArray path = QDir(folder).filePath(name).toLocal8Bit();
    // O_CREAT with O_EXCL fails when the name is already taken, so a picture from an earlier run
    // is never overwritten. A folder named through TUTOR_VIEW_SHOTS therefore has to be free of
    // these names before each run.
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << "cannot create " << path.constData() << " (it may exist already)";
    const ssize_t written = ::write(fd, png.constData(), size_t(png.size()));
    ::close(fd);
    // Checked after the descriptor is closed, since a failed ASSERT returns at once and would
    // leave it open. A short write counts as a failure just as an error does.
    ASSERT_EQ(written, png.size());
}

// Visible children stay inside their parents, laid-out siblings do not
// overlap, no text is cut or clipped and no button is squeezed.
void expectTidy(QWidget& root, const QString& where) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        // A top-level window among the children is left out: its geometry is in screen
        // coordinates, so comparing it with its parent's size would mean nothing.
        if (!widget->isVisibleTo(&root) || widget->isWindow())
            continue;
        QWidget* parent = widget->parentWidget();
        // The content of a QScrollArea is a child of the viewport, and the viewport a child of the
        // area, hence the look at the grandparent. Such content is meant to be larger than its
        // viewport and to lie partly outside it.
        const bool scrolled = qobject_cast<QScrollArea*>(parent ? parent->parentWidget() : nullptr) != nullptr;
        if (parent != nullptr && !scrolled) {
            EXPECT_TRUE(QRect(QPoint(0, 0), parent->size()).contains(widget->geometry()))
                << where.toStdString() << ": " << widget->metaObject()->className() << " "
                << widget->objectName().toStdString() << " leaves its parent";
        }
        // indexOf finds only widgets that are direct items of this layout, so one placed in a
        // nested layout is not compared. Neighbours may touch: a widget at x 0 with width 100
        // covers 0 to 99 and does not intersect one that starts at 100. Every pair is met from
        // both sides, so one overlap is reported twice.
        if (parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(widget) >= 0) {
            for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == widget || !other->isVisibleTo(&root) || parent->layout()->indexOf(other) < 0)
                    continue;
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << where.toStdString() << ": " << widget->metaObject()->className() << " "
                    << widget->objectName().toStdString() << " overlaps " << other->metaObject()->className();
            }
        }
        if (auto* label = qobject_cast<FitLabel*>(widget)) {
            // These two labels may cut their text: the caption belongs to reading aloud and the
            // other shows the draft while the learner speaks. Any other FitLabel has to show all
            // of its text.
            if (label->objectName() == QStringLiteral("quib.caption") ||
                label->objectName() == QStringLiteral("quib.heard"))
                continue;
            EXPECT_FALSE(label->layout().cut) << where.toStdString() << ": text cut: " << label->text().toStdString();
            // For wrapped text the height needed depends on the width the layout gave it. A label
            // lower than that loses its last line without cut being set, so this is a check of its
            // own.
            if (label->hasHeightForWidth()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << where.toStdString() << ": text clipped: " << label->text().toStdString();
            }
        }
        if (auto* capsule = qobject_cast<CapsuleButton*>(widget)) {
            EXPECT_GE(capsule->width(), capsule->sizeHint().width())
                << where.toStdString() << ": squeezed button " << capsule->title().toStdString();
        }
        if (auto* card = qobject_cast<LessonCard*>(widget)) {
            // 0x2026 is the ellipsis character, which fitted text carries at the place where words
            // were dropped.
            for (const QString& line : card->titleLines())
                EXPECT_FALSE(line.endsWith(QChar(0x2026))) << where.toStdString() << ": card title cut";
        }
        if (auto* wrap = qobject_cast<WrapButton*>(widget)) {
            EXPECT_LE(wrap->heightForWidth(wrap->width()), wrap->height()) << where.toStdString();
        }
    }
}

// The look of a focus ring beside the look without it, over the control and
// a margin round it.
struct RingLook {
    int changed = 0;         // pixels whose colours differ by at least 3:1
    int needed = 0;          // a 2 px band along the control's outline
    QColor ring;             // the colour most of those pixels take
    double surround = 0;     // the ring's least contrast with the surface above and below
    int contentCrossed = 0;  // text and symbol pixels the ring changes
};

// QColor::fromRgb ignores the alpha of the value it gets, so colours are compared as opaque ones.
QColor pixel(const QImage& image, int x, int y) {
    return QColor::fromRgb(image.pixel(x, y));
}

// `shape` is what the ring surrounds (the card of a question row); content
// is whatever inside `content` stands out from the shape's own fill.
RingLook ringLook(const QImage& without, const QImage& with, const QRect& shape, const QRect& content) {
    // Both pictures must have the same size, which the caller asserts: the loops run over the
    // first and read the second at the same places. The two rectangles are in the pictures'
    // coordinates, not the window's.
    RingLook look;
    // The outline is taken with the roundest corners the shape could have. They shorten it most,
    // so the count asked for holds for squarer corners too. A shape of 100 by 40 has a radius of
    // 20, an outline of 280 - 1.717 * 20 = 245.7 px, and so needs 492 changed pixels for a band 2
    // px wide.
    const int roundest = qMin(shape.width(), shape.height()) / 2;
    const double outline = 2.0 * (shape.width() + shape.height()) - (8.0 - 2.0 * M_PI) * roundest;
    look.needed = int(std::ceil(2.0 * outline));
    // Counts each exact colour among the changed pixels. Smoothed edge pixels scatter over many
    // colours with few pixels each, so the body of the ring comes out as the most frequent one.
    QHash<QRgb, int> colours;
    for (int y = 0; y < without.height(); ++y) {
        for (int x = 0; x < without.width(); ++x) {
            if (contrastRatio(pixel(with, x, y), pixel(without, x, y)) >= 3.0) {
                ++look.changed;
                ++colours[with.pixel(x, y)];
            }
        }
    }
    // If nothing changed, the ring colour stays an invalid QColor. The caller notices that case by
    // changed being below needed, not by the colour.
    int most = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            look.ring = QColor::fromRgb(it.key());
        }
    }
    // The surface the control sits on, above and below it just beyond a
    // ring of up to 4 px.
    look.surround = 21;
    const int beyond = 5;
    // Starts from 21, the highest contrast there is, and keeps the lower of the two rows. A row
    // beyond the picture is skipped, as happens when the control sits at the window's edge and the
    // grab was clipped there.
    for (const int y : {shape.top() - beyond, shape.bottom() + beyond}) {
        if (y >= 0 && y < without.height())
            look.surround = qMin(look.surround, contrastRatio(look.ring, pixel(without, shape.center().x(), y)));
    }
    // The fill is the colour most pixels of the shape have in the unfocused picture. This relies
    // on text and symbols covering less of the shape than any plain surface does.
    QHash<QRgb, int> inside;
    for (int y = shape.top(); y <= shape.bottom(); ++y)
        for (int x = shape.left(); x <= shape.right(); ++x)
            ++inside[without.pixel(x, y)];
    QRgb fill = 0;
    most = 0;
    for (auto it = inside.cbegin(); it != inside.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            fill = it.key();
        }
    }
    // Content lies on the fill, between its first and last pixel along a
    // line: the corners outside a rounded shape are none of it.
    const auto onFill = [&](int x, int y) { return contrastRatio(pixel(without, x, y), QColor::fromRgb(fill)) < 1.05; };
    // The bounds start crossed over, so a line without any fill pixel gives an empty range. The
    // empty QRect a caller passes for a text field has its bottom above its top, so this loop does
    // not run at all and contentCrossed stays 0.
    for (int y = content.top(); y <= content.bottom(); ++y) {
        int first = content.right() + 1;
        int last = content.left() - 1;
        for (int x = content.left(); x <= content.right(); ++x) {
            if (onFill(x, y)) {
                first = qMin(first, x);
                last = x;
            }
        }
        for (int x = first; x <= last; ++x) {
            const QColor before = pixel(without, x, y);
            // Two thresholds: a pixel is content if it stands out from the fill by 1.5:1 before
            // the focus comes, and it is crossed if the focus then changes it by 1.2:1. The
            // fainter smoothing round the letters stays below the first and is not counted.
            if (contrastRatio(before, QColor::fromRgb(fill)) >= 1.5 && contrastRatio(pixel(with, x, y), before) >= 1.2)
                ++look.contentCrossed;
        }
    }
    return look;
}

// A course question in that language with one letter dropped from a long
// word: no hit, but a suggestion.
QString nearMissQuestion(const QuibCourse& course, bool vi) {
    // Takes the first fitting question in course order and returns an empty string if there is
    // none, which callers have to assert against. The search runs on the real course, so the tests
    // go on working when its wording changes, as long as one question still has a near miss.
    for (const QuibCourse::Lesson& lesson : course.lessons) {
        for (const QuibCourse::FAQ& faq : lesson.copy(vi).faqs) {
            const QStringList words = faq.question.split(QLatin1Char(' '));
            for (int w = 0; w < words.size(); ++w) {
                if (words[w].size() < 5)
                    continue;
                QStringList changed = words;
                // Removes the third letter, so "agents" becomes "agnts". Words of fewer than five
                // letters are passed over before this.
                changed[w].remove(2, 1);
                const QString candidate = changed.join(QLatin1Char(' '));
                // Both conditions are needed. Many questions still find their answer with a letter
                // gone, and others are too far off to bring up any suggestion.
                if (!course.search(candidate, vi) && course.suggestion(candidate, vi))
                    return candidate;
            }
        }
    }
    return {};
}

// The reader lives in the fixture and the views are locals of the test bodies, so a view is
// destroyed before the reader it refers to. A test that calls window() in a loop must keep the
// view inside the loop body for the same reason.
class TutorViewTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Sizes, line breaks and cut text all depend on
    // the bundled fonts; the tests outside this fixture that measure text install them again for
    // themselves.
    static void SetUpTestSuite() { ASSERT_TRUE(Fonts::install(fontsFolder)) << fontsFolder.toStdString(); }

    // The test bodies dereference embedded() without asking. A fatal failure here keeps googletest
    // from running the body, so an absent course shows up as one plain failure for each test.
    void SetUp() override { ASSERT_TRUE(QuibCourse::embedded().has_value()); }

    // A window over a reader the test owns, optionally with a microphone it
    // drives by hand.
    std::unique_ptr<TutorView> window(bool handMic = false, bool vi = false) {
        // Left at its defaults unless the test asks for the hand-driven microphone.
        QuibReader::Environment environment;
        if (handMic) {
            environment.foreground = [](const QObject*) { return true; };
            environment.available = [](bool) { return true; };
            // Each microphone turn gets a fresh HandCapture, and the fixture's pointer moves on to
            // the newest one. It is null until the first turn, so a test may only use it after a
            // turn has begun. The local variable hides the member of the same name, hence this->.
            environment.capture = [this](bool, QuibReader::Capture::Handlers handlers) {
                auto capture = std::make_shared<HandCapture>(std::move(handlers));
                this->capture = capture;
                return capture;
            };
        }
        // Assigning here destroys the reader of an earlier call, so no view over that one may be
        // alive any more.
        reader = std::make_unique<QuibReader>(QuibCourse::embedded(), vi, true, environment);
        auto view = std::make_unique<TutorView>(*reader);
        view->resize(960, 710);
        view->show();
        settle();
        return view;
    }

    void resize(TutorView& view, int width, int height) {
        // Settles on both sides of the refresh: first the new size reaches the children, then the
        // view is brought up to date, and then whatever the refresh moved is laid out before the
        // caller measures it.
        view.resize(width, height);
        settle();
        view.refreshNow();
        settle();
    }

    // The ASSERTs leave only this helper, so after a failed lookup the test itself carries on and
    // may report more. The second check is needed because byId can return a hidden widget, which a
    // learner could not click.
    void click(QWidget& root, const QString& id) {
        auto* button = byId<QAbstractButton>(root, id);
        ASSERT_NE(button, nullptr) << id.toStdString();
        ASSERT_TRUE(button->isVisibleTo(&root)) << id.toStdString();
        // The event goes straight to the widget, at its centre, so this does not show whether
        // something else covers the button.
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Types at the cursor and does not empty the field first; a test that needs a clean field
    // calls clear(). The settle between the text and Return gives the window time to react to the
    // text, as it would have with a person typing.
    void typeAndReturn(TutorView& view, const QString& text) {
        auto* field = byId<QuestionField>(view, QStringLiteral("quib.input"));
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, text);
        settle();
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    std::unique_ptr<QuibReader> reader;
    std::shared_ptr<HandCapture> capture;
};

TEST_F(TutorViewTest, FreshWindowShowsTheWelcomePage) {
    auto view = window();
    // One window is resized, not made twice, so the second round also shows that the page lays
    // itself out again when it becomes smaller.
    for (const QSize size : {QSize(960, 710), QSize(850, 680)}) {
        resize(*view, size.width(), size.height());
        EXPECT_TRUE(shows(*view, QStringLiteral("Pellax Tutor")));
        EXPECT_TRUE(shows(*view, QStringLiteral("Mic off")));
        EXPECT_TRUE(shows(*view, QStringLiteral("Start lesson 1")));
        EXPECT_TRUE(shows(*view, QStringLiteral("Learn Pellax Quib")));
        // The button exists from the start and is only hidden, so the lookup falls back to the
        // hidden widget and the pointer can be used.
        EXPECT_FALSE(byId(*view, QStringLiteral("quib.home"))->isVisibleTo(view.get()));

        QList<LessonCard*> cards;
        for (int i = 0; i < 8; ++i) {
            auto* card = byId<LessonCard>(*view, QStringLiteral("quib.lesson.%1").arg(i));
            ASSERT_NE(card, nullptr);
            ASSERT_TRUE(card->isVisibleTo(view.get()));
            // Indices count from 0 and the numbers on the cards from 1, so index 0 shows "01" and
            // index 7 shows "08". The test expects the course to have eight lessons.
            EXPECT_EQ(card->number(), QStringLiteral("0%1").arg(i + 1));
            EXPECT_FALSE(card->selectedTrait());
            cards << card;
        }
        // Two columns: pairs share a row, the left column lines up.
        for (int i = 0; i < 8; i += 2) {
            // Positions are mapped into the window before they are compared, as a widget's own
            // pos() is relative to its parent.
            const QPoint left = cards[i]->mapTo(view.get(), QPoint(0, 0));
            const QPoint right = cards[i + 1]->mapTo(view.get(), QPoint(0, 0));
            EXPECT_EQ(left.y(), right.y());
            EXPECT_LT(left.x() + cards[i]->width(), right.x());
            EXPECT_EQ(left.x(), cards[0]->mapTo(view.get(), QPoint(0, 0)).x());
        }
        expectTidy(*view, QStringLiteral("welcome %1").arg(size.width()));
    }
}

// One walk through the course: welcome, lessons 1, 2 and 8, home, lesson 4, home. Each step starts
// from the page the one before it left open, so an early failure brings later ones with it.
TEST_F(TutorViewTest, StartOpensTheFirstLessonAndTheLastLeadsHome) {
    auto view = window();
    click(*view, QStringLiteral("quib.start"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 1 of 8")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Course home")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Learn Pellax Quib")));
    EXPECT_FALSE(byId(*view, QStringLiteral("quib.previous"))->isEnabled());
    EXPECT_TRUE(byId<LessonCard>(*view, QStringLiteral("quib.lesson.0"))->selectedTrait());
    EXPECT_EQ(byId<QAbstractButton>(*view, QStringLiteral("quib.next"))->text(), QStringLiteral("Next"));
    // The progress bar counts from 1, as the heading does, while the reader's lesson index counts
    // from 0.
    EXPECT_EQ(view->findChild<QProgressBar*>(QStringLiteral("quib.progress"))->value(), 1);

    click(*view, QStringLiteral("quib.next"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 2 of 8")));
    EXPECT_TRUE(byId(*view, QStringLiteral("quib.previous"))->isEnabled());

    click(*view, QStringLiteral("quib.lesson.7"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 8 of 8")));
    // Fetched as a CapsuleButton because the title and the symbol are read separately; on the last
    // lesson the same button changes both and leads home.
    auto* next = byId<CapsuleButton>(*view, QStringLiteral("quib.next"));
    EXPECT_EQ(next->title(), QStringLiteral("Course home"));
    EXPECT_EQ(next->trailingSymbol(), QStringLiteral("house"));
    click(*view, QStringLiteral("quib.next"));
    // A reader without a lesson is what the welcome page stands for.
    EXPECT_FALSE(reader->lesson().has_value());
    EXPECT_TRUE(shows(*view, QStringLiteral("Start lesson 1")));

    click(*view, QStringLiteral("quib.lesson.3"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 4 of 8")));
    click(*view, QStringLiteral("quib.home"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Pellax Tutor")));
}

TEST_F(TutorViewTest, VietnameseSwitchRedrawsEveryText) {
    auto view = window();
    click(*view, QStringLiteral("quib.vi"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Học cách dùng Pellax Quib")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Bắt đầu bài 1")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Chọn bài học")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Mic tắt")));
    EXPECT_TRUE(byId<CapsuleButton>(*view, QStringLiteral("quib.vi"))->selectedTrait());
    EXPECT_FALSE(byId<CapsuleButton>(*view, QStringLiteral("quib.en"))->selectedTrait());
    const QuibCourse& course = *QuibCourse::embedded();
    // Compared with the course itself and not with a literal, so the test holds when the lesson
    // titles are edited.
    EXPECT_EQ(byId<LessonCard>(*view, QStringLiteral("quib.lesson.2"))->title(), course.lessons[2].vi.title);

    click(*view, QStringLiteral("quib.start"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Bài 1 trên 8")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Trang khóa học")));
    EXPECT_TRUE(shows(*view, course.lessons[0].vi.overview));
    EXPECT_TRUE(shows(*view, QStringLiteral("Hỏi về bài này")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Nghe bài học")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Hỏi Pel")));
    EXPECT_EQ(byId<QLineEdit>(*view, QStringLiteral("quib.input"))->placeholderText(),
              QStringLiteral("Tìm câu hỏi trong cả khóa học"));
    // The English text has to be gone, not merely joined by the Vietnamese one.
    EXPECT_FALSE(shows(*view, course.lessons[0].en.overview));

    // Switching back keeps lesson 1 open: a change of language does not lead home.
    click(*view, QStringLiteral("quib.en"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 1 of 8")));
    EXPECT_TRUE(shows(*view, course.lessons[0].en.overview));
}

TEST_F(TutorViewTest, AnOverlongQuestionFindsNoMatchAndEmptiesTheField) {
    auto view = window();
    click(*view, QStringLiteral("quib.start"));
    // A QPointer becomes null when its widget is deleted. Comparing it with the field found later
    // tells whether the same editor is still in use or a new one took its place.
    QPointer<QuestionField> field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    typeAndReturn(*view, QString(513, QLatin1Char('a')));
    EXPECT_TRUE(shows(*view, QStringLiteral("Back to lesson")));
    EXPECT_TRUE(shows(*view, QStringLiteral("I couldn’t find a clear match.")));
    EXPECT_TRUE(
        shows(*view, QStringLiteral("I can explain the steps, but I can’t open pages for you. Try asking “Where "
                                    "do I open Agents?”")));
    EXPECT_FALSE(shows(*view, QStringLiteral("Ask about this lesson")));
    EXPECT_TRUE(byId<QLineEdit>(*view, QStringLiteral("quib.input"))->text().isEmpty());
    // The reader's question and the text in the field are two copies of one thing, so both are
    // checked to be empty.
    EXPECT_TRUE(reader->query().isEmpty());
    // No suggestion was offered, so the editor is still the one typed into.
    EXPECT_EQ(byId<QuestionField>(*view, QStringLiteral("quib.input")), field.data());
    // Nothing to read aloud without an answer.
    EXPECT_FALSE(byId(*view, QStringLiteral("quib.listen"))->isVisibleTo(view.get()));

    click(*view, QStringLiteral("quib.back"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Ask about this lesson")));
    EXPECT_FALSE(shows(*view, QStringLiteral("Back to lesson")));
}

TEST_F(TutorViewTest, ReturnAndAskFollowTheQuestion) {
    auto view = window();
    click(*view, QStringLiteral("quib.start"));
    auto* ask = byId<QAbstractButton>(*view, QStringLiteral("quib.ask"));
    auto* mic = byId<QAbstractButton>(*view, QStringLiteral("quib.mic"));
    EXPECT_FALSE(ask->isEnabled());
    EXPECT_TRUE(mic->isVisibleTo(view.get()));

    // Spaces only: Mic goes away, Ask stays off, Return changes nothing.
    typeAndReturn(*view, QStringLiteral("   "));
    EXPECT_FALSE(mic->isVisibleTo(view.get()));
    EXPECT_FALSE(ask->isEnabled());
    EXPECT_FALSE(reader->searched());
    // The spaces are still there, so Return neither searched nor emptied the field.
    EXPECT_EQ(reader->query(), QStringLiteral("   "));

    // Lesson 1 is open and this question belongs to the lesson at index 2. That makes the card
    // name "lesson 3" and offer the link, which it would have no reason to do for an answer from
    // the open lesson.
    const QuibCourse::FAQ& faq = QuibCourse::embedded()->lessons[2].en.faqs[1];
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    // The three spaces from the step before are still in the field and would become part of the
    // question.
    field->clear();
    QTest::keyClicks(field, faq.question);
    settle();
    EXPECT_TRUE(ask->isEnabled());
    QTest::mouseClick(ask, Qt::LeftButton);
    settle();
    ASSERT_TRUE(reader->hit().has_value());
    EXPECT_TRUE(shows(*view, QStringLiteral("From lesson 3")));
    EXPECT_TRUE(shows(*view, faq.answer));
    // The answer comes from another lesson: the link leads there.
    auto* link = view->findChild<AnswerCard*>()->lessonLink();
    ASSERT_TRUE(link->isVisibleTo(view.get()));
    EXPECT_EQ(link->title(), QuibCourse::embedded()->lessons[2].en.title);
    EXPECT_TRUE(shows(*view, QStringLiteral("Read the answer")));
    QTest::mouseClick(link, Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 3 of 8")));
    // Following the link also ends the search, so the lesson is shown and not the answer card over
    // it.
    EXPECT_FALSE(reader->searched());
}

TEST_F(TutorViewTest, SuggestionIsOfferedAndTakenOnlyFromTheCurrentEditor) {
    // A course question with one word mistyped is a near miss.
    const QuibCourse& course = *QuibCourse::embedded();
    QString nearMiss;
    for (const QuibCourse::Lesson& lesson : course.lessons) {
        for (const QuibCourse::FAQ& faq : lesson.en.faqs) {
            const QStringList words = faq.question.split(QLatin1Char(' '));
            // Once a candidate is found this condition stops the inner loop for every question
            // that follows, so the first near miss is the one kept.
            for (int w = 0; w < words.size() && nearMiss.isEmpty(); ++w) {
                if (words[w].size() < 6)
                    continue;
                QStringList changed = words;
                changed[w].remove(2, 1);
                const QString candidate = changed.join(QLatin1Char(' '));
                if (!course.search(candidate, false) && course.suggestion(candidate, false))
                    nearMiss = candidate;
            }
        }
    }
    ASSERT_FALSE(nearMiss.isEmpty()) << "no near-miss question in the course";

    auto view = window();
    click(*view, QStringLiteral("quib.start"));
    QPointer<QuestionField> before = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    typeAndReturn(*view, nearMiss);
    // Fatal, because the optional is dereferenced below.
    ASSERT_TRUE(reader->suggestion().has_value());
    EXPECT_TRUE(shows(*view, QStringLiteral("Did you mean…?")));
    auto* offer = byId<WrapButton>(*view, QStringLiteral("quib.suggestion"));
    ASSERT_TRUE(offer->isVisibleTo(view.get()));
    EXPECT_EQ(offer->label(), reader->suggestion()->question);
    EXPECT_EQ(offer->accessibleDescription(), QStringLiteral("Show the course answer"));
    // The reader retired the editor: the field is a new one.
    settle();
    EXPECT_TRUE(before.isNull());
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    EXPECT_EQ(field->editor(), reader->editorID());

    // Until the window catches up, the retired field may still be typed
    // into; what it sends must not reach the question.
    QPointer<QuestionField> stale = field;
    reader->setQuery(nearMiss);
    // The question is asked on the reader directly and no event loop runs after it. The reader
    // already has a new editor ID while the window still holds the old field, which is the short
    // moment this part of the test is about.
    reader->ask();
    ASSERT_NE(stale->editor(), reader->editorID());
    // QTest delivers the key at once, so it reaches the retired field before the window has a
    // chance to replace it.
    QTest::keyClicks(stale.data(), QStringLiteral("x"));
    EXPECT_TRUE(reader->query().isEmpty());
    QTest::keyClick(stale.data(), Qt::Key_Return);
    EXPECT_TRUE(reader->suggestion().has_value()) << "a retired field asked";
    settle();
    EXPECT_TRUE(stale.isNull());
    // Looked up again after the window has caught up with the second search.
    offer = byId<WrapButton>(*view, QStringLiteral("quib.suggestion"));

    // Copied before the click, because taking the suggestion turns it into a hit and the reader's
    // suggestion can't be relied on afterwards.
    const QString question = reader->suggestion()->question;
    QTest::mouseClick(offer, Qt::LeftButton);
    settle();
    ASSERT_TRUE(reader->hit().has_value());
    EXPECT_EQ(reader->hit()->question, question);
    EXPECT_TRUE(shows(*view, question));
    EXPECT_TRUE(shows(*view, QStringLiteral("Back to lesson")));
    EXPECT_FALSE(offer->isVisibleTo(view.get()));
}

TEST_F(TutorViewTest, QuestionItemsOpenOneAtATimeAndScrollByIdentity) {
    auto view = window();
    resize(*view, 850, 680);
    click(*view, QStringLiteral("quib.start"));
    // The page and its scroll bar are fetched once and used to the end: the lesson changes its
    // content, while these objects stay.
    auto* page = view->findChild<LessonPage*>();
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the first lesson should need scrolling at this size";

    click(*view, QStringLiteral("quib.faq.2"));
    settle();
    auto* item = page->content()->items()[2];
    EXPECT_TRUE(item->answer()->isVisibleTo(view.get()));
    EXPECT_EQ(item->row()->accessibleValue(), QStringLiteral("Expanded"));
    EXPECT_EQ(page->content()->items()[0]->row()->accessibleValue(), QStringLiteral("Collapsed"));
    EXPECT_EQ(item->row()->symbol(), QStringLiteral("minus"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Read the answer")));
    // The middle of the opened item in viewport coordinates, which should be the middle of the
    // viewport within 2 px. If the bar has reached its end the item can't be brought any higher,
    // and then it is enough that the page has scrolled at all.
    const int centre = item->mapTo(page->scrollArea()->viewport(), QPoint(0, item->height() / 2)).y();
    if (bar->value() < bar->maximum())
        EXPECT_NEAR(centre, page->scrollArea()->viewport()->height() / 2, 2);
    else
        EXPECT_GT(bar->value(), 0);

    click(*view, QStringLiteral("quib.faq.0"));
    EXPECT_FALSE(item->answer()->isVisibleTo(view.get()));
    EXPECT_TRUE(page->content()->items()[0]->answer()->isVisibleTo(view.get()));

    // Another language is another page: it opens at the top, items closed.
    bar->setValue(bar->maximum());
    click(*view, QStringLiteral("quib.vi"));
    settle();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(page->content()->items()[0]->row()->accessibleValue(), QStringLiteral("Đang đóng"));
    EXPECT_EQ(page->identity(), QStringLiteral("0-true-false"));
}

TEST_F(TutorViewTest, DictationFacesFollowTheTurn) {
    auto view = window(true);
    view->activateWindow();
    // activateWindow() only asks the window system for activation. Setting the active window
    // within Qt as well makes focusWidget() and hasFocus() work where no window manager answers.
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    // Kept to show later that finishing a turn replaces the field, as opposed to filling the old
    // one.
    QPointer<QuestionField> typed = byId<QuestionField>(*view, QStringLiteral("quib.input"));

    click(*view, QStringLiteral("quib.mic"));
    ASSERT_TRUE(capture && capture->started);
    EXPECT_TRUE(shows(*view, QStringLiteral("Preparing microphone…")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Preparing mic")));
    EXPECT_FALSE(byId(*view, QStringLiteral("quib.done"))->isVisibleTo(view.get()));
    EXPECT_FALSE(byId(*view, QStringLiteral("quib.input"))->isVisibleTo(view.get()));

    // The reader asked for a microphone and nothing has answered yet. This call is the answer, and
    // the bar goes from preparing to listening.
    capture->handlers.input(AnswerInputEvent::started);
    settle();
    EXPECT_TRUE(shows(*view, QStringLiteral("Listening · on this computer")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Choose Done when you finish.")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Mic on")));
    ASSERT_TRUE(capture->preview);
    capture->preview(QStringLiteral("where do I open"));
    settle();
    EXPECT_TRUE(shows(*view, QStringLiteral("Draft")));
    EXPECT_EQ(byId<FitLabel>(*view, QStringLiteral("quib.heard"))->text(), QStringLiteral("where do I open"));

    // Done ends the recording, not the turn. The capture is told, the microphone shows as off, and
    // the field stays away until complete brings the text.
    click(*view, QStringLiteral("quib.done"));
    EXPECT_TRUE(capture->done);
    EXPECT_TRUE(shows(*view, QStringLiteral("Finishing on device · Mic off")));
    EXPECT_TRUE(shows(*view, QStringLiteral("Mic off")));
    EXPECT_FALSE(byId(*view, QStringLiteral("quib.done"))->isVisibleTo(view.get()));

    capture->handlers.complete(QStringLiteral("Where do I open Agents?"));
    settle();
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    ASSERT_TRUE(field->isVisibleTo(view.get()));
    EXPECT_TRUE(typed.isNull()) << "a new turn retires the old field";
    EXPECT_EQ(field->text(), QStringLiteral("Where do I open Agents?"));
    EXPECT_TRUE(shows(*view, QStringLiteral("Check your question, then choose Ask Pel.")));
    EXPECT_EQ(QApplication::focusWidget(), field);

    // A dictated question is asked with Ask only, and Return never sends
    // it, from the field or on Ask.
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_FALSE(reader->searched());
    auto* ask = byId<QAbstractButton>(*view, QStringLiteral("quib.ask"));
    // Return on a focused Ask normally presses it, as it does for a typed question. Both Return
    // and the keypad's Enter are tried here, since they are different keys to Qt.
    ask->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ask, Qt::Key_Return);
    QTest::keyClick(ask, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_FALSE(reader->searched());
    click(*view, QStringLiteral("quib.ask"));
    EXPECT_TRUE(reader->searched());
}

TEST_F(TutorViewTest, EscapeCancelsAndFailuresShowInTheNoteLine) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    click(*view, QStringLiteral("quib.mic"));
    ASSERT_TRUE(reader->capturing());
    // Sent to the window and not to Cancel, so Escape has to work wherever the focus is.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(reader->capturing());
    EXPECT_TRUE(byId(*view, QStringLiteral("quib.input"))->isVisibleTo(view.get()));
    // Cancelling is the learner's own choice and leaves no message, unlike the capture below that
    // ends without a question.
    EXPECT_FALSE(byId(*view, QStringLiteral("quib.note"))->isVisibleTo(view.get()));

    // A capture that ends before Done leaves a problem under the field.
    click(*view, QStringLiteral("quib.mic"));
    capture->handlers.input(AnswerInputEvent::started);
    capture->handlers.complete(std::nullopt);
    settle();
    EXPECT_TRUE(shows(*view, QStringLiteral("No question captured. Type it or try again.")));
    // One letter clears it.
    QTest::keyClicks(byId<QuestionField>(*view, QStringLiteral("quib.input")), QStringLiteral("w"));
    settle();
    EXPECT_FALSE(shows(*view, QStringLiteral("No question captured. Type it or try again.")));
}

// Space on a focused control that then goes away leaves the focus on the
// control that carries the action on, never on the header.
TEST_F(TutorViewTest, KeyboardFocusStaysWhereTheLearnerIs) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    // Gives the control the focus as Tab would and presses it with Space. The ASSERT returns from
    // the lambda only. The settle at the end lets the window move the focus on before a test asks
    // where it is.
    const auto press = [&](const QString& id) {
        auto* button = byId<QAbstractButton>(*view, id);
        ASSERT_NE(button, nullptr) << id.toStdString();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        settle();
    };
    // Returns the name and not the pointer, so a failure says which control has the focus, and
    // "(none)" stands for no focus at all.
    const auto focused = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
    };

    press(QStringLiteral("quib.mic"));
    ASSERT_TRUE(reader->capturing());
    EXPECT_EQ(focused(), QStringLiteral("quib.cancel")) << "preparing: only Cancel is there";
    capture->handlers.input(AnswerInputEvent::started);
    settle();
    EXPECT_EQ(focused(), QStringLiteral("quib.done")) << "listening";
    press(QStringLiteral("quib.done"));
    EXPECT_TRUE(capture->done);
    EXPECT_EQ(focused(), QStringLiteral("quib.cancel")) << "finishing";
    // The turn ends after Done but without a question, so it counts as failed, and the focus goes
    // to the control that would start the next one.
    capture->handlers.complete(std::nullopt);
    settle();
    EXPECT_EQ(focused(), QStringLiteral("quib.mic")) << "a failed turn: Mic again";

    // Cancel, from the keyboard, hands back to Mic as well.
    press(QStringLiteral("quib.mic"));
    press(QStringLiteral("quib.cancel"));
    EXPECT_FALSE(reader->capturing());
    EXPECT_EQ(focused(), QStringLiteral("quib.mic"));

    // Ask Pel: into the card; a suggestion taken: the card's top; back:
    // the lesson's first question.
    QTest::keyClicks(byId<QuestionField>(*view, QStringLiteral("quib.input")), QStringLiteral("agents open"));
    settle();
    press(QStringLiteral("quib.ask"));
    // Only a finished search is required here. These two words may bring an answer, a suggestion
    // or no match, depending on the course, which is why the suggestion step below is conditional.
    ASSERT_TRUE(reader->searched());
    EXPECT_EQ(focused(), QStringLiteral("quib.back"));
    if (reader->suggestion()) {
        press(QStringLiteral("quib.suggestion"));
        EXPECT_EQ(focused(), QStringLiteral("quib.back"));
    }
    press(QStringLiteral("quib.back"));
    EXPECT_FALSE(reader->searched());
    EXPECT_EQ(focused(), QStringLiteral("quib.faq.0"));

    // Return in the field keeps the focus in the field.
    byId<QuestionField>(*view, QStringLiteral("quib.input"))->setFocus(Qt::TabFocusReason);
    typeAndReturn(*view, QStringLiteral("Where do I open Agents?"));
    ASSERT_TRUE(reader->searched());
    EXPECT_EQ(focused(), QStringLiteral("quib.input"));
}

// A question that gets "Did you mean" retires the field it was typed in:
// Return there leaves the focus where Ask Pel does, on the card's first
// control with its ring, and the next key acts there, never on the header.
TEST_F(TutorViewTest, ASuggestionLeavesTheFocusOnTheCardWhateverAskedIt) {
    const QuibCourse& course = *QuibCourse::embedded();
    // The whole test runs once for each language, with a window and a reader of its own, since the
    // near miss has to come from that language's questions.
    for (const bool vi : {false, true}) {
        const QString nearMiss = nearMissQuestion(course, vi);
        ASSERT_FALSE(nearMiss.isEmpty());
        auto view = window(false, vi);
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        settle();
        struct Case {
            const char* name;
            const char* focused;  // where the keyboard is when it asks
            Qt::Key key;
        };
        const Case cases[] = {
            {"Return in the field", "quib.input", Qt::Key_Return},
            {"Enter in the field", "quib.input", Qt::Key_Enter},
            {"Space on Ask Pel", "quib.ask", Qt::Key_Space},
            {"Return on Ask Pel", "quib.ask", Qt::Key_Return},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(vi ? "vi " : "en ") + c.name);
            // Puts the reader back on the lesson before each case, so that a search left over from
            // the one before can't pass for this one's.
            reader->open(1);
            view->refreshNow();
            settle();
            // As typed: QTest types no Vietnamese letters.
            reader->setQuery(nearMiss);
            view->refreshNow();
            settle();
            auto* control = byId(*view, QString::fromLatin1(c.focused));
            control->setFocus(Qt::TabFocusReason);
            settle();
            // The keypad's Enter arrives with the keypad modifier, as it does from a real
            // keyboard.
            const Qt::KeyboardModifiers modifiers = c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(control, c.key, modifiers);
            settle();
            ASSERT_TRUE(reader->suggestion().has_value());
            // The cast gives null if the focus stayed in a text field or went nowhere, and the
            // message then names where it is.
            auto* back = qobject_cast<PaintedButton*>(QApplication::focusWidget());
            ASSERT_NE(back, nullptr) << (QApplication::focusWidget() != nullptr
                                             ? QApplication::focusWidget()->objectName().toStdString()
                                             : std::string("no focus"));
            EXPECT_EQ(back->objectName().toStdString(), "quib.back");
            EXPECT_TRUE(back->isVisibleTo(view.get()));
            EXPECT_TRUE(back->showsFocusRing());
            // The field in the window belongs to the reader's present editor, so what the learner
            // types next is accepted.
            EXPECT_EQ(byId<QuestionField>(*view, QStringLiteral("quib.input"))->editor(), reader->editorID());
            // Pressing the key proves more than the focus check does: it shows that the first key
            // after the answer acts on this very button.
            QTest::keyClick(back, Qt::Key_Space);
            settle();
            EXPECT_FALSE(reader->searched()) << "Space pressed Back to lesson";
            EXPECT_EQ(reader->lesson(), std::optional<qint64>(1));
        }
    }
}

// A field retired while it holds the focus hands it to the new field, in
// sight: a dictated question dropped when the window steps back leaves the
// keyboard in the question field, not on the header.
TEST_F(TutorViewTest, ARetiredFieldHandsItsFocusToTheNewOne) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    click(*view, QStringLiteral("quib.mic"));
    capture->handlers.input(AnswerInputEvent::started);
    settle();
    click(*view, QStringLiteral("quib.done"));
    capture->handlers.complete(QStringLiteral("Where do I open Agents?"));
    settle();
    // The field that received the dictated text and, with it, the focus. If that were not so,
    // nothing would have to be handed on and the rest would prove nothing.
    QPointer<QuestionField> dictated = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    ASSERT_EQ(QApplication::focusWidget(), dictated.data());
    reader->deactivate();
    settle();
    EXPECT_TRUE(dictated.isNull());
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->editor(), reader->editorID());
    EXPECT_TRUE(field->isVisibleTo(view.get()));
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Typing at the end shows that the new field is connected to the reader, and not just in sight
    // with the focus.
    QTest::keyClicks(field, QStringLiteral("w"));
    settle();
    EXPECT_EQ(reader->query(), QStringLiteral("w"));
}

// A page that goes takes the focus to the chooser's card of the lesson now
// open, or just left, with its ring; never to the first control of the
// window or to nothing.
TEST_F(TutorViewTest, OpeningAndLeavingALessonKeepsTheFocusOnItsCard) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    // Used as the root for lookups, so that quib.lesson.4 means the card on the welcome page and
    // not the one of the same name beside the lesson.
    auto* welcome = view->findChild<WelcomePage*>();
    ASSERT_NE(welcome, nullptr);
    const auto press = [&](QWidget* control) {
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(control, Qt::Key_Space);
        settle();
    };
    // Compares the widget itself with the chooser's card. The names would not do, as the cards of
    // both choosers share them.
    const auto expectCard = [&](LessonChooser* chooser, int lesson, const char* where) {
        auto* card = qobject_cast<PaintedButton*>(QApplication::focusWidget());
        ASSERT_NE(card, nullptr) << where;
        EXPECT_EQ(card, chooser->cards()[lesson]) << where << ": on " << card->objectName().toStdString();
        EXPECT_TRUE(card->isVisible()) << where;
        EXPECT_TRUE(card->showsFocusRing()) << where;
    };
    struct Case {
        const char* press;  // on the welcome page
        int lesson;
    };
    for (const Case& c : {Case{"quib.start", 0}, Case{"quib.lesson.4", 4}}) {
        press(byId(*welcome, QString::fromLatin1(c.press)));
        ASSERT_EQ(reader->lesson(), std::optional<qint64>(c.lesson)) << c.press;
        // The window has another chooser besides the welcome page's: the one beside the lesson. It
        // is found by leaving out the one already known.
        LessonChooser* compact = nullptr;
        for (LessonChooser* chooser : view->findChildren<LessonChooser*>())
            if (chooser != welcome->chooser())
                compact = chooser;
        ASSERT_NE(compact, nullptr);
        expectCard(compact, c.lesson, c.press);
        // Course home, from the header, back to the card just left.
        press(byId(*view, QStringLiteral("quib.home")));
        // Fatal, because the card expected below would be in the wrong chooser if the lesson were
        // still open.
        ASSERT_FALSE(reader->lesson().has_value());
        expectCard(welcome->chooser(), c.lesson, "Course home");
    }
    // The last lesson's Next leads home, to its card.
    press(byId(*welcome, QStringLiteral("quib.lesson.7")));
    press(byId(*view, QStringLiteral("quib.next")));
    ASSERT_FALSE(reader->lesson().has_value());
    expectCard(welcome->chooser(), 7, "Next on the last lesson");
}

// The scroll area is no Tab stop, so the page scrolls by keyboard from the
// control that has the focus, inside the area or not, and the focus stays.
TEST_F(TutorViewTest, ThePageScrollsByKeyboardFromTheFocusedControl) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    resize(*view, 850, 680);
    click(*view, QStringLiteral("quib.start"));
    auto* page = view->findChild<LessonPage*>();
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the first lesson should need scrolling at this size";

    struct Key {
        Qt::Key key;
        int from;  // -1: the middle
        int to;    // -1: above the start, 1: below it, 2: the end
    };
    // Two lists, because a text field keeps Home and End for its own cursor; for such a control
    // only the page keys are tried.
    const Key pageKeys[] = {{Qt::Key_PageDown, 0, 1}, {Qt::Key_PageUp, -1, -1}};
    const Key allKeys[] = {
        {Qt::Key_PageDown, 0, 1}, {Qt::Key_PageUp, -1, -1}, {Qt::Key_End, 0, 2}, {Qt::Key_Home, -1, 0}};
    struct Case {
        const char* control;
        bool homeAndEnd;  // false: they stay the control's own
    };
    // In the scrolled lesson, beside it on the page, in the left column
    // (the chooser's card, Listen) and in the header.
    const Case cases[] = {{"quib.faq.0", true},  {"quib.next", true}, {"quib.input", false}, {"quib.lesson.3", true},
                          {"quib.listen", true}, {"quib.home", true}, {"quib.en", true},     {"quib.vi", true}};
    for (const Case& c : cases) {
        auto* control = byId(*view, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        ASSERT_TRUE(control->isVisibleTo(view.get())) << c.control;
        // The two arrays have different lengths, so they can't be the two sides of a conditional
        // and keep their size. As spans they have one type, and each brings its length along.
        for (const Key& k : c.homeAndEnd ? std::span<const Key>(allKeys) : std::span<const Key>(pageKeys)) {
            control->setFocus(Qt::TabFocusReason);
            settle();
            // With a maximum of 300 the middle is 150. Page Up and Home start from there, as they
            // could not show any movement from 0.
            const int before = k.from < 0 ? bar->maximum() / 2 : k.from;
            // Set after the focus has settled: giving a control the focus may itself scroll the
            // page, and that must not be taken for the work of the key.
            bar->setValue(before);
            QTest::keyClick(control, k.key);
            settle();
            const std::string where = std::string(c.control) + " key " + std::to_string(k.key);
            if (k.to == -1)
                EXPECT_LT(bar->value(), before) << where;
            else if (k.to == 1)
                EXPECT_GT(bar->value(), before) << where;
            else if (k.to == 2)
                EXPECT_EQ(bar->value(), bar->maximum()) << where;
            else
                EXPECT_EQ(bar->value(), 0) << where;
            // Scrolling from the keyboard must not cost the learner the place in the window.
            EXPECT_EQ(QApplication::focusWidget(), control) << where;
        }
    }
    // In the field Home and End still move the cursor.
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    QTest::keyClicks(field, QStringLiteral("agents"));
    bar->setValue(0);
    QTest::keyClick(field, Qt::Key_Home);
    settle();
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_EQ(bar->value(), 0);
    field->clear();
    settle();

    // A lesson just opened by keyboard: the focus is on its card in the
    // chooser, and Page Down scrolls from there.
    for (const char* id : {"quib.home", "quib.lesson.0"}) {
        auto* control = byId(*view, QString::fromLatin1(id));
        ASSERT_NE(control, nullptr) << id;
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
        settle();
    }
    // The loop above went home and opened the lesson again with the keyboard alone, so the focus
    // was put where it is by the window and not by the test.
    ASSERT_EQ(reader->lesson(), std::optional<qint64>(0));
    QWidget* landed = QApplication::focusWidget();
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->objectName(), QStringLiteral("quib.lesson.0"));
    bar->setValue(0);
    QTest::keyClick(landed, Qt::Key_PageDown);
    settle();
    EXPECT_GT(bar->value(), 0);
}

// Space, Return and keypad Enter press the focused control alike, as Space
// always did: down on the first key-down, pressed on the key-up, the repeats
// of a held key ignored.
TEST_F(TutorViewTest, SpaceReturnAndEnterPressTheFocusedControl) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    const QString question = QuibCourse::embedded()->lessons[2].en.faqs[1].question;
    // Compares with a full optional, so no open lesson is never equal to an index.
    const auto lesson = [this](qint64 index) { return reader->lesson() == std::optional<qint64>(index); };
    struct Case {
        const char* control;
        std::function<void()> prepare;  // from the start of lesson 1
        std::function<bool()> pressed;
    };
    // Each case has a way to reach its state and a test for having been pressed. The test has to
    // be false after prepare and true after one press, and for the toggles false again after a
    // second press, which is how a key that acts twice is caught.
    const std::vector<Case> cases{
        {"quib.start", [&] { reader->home(); }, [&] { return lesson(0); }},
        {"quib.lesson.5", [&] { reader->home(); }, [&] { return lesson(5); }},  // on the welcome page
        {"quib.lesson.3", [] {}, [&] { return lesson(3); }},                    // beside the lesson
        {"quib.next", [] {}, [&] { return lesson(1); }},
        {"quib.faq.1", [] {}, [&] { return reader->expanded() == std::optional<qint64>(1); }},
        {"quib.home", [] {}, [&] { return !reader->lesson().has_value(); }},
        {"quib.vi", [] {}, [&] { return reader->vi(); }},
        {"quib.ask", [&] { reader->setQuery(question); }, [&] { return reader->searched(); }},
        {"quib.back",
         [&] {
             reader->setQuery(question);
             reader->ask();
         },
         [&] { return !reader->searched(); }},
        {"quib.mic", [] {}, [&] { return reader->capturing(); }},
        {"quib.cancel", [&] { reader->beginMic(); }, [&] { return !reader->capturing(); }},
    };
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Case& c : cases) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(c.control) + " by " + k.name);
            // Language and lesson are put back for every key, as the press before may have changed
            // either. The check that the control does not count as pressed yet confirms that the
            // reset was complete.
            reader->setVietnamese(false);
            reader->open(0);
            c.prepare();
            view->refreshNow();
            settle();
            ASSERT_FALSE(c.pressed());
            auto* control = byId<QAbstractButton>(*view, QString::fromLatin1(c.control));
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isVisibleTo(view.get()) && control->isEnabled());
            control->setFocus(Qt::TabFocusReason);
            settle();
            // Held: the window system repeats the key-down, each with a
            // key-up of its own, until the key is let go.
            const QString text = k.key == Qt::Key_Space ? QStringLiteral(" ") : QString();
            QTest::keyPress(control, k.key, k.modifiers);
            for (int i = 0; i < 2; ++i) {
                // The last argument marks the event as an automatic repeat. Without that mark the
                // first of these releases would be a real one and would press the control.
                QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers, text, true);
                QApplication::sendEvent(control, &up);
                QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, text, true);
                QApplication::sendEvent(control, &down);
            }
            settle();
            EXPECT_FALSE(c.pressed()) << "pressed before the key-up";
            // Still held down after two repeats, so the repeated releases were not taken for the
            // end of the press.
            EXPECT_TRUE(control->isDown());
            QTest::keyRelease(control, k.key, k.modifiers);
            settle();
            // Once: a second press would toggle the question shut again or
            // go on to the next lesson.
            EXPECT_TRUE(c.pressed());
        }
    }
}

// A click takes the focus, as a push button's does on Linux: a ring the
// keyboard left elsewhere goes, and Space then presses what was clicked. A
// click shows no ring, nor does the control the focus moves on to from it.
TEST_F(TutorViewTest, AClickTakesTheFocusAndSpaceFollowsIt) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    // A click opened the lesson and the window moved the focus on to the card, so a ring here
    // would be one the learner never asked for.
    auto* landed = qobject_cast<PaintedButton*>(QApplication::focusWidget());
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->objectName(), QStringLiteral("quib.lesson.0"));
    EXPECT_FALSE(landed->showsFocusRing());

    struct Case {
        const char* keyboard;  // where the keyboard left the focus
        const char* clicked;
        std::function<bool()> clickedThenSpace;
    };
    // Each check tells the clicked control from the one that had the focus. If Space still went to
    // the old one, the first case would end on lesson index 3 and not 5, the second in Vietnamese,
    // and the third with question 0 open. The cases build on each other: the later ones run on the
    // lesson the first one opened.
    const std::vector<Case> cases{
        {"quib.lesson.3", "quib.lesson.5", [&] { return reader->lesson() == std::optional<qint64>(5); }},
        {"quib.vi", "quib.en", [&] { return !reader->vi(); }},
        // Space on the row just clicked open shuts it again.
        {"quib.faq.0", "quib.faq.2", [&] { return !reader->expanded().has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        auto* before = byId<PaintedButton>(*view, QString::fromLatin1(c.keyboard));
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::TabFocusReason);
        settle();
        // Makes sure there was a ring to lose, otherwise its absence after the click would say
        // nothing.
        ASSERT_TRUE(before->showsFocusRing());
        click(*view, QString::fromLatin1(c.clicked));
        auto* clicked = byId<PaintedButton>(*view, QString::fromLatin1(c.clicked));
        EXPECT_EQ(QApplication::focusWidget(), clicked);
        EXPECT_FALSE(before->showsFocusRing());
        EXPECT_FALSE(clicked->showsFocusRing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        EXPECT_TRUE(c.clickedThenSpace());
    }

    // A click on Mic takes the focus from the field as well; a composition
    // still open there holds the turn back all the same.
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    field->setFocus(Qt::TabFocusReason);
    // An input-method event with text but no commit is a composition in progress, as while a
    // Vietnamese letter is being put together.
    QInputMethodEvent composing(QStringLiteral("x"), {});
    QCoreApplication::sendEvent(field, &composing);
    ASSERT_TRUE(field->composing());
    click(*view, QStringLiteral("quib.mic"));
    EXPECT_FALSE(reader->capturing());
}

// Every control of the window, in each of its states and both languages,
// looks focused by at least 3:1 against its unfocused look over a band at
// least 2 px along its outline; the ring is seen against the surface around
// the control, not read as its edge; and it crosses none of the control's
// text or symbols.
TEST_F(TutorViewTest, EveryFocusRingStandsOutAndLeavesTheContentAlone) {
    const QuibCourse& course = *QuibCourse::embedded();
    struct State {
        const char* name;
        std::function<void()> enter;
    };
    for (const bool vi : {false, true}) {
        // A course question with one letter dropped is a near miss.
        QString nearMiss;
        for (const QuibCourse::FAQ& faq : course.lessons[0].copy(vi).faqs) {
            const QStringList words = faq.question.split(QLatin1Char(' '));
            for (int w = 0; w < words.size() && nearMiss.isEmpty(); ++w) {
                QStringList changed = words;
                changed[w].remove(2, 1);
                const QString candidate = changed.join(QLatin1Char(' '));
                // Taking a letter from a word that is too short leaves the word as it was, so such
                // words are ruled out here before the course is searched.
                if (words[w].size() >= 5 && !course.search(candidate, vi) && course.suggestion(candidate, vi))
                    nearMiss = candidate;
            }
        }
        ASSERT_FALSE(nearMiss.isEmpty());
        auto view = window(true, vi);
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        settle();
        const QuibCourse::Lesson& other = course.lessons[2];
        // Every state starts by going home or opening a lesson, which clears what the state before
        // it left. The last one also cancels the running turn, as it needs a microphone that has
        // been asked for but has not started.
        const std::vector<State> states{
            {"welcome", [&] { reader->home(); }},
            {"lesson",
             [&] {
                 reader->open(1);
                 // Any text will do: without a question Ask is disabled and would be passed over.
                 reader->setQuery(QStringLiteral("agents"));
             }},
            {"open question",
             [&] {
                 reader->open(1);
                 reader->toggleFAQ(1);
             }},
            {"answer from another lesson",
             [&] {
                 reader->open(0);
                 reader->setQuery(other.copy(vi).faqs[1].question);
                 reader->ask();
             }},
            {"suggestion",
             [&] {
                 reader->open(0);
                 reader->setQuery(nearMiss);
                 reader->ask();
             }},
            {"dictation",
             [&] {
                 reader->open(0);
                 reader->beginMic();
                 capture->handlers.input(AnswerInputEvent::started);
             }},
            {"dictation preparing",
             [&] {
                 reader->open(0);
                 reader->cancelMic();
                 reader->beginMic();
             }},
        };
        // Names of the controls actually measured, over all the states. The filter below passes
        // over whatever is hidden or disabled, so without this list a control that never appeared
        // would go unnoticed.
        QSet<QString> seen;
        for (const State& state : states) {
            state.enter();
            view->refreshNow();
            settle();
            // Giving a control the focus can make the window create and delete widgets. A QPointer
            // to a deleted one is null and is skipped, where a plain pointer would dangle.
            QList<QPointer<QWidget>> widgets;
            for (QWidget* widget : view->findChildren<QWidget*>())
                widgets.append(widget);
            for (QWidget* control : widgets) {
                // Rings come and go as the focus does.
                if (control == nullptr || (control->focusPolicy() & Qt::TabFocus) == 0 ||
                    !control->isVisibleTo(view.get()) || !control->isEnabled() ||
                    qobject_cast<QAbstractScrollArea*>(control) != nullptr)
                    continue;
                const std::string where = std::string(vi ? "vi " : "en ") + state.name + " " +
                                          control->metaObject()->className() + " " +
                                          control->objectName().toStdString();
                SCOPED_TRACE(where);
                seen.insert(control->objectName());
                // A question row sits in its card and the ring goes round the card, so there the
                // card is the shape to measure.
                auto* item = qobject_cast<FaqItem*>(control->parentWidget());
                QWidget* shape = item != nullptr ? item : control;
                // Each scroll area on the way up brings the shape into view, with 24 px to spare
                // above and below so that the ring is not cut off by the viewport.
                for (QWidget* up = shape->parentWidget(); up != nullptr; up = up->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(up))
                        area->ensureWidgetVisible(shape, 0, 24);
                // The first picture has to be free of any ring, also one on a neighbour that would
                // reach into the grabbed box.
                if (QWidget* focus = QApplication::focusWidget())
                    focus->clearFocus();
                settle();
                const QRect shapeBox(shape->mapTo(view.get(), QPoint(0, 0)), shape->size());
                // Eight pixels round the shape hold the ring and the rows read beyond it. Near the
                // window's edge the box is clipped, so the shape's place in the picture is worked
                // out from the clipped corner: a shape at (100, 200) lies at (8, 8), one at (3,
                // 200) at (3, 8).
                const QRect box = shapeBox.adjusted(-8, -8, 8, 8).intersected(view->rect());
                // One format for both pictures, without alpha, so that their pixels can be
                // compared directly.
                const QImage without = view->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
                control->setFocus(Qt::TabFocusReason);
                settle();
                ASSERT_TRUE(control->hasFocus());
                const QImage with = view->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(without.size(), with.size());
                const QRect inShape = shapeBox.translated(-box.topLeft());
                // A question's content lies inside the card's padding; a
                // text field's caret is its own focus sign.
                QRect content = item != nullptr ? inShape.adjusted(12, 12, -12, -12) : inShape;
                if (qobject_cast<QLineEdit*>(control) != nullptr)
                    content = QRect();
                const RingLook look = ringLook(without, with, inShape, content);
                EXPECT_GE(look.changed, look.needed);
                EXPECT_GE(look.surround, 3.0) << "ring " << look.ring.name().toStdString();
                EXPECT_EQ(look.contentCrossed, 0);
            }
        }
        for (const char* id : {"quib.home", "quib.en", "quib.vi", "quib.start", "quib.lesson.0", "quib.lesson.7",
                               "quib.listen", "quib.previous", "quib.next", "quib.faq.0", "quib.faq.2", "quib.input",
                               "quib.mic", "quib.ask", "quib.back", "quib.suggestion", "quib.done", "quib.cancel"})
            EXPECT_TRUE(seen.contains(QString::fromLatin1(id))) << id << (vi ? " vi" : " en");
        EXPECT_TRUE(seen.contains(QString())) << "the lesson link";
    }
}

// A ring outside its control goes with it as the page scrolls, round the
// whole question card, and goes out of sight with it.
TEST_F(TutorViewTest, ARingFollowsItsCardAsThePageScrolls) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    resize(*view, 850, 680);
    click(*view, QStringLiteral("quib.start"));
    auto* page = view->findChild<LessonPage*>();
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The ring is asked for through the row, which takes the focus, but measured against the card
    // round it.
    FaqItem* item = page->content()->items()[0];
    item->row()->setFocus(Qt::TabFocusReason);
    settle();
    QWidget* viewport = page->scrollArea()->viewport();
    // Starts at the far end, where the first card may be out of sight, and ends at the top, where
    // it has to be back with its ring.
    for (const int value : {bar->maximum(), bar->maximum() / 2, 0}) {
        bar->setValue(value);
        settle();
        auto* ring = view->findChild<FocusRing*>();
        ASSERT_NE(ring, nullptr);
        // Card and viewport are both expressed in window coordinates, the same ones the ring uses,
        // so the three rectangles can be compared.
        const QRect card(item->mapTo(view.get(), QPoint(0, 0)), item->size());
        const QRect seen(viewport->mapTo(view.get(), QPoint(0, 0)), viewport->size());
        if (!seen.intersects(card)) {
            EXPECT_FALSE(ring->isVisible()) << value;
            continue;
        }
        ASSERT_TRUE(ring->isVisible()) << value;
        // The ring lies 3 px outside the card on each side: round a card of 400 by 60 it measures
        // 406 by 66.
        EXPECT_EQ(ring->ringRect().toAlignedRect(), card.adjusted(-3, -3, 3, 3)) << value;
        // With the whole card in view the ring's widget has to be large enough for the stroke as
        // well, 4 px all round. With the card cut off, the widget may still reach 8 px to the left
        // and right, but not above or below the viewport, where it would paint over what does not
        // scroll.
        if (seen.contains(card))
            EXPECT_TRUE(ring->geometry().contains(card.adjusted(-4, -4, 4, 4))) << value;
        else
            EXPECT_TRUE(seen.adjusted(-8, 0, 8, 0).contains(ring->geometry())) << value << ": cut at the viewport";
    }
}

// The question field wears the window's ring outside it, as every other
// control does, however it got the focus, and seen as well as theirs; its
// own border stays as it was, and the ring goes with the focus.
TEST_F(TutorViewTest, TheQuestionFieldWearsTheRingOutsideIt) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* name;
        std::function<void()> focus;
    };
    const Case cases[] = {
        {"Tab", [&] { field->setFocus(Qt::TabFocusReason); }},
        {"a click", [&] { QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(30, field->height() / 2)); }},
        {"a screen reader",
         [&] {
             QAccessible::queryAccessibleInterface(field)->actionInterface()->doAction(
                 QAccessibleActionInterface::setFocusAction());
         }},
    };
    const QRect shape(field->mapTo(view.get(), QPoint(0, 0)), field->size());
    const QRect box = shape.adjusted(-8, -8, 8, 8);
    const QPoint at = shape.topLeft() - box.topLeft();
    const auto grab = [&] { return view->grab(box).toImage().convertToFormat(QImage::Format_RGB32); };
    // Counts the visible rings that lie exactly round the field, so a ring left on another control
    // does not count and a doubled one is noticed.
    const auto ringsAround = [&] {
        int rings = 0;
        for (FocusRing* ring : view->findChildren<FocusRing*>())
            rings += ring->isVisible() && ring->ringRect().toAlignedRect() == shape.adjusted(-3, -3, 3, 3);
        return rings;
    };
    // The ring of Mic beside it, 2 px above its middle, over the paper.
    auto* mic = byId<QAbstractButton>(*view, QStringLiteral("quib.mic"));
    const QPoint above = mic->mapTo(view.get(), QPoint(mic->width() / 2, -2));
    // Taken before Mic gets the focus, so it is the bare surface. The contrast measured next is
    // what the field's ring has to match.
    const QColor paper = view->grab(QRect(above, QSize(1, 1))).toImage().pixelColor(0, 0);
    mic->setFocus(Qt::TabFocusReason);
    settle();
    const double micRing = contrastRatio(view->grab(QRect(above, QSize(1, 1))).toImage().pixelColor(0, 0), paper);
    ASSERT_GE(micRing, 6.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        settle();
        // Taken anew in each case after the focus has been cleared, as the comparison at the end
        // asks for exactly this picture again.
        const QImage without = grab();
        c.focus();
        settle();
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(ringsAround(), 1);
        const QImage with = grab();
        // Along the middle of the top and bottom edges (clear of the caret
        // and the corners): 2 and 3 px outside the ring, just inside the
        // field's own border.
        int outside = 0;
        int along = 0;
        int edge = 0;
        double least = 21;
        // The middle half of the field only: with a width of 400 these are the columns 100 to 299.
        for (int x = at.x() + field->width() / 4; x < at.x() + 3 * field->width() / 4; ++x) {
            // The first row above the field is its top minus 1 and the first below is its top plus
            // its height. The four rows are therefore the second and third outside it on either
            // side.
            for (const int y : {at.y() - 2, at.y() - 3, at.y() + field->height() + 1, at.y() + field->height() + 2}) {
                ++along;
                if (contrastRatio(pixel(with, x, y), pixel(without, x, y)) >= 3.0)
                    ++outside;
                least = qMin(least, contrastRatio(pixel(with, x, y), pixel(without, x, y)));
            }
            // The two outermost rows inside the field at top and bottom, where its own border is
            // drawn. Here the threshold is low on purpose, since even a slight change of colour
            // would mean that the border reacts to the focus.
            for (const int y : {at.y(), at.y() + 1, at.y() + field->height() - 1, at.y() + field->height() - 2})
                edge += contrastRatio(pixel(with, x, y), pixel(without, x, y)) >= 1.1;
        }
        EXPECT_EQ(outside, along) << "no ring outside the field";
        EXPECT_EQ(edge, 0) << "the field's own edge changed";
        // As plain as the buttons' rings on the page (teal on paper, 6.39:1).
        EXPECT_GE(least, micRing - 0.01);
        field->clearFocus();
        settle();
        EXPECT_EQ(ringsAround(), 0);
        // Compares every pixel, so a trace of the ring or the caret anywhere in the box fails.
        EXPECT_EQ(grab(), without) << "the ring stayed after the focus left";
    }
}

// A click anywhere on a question card opens or shuts it, its padding and the
// open answer included; a press let go off the card does nothing.
TEST_F(TutorViewTest, AClickAnywhereOnAQuestionCardTogglesIt) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    auto* page = view->findChild<LessonPage*>();
    for (int index = 0; index < 3; ++index) {
        FaqItem* item = page->content()->items()[index];
        // Measured while the card is shut. Each round ends with it shut again, so the points stay
        // valid from one click to the next.
        const int w = item->width();
        const int h = item->height();
        const QPoint edges[] = {{3, h / 2}, {w - 4, h / 2}, {w / 2, 2}, {w / 2, h - 3}, {w - 14, 6}};
        for (const QPoint& at : edges) {
            SCOPED_TRACE("item " + std::to_string(index) + " at " + std::to_string(at.x()) + "," +
                         std::to_string(at.y()));
            page->scrollArea()->ensureWidgetVisible(item, 0, 24);
            settle();
            // A point on the row would be handled by the button itself and would not show that the
            // card takes clicks.
            ASSERT_FALSE(item->row()->geometry().contains(at)) << "the point should be in the padding";
            QTest::mouseClick(item, Qt::LeftButton, {}, at);
            settle();
            EXPECT_EQ(reader->expanded(), std::optional<qint64>(index)) << "opened";
            EXPECT_EQ(QApplication::focusWidget(), item->row());
            EXPECT_FALSE(item->row()->showsFocusRing());
            // Open, the card is taller; its answer is part of it.
            FitLabel* answer = item->answer();
            ASSERT_TRUE(answer->isVisibleTo(view.get()));
            page->scrollArea()->ensureWidgetVisible(item, 0, 24);
            settle();
            // Sent to the card at a point inside the answer, whose geometry is in the card's
            // coordinates.
            QTest::mouseClick(item, Qt::LeftButton, {}, answer->geometry().center());
            settle();
            EXPECT_FALSE(reader->expanded().has_value()) << "shut from its answer";
        }
        // Pressed in the padding, let go outside the card: nothing.
        QTest::mousePress(item, Qt::LeftButton, {}, QPoint(4, item->height() / 2));
        QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(-20, item->height() / 2));
        settle();
        EXPECT_FALSE(reader->expanded().has_value());
    }
}

// Where the window moves a focus that a click left without its ring, the
// first Space or Return shows the ring and presses nothing; the next one
// presses. (A control the learner clicked is pressed at once: see
// AClickTakesTheFocusAndSpaceFollowsIt.)
TEST_F(TutorViewTest, AFocusTheWindowMovedUnseenIsShownBeforeAKeyActs) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    const QString elsewhere = QuibCourse::embedded()->lessons[2].en.faqs[1].question;
    // prepare sets the scene, the click moves the focus to landed, arm changes the state if
    // needed, and pressed tells whether landed has acted.
    struct Case {
        const char* clicked;
        std::function<void()> prepare;
        const char* landed;
        std::function<void()> arm;  // once the focus has landed
        std::function<bool()> pressed;
    };
    // The second case needs its arm step. The focus lands on the card of the lesson that is
    // already open, so pressing it would change nothing a test could see. With question 0 opened
    // first, a press shows itself by closing it.
    const std::vector<Case> cases{
        {"quib.home", [&] { reader->open(2); }, "quib.lesson.2", [] {},
         [&] { return reader->lesson() == std::optional<qint64>(2); }},
        {"quib.start", [&] { reader->home(); }, "quib.lesson.0", [&] { reader->toggleFAQ(0); },
         [&] { return reader->lesson() == std::optional<qint64>(0) && !reader->expanded().has_value(); }},
        {"quib.back",
         [&] {
             reader->open(2);
             reader->setQuery(elsewhere);
             reader->ask();
         },
         "quib.faq.0", [] {}, [&] { return reader->expanded() == std::optional<qint64>(0); }},
    };
    for (const Case& c : cases) {
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(c.clicked) + (key == Qt::Key_Space ? " then Space" : " then Return"));
            reader->setVietnamese(false);
            c.prepare();
            view->refreshNow();
            settle();
            click(*view, QString::fromLatin1(c.clicked));
            auto* landed = qobject_cast<PaintedButton*>(QApplication::focusWidget());
            ASSERT_NE(landed, nullptr);
            ASSERT_EQ(landed->objectName(), QString::fromLatin1(c.landed));
            c.arm();
            view->refreshNow();
            settle();
            // Arming and refreshing must not have moved the focus, or the keys below would go to a
            // control that no longer has it.
            ASSERT_EQ(QApplication::focusWidget(), landed);
            ASSERT_FALSE(c.pressed());
            EXPECT_FALSE(landed->showsFocusRing());
            QTest::keyClick(landed, key);
            settle();
            EXPECT_TRUE(landed->showsFocusRing()) << "the first key shows where the focus is";
            EXPECT_FALSE(c.pressed()) << "the first key pressed what the learner could not see";
            QTest::keyClick(landed, key);
            settle();
            EXPECT_TRUE(c.pressed());
        }
    }
}

// A focus that a screen reader or a switch moves (AT-SPI's grabFocus, which
// reaches a control as its accessible focus action) is the learner's own, as
// Tab's is: the ring shows and the first Space presses, also on a control
// the window had moved the focus to unseen.
TEST_F(TutorViewTest, AFocusAnAssistiveToolMovesShowsItsRingAndSpacePresses) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    const QString elsewhere = QuibCourse::embedded()->lessons[2].en.faqs[1].question;
    const auto lesson = [this](qint64 index) { return reader->lesson() == std::optional<qint64>(index); };
    struct Case {
        const char* control;
        std::function<void()> prepare;  // on lesson 1
        // Null where no click comes first; the focus then comes from wherever preparing left it.
        const char* clicked;            // first, so the focus is a click's
        std::function<bool()> pressed;
    };
    const std::vector<Case> cases{
        {"quib.start", [&] { reader->home(); }, "quib.en", [&] { return lesson(0); }},
        {"quib.lesson.3", [] {}, nullptr, [&] { return lesson(3); }},
        {"quib.next", [] {}, "quib.previous", [&] { return lesson(1); }},
        {"quib.faq.1", [] {}, nullptr, [&] { return reader->expanded() == std::optional<qint64>(1); }},
        {"quib.vi", [] {}, "quib.en", [&] { return reader->vi(); }},
        {"quib.ask", [&] { reader->setQuery(elsewhere); }, nullptr, [&] { return reader->searched(); }},
        {"quib.back",
         [&] {
             reader->setQuery(elsewhere);
             reader->ask();
         },
         nullptr, [&] { return !reader->searched(); }},
        {"quib.mic", [] {}, nullptr, [&] { return reader->capturing(); }},
        // Where a click on Course home left the focus unseen: the chooser's card.
        {"quib.lesson.2", [&] { reader->open(2); }, "quib.home", [&] { return lesson(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // An earlier case can leave a microphone turn running, and a language and lesson of its
        // own, so all three are put back before prepare runs.
        reader->cancelMic();
        reader->setVietnamese(false);
        reader->open(0);
        c.prepare();
        view->refreshNow();
        settle();
        if (c.clicked != nullptr)
            click(*view, QString::fromLatin1(c.clicked));
        ASSERT_FALSE(c.pressed());
        auto* control = byId<PaintedButton>(*view, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisibleTo(view.get()) && control->isEnabled());
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(access, nullptr);
        QAccessibleActionInterface* actions = access->actionInterface();
        ASSERT_NE(actions, nullptr);
        // Asks for the action before using it, so that a control which does not offer it fails
        // here and not by a silent call without effect.
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        settle();
        ASSERT_EQ(QApplication::focusWidget(), control);
        EXPECT_TRUE(control->showsFocusRing());
        EXPECT_TRUE(access->state().focused);
        // Taking the focus must not press the control; only the key that follows may.
        ASSERT_FALSE(c.pressed());
        QTest::keyClick(control, Qt::Key_Space);
        settle();
        EXPECT_TRUE(c.pressed()) << "the first Space only showed the ring";
    }

    // A menu button can be focused that way too, its ring on.
    QWidget host;
    // The host is a local and owns both buttons, and the menu belongs to its button, so all of
    // them go when the test ends. The second button is there to take the focus away and is moved
    // down to keep it clear of the first.
    auto* menu = new MenuButton(&host);
    menu->setText(QStringLiteral("Workshop"));
    menu->setMenu(new QMenu(menu));
    auto* other = new CapsuleButton(&host);
    other->move(0, 60);
    host.show();
    host.activateWindow();
    QApplication::setActiveWindow(&host);
    settle();
    QAccessibleActionInterface* menuActions = QAccessible::queryAccessibleInterface(menu)->actionInterface();
    ASSERT_TRUE(menuActions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    menuActions->doAction(QAccessibleActionInterface::setFocusAction());
    settle();
    EXPECT_TRUE(menu->hasFocus());
    // The ring is shown by difference: the same button is grabbed with the focus and again after
    // losing it, and the two pictures must not be equal.
    const QImage ringed = menu->grab().toImage();
    other->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_NE(menu->grab().toImage(), ringed) << "no ring on the menu button";
}

// What a screen reader is told: a new answer and a microphone problem are
// announced where the focus stays, once each; a question row says it can
// open and whether it is open; no scroll area is a nameless Tab stop. (The
// events on the AT-SPI bus are checked by tests/x11/access_x11.sh.)
TEST_F(TutorViewTest, ScreenReadersAreToldWhatIsNew) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    auto* page = view->findChild<LessonPage*>();
    // There are two announcers on the page, one for answers and one for the microphone's note.
    // Each counts what it has said, which is how a repeated announcement is told from a single
    // one.
    Announcer* card = page->announcer();
    Announcer* note = page->questionBar()->announcer();
    auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
    field->setFocus(Qt::TabFocusReason);
    settle();

    // Return: the answer is told, the focus stays in the field.
    QTest::keyClicks(field, QStringLiteral("where do I open Agents?"));
    settle();
    EXPECT_EQ(card->said(), 0) << "nothing is told while typing";
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    ASSERT_TRUE(reader->hit().has_value());
    EXPECT_EQ(card->said(), 1);
    // The reader counts lessons from 0 and the message from 1.
    EXPECT_TRUE(
        card->message().startsWith(QStringLiteral("From lesson ") + QString::number(reader->hit()->lesson + 1)));
    EXPECT_TRUE(card->message().contains(reader->hit()->answer));
    EXPECT_EQ(QApplication::focusWidget(), field);
    // A redraw with nothing new says nothing; the same question asked again
    // is a new answer.
    view->refreshNow();
    EXPECT_EQ(card->said(), 1);
    // Asking empties the field, so the question is typed in full again. The text announced is the
    // same as before, and still it has to be announced, which the count shows where the message
    // could not.
    QTest::keyClicks(field, QStringLiteral("where do I open Agents?"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(card->said(), 2);

    // No match: the two texts of the card.
    QTest::keyClicks(field, QStringLiteral("zzzz qqqq"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    // Conditional because the course decides what these words bring; the wording is checked only
    // if they really found nothing.
    if (!reader->hit() && !reader->suggestion()) {
        EXPECT_TRUE(card->message().startsWith(QStringLiteral("I couldn’t find a clear match.")));
    }

    // A microphone problem is told once.
    click(*view, QStringLiteral("quib.back"));
    click(*view, QStringLiteral("quib.mic"));
    capture->handlers.input(AnswerInputEvent::started);
    capture->handlers.complete(std::nullopt);
    settle();
    // Refreshed once more before counting, so that a note announced again with each redraw would
    // give 2.
    view->refreshNow();
    EXPECT_EQ(note->said(), 1);
    EXPECT_EQ(note->message(), QStringLiteral("No question captured. Type it or try again."));

    // A question row: expandable, collapsed, then expanded.
    auto* row = byId<WrapButton>(*view, QStringLiteral("quib.faq.1"));
    // The interface is kept across the click below. Its state is read from the row each time it is
    // asked for, so it shows the change.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(row);
    EXPECT_TRUE(access->state().expandable);
    EXPECT_TRUE(access->state().collapsed);
    EXPECT_FALSE(access->state().expanded);
    click(*view, QStringLiteral("quib.faq.1"));
    EXPECT_TRUE(access->state().expanded);
    EXPECT_FALSE(access->state().collapsed);
    // The announcer is no control: a reader meets it only when it speaks.
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(card);
    EXPECT_EQ(told->role(), QAccessible::Notification);
    EXPECT_FALSE(told->state().focusable);

    for (QAbstractScrollArea* area : view->findChildren<QAbstractScrollArea*>())
        EXPECT_EQ(area->focusPolicy(), Qt::NoFocus) << area->objectName().toStdString();
}

// A question opened from the keyboard reads its answer out where the focus
// stays; closing it says nothing more (its row's state says it is closed).
TEST_F(TutorViewTest, AQuestionOpenedByKeyboardReadsItsAnswer) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    auto* page = view->findChild<LessonPage*>();
    Announcer* told = page->announcer();
    const QuibCourse::Localized& lesson = QuibCourse::embedded()->lessons[0].en;
    // Two questions one after the other, to show that the answer read is the opened question's own
    // and not the first one's or the last one's.
    for (const int index : {1, 2}) {
        SCOPED_TRACE("question " + std::to_string(index));
        WrapButton* row = page->content()->items()[index]->row();
        row->setFocus(Qt::TabFocusReason);
        settle();
        // Counted from here and not from 0, since earlier steps may already have said something.
        const int before = told->said();
        QTest::keyClick(row, Qt::Key_Space);
        settle();
        ASSERT_EQ(reader->expanded(), std::optional<qint64>(index));
        EXPECT_EQ(told->said(), before + 1);
        EXPECT_EQ(told->message(), lesson.faqs[index].answer);
        EXPECT_EQ(QApplication::focusWidget(), row);
        view->refreshNow();
        EXPECT_EQ(told->said(), before + 1) << "a redraw reads it again";
        QTest::keyClick(row, Qt::Key_Space);
        settle();
        ASSERT_FALSE(reader->expanded().has_value());
        EXPECT_EQ(told->said(), before + 1);
    }
}

// On an open question a drag selects in its answer, from wherever on the
// card it starts, and leaves the card open; Ctrl+C copies what it selected.
// A closed card has no answer to select: a drag there is still a click.
TEST_F(TutorViewTest, ADragInAnOpenAnswerSelectsAndCopies) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    auto* page = view->findChild<LessonPage*>();
    FaqItem* item = page->content()->items()[0];
    // The grab a press makes: every event goes to the widget pressed.
    const auto send = [](QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
        // A move carries no button of its own, only the ones held, while a press and a release
        // name the button. The global position is worked out from the target, so both positions
        // describe one point.
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        settle();
    };
    const auto drag = [&](QWidget* target, const QPoint& from, const QPoint& to) {
        send(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four even steps, as a hand would make them: from (0, 0) to (100, 40) the moves go to
        // (25, 10), (50, 20), (75, 30) and (100, 40). A single jump could miss code that needs to
        // see the drag grow.
        for (int step = 1; step <= 4; ++step)
            send(target, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        send(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    };
    struct Case {
        const char* from;  // where the drag starts
        std::function<QWidget*()> target;
        std::function<QPoint()> start;
    };
    const auto inAnswer = [&](qreal x, qreal y) {
        // Turns fractions of the answer into a point on the card: for an answer of 400 by 60 at
        // (16, 40), a half and a half give (216, 70). It is worked out on each call because the
        // answer has its place only while the card is open.
        const QRect answer = item->answer()->geometry();
        return QPoint(answer.left() + int(answer.width() * x), answer.top() + int(answer.height() * y));
    };
    const std::vector<Case> cases{
        {"the answer", [&] { return item; }, [&] { return inAnswer(0.02, 0.1); }},
        {"the padding", [&] { return item; }, [&] { return QPoint(4, item->answer()->geometry().top() + 2); }},
        {"the question", [&] { return item->row(); }, [&] { return QPoint(8, item->row()->height() / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("from ") + c.from);
        // Opens the card, which every round closes again at its end. The assertion below catches a
        // round that did not.
        reader->toggleFAQ(0);
        view->refreshNow();
        settle();
        page->scrollArea()->ensureWidgetVisible(item, 0, 24);
        settle();
        ASSERT_EQ(reader->expanded(), std::optional<qint64>(0));
        // Emptied first, so the text found later was copied by this round and not by the one
        // before.
        QApplication::clipboard()->clear();
        QWidget* target = c.target();
        // The end point is given on the card but the events go to the widget pressed, so it is
        // mapped into that widget's coordinates. From the question row it lies well below the row
        // itself.
        drag(target, c.start(), target->mapFrom(item, inAnswer(0.6, 0.9)));
        EXPECT_EQ(reader->expanded(), std::optional<qint64>(0)) << "a drag closed the card";
        const QString selected = item->answer()->selectedText();
        EXPECT_GE(selected.size(), 8);
        EXPECT_TRUE(item->answer()->text().contains(selected));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Sent to whatever has the focus and not to the answer, because that is where the
        // learner's key press would arrive.
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), selected);
        // The selection shows in the theme's highlight.
        const QImage drawn = item->answer()->grab().toImage();
        // Looks for one pixel of exactly the highlight colour; where the selection lies is covered
        // by the text compared above.
        bool highlit = false;
        for (int y = 0; y < drawn.height() && !highlit; ++y)
            for (int x = 0; x < drawn.width() && !highlit; ++x)
                highlit = QColor(drawn.pixel(x, y)) == Theme::lightPalette().color(QPalette::Highlight);
        EXPECT_TRUE(highlit);
        // A click still closes it, and a new press drops the selection.
        QTest::mouseClick(item, Qt::LeftButton, {}, inAnswer(0.5, 0.5));
        settle();
        EXPECT_FALSE(reader->expanded().has_value());
        EXPECT_FALSE(item->answer()->hasSelection());
    }
    // Closed: a drag inside the card toggles it as a click does.
    drag(item, QPoint(4, item->height() / 2), QPoint(item->width() / 2, item->height() / 2));
    EXPECT_EQ(reader->expanded(), std::optional<qint64>(0));

    // The answer card's answer selects the same way.
    reader->setQuery(QuibCourse::embedded()->lessons[0].en.faqs[1].question);
    reader->ask();
    view->refreshNow();
    settle();
    ASSERT_TRUE(reader->hit().has_value());
    // The label is found by its text among those in sight, since the card holds other labels too.
    FitLabel* shown = nullptr;
    for (FitLabel* label : page->card()->findChildren<FitLabel*>())
        if (label->text() == reader->hit()->answer && label->isVisibleTo(view.get()))
            shown = label;
    ASSERT_NE(shown, nullptr);
    QApplication::clipboard()->clear();
    drag(shown, QPoint(2, 6), QPoint(shown->width() / 2, shown->height() / 2));
    EXPECT_TRUE(reader->searched());
    EXPECT_GE(shown->selectedText().size(), 8);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), shown->selectedText());
}

TEST_F(TutorViewTest, WithoutACourseTheWindowSaysSo) {
    for (const bool vi : {false, true}) {
        Session scripted(false);
        if (vi)
            scripted.selectLanguage(QStringLiteral("vi-VN"));
        // Handing over an empty optional takes the place of the embedded course, so the window
        // without a course can be seen although the build has one.
        TutorView view(scripted, std::optional<QuibCourse>());
        view.resize(850, 680);
        view.show();
        settle();
        EXPECT_FALSE(view.reader().course().has_value());
        EXPECT_TRUE(shows(view, vi ? QStringLiteral("Bản ứng dụng này chưa có khóa học.")
                                   : QStringLiteral("The course is unavailable in this build.")));
        EXPECT_TRUE(shows(view, QStringLiteral("Pellax Tutor")));
        EXPECT_FALSE(shows(view, QStringLiteral("Start lesson 1")));
        // Not even hidden cards may exist, hence findChildren and not a check for visibility.
        EXPECT_TRUE(view.findChildren<LessonCard*>().isEmpty());
        expectTidy(view, QStringLiteral("no course"));
    }
}

TEST_F(TutorViewTest, WindowOverASessionTakesItsLanguageAndMode) {
    Session scripted(true);
    TutorView english(scripted);
    EXPECT_FALSE(english.reader().vi());
    english.reader().open(0);
    english.reader().beginMic();  // the scripted run allows no microphone
    EXPECT_FALSE(english.reader().capturing());

    Session vietnamese(false);
    vietnamese.selectLanguage(QStringLiteral("vi-VN"));
    ASSERT_EQ(vietnamese.language().id(), QStringLiteral("vi-VN"));
    TutorView view(vietnamese);
    EXPECT_TRUE(view.reader().vi());
    // This window is never shown. The texts can still be read, because isVisibleTo asks whether a
    // child would be visible if the window were.
    view.refreshNow();
    EXPECT_TRUE(shows(view, QStringLiteral("Bắt đầu bài 1")));
}

// The window and the session speak one language: the window's switch is the
// session's choice, and a choice made on the session shows in the window,
// also in a window made before its session.
TEST_F(TutorViewTest, TheLanguageSwitchIsTheSessionsLanguage) {
    Session session(true);
    TutorView view(session);
    view.show();
    settle();
    click(view, QStringLiteral("quib.vi"));
    EXPECT_TRUE(session.language().isVietnamese());
    EXPECT_TRUE(view.reader().vi());
    EXPECT_TRUE(shows(view, QStringLiteral("Bắt đầu bài 1")));

    session.selectLanguage(LanguagePack::english().id());
    // A choice made on the session reaches this window with its next refresh, which is forced here
    // so as not to wait for it.
    view.refreshNow();
    EXPECT_FALSE(view.reader().vi());
    EXPECT_TRUE(byId<CapsuleButton>(view, QStringLiteral("quib.en"))->selectedTrait());
    EXPECT_TRUE(shows(view, QStringLiteral("Start lesson 1")));

    // Here the order is reversed: the window is made over a reader alone, switched to Vietnamese,
    // and only then given a session. On joining, the session's language wins, so the reader goes
    // back to English.
    QuibReader reader(QuibCourse::embedded());
    TutorView early(reader);
    early.show();
    click(early, QStringLiteral("quib.vi"));
    EXPECT_TRUE(reader.vi());
    Session later(true);
    early.follow(later);
    EXPECT_FALSE(reader.vi());
    click(early, QStringLiteral("quib.vi"));
    EXPECT_TRUE(later.language().isVietnamese());
    later.selectLanguage(LanguagePack::english().id());
    // Read without a refresh or a turn of the event loop in between, so the session's choice has
    // to reach the reader at once.
    EXPECT_FALSE(reader.vi());
}

// Cancel is Done's capsule in the secondary colours, not a button of the
// system's style beside it: the same height and line, its title readable on
// its own fill, in both languages; it still cancels.
TEST_F(TutorViewTest, DoneAndCancelShareOneCapsuleStyle) {
    for (const bool vi : {false, true}) {
        auto view = window(true, vi);
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        settle();
        click(*view, QStringLiteral("quib.start"));
        click(*view, QStringLiteral("quib.mic"));
        capture->handlers.input(AnswerInputEvent::started);
        settle();
        // The question bar, kept as a picture when TUTOR_VIEW_SHOTS names a folder.
        const QString folder = qEnvironmentVariable("TUTOR_VIEW_SHOTS");
        if (!folder.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(folder));
            QWidget* bar = view->findChild<LessonPage*>()->questionBar();
            EXPECT_TRUE(
                bar->grab().save(QDir(folder).filePath(QStringLiteral("dictation-%1.png").arg(vi ? "vi" : "en"))));
        }
        auto* done = byId<CapsuleButton>(*view, QStringLiteral("quib.done"));
        auto* cancel = byId<CapsuleButton>(*view, QStringLiteral("quib.cancel"));
        ASSERT_NE(done, nullptr);
        ASSERT_NE(cancel, nullptr) << "Cancel is no painted capsule";
        ASSERT_TRUE(done->isVisibleTo(view.get()));
        ASSERT_TRUE(cancel->isVisibleTo(view.get()));
        const QString title = vi ? QStringLiteral("Hủy") : QStringLiteral("Cancel");
        EXPECT_EQ(cancel->title(), title);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name), title);
        EXPECT_EQ(cancel->height(), done->height());
        // Equal heights and equal centres together put the two on one line, with their top and
        // bottom edges level.
        EXPECT_EQ(cancel->geometry().center().y(), done->geometry().center().y());
        EXPECT_NE(cancel->fill(), done->fill()) << "a second primary button";
        const QImage drawn = cancel->grab().toImage();
        // The point lies half the height in from the left, where a fully rounded end has run out
        // into the straight edge, and 3 px below the top, above the title. It therefore shows the
        // fill and neither the corner nor a letter.
        const QColor fill = drawn.pixelColor(cancel->height() / 2, 3);
        EXPECT_EQ(fill.rgb(), cancel->fill().rgb()) << "the capsule is painted in its fill";
        EXPECT_GE(contrastRatio(cancel->foreground(), fill), 4.5);
        click(*view, QStringLiteral("quib.cancel"));
        EXPECT_FALSE(reader->capturing());
    }
}

// However wide the window, the lesson and the answer keep lines short enough
// to read: the lesson layout grows no wider than the welcome page's column
// and is centred as it is; at the smallest size it fills the window.
TEST_F(TutorViewTest, LessonAndAnswerKeepAReadableWidthCentred) {
    auto view = window();
    // Counts characters, as readability depends on how many stand in a line and not on its width
    // in pixels.
    const auto longest = [](const FitLabel* label) {
        qsizetype most = 0;
        for (const QString& line : label->layout().lines)
            most = qMax(most, line.size());
        return most;
    };
    const auto x = [&](const QWidget* widget) { return widget->mapTo(view.get(), QPoint(0, 0)).x(); };
    for (const QSize size : {QSize(850, 680), QSize(1600, 1000)}) {
        for (const bool vi : {false, true}) {
            const std::string where = std::to_string(size.width()) + (vi ? " vi" : " en");
            reader->home();
            reader->setVietnamese(vi);
            resize(*view, size.width(), size.height());
            auto* welcome = view->findChild<WelcomePage*>();
            // Both edges are noted before the lesson is opened, while the welcome page is the one
            // laid out at this size.
            const int welcomeLeft = x(welcome->chooser());
            const int welcomeRight = x(welcome->chooser()) + welcome->chooser()->width();

            click(*view, QStringLiteral("quib.lesson.0"));
            auto* page = view->findChild<LessonPage*>();
            PersonaFrame* pel = nullptr;
            // The window holds more than one persona frame and only the current page's is in
            // sight.
            for (PersonaFrame* frame : view->findChildren<PersonaFrame*>())
                if (frame->isVisibleTo(view.get()))
                    pel = frame;
            ASSERT_NE(pel, nullptr);
            const int left = x(pel);
            const int right = x(page) + page->width();
            // The space on the left against the space on the right: in a window 1600 wide, a
            // layout from 300 to 1300 leaves 300 on both sides. One pixel is allowed for an odd
            // remainder.
            EXPECT_NEAR(left, size.width() - right, 1) << where << ": centred";
            EXPECT_EQ(left, welcomeLeft) << where << ": the welcome column's left edge";
            EXPECT_EQ(right, welcomeRight) << where << ": the welcome column's right edge";
            EXPECT_LE(right - left, Theme::columnWidth) << where;
            if (size.width() == 850) {
                EXPECT_EQ(left, 26) << where << ": the smallest window is filled";
            }
            FitLabel* overview = nullptr;
            for (FitLabel* label : page->content()->findChildren<FitLabel*>())
                if (label->text() == QuibCourse::embedded()->lessons[0].copy(vi).overview)
                    overview = label;
            ASSERT_NE(overview, nullptr);
            EXPECT_LE(longest(overview), 100) << where << ": characters in a line of the lesson";

            // A question of the open lesson in the language shown, so that it is sure to find its
            // own answer and the label can be recognised by that text.
            reader->setQuery(QuibCourse::embedded()->lessons[0].copy(vi).faqs[2].question);
            reader->ask();
            view->refreshNow();
            settle();
            ASSERT_TRUE(reader->hit().has_value());
            FitLabel* answer = nullptr;
            for (FitLabel* label : page->card()->findChildren<FitLabel*>())
                if (label->text() == reader->hit()->answer && label->isVisibleTo(view.get()))
                    answer = label;
            ASSERT_NE(answer, nullptr);
            EXPECT_LE(longest(answer), 100) << where << ": characters in a line of the answer";
            expectTidy(*view, QString::fromStdString(where));
        }
    }
}

// With nothing to read aloud (an answer not found, a microphone turn) the
// Listen capsule and its caption go, and the lesson list closes up under Pel
// as it sat under them; they come back in their place.
TEST_F(TutorViewTest, TheLessonListClosesUpWhenListenGoes) {
    auto view = window(true);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    settle();
    click(*view, QStringLiteral("quib.start"));
    auto* narration = view->findChild<Narration*>();
    ASSERT_NE(narration, nullptr);
    PersonaFrame* pel = nullptr;
    LessonChooser* list = nullptr;
    for (PersonaFrame* frame : view->findChildren<PersonaFrame*>())
        if (frame->isVisibleTo(view.get()))
            pel = frame;
    for (LessonChooser* chooser : view->findChildren<LessonChooser*>())
        if (chooser->isVisibleTo(view.get()))
            list = chooser;
    ASSERT_NE(pel, nullptr);
    ASSERT_NE(list, nullptr);
    const auto top = [&](const QWidget* widget) { return widget->mapTo(view.get(), QPoint(0, 0)).y(); };
    const auto bottom = [&](const QWidget* widget) { return top(widget) + widget->height(); };
    ASSERT_TRUE(byId(*view, QStringLiteral("quib.listen"))->isVisibleTo(view.get()));
    const int listTop = top(list);
    // The distance from Listen's caption to the list, measured before anything is hidden. If the
    // caption ends at 300 and the list starts at 316, the gap is 16, and with Pel ending at 240
    // the closed-up list has to start at 256.
    const int gap = listTop - bottom(narration);
    ASSERT_GT(narration->height(), 0);

    struct Case {
        const char* what;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // Each case hides Listen in its own way and takes back exactly that, so the second starts from
    // the same page as the first.
    const Case cases[] = {
        {"no match",
         [&] {
             reader->setQuery(QStringLiteral("zzzz qqqq"));
             reader->ask();
         },
         [&] { reader->dismissSearch(); }},
        {"microphone turn", [&] { reader->beginMic(); }, [&] { reader->cancelMic(); }},
    };
    for (const Case& c : cases) {
        c.hide();
        view->refreshNow();
        settle();
        ASSERT_FALSE(reader->canListen()) << c.what;
        EXPECT_FALSE(byId(*view, QStringLiteral("quib.listen"))->isVisibleTo(view.get())) << c.what;
        EXPECT_FALSE(byId(*view, QStringLiteral("quib.caption"))->isVisibleTo(view.get())) << c.what;
        EXPECT_EQ(top(list) - bottom(pel), gap) << c.what << ": the list sits under Pel as it sat under Listen";
        expectTidy(*view, QString::fromLatin1(c.what));
        c.show();
        view->refreshNow();
        settle();
        ASSERT_TRUE(reader->canListen()) << c.what;
        EXPECT_TRUE(byId(*view, QStringLiteral("quib.listen"))->isVisibleTo(view.get())) << c.what;
        EXPECT_EQ(top(list), listTop) << c.what << ": back in its place";
    }
}

// The question field's placeholder is read against the field as drawn, in
// both languages: at least the 4.5:1 that small text needs.
TEST_F(TutorViewTest, ThePlaceholderIsReadableOnTheField) {
    // Tries the contrast function on two pairs with known results first, so that a wrong formula
    // can't let an unreadable placeholder pass.
    ASSERT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    ASSERT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    auto view = window();
    click(*view, QStringLiteral("quib.start"));
    for (const bool vi : {false, true}) {
        reader->setVietnamese(vi);
        view->refreshNow();
        settle();
        auto* field = byId<QuestionField>(*view, QStringLiteral("quib.input"));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->text().isEmpty());
        ASSERT_FALSE(field->placeholderText().isEmpty());
        // Taken from the palette because the drawn letters are smoothed and thin, and no pixel of
        // them need have the full colour.
        const QColor placeholder = field->palette().color(QPalette::PlaceholderText);
        // Behind the text: the field's fill just inside its left padding.
        const QColor fill = field->grab().toImage().pixelColor(4, field->height() / 2);
        EXPECT_GE(contrastRatio(placeholder, fill), 4.5) << placeholder.name(QColor::HexArgb).toStdString() << " on "
                                                         << fill.name().toStdString() << (vi ? " vi" : " en");
    }
}

TEST_F(TutorViewTest, EveryControlIsNamedAndReachableByKeyboard) {
    auto view = window();
    click(*view, QStringLiteral("quib.start"));
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(view.get()) || qobject_cast<QScrollBar*>(button->parentWidget()))
            continue;
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << button->objectName().toStdString();
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(access, nullptr);
        EXPECT_FALSE(access->text(QAccessible::Name).isEmpty()) << button->objectName().toStdString();
        // The link to another lesson is the one button without a name of this kind; it is reached
        // through its card.
        if (button != view->findChild<AnswerCard*>()->lessonLink()) {
            EXPECT_TRUE(button->objectName().startsWith(QStringLiteral("quib.")))
                << button->metaObject()->className() << " " << button->text().toStdString();
        }
    }
    // The open lesson's card says that it is selected to a screen reader too, not by its look
    // alone.
    auto* selected = byId<LessonCard>(*view, QStringLiteral("quib.lesson.0"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(selected)->state().selected);

    // Space presses a focused control.
    auto* next = byId<QAbstractButton>(*view, QStringLiteral("quib.next"));
    next->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next, Qt::Key_Space);
    settle();
    EXPECT_TRUE(shows(*view, QStringLiteral("Lesson 2 of 8")));
}

// How much of `widget` the window shows: its rectangle cut by each part it
// lies in, a scrolled part's viewport among them.
QSize inSight(QWidget* widget) {
    QRect shown = widget->rect();
    // Goes up one parent at a time, moves the rectangle into the parent's coordinates and keeps
    // only what lies inside it. A button 40 high at y 180 in a viewport 200 high keeps 20, so its
    // size no longer equals the widget's own. Siblings lying over it are not considered.
    for (QWidget* part = widget; !part->isWindow() && part->parentWidget() != nullptr; part = part->parentWidget())
        shown = shown.translated(part->pos()) & part->parentWidget()->rect();
    return shown.size();
}

// A window that a small or scaled screen leaves shorter than 850 x 680 (the
// sizes the window takes on 1280 x 720 at 1.5, 1920 x 1080 at 2, 1280 x 720
// at 1): nothing is cut, the question bar and the header stay in sight, and
// every control comes into sight as Tab reaches it, scrolled there if need
// be; Page Down scrolls a welcome page that is too tall.
TEST_F(TutorViewTest, AShortWindowKeepsEveryControlInReach) {
    auto view = window();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    // The window's own minimum would stop resize() from reaching the short sizes below. That the
    // size was really taken is asserted after each resize.
    view->setMinimumSize(0, 0);
    const struct {
        QSize size;
        bool welcomeScrolls;
    } sizes[] = {{QSize(851, 439), true}, {QSize(958, 504), true}, {QSize(960, 671), false}};
    const struct {
        const char* page;
        std::optional<qint64> lesson;
        bool ask;
        // Controls that must be in sight without scrolling. Places not filled in are null and are
        // skipped when the list is read.
        const char* pinned[4];
    } pages[] = {
        {"welcome", std::nullopt, false, {"quib.en", "quib.vi"}},
        {"lesson 1", 0, false, {"quib.home", "quib.input", "quib.mic", "quib.ask"}},
        {"lesson 8", 7, false, {"quib.home", "quib.next", "quib.mic", "quib.ask"}},
        {"answer", 2, true, {"quib.home", "quib.input", "quib.mic", "quib.ask"}},
    };
    for (const auto& size : sizes) {
        for (const auto& page : pages) {
            const std::string where =
                std::to_string(size.size.width()) + "x" + std::to_string(size.size.height()) + " " + page.page;
            SCOPED_TRACE(where);
            // Going home first drops any search and lesson of the page before, so every page is
            // entered from the same state.
            reader->home();
            if (page.lesson)
                reader->open(*page.lesson);
            if (page.ask) {
                reader->setQuery(QStringLiteral("where do I find agents"));
                reader->ask();
            }
            resize(*view, size.size.width(), size.size.height());
            ASSERT_EQ(view->size(), size.size);
            expectTidy(*view, QString::fromStdString(where));
            for (const char* id : page.pinned) {
                if (id == nullptr)
                    continue;
                QWidget* control = byId(*view, QString::fromLatin1(id));
                ASSERT_NE(control, nullptr) << id;
                // Any part cut off makes the sizes differ, so the control has to be wholly in
                // sight.
                EXPECT_EQ(inSight(control), control->size()) << id << " is not in sight";
            }

            // Round the whole Tab chain once.
            QWidget* first = byId(*view, QStringLiteral("quib.en"));
            QList<QWidget*> reached{first};
            first->setFocus(Qt::TabFocusReason);
            settle();
            // The limit keeps a chain that never returns to its start from running for ever. The
            // loop normally ends much sooner, when the focus is back where it began.
            for (int step = 0; step < 80; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle();
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                if (focus == first)
                    break;
                reached << focus;
                EXPECT_EQ(inSight(focus), focus->size())
                    << focus->metaObject()->className() << " " << focus->objectName().toStdString()
                    << " has the focus out of sight";
            }
            // The other direction: the walk shows that whatever it reached is in sight, and this
            // shows that it left out no enabled button.
            for (PaintedButton* button : view->findChildren<PaintedButton*>()) {
                if (button->isVisibleTo(view.get()) && button->isEnabled()) {
                    EXPECT_TRUE(reached.contains(button)) << button->objectName().toStdString() << " never reached";
                }
            }

            if (!page.lesson) {
                QScrollBar* bar = nullptr;
                for (QScrollArea* area : view->findChildren<QScrollArea*>()) {
                    // The area is recognised by its content, which has to contain the welcome
                    // page; the lesson has a scroll area of its own.
                    if (area->isVisibleTo(view.get()) && area->widget()->isAncestorOf(welcomeOf(*view)))
                        bar = area->verticalScrollBar();
                }
                ASSERT_NE(bar, nullptr) << "the welcome page scrolls in no area";
                EXPECT_EQ(bar->maximum() > 0, size.welcomeScrolls);
                auto* start = byId(*view, QStringLiteral("quib.start"));
                start->setFocus(Qt::TabFocusReason);
                settle();
                // Set after the focus, which may have scrolled the page to show the button.
                bar->setValue(0);
                QTest::keyClick(start, Qt::Key_PageDown);
                settle();
                EXPECT_EQ(bar->value() > 0, size.welcomeScrolls) << "Page Down on the welcome page";
                EXPECT_EQ(QApplication::focusWidget(), start);
            }
        }
    }
}

// The first frame shows the sky drawn for the view's size, also when the view
// is resized before it first paints: the sky drawn ahead for the size it was
// built at does not stand in for it.
TEST_F(TutorViewTest, FirstFrameShowsTheSkyOfItsSize) {
    for (const QSize size : {QSize(960, 710), QSize(850, 680), QSize(1100, 800)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        reader = std::make_unique<QuibReader>(QuibCourse::embedded(), false, true, TutorView::windowEnvironment());
        TutorView view(*reader);
        view.resize(size);
        // Grabbed straight after the resize, without showing the window or running the event loop,
        // so this really is the first thing it paints.
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), size) << name.toStdString();
        QImage expected(size, QImage::Format_RGB32);
        QPainter painter(&expected);
        // The same gradient from corner to corner, drawn here independently with the same painter,
        // so the pixels can be compared for equality and not just for likeness.
        QLinearGradient sky(QPointF(0, 0), QPointF(size.width(), size.height()));
        sky.setColorAt(0.0, rgb(0x132F53));
        sky.setColorAt(0.5, rgb(0x0B1D38));
        sky.setColorAt(1.0, rgb(0x09172E));
        painter.fillRect(QRect(QPoint(0, 0), size), sky);
        painter.end();
        // The corners, outside the view's margins, show the sky alone.
        const int right = size.width() - 3;
        const int bottom = size.height() - 3;
        for (const QPoint at : {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom)})
            EXPECT_EQ(shown.pixel(at), expected.pixel(at)) << name.toStdString() << " at " << at.x() << "," << at.y();
    }
}

// A card's title is fitted again when the title or the card's width changes.
TEST_F(TutorViewTest, CardTitleFollowsItsTitleAndWidth) {
    const QString shortTitle = QStringLiteral("Navigate Quib");
    const QString longTitle = QStringLiteral("Release the module to every team and teach them how it works");
    // The card stands alone and is never shown, so the title has to be fitted by the setters and
    // the resize and can't wait for a paint.
    LessonCard card(0, false);
    card.setTitle(shortTitle);
    card.resize(460, card.height());
    const auto lines = [&card] { return card.titleLines().join(QLatin1Char('|')).toStdString(); };
    EXPECT_EQ(lines(), shortTitle.toStdString());
    card.setTitle(longTitle);
    EXPECT_EQ(card.titleLines().size(), 2) << lines();
    EXPECT_TRUE(card.titleLines().join(QLatin1Char(' ')).startsWith(QStringLiteral("Release the module"))) << lines();
    // Changes the width alone, then back again, so a fitting kept from the earlier width would be
    // noticed in both directions.
    card.resize(2000, card.height());
    EXPECT_EQ(lines(), longTitle.toStdString());
    card.resize(460, card.height());
    EXPECT_EQ(card.titleLines().size(), 2) << lines();
}

// A value worked out ahead comes from the worker when the worker has begun
// it, the asker waiting for it, and from the asking thread when no worker
// has begun it: a busy pool never holds the asker back. Either way the work
// runs once.
TEST(Ahead, ComesFromWhicheverThreadBeginsItAndRunsOnce) {
    for (const bool poolBusy : {false, true}) {
        SCOPED_TRACE(poolBusy ? "pool busy" : "pool free");
        QThreadPool pool;
        // With one thread, a single blocked task keeps the whole pool busy.
        pool.setMaxThreadCount(1);
        QSemaphore blocking;
        QSemaphore unblock;
        if (poolBusy) {
            pool.start([&] {
                blocking.release();
                // This wait and the others in the test have a limit of two seconds, so a fault
                // shows as a failed check and does not hang the run.
                unblock.tryAcquire(1, 2000);
            });
            blocking.acquire();  // the pool's one thread is taken
        }
        std::atomic<int> runs{0};
        QSemaphore began;
        QSemaphore finish;
        // The value is the ID of the thread that did the work, so take() itself tells who ran it.
        Ahead<std::thread::id> ahead([&] {
            ++runs;
            began.release();
            finish.tryAcquire(1, 2000);
            return std::this_thread::get_id();
        });
        ahead.startIn(&pool);
        if (!poolBusy) {
            ASSERT_TRUE(began.tryAcquire(1, 2000));  // the worker is inside the work
        }
        // Lets the work end a moment after the asker has begun to wait; a
        // busy pool is freed only long after.
        std::thread release([&] {
            // The pauses tell the two ways apart. In a busy pool the asker has to do the work
            // itself and is done after about 50 ms; if it waited for the worker instead, the pool
            // would be freed only some 500 ms later and the ID would be the worker's.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finish.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            unblock.release();
        });
        const std::thread::id from = ahead.take();
        EXPECT_FALSE(ahead.pending());
        if (poolBusy) {
            EXPECT_EQ(from, std::this_thread::get_id());
        } else {
            EXPECT_NE(from, std::this_thread::get_id());
        }
        release.join();
        // The pool may still hold the queued task. Waiting gives it the chance to run the work a
        // second time before the runs are counted, and also makes sure that no thread still uses
        // the semaphores when they go out of scope.
        pool.waitForDone();
        EXPECT_EQ(runs.load(), 1);
    }
}

// The persona paints the window's sky behind itself (so that a frame
// repaints nothing behind it): the window looks as it does with the sky
// painted under the persona by the window, on both pages and at a second
// size.
TEST_F(TutorViewTest, PersonaPaintsTheSkyBehindItAsTheWindowWould) {
    auto view = window();
    const QSize sizes[] = {QSize(960, 710), QSize(850, 680)};
    for (const bool lesson : {false, true}) {
        // The first round looks at the welcome page of the new window, the second opens a lesson,
        // whose page has a persona of its own.
        if (lesson)
            click(*view, QStringLiteral("quib.lesson.0"));
        Avatar* avatar = nullptr;
        for (Avatar* candidate : view->findChildren<Avatar*>())
            if (candidate->isVisibleTo(view.get()))
                avatar = candidate;
        ASSERT_NE(avatar, nullptr) << lesson;
        EXPECT_TRUE(avatar->testAttribute(Qt::WA_OpaquePaintEvent)) << lesson;
        // Without motion the persona stands still, so pictures taken at different moments can be
        // compared pixel by pixel.
        avatar->setReduceMotion(true);
        const auto pictures = [&] {
            QList<QImage> result;
            for (const QSize size : sizes) {
                resize(*view, size.width(), size.height());
                result << view->grab().toImage();
            }
            return result;
        };
        const QList<QImage> own = pictures();
        // Without the underlay the persona no longer claims to cover its whole area, so Qt paints
        // the window behind it first. These are the pictures to compare with.
        avatar->setUnderlay({});
        EXPECT_FALSE(avatar->testAttribute(Qt::WA_OpaquePaintEvent));
        const QList<QImage> behind = pictures();
        for (qsizetype i = 0; i < own.size(); ++i)
            EXPECT_EQ(own[i], behind[i]) << lesson << " " << sizes[i].width();
    }
}

TEST_F(TutorViewTest, PicturesAtBothSizesAndLanguages) {
    // Pictures are written on every run, into a folder that is removed at the end, so the path
    // that writes them is tested even when nobody asked to keep them.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QStringList folders{temporary.path()};
    const QString extra = qEnvironmentVariable("TUTOR_VIEW_SHOTS");
    if (!extra.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(extra));
        folders << extra;
    }
    auto view = window();
    const QuibCourse::FAQ& faq = QuibCourse::embedded()->lessons[1].en.faqs[0];
    for (const QSize size : {QSize(960, 710), QSize(850, 680)}) {
        for (const bool vi : {false, true}) {
            // Back to the welcome page for each size and language, as the round before ended on an
            // answer.
            reader->home();
            reader->setVietnamese(vi);
            resize(*view, size.width(), size.height());
            const QString tag = QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(vi ? "vi" : "en");
            // The name carries page, size and language, so no two pictures of a run share one,
            // which the exclusive creation of the files depends on.
            auto shoot = [&](const QString& page) {
                view->refreshNow();
                settle();
                expectTidy(*view, tag + QLatin1Char(' ') + page);
                const QPixmap picture = view->grab();
                EXPECT_EQ(picture.size(), size);
                for (const QString& folder : folders)
                    writeShot(picture, folder, QStringLiteral("tutor-%1-%2.png").arg(page, tag));
            };
            shoot(QStringLiteral("welcome"));
            click(*view, QStringLiteral("quib.lesson.1"));
            shoot(QStringLiteral("lesson"));
            // A question of the lesson that is open, in the language shown.
            reader->setQuery(vi ? QuibCourse::embedded()->lessons[1].vi.faqs[0].question : faq.question);
            reader->ask();
            ASSERT_TRUE(reader->hit().has_value());
            shoot(QStringLiteral("answer"));
        }
    }
    for (const QString& folder : folders)
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("tutor-*.png")}).size(), 12);
}

}  // namespace

// ---- The view kit ----

TEST(TextFitTest, ShrinksThenCutsAtTheChosenEnd) {
    ASSERT_TRUE(Fonts::install(fontsFolder));
    QFont font = Fonts::sans(20);
    const QString shortText = QStringLiteral("Read the lesson");
    const QString longText = QStringLiteral(
        "the words the persona read aloud most recently, far more than two narrow lines can hold at any size here");
    struct Case {
        QString text;
        qreal width;
        int maxLines;
        qreal minScale;
        TextFit::Cut cut;
        bool shrunk;
        bool cut_;
    };
    const QFontMetrics metrics(font);
    // The width the text takes at full size, with 2 px to spare. The narrower cases are fractions
    // of it, so they do not depend on the font's exact metrics.
    const qreal fitsExactly = metrics.horizontalAdvance(shortText) + 2;
    // At 0.9 of the width the text fits once it has shrunk, as it may go down to 0.8. At 0.5 it
    // would need to go below that, so it stops at the limit and is cut as well. A line count of 0
    // sets no limit: the long text then wraps over as many lines as it needs and nothing is lost.
    const Case cases[] = {
        {shortText, 400, 1, 0.8, TextFit::Cut::tail, false, false},
        {shortText, fitsExactly * 0.9, 1, 0.8, TextFit::Cut::tail, true, false},
        {shortText, fitsExactly * 0.5, 1, 0.8, TextFit::Cut::tail, true, true},
        {longText, 180, 2, 0.88, TextFit::Cut::head, true, true},
        {longText, 180, 2, 0.88, TextFit::Cut::tail, true, true},
        {longText, 180, 0, 1.0, TextFit::Cut::tail, false, false},
    };
    for (const Case& c : cases) {
        const TextFit::Result result = TextFit::fit(c.text, font, c.width, c.maxLines, c.minScale, c.cut);
        SCOPED_TRACE(c.text.toStdString() + " width " + std::to_string(c.width));
        EXPECT_EQ(result.shrunk, c.shrunk);
        EXPECT_EQ(result.cut, c.cut_);
        if (c.maxLines > 0) {
            EXPECT_LE(result.lines.size(), c.maxLines);
        }
        // The conversion rounds down: 20 px at 0.88 is 17.6, so 17 is still allowed.
        EXPECT_GE(result.font.pixelSize(), int(20 * c.minScale));
        const QFontMetricsF fitted(result.font);
        for (const QString& line : result.lines)
            EXPECT_LE(fitted.horizontalAdvance(line), c.width + 0.5) << line.toStdString();
        if (c.cut_ && c.cut == TextFit::Cut::head) {
            // A cut at the head keeps the end of the text, with the ellipsis before the first word
            // kept.
            EXPECT_TRUE(result.lines.first().startsWith(QChar(0x2026)));
            EXPECT_TRUE(result.lines.last().endsWith(QStringLiteral("size here")));
        }
        if (c.cut_ && c.cut == TextFit::Cut::tail) {
            EXPECT_TRUE(result.lines.last().endsWith(QChar(0x2026)));
            EXPECT_TRUE(result.lines.first().startsWith(c.text.left(3)));
        }
        if (!c.cut_) {
            // Lines break at spaces, so joining them with a space has to give back the whole text.
            // This catches a word lost without cut being set.
            EXPECT_EQ(result.lines.join(QLatin1Char(' ')), c.text);
        }
    }
}

TEST(TextFitTest, BalancedLinesComeOutEvenAndAListBreaksBetweenItsItems) {
    ASSERT_TRUE(Fonts::install(fontsFolder));
    const QFont mono = Fonts::mono(13, QFont::Bold);
    const QFont sans = Fonts::sans(14);
    const QString list = QStringLiteral("Sandbox · No timer · No real payments");
    const QString prose = QStringLiteral("The title changes only when the newest note arrives at the desk");
    const auto advance = [](const QFont& font, const QString& text) {
        return QFontMetricsF(font).horizontalAdvance(text);
    };
    struct Case {
        const char* what;
        QString text;
        QFont font;
        qreal width;
        // Given only where the breaks are known in advance; for the others the evenness is worked
        // out from the widths.
        QStringList lines;  // empty: only as even as the breaks allow
    };
    const Case cases[] = {
        {"list",
         list,
         mono,
         advance(mono, list) * 0.8,
         {QStringLiteral("Sandbox · No timer ·"), QStringLiteral("No real payments")}},
        {"list on one line", list, mono, advance(mono, list) + 2, {list}},
        {"items wider than the width", list, mono, advance(mono, QStringLiteral("Sandbox ·")) * 0.9, {}},
        {"prose", prose, sans, advance(sans, prose) * 0.7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextFit::Result balanced = TextFit::balance(c.text, c.font, c.width);
        // The same text filled line by line is the measure: balancing may move the breaks but must
        // cost neither an extra line nor height.
        const TextFit::Result full = TextFit::fit(c.text, c.font, c.width, 0, 1.0, TextFit::Cut::tail);
        EXPECT_FALSE(balanced.cut);
        EXPECT_EQ(balanced.lines.join(QLatin1Char(' ')), c.text);
        EXPECT_EQ(balanced.lines.size(), full.lines.size());
        EXPECT_EQ(balanced.height, full.height);
        qreal widest = 0;
        for (const QString& line : balanced.lines)
            widest = qMax(widest, advance(balanced.font, line));
        EXPECT_LE(widest, c.width + 0.5);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(balanced.lines, c.lines);
        } else if (balanced.lines.size() > 1) {
            // No narrower width keeps the count, so the lines are even.
            qreal fullWidest = 0;
            for (const QString& line : full.lines)
                fullWidest = qMax(fullWidest, advance(full.font, line));
            EXPECT_LE(widest, fullWidest);
            // Narrowing the box by one more pixel forces another line, so the widest line is as
            // short as this number of lines allows.
            EXPECT_GT(TextFit::fit(c.text, c.font, widest - 1, 0, 1.0, TextFit::Cut::tail).lines.size(),
                      balanced.lines.size());
        }
    }
}

TEST(TextFitTest, HeadCutKeepsLettersWhole) {
    ASSERT_TRUE(Fonts::install(fontsFolder));
    // Decomposed marks must stay on their letters.
    const QString text = QString(QStringLiteral("Đã xóa phiên. Hãy bắt đầu lại từ đầu với một câu hỏi mới"))
                             .normalized(QString::NormalizationForm_D);
    const TextFit::Result result = TextFit::fit(text, Fonts::sans(14), 120, 1, 1.0, TextFit::Cut::head);
    ASSERT_TRUE(result.cut);
    // Without the ellipsis in front, what remains is a true ending of the text. The first
    // character kept must not be a combining mark, whose letter would have been cut away, and the
    // one just before it in the full text must be a space: with 50 characters of which 10 are
    // kept, that is the one at index 39.
    const QString kept = result.lines.first().mid(1);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_NE(kept.front().category(), QChar::Mark_NonSpacing);
    EXPECT_TRUE(text.endsWith(kept));
    // The cut falls between words.
    EXPECT_TRUE(text.at(text.size() - kept.size() - 1).isSpace());
}

TEST(SymbolsTest, EveryNameDrawsAGlyphOfTheBundledFont) {
    ASSERT_TRUE(Fonts::install(fontsFolder));
    const QFontMetrics metrics(Fonts::symbols(24));
    const QStringList used{QStringLiteral("sparkles"),
                           QStringLiteral("chevron.left"),
                           QStringLiteral("chevron.right"),
                           QStringLiteral("mic.fill"),
                           QStringLiteral("mic.slash.fill"),
                           QStringLiteral("hourglass"),
                           QStringLiteral("stop.fill"),
                           QStringLiteral("speaker.wave.2.fill"),
                           QStringLiteral("arrow.right"),
                           QStringLiteral("arrow.left"),
                           QStringLiteral("arrow.up.right"),
                           QStringLiteral("house"),
                           QStringLiteral("cursorarrow.click"),
                           QStringLiteral("magnifyingglass"),
                           QStringLiteral("plus"),
                           QStringLiteral("minus"),
                           QStringLiteral("bubble.left.fill"),
                           QStringLiteral("book")};
    for (const QString& name : used) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Symbols::has(name));
        const QString glyph = Symbols::glyph(name);
        // One UTF-16 unit, so it is the whole code point and can be handed to the font check as it
        // is.
        ASSERT_EQ(glyph.size(), 1);
        // Asks the font itself, because drawing alone would not show it: for a character the font
        // lacks, a substitute could be drawn in its place.
        EXPECT_TRUE(metrics.inFontUcs4(glyph.front().unicode()));
        const QImage image = Symbols::pixmap(name, Qt::black, 24).toImage();
        EXPECT_EQ(image.size(), QSize(24, 24));
        // Counts pixels more than half opaque. A glyph that is present but empty passes the check
        // of the font and fails this one.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, 12);
    }
    EXPECT_FALSE(Symbols::has(QStringLiteral("no.such.symbol")));
    // An unknown name gives a transparent picture of the size asked for, not a null one, so
    // whoever places it keeps its layout.
    const QImage blank = Symbols::pixmap(QStringLiteral("no.such.symbol"), Qt::black, 16).toImage();
    EXPECT_EQ(blank.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(blank.pixel(8, 8)), 0);
}
