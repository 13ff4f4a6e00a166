// The studio playback on the guide card: the frame it draws, its progress
// and time text, its clock while playing, reduced or paused, and the line
// being heard fitting its box for every recorded question.
#include "partner/gui/StudioPlaybackView.h"
#include "support/PacedOutput.h"
#include "support/PartnerScreenTest.h"

#include "course/LanguagePack.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerSession.h"
#include "partner/StudioEnvelope.h"
#include "persona/gui/PelDraw.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using State = PartnerSession::StudioState;

// Low byte first, as WAV fields need: 48000 is 0xBB80 and is written 80 BB 00 00.
void put(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// A mono 24 kHz studio clip of `seconds`, a square wave whose loudness
// rises and falls each second.
QByteArray clip(double seconds) {
    // Rounded, so a product that falls just short of a whole number does not lose a sample. 7.5 s
    // gives 180000 samples.
    const int samples = int(std::lround(seconds * 24000));
    QByteArray bytes("RIFF");
    put(bytes, quint32(36 + 2 * samples));
    bytes.append("WAVEfmt ");
    for (quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(bytes, word);
    bytes.append("data");
    put(bytes, quint32(2 * samples));
    for (int i = 0; i < samples; ++i) {
        // The position within the current second, from 0 up to 1. The amplitude climbs to 16000 at
        // 0.5 and falls back: 8000 at 0.25 and again at 0.75. The sign flips with each sample.
        const double phase = std::fmod(i / 24000.0, 1.0);
        const qint16 value = qint16((i % 2 ? 1 : -1) * 16000 * (phase < 0.5 ? phase * 2 : 2 - phase * 2));
        bytes.append(char(quint16(value) & 0xff));
        bytes.append(char(quint16(value) >> 8));
    }
    return bytes;
}

const StudioEnvelope& envelope7_5() {
    // Built on the first call and shared by all the tests, as 180000 samples need not be made
    // again for each studio.
    static const StudioEnvelope made = *StudioEnvelope::make(clip(7.5));
    return made;
}

// Pel's dark card, as the guide column draws it behind the view.
class Card : public QWidget {
protected:
    // Gives the grabbed images the dark background that the view's colours are meant for. The view
    // itself is laid out on top.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, rgb(0x102344));
        gradient.setColorAt(0.5, rgb(0x081329));
        gradient.setColorAt(1, rgb(0x0B2940));
        painter.fillRect(rect(), gradient);
    }
};

// A scripted session whose studio plays a 7.5 s clip, and the view on the
// card at the guide column's inner width.
struct Studio {
    // Shows the card before playing, because the view's clock depends on being visible. The
    // defaults give English at 2.46 s, the moment the frame test works out by hand.
    explicit Studio(const LanguagePack& pack = LanguagePack::english(), double at = 2.46)
        : session(std::make_unique<PartnerSession>(*PartnerPractice::embedded(), pack, QString(), true, PracticeProbe(),
                                                   nullptr)) {
        card.setPalette(Theme::darkPalette());
        auto* layout = new QVBoxLayout(&card);
        layout->setContentsMargins(9, 9, 9, 9);
        view = new StudioPlaybackView(session.get());
        // Set explicitly, so that the tests start from the full playing interval.
        view->setReduceMotion(false);
        layout->addWidget(view);
        // The height is the view's 88 + 5 + 48 = 141 plus 9 of margin above and below. The same
        // margins leave 292 of the 310 width to the view.
        card.resize(310, 141 + 18);
        card.show();
        // A constructor cannot return early from a failed ASSERT, so this and the checks in play
        // only record the failure.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&card));
        play(at);
    }

    // Takes the session from rest to playing at the given time. The studio must not be playing
    // already, since a question is then ignored and the first check fails, so callers that replay
    // stop it first.
    void play(double at) {
        session->studioQuestion();
        EXPECT_EQ(session->playback().studio(), State::loading);
        session->playback().studioReadyForQA(std::nullopt, envelope7_5(), at);
        EXPECT_EQ(session->playback().studio(), State::playing);
        // The hooks change the session directly. The refresh shows the new state at once, without
        // waiting for a tick.
        view->refresh();
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        // Gives null when the view has no such child.
        return view->findChild<T*>(name);
    }
    StudioProgress* progress() const { return find<StudioProgress>(u"partner.studioProgress"_s); }
    FitLabel* line() const { return find<FitLabel>(u"partner.studioLine"_s); }

    // Members are destroyed in reverse order, so the card and the view inside it go before the
    // session the view points to. The view is owned by the card through its layout and is not
    // deleted here.
    std::unique_ptr<PartnerSession> session;
    Card card;
    StudioPlaybackView* view = nullptr;
};

class StudioPlaybackViewTest : public PartnerScreenTest {};

// The run of ice pixels along the middle row of the bar.
int icePixels(StudioProgress* bar) {
    // Counts over the whole middle row the pixels close to the ice colour. Red, green and blue may
    // differ by less than 24 in total, which allows for slight blending.
    const QImage image = bar->grab().toImage();
    const QColor ice = Theme::ice();
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        count +=
            std::abs(c.red() - ice.red()) + std::abs(c.green() - ice.green()) + std::abs(c.blue() - ice.blue()) < 24;
    }
    return count;
}

}  // namespace

// Checks that the bar, its accessible value, the time text, the line and Pel's scene all agree on
// one frame.
TEST_F(StudioPlaybackViewTest, TheFrameGivesTheProgressItsValueAndFill) {
    Studio studio;
    const auto frame = studio.view->frame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_DOUBLE_EQ(frame->elapsed, 2.46);
    EXPECT_DOUBLE_EQ(frame->duration, 7.5);

    StudioProgress* bar = studio.progress();
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::ProgressBar);
    // Assistive technology gets the rounded text, 2.46 shown as 2.5, while the numeric value below
    // stays exact.
    EXPECT_EQ(access->text(QAccessible::Value), u"2.5 / 7.5 s"_s);
    EXPECT_EQ(access->text(QAccessible::Name), studio.session->guideStatus());
    EXPECT_EQ(access->childCount(), 0);
    ASSERT_NE(access->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(access->valueInterface()->currentValue().toDouble(), 2.46);
    EXPECT_DOUBLE_EQ(access->valueInterface()->maximumValue().toDouble(), 7.5);

    // The ice fill covers 32.8 % of the bar.
    EXPECT_NEAR(bar->fraction(), 0.328, 1e-9);
    // The painted fill may be off by a pixel and a half, as its edge rarely falls on a whole
    // pixel.
    EXPECT_NEAR(icePixels(bar), 0.328 * bar->width(), 1.5) << bar->width();

    // The time text beside it is skipped by assistive technology.
    auto* time = studio.view->findChild<StudioTime*>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text(), u"2.5 / 7.5 s"_s);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(time)->state().invisible);

    // The line being heard and Pel's mouth come from the same frame.
    EXPECT_EQ(studio.line()->text(), studio.session->playback().studioLine(2.46, 7.5));
    EXPECT_FALSE(studio.line()->text().isEmpty());
    auto* stage = studio.view->findChild<StudioStage*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->scene().pose, PelPose::speak);
    EXPECT_DOUBLE_EQ(stage->scene().elapsed, 2.46);
    EXPECT_EQ(stage->scene().studioLevel, frame->level);
    // At 2.46 s the test clip is near the peak of its third second, at an amplitude of about 0.92
    // * 16000, so a level of 0 would mean the wrong moment was read.
    EXPECT_GT(frame->level, 0);
    EXPECT_EQ(stage->scene().attention, PelAttention::none);
    EXPECT_EQ(stage->height(), 88);
    EXPECT_EQ(studio.view->height(), 88 + 5 + 48);
}

TEST_F(StudioPlaybackViewTest, FillAndTimeTextStayInRange) {
    const struct {
        double fraction;
        double shown;
    } fills[] = {{0.328, 0.328}, {0, 0}, {1, 1}, {-0.4, 0}, {1.7, 1}, {NAN, 0}, {INFINITY, 0}, {-INFINITY, 0}};
    StudioProgress bar;
    bar.resize(200, 6);
    for (const auto& c : fills) {
        // Starts each case from a half-filled bar. A setter that ignored an odd value would leave
        // 0.5 behind and be caught.
        bar.setFraction(0.5);
        bar.setFraction(c.fraction);
        EXPECT_EQ(bar.fraction(), c.shown) << c.fraction;
        EXPECT_NEAR(icePixels(&bar), c.shown * 200, 1.5) << c.fraction;
    }

    // One decimal each, a full stop whatever the locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    const struct {
        double elapsed, duration;
        const char* text;
    } times[] = {
        {2.46, 7.5, "2.5 / 7.5 s"}, {0, 0.12, "0.0 / 0.1 s"}, {7.5, 7.5, "7.5 / 7.5 s"}, {12.04, 15, "12.0 / 15.0 s"}};
    // The cases cover rounding up and down: 2.46 gives 2.5, 12.04 gives 12.0 and 0.12 gives 0.1.
    for (const auto& c : times)
        EXPECT_EQ(StudioProgress::timeText(c.elapsed, c.duration), QString::fromUtf8(c.text));
    QLocale::setDefault(before);
}

// Follows one view through playing, reduced motion, paused, resumed, hidden and stopped. An
// interval of 0 stands for a stopped clock.
TEST_F(StudioPlaybackViewTest, TheClockRunsOnlyWhileShownAndPlaying) {
    Studio studio;
    EXPECT_EQ(studio.view->tickInterval(), StudioPlaybackView::playingInterval);
    // Each tick reads the session again, with no refresh from the screen.
    studio.session->playback().studioTimeForQA(3.04);
    // Compared exactly, since the session hands back the very number it was given. The wait lets
    // the view's own timer fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return studio.view->frame() && studio.view->frame()->elapsed == 3.04; }, 1000));
    EXPECT_EQ(studio.progress()->timeText(), u"3.0 / 7.5 s"_s);

    studio.view->setReduceMotion(true);
    EXPECT_EQ(studio.view->tickInterval(), StudioPlaybackView::reducedInterval);
    EXPECT_TRUE(studio.view->findChild<StudioStage*>()->scene().reduceMotion);
    studio.view->setReduceMotion(false);

    // Paused: drawn once at the bookmark, no clock.
    studio.session->playback().pauseStudio();
    ASSERT_EQ(studio.session->playback().studio(), State::paused);
    // Needed because the pause was made on the session and not through the view. The paused view
    // has to stop its clock and keep showing 3.04 s.
    studio.view->refresh();
    EXPECT_EQ(studio.view->tickInterval(), 0);
    ASSERT_TRUE(studio.view->frame());
    EXPECT_DOUBLE_EQ(studio.view->frame()->elapsed, 3.04);
    EXPECT_EQ(studio.progress()->timeText(), u"3.0 / 7.5 s"_s);

    // Resumed from the bookmark.
    studio.session->playback().resumeStudio();
    // The clip comes with a time of 0, yet the frame must stand at the bookmark of 3.04 s.
    studio.session->playback().studioReadyForQA(std::nullopt, envelope7_5(), 0);
    studio.view->refresh();
    EXPECT_EQ(studio.view->tickInterval(), StudioPlaybackView::playingInterval);
    EXPECT_DOUBLE_EQ(studio.view->frame()->elapsed, 3.04);

    // Hidden: no clock; shown again while playing: the clock is back.
    studio.view->hide();
    EXPECT_EQ(studio.view->tickInterval(), 0);
    // A refresh can reach a hidden view while the session still plays. It must not restart the
    // clock.
    studio.view->refresh();
    EXPECT_EQ(studio.view->tickInterval(), 0);
    studio.view->show();
    EXPECT_EQ(studio.view->tickInterval(), StudioPlaybackView::playingInterval);

    // Stopped: no frame, the block under Pel stays empty at its height.
    studio.session->playback().stopStudio();
    studio.view->refresh();
    EXPECT_EQ(studio.view->tickInterval(), 0);
    EXPECT_FALSE(studio.view->frame());
    // Asked relative to the view, so the answer is about the label itself and not about whether
    // the card is on screen.
    EXPECT_FALSE(studio.line()->isVisibleTo(studio.view));
    EXPECT_FALSE(studio.progress()->isVisibleTo(studio.view));
    const PelScene& scene = studio.view->findChild<StudioStage*>()->scene();
    EXPECT_EQ(scene.elapsed, 0);
    EXPECT_EQ(scene.studioLevel, 0.0) << "a level is always given";
    // The same 141 as while playing, so the card does not jump when the studio stops.
    EXPECT_EQ(studio.view->height(), 88 + 5 + 48);
}

// Walks the whole book in both languages and checks each phrase at the moment it is shown, using
// the label's own layout result.
TEST_F(StudioPlaybackViewTest, EveryLineBeingHeardFitsItsBox) {
    int questions = 0;
    for (const LanguagePack* pack : {&LanguagePack::english(), &LanguagePack::vietnamese()}) {
        Studio studio(*pack, 0);
        for (PartnerPractice::Level level :
             {PartnerPractice::Level::basic, PartnerPractice::Level::developer, PartnerPractice::Level::advanced}) {
            // Stopped before the level changes, so that the studio is at rest when the first
            // question is played.
            studio.session->playback().stopStudio();
            studio.session->select(level);
            const int count = int(studio.session->practice().questions().size());
            for (int i = 0; i < count; ++i) {
                studio.session->playback().stopStudio();
                // Selecting a level leaves its first question current, so the walk moves on only
                // from the second one.
                if (i > 0)
                    studio.session->move(1);
                studio.play(0);
                const QString id = studio.session->practice().current().id;
                ASSERT_FALSE(studio.session->playback().studioPhrases().isEmpty()) << id.toStdString();
                ++questions;
                for (const PartnerSession::Phrase& phrase : studio.session->playback().studioPhrases()) {
                    // The moment the phrase is heard.
                    const double end = studio.session->playback().studioPhrases().last().end;
                    // Scales the phrase's end to the 7.5 s clip, half a unit early to stay inside
                    // the phrase. With ends at 40 and 100, the times would be 7.5 * 39.5 / 100 =
                    // 2.96 s and 7.5 * 99.5 / 100 = 7.46 s.
                    studio.session->playback().studioTimeForQA(7.5 * (phrase.end - 0.5) / end);
                    studio.view->refresh();
                    // Makes sure the intended phrase is on show. Without this the fit below could
                    // be measured on another line.
                    ASSERT_EQ(studio.line()->text(), phrase.line) << id.toStdString();
                    const TextFit::Result fitted = studio.line()->layout();
                    // The text must fit whole: not cut, at most two lines, and no higher than 30.
                    EXPECT_FALSE(fitted.cut) << id.toStdString() << ": " << phrase.line.toStdString();
                    EXPECT_LE(fitted.height, 30) << id.toStdString() << ": " << phrase.line.toStdString();
                    EXPECT_LE(fitted.lines.size(), 2);
                }
            }
        }
    }
    // Every case of the book, in both languages.
    EXPECT_EQ(questions, 2 * 36);
}

TEST_F(StudioPlaybackViewTest, RendersPlayingAndPausedInBothLanguages) {
    // When the variable is unset no image is written and the test checks the layout alone. When it
    // is set, the pictures are kept in that folder for someone to look at.
    const QString keep = qEnvironmentVariable("PARTNER_VIEW_RENDER_DIR");
    for (const LanguagePack* pack : {&LanguagePack::english(), &LanguagePack::vietnamese()}) {
        Studio studio(*pack);
        const auto shot = [&](const QString& state) {
            // Lets pending layout and paint events run before anything is measured or grabbed.
            QApplication::processEvents();
            // The time text keeps its whole width beside the bar.
            auto* time = studio.view->findChild<StudioTime*>();
            EXPECT_GE(time->width(), time->sizeHint().width());
            // The right edge of the time text, in the view's coordinates, must stay at least 12
            // from the view's edge.
            EXPECT_LE(time->mapTo(studio.view, QPoint(time->width(), 0)).x(), studio.view->width() - 12);
            // Grabs the card and not just the view, so the dark background is in the picture.
            const QImage image = studio.card.grab().toImage();
            EXPECT_FALSE(image.isNull());
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                image.save(QDir(keep).filePath(u"studio-%1-%2.png"_s.arg(pack->id(), state)));
            }
        };
        shot(u"playing"_s);
        // Moved before the pause, which takes 5.1 s as its bookmark, so the paused picture shows a
        // different moment from the playing one at 2.46 s.
        studio.session->playback().studioTimeForQA(5.1);
        studio.session->playback().pauseStudio();
        studio.view->refresh();
        shot(u"paused"_s);
    }
}
