/*
 * Draws the figure, its backdrop and whole scenes into off-screen images and checks their pixels,
 * then shows live avatar widgets and checks their frame rate, clocks, accessibility and painted
 * output. The small helpers at the top turn a scene, stage, frame or drawing lambda into a
 * transparent image and reduce two images to a bounding box or a largest channel difference. Scene
 * tests compare a picture made with kept layers against one made without them, so fresh drawing is
 * the reference. Widget tests need a running event loop: they show the avatar, wait until it is
 * exposed, and then count paints or read back the window.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QBackingStore>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <numbers>
#include <set>

#include "persona/PelEnums.h"
#include "persona/gui/Avatar.h"
#include "persona/gui/PelDraw.h"
#include "persona/gui/PelFigureLayer.h"
#include "persona/gui/PelFrame.h"
#include "persona/gui/PelScene.h"
#include "persona/gui/PelStage.h"

using namespace Pel;

namespace {

// At this size fitScene gives scale 1 and no offset, so pixel positions in the tests below are
// design coordinates as they stand.
const QSize design(420, 240);

QImage blank(QSize size) {
    // A new QImage holds undefined pixels, so the fill is what makes untouched pixels compare
    // equal from one picture to the next.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The context starts from an unmoved painter, so body draws in plain pixel coordinates.
// Antialiasing is on, which is why edge pixels have partial alpha and the tests sample well inside
// or outside a shape.
QImage draw(QSize size, const std::function<void(PelContext&)>& body) {
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PelContext context(painter);
    body(context);
    // Drawing has to be finished before the image is handed back, so the painter is ended
    // explicitly rather than left to its destructor.
    painter.end();
    return image;
}

// With both layers null the scene is drawn afresh, which the tests take as the reference. A layer
// passed in belongs to the caller and carries its kept pictures from one call to the next.
QImage renderScene(const PelScene& scene, QSize size = design, PelStageLayer* layer = nullptr,
                   PelFigureLayer* figure = nullptr) {
    QImage image = blank(size);
    QPainter painter(&image);
    scene.render(painter, QSizeF(size), layer, figure);
    painter.end();
    return image;
}

QImage renderStage(const PelStage& stage, QSize size = design) {
    QImage image = blank(size);
    QPainter painter(&image);
    stage.render(painter, QSizeF(size));
    painter.end();
    return image;
}

// Skips the scene's fitting step, so the figure lands in design coordinates and has no backdrop
// behind it.
QImage renderFrame(const PelFrame& frame) {
    return draw(design, [&](PelContext& context) { frame.character(context); });
}

// The smallest rectangle holding every pixel that differs; empty when none.
QRect differences(const QImage& a, const QImage& b) {
    // Starts as a null rectangle, which gives way entirely to the first pixel united with it.
    // Equal images therefore return a null rectangle. The loops run over the size of a, so b must
    // be at least as large.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect painted(const QImage& image) {
    // A pixel counts as painted as soon as it differs from full transparency, so even the faintest
    // edge of a glow widens the box.
    return differences(image, blank(image.size()));
}

// The largest difference of any channel of any pixel.
int maxDifference(const QImage& a, const QImage& b) {
    // Alpha counts like a colour channel here, so a pixel that is covered in one picture and empty
    // in the other shows up even when it is black.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// Encodes in memory, so two pictures can be compared as the bytes a file would hold.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The names go into failure messages and into the file names of the rendered pictures, so changing
// one renames files. There is no default case, which lets a compiler warn when a pose is added
// without a name.
const char* poseName(PelPose pose) {
    switch (pose) {
        case PelPose::idle: return "idle";
        case PelPose::listen: return "listen";
        case PelPose::speak: return "speak";
        case PelPose::paused: return "paused";
        case PelPose::retry: return "retry";
        case PelPose::solved: return "solved";
    }
    return "?";
}

const char* attentionName(PelAttention attention) {
    switch (attention) {
        case PelAttention::none: return "none";
        case PelAttention::listening: return "listening";
        case PelAttention::detected: return "detected";
        case PelAttention::processing: return "processing";
    }
    return "?";
}

}  // namespace

// ---- enumerations

TEST(PelEnums, CasesInDeclarationOrder) {
    // Order and length are compared as well as membership. Many tests below loop over allCases, so
    // a case missing from it would silently go untested there.
    EXPECT_EQ(allCases<PelPose>(), (std::array{PelPose::idle, PelPose::listen, PelPose::speak, PelPose::paused,
                                               PelPose::retry, PelPose::solved}));
    EXPECT_EQ(allCases<PelAttention>(), (std::array{PelAttention::none, PelAttention::listening, PelAttention::detected,
                                                    PelAttention::processing}));
    EXPECT_EQ(allCases<PelAvatar>(), (std::array{PelAvatar::pel, PelAvatar::kite}));
    EXPECT_EQ(allCases<PelSky>(), (std::array{PelSky::observatory, PelSky::aurora, PelSky::calm}));
}

TEST(PelEnums, RawValuesMatchWholeTextAndCase) {
    // Every text is tried against both enumerations, so a row also states that a sky's name is no
    // avatar and the reverse. "calm" differs by case and "Calm " by a trailing space, and both
    // must give no value.
    const struct {
        QString text;
        std::optional<PelSky> sky;
        std::optional<PelAvatar> avatar;
    } cases[] = {
        {"Observatory", PelSky::observatory, std::nullopt},
        {"Aurora", PelSky::aurora, std::nullopt},
        {"Calm", PelSky::calm, std::nullopt},
        {"calm", std::nullopt, std::nullopt},
        {"Calm ", std::nullopt, std::nullopt},
        {"Pel", std::nullopt, PelAvatar::pel},
        {"Kite", std::nullopt, PelAvatar::kite},
        {"kite", std::nullopt, std::nullopt},
        {"KITE", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromString<PelSky>(c.text), c.sky) << c.text.toStdString();
        EXPECT_EQ(fromString<PelAvatar>(c.text), c.avatar) << c.text.toStdString();
    }
    // Round trip: the text written for a case must read back as that same case, which ties
    // toString and fromString together when either is edited.
    for (PelSky sky : allCases<PelSky>())
        EXPECT_EQ(fromString<PelSky>(toString(sky)), sky);
    for (PelAvatar avatar : allCases<PelAvatar>())
        EXPECT_EQ(fromString<PelAvatar>(toString(avatar)), avatar);
}

TEST(PelEnums, AccentOfEachPose) {
    // Idle and solved share 0xFFCB56, so the accent alone does not tell these two poses apart.
    const std::pair<PelPose, quint32> cases[] = {
        {PelPose::idle, 0xFFCB56},   {PelPose::listen, 0x54FFB9}, {PelPose::speak, 0x72FFFF},
        {PelPose::paused, 0xBAB3EF}, {PelPose::retry, 0xFFAA79},  {PelPose::solved, 0xFFCB56},
    };
    for (const auto& [pose, hex] : cases) {
        EXPECT_EQ(accent(pose), hex) << poseName(pose);
        EXPECT_EQ(accentColor(pose), rgb(hex)) << poseName(pose);
    }
    // Two accents are also palette colours. Changing ice() or gold() without the matching accent
    // breaks the pairing.
    EXPECT_EQ(accentColor(PelPose::speak), ice());
    EXPECT_EQ(accentColor(PelPose::idle), gold());
}

// ---- palette and primitives

TEST(PelDraw, RgbTakesChannelsFromTheHexValue) {
    // 0x07132C must split into 7, 19 and 44, with red in the highest byte. 0x123456 has three
    // different channels, so two swapped ones would be noticed.
    const struct {
        quint32 hex;
        int r, g, b;
    } cases[] = {
        {0x000000, 0, 0, 0},          {0xFFFFFF, 255, 255, 255}, {0x07132C, 7, 19, 44},
        {0x123456, 0x12, 0x34, 0x56}, {0xFF0000, 255, 0, 0},
    };
    for (const auto& c : cases) {
        const QColor colour = rgb(c.hex);
        EXPECT_EQ(colour.red(), c.r) << std::hex << c.hex;
        EXPECT_EQ(colour.green(), c.g) << std::hex << c.hex;
        EXPECT_EQ(colour.blue(), c.b) << std::hex << c.hex;
        EXPECT_EQ(colour.alpha(), 255) << std::hex << c.hex;
    }
    EXPECT_EQ(rgb(0x07132C), ink());
    // The gradients are pinned by length and by one entry each: pearl ends in ice, and gold is the
    // second colour of brass.
    EXPECT_EQ(pearl().size(), 5);
    EXPECT_EQ(pearl().last(), ice());
    EXPECT_EQ(brass().size(), 4);
    EXPECT_EQ(brass()[1], gold());
}

TEST(PelDraw, FillsByNonZeroWinding) {
    // A five-pointed star drawn in one stroke: its middle is wound twice.
    QList<QPointF> star;
    // Each corner lies 4/5 of pi, or 144 degrees, past the last one, starting at the top. Joining
    // every second point of a pentagon this way makes the outline cross itself.
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star.append(pt(50 + 45 * std::cos(a), 50 + 45 * std::sin(a)));
    }
    const QImage image = draw({100, 100}, [&](PelContext& c) { c.paint(polygon(star), Qt::black); });
    // The sample lies in the inner pentagon. Even-odd filling would count two windings there and
    // leave a hole with alpha 0.
    EXPECT_EQ(alphaAt(image, 50, 52), 255);
}

TEST(PelDraw, PlacedTranslatesThenMirrorsThenRotates) {
    // A bar from the new origin to the right, turned by 30 degrees.
    const auto bar = [](double mirror) {
        // The bar covers 0 to 40 along x and 2 to each side of the axis before it is placed, so
        // after the turn its centre line alone shows where the axis went.
        return draw({100, 100},
                    [&](PelContext& c) { c.placed(50, 50, 30, mirror).paint(rect(0, -2, 40, 4), Qt::black); });
    };
    const QImage plain = bar(1);
    const QImage mirrored = bar(-1);
    // Traced: 30 pixels right of the origin the turned axis is 30 * tan(30°) = 17.3 lower, at
    // about (80, 67). Turned the other way it would pass through (80, 32) instead.
    EXPECT_EQ(alphaAt(plain, 80, 67), 255);  // clockwise: the tip went down
    EXPECT_EQ(alphaAt(plain, 80, 32), 0);
    EXPECT_EQ(alphaAt(mirrored, 19, 67), 255);  // mirrored: to the left, still down
    EXPECT_EQ(alphaAt(mirrored, 80, 67), 0);
    // This pixel tells the order of the steps. If the mirror acted before the turn, the bar would
    // point left and then rise, through about (20, 33).
    EXPECT_EQ(alphaAt(mirrored, 19, 32), 0);
    // Flipping a 100 pixel wide image sends column x to 99 - x, so column 80 meets column 19. The
    // origin at 50 is the middle of the image, so the two bars should coincide.
    const QImage flipped = plain.mirrored(true, false);
    int worst = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            worst = std::max(worst, std::abs(alphaAt(flipped, x, y) - alphaAt(mirrored, x, y)));
    // Allows for rounding of the antialiased edges, which are computed separately for the two
    // directions.
    EXPECT_LE(worst, 2);
}

TEST(PelDraw, LinesHaveRoundCaps) {
    const QImage image = draw({100, 100}, [](PelContext& c) {
        QPainterPath path(pt(30, 50));
        path.lineTo(pt(70, 50));
        c.line(path, Qt::black, 10);
    });
    EXPECT_EQ(alphaAt(image, 26, 50), 255);  // the cap reaches half the width past the end
    // The width of 10 gives a cap of radius 5 about (30, 50). The centre of pixel (25, 45) is
    // about 6.4 away from that point, so a round cap misses it while a square one would cover it.
    EXPECT_EQ(alphaAt(image, 25, 45), 0);    // but is round, not square
    EXPECT_EQ(alphaAt(image, 50, 46), 255);
}

TEST(PelDraw, ShadeRunsTopToBottomAndLeansWithTilt) {
    const QList<QColor> colours{Qt::red, Qt::blue};
    // The rectangle stays centred on x = 50 whatever its width, so column 50 lies in both the wide
    // and the narrow one.
    const auto shaded = [&](double width, double tilt) {
        return draw({100, 100}, [&](PelContext& c) { c.shade(rect(50 - width / 2, 0, width, 100), colours, tilt); });
    };
    const QImage wide = shaded(80, 0);
    const QImage narrow = shaded(20, 0);
    // Within a row the colour is constant, and it does not depend on the width of the shape. Both
    // hold for a gradient that runs straight down.
    for (int y : {2, 50, 97}) {
        EXPECT_EQ(wide.pixel(15, y), wide.pixel(84, y)) << y;
        EXPECT_EQ(wide.pixel(50, y), narrow.pixel(50, y)) << y;
    }
    EXPECT_GT(qRed(wide.pixel(50, 2)), 240);
    EXPECT_GT(qBlue(wide.pixel(50, 97)), 240);
    // With a positive tilt the left side of a row stays nearer the first colour than the right
    // side, so the gradient runs down and to the right.
    const QImage leaning = shaded(80, 0.16);
    EXPECT_GT(qRed(leaning.pixel(15, 20)), qRed(leaning.pixel(84, 20)));
}

TEST(PelDraw, JewelPutsItsFirstColourUpAndLeft) {
    const QImage image = draw({100, 100}, [](PelContext& c) { c.jewel(50, 50, 80, 80); });
    QPoint brightest;
    int best = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb p = image.pixel(x, y);
            const int sum = qRed(p) + qGreen(p) + qBlue(p);
            // Pixels on the antialiased rim are left out because they are not fully covered. The
            // strict comparison keeps the first of several equally bright pixels.
            if (qAlpha(p) == 255 && sum > best) {
                best = sum;
                brightest = {x, y};
            }
        }
    // The gradient's centre lies at (x - 0.16 w, y - 0.24 h).
    EXPECT_NEAR(brightest.x(), 37.2, 2);
    // For a jewel at 50 with both sides 80 this is 50 - 0.16 * 80 = 37.2 across and 50 - 0.24 * 80
    // = 30.8 down.
    EXPECT_NEAR(brightest.y(), 30.8, 2);
    // Width and height are full extents about the centre, not radii: 80 about 50 covers pixels 10
    // to 89.
    EXPECT_EQ(painted(image), QRect(10, 10, 80, 80));
}

TEST(PelDraw, SparkIsTwiceItsSizeTallAndNothingAtZero) {
    // Size zero must leave the canvas untouched, so a caller can shrink a spark away without
    // testing for the end.
    EXPECT_TRUE(painted(draw({100, 100}, [](PelContext& c) { c.spark(50, 50, 0, Qt::black); })).isEmpty());
    const QRect star = painted(draw({100, 100}, [](PelContext& c) { c.spark(50, 50, 20, Qt::black); }));
    EXPECT_NEAR(star.height(), 40, 2);
    // The side points reach 0.82 of the size, so size 20 gives 2 * 0.82 * 20 = 32.8 across against
    // 40 in height.
    EXPECT_NEAR(star.width(), 32.8, 2);
    EXPECT_NEAR(star.center().x(), 50, 1);
}

// Sparks and jewels fill from curves flattened and kept per scale: the
// pixels are the ones the painter gives the curves themselves.
TEST(PelDraw, KeptUnitShapesFillLikeTheirCurves) {
    // The unit star: four curves whose control point is the centre, which pulls the sides inwards
    // between the points. It is 2 high and 1.64 wide.
    QPainterPath star(QPointF(0, -1));
    star.quadTo(QPointF(0, 0), QPointF(0.82, 0));
    star.quadTo(QPointF(0, 0), QPointF(0, 1));
    star.quadTo(QPointF(0, 0), QPointF(-0.82, 0));
    star.quadTo(QPointF(0, 0), QPointF(0, -1));
    // The rows mix small and large sizes, turns in both directions and a ratio of 2, since shapes
    // kept per scale could match at one scale and be too coarse at another.
    const struct {
        double size, angle, ratio;
    } cases[] = {{0.7, 0, 1}, {4, 0, 1}, {9.3, 11, 1}, {15, -23, 1}, {15, 90, 2}, {34, 0, 2}, {60, 7, 1}};
    for (const auto& c : cases) {
        const auto canvas = [&] {
            QImage image(QSize(200, 200) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::black);
            return image;
        };
        QTransform place;
        // Builds by hand the same placement that placed() and scaled() give below. The size goes
        // into the scale here because the curves are in units of one.
        place.translate(50.3, 60.7);
        place.rotate(c.angle);
        place.scale(c.size, 0.8 * c.size);
        QImage curved = canvas();
        QImage kept = canvas();
        {
            QPainter painter(&curved);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setWorldTransform(place);
            painter.fillPath(star, Qt::yellow);
            // The jewel's gradient in unit form: for a 2 by 2 oval the centre is at -0.16 * 2 =
            // -0.32 and -0.24 * 2 = -0.48.
            QRadialGradient gradient(QPointF(-0.32, -0.48), 1.58);
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(1, Qt::blue);
            // The shift is in unit coordinates and so is multiplied by the size, which is why the
            // jewel below is placed at 1.5 and 0.5 times c.size.
            painter.setWorldTransform(QTransform(place).translate(1.5, 0.5));
            painter.fillPath(oval(0, 0, 2, 2), gradient);
        }
        {
            QPainter painter(&kept);
            painter.setRenderHint(QPainter::Antialiasing);
            PelContext context(painter);
            const PelContext unit = context.placed(50.3, 60.7, c.angle).scaled(1, 0.8);
            unit.spark(0, 0, c.size, Qt::yellow);
            unit.jewel(1.5 * c.size, 0.5 * c.size, 2 * c.size, 2 * c.size, {Qt::white, Qt::blue});
        }
        // No tolerance: the flattened shape has to give identical pixels. Both painters went out
        // of scope before this point, so the images are complete.
        EXPECT_EQ(curved, kept) << c.size << " " << c.angle << " " << c.ratio;
    }
}

TEST(PelDraw, ClipFollowsTheContextItWasMadeIn) {
    // A square clip turned by 45 degrees is a diamond on screen.
    const QImage image = draw({100, 100}, [](PelContext& c) {
        // The clip is made while the context is turned. The large rectangle painted through it
        // covers the whole diamond, so the edge seen is the clip's.
        c.placed(50, 50, 45).clipped(rect(-10, -10, 20, 20)).paint(rect(-50, -50, 100, 100), Qt::black);
    });
    EXPECT_EQ(alphaAt(image, 50, 50), 255);
    // The diamond reaches 10 * sqrt(2) = 14.1 from the centre along the axes. This pixel is 11.5
    // above the centre, inside the diamond but outside an upright square. The next one, (40, 40),
    // is the opposite case.
    EXPECT_EQ(alphaAt(image, 50, 38), 255);
    EXPECT_EQ(alphaAt(image, 40, 40), 0);
    EXPECT_EQ(alphaAt(image, 50, 30), 0);
}

// ---- figure

TEST(PelFrame, MouthFollowsTheWordByCharacter) {
    // In these rows b and m close the lips, even in "bus" where u alone would round them, while o
    // and u give 10 by 14 and i gives 19 by 8. A level overrides the word: 0.5 opens "bus" to 21
    // by 12.5, and 0 closes "hello". A still frame does not follow the level.
    const struct {
        QString word;
        PelPose pose;
        PelAttention attention;
        bool still;
        std::optional<double> level;
        bool open;
        double width, height, control;
    } cases[] = {
        {"hello", PelPose::speak, PelAttention::none, false, {}, true, 10, 14, 0},
        {"hi", PelPose::speak, PelAttention::none, false, {}, true, 19, 8, 0},
        {"a", PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
        {"maybe", PelPose::speak, PelAttention::none, false, {}, false, 0, 0, 13},
        {"bus", PelPose::speak, PelAttention::none, false, {}, false, 0, 0, 13},
        {"", PelPose::idle, PelAttention::none, false, {}, false, 0, 0, 20},
        {"", PelPose::idle, PelAttention::listening, false, {}, false, 0, 0, 13},
        {"", PelPose::retry, PelAttention::none, false, {}, false, 0, 0, 13},
        {"", PelPose::solved, PelAttention::none, false, {}, true, 19, 13, 0},
        {"", PelPose::speak, PelAttention::none, true, {}, true, 19, 13, 0},
        {"", PelPose::speak, PelAttention::none, false, {}, false, 0, 0, 20},
        {"hello", PelPose::speak, PelAttention::none, false, 0.0, false, 0, 0, 13},
        {"hello", PelPose::speak, PelAttention::none, false, 0.5, true, 21, 12.5, 0},
        {"bus", PelPose::speak, PelAttention::none, false, 0.5, true, 21, 12.5, 0},
        {"hello", PelPose::speak, PelAttention::none, true, 0.5, false, 0, 0, 13},
        // A vowel with a diacritic is another letter, precomposed or not.
        {u"cô"_qs, PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
        {u"co\u0301"_qs, PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
        {u"thư"_qs, PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
        {u"tu\u031B"_qs, PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
        {u"mê"_qs, PelPose::speak, PelAttention::none, false, {}, false, 0, 0, 13},
        {u"khê"_qs, PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
        {u"tu"_qs, PelPose::speak, PelAttention::none, false, {}, true, 10, 14, 0},
        {u"bơ"_qs, PelPose::speak, PelAttention::none, false, {}, false, 0, 0, 13},
        {u"b\u0301a"_qs, PelPose::speak, PelAttention::none, false, {}, true, 19, 13, 0},
    };
    for (const auto& c : cases) {
        const PelFrame frame(c.pose, 0.3, c.word, c.still, PelAvatar::pel, c.level, c.attention);
        const PelFrame::Mouth m = frame.mouth();
        const std::string label = c.word.toStdString() + " " + poseName(c.pose) + " " + attentionName(c.attention);
        EXPECT_EQ(m.open, c.open) << label;
        // Width and height describe an open mouth and control the curve of a closed one, so the
        // fields that do not apply to a row are left unchecked.
        if (c.open) {
            EXPECT_DOUBLE_EQ(m.width, c.width) << label;
            EXPECT_DOUBLE_EQ(m.height, c.height) << label;
        } else {
            EXPECT_DOUBLE_EQ(m.control, c.control) << label;
        }
    }
}

TEST(PelFrame, BlinksForAShortMomentEveryPeriod) {
    // The first blink begins after 3.6 s and is over by 3.74 s, so it lasts less than 0.14 s. The
    // closed rows 3.65 and 7.85 lie 4.2 s apart. A paused figure has its eyes closed from time 0.
    const struct {
        PelPose pose;
        double t;
        bool closed;
    } cases[] = {
        {PelPose::idle, 0, false},    {PelPose::idle, 3.6, false},  {PelPose::idle, 3.65, true},
        {PelPose::idle, 3.74, false}, {PelPose::idle, 7.85, true},  {PelPose::idle, 5.0, false},
        {PelPose::paused, 0, true},   {PelPose::paused, 1.0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PelFrame(c.pose, c.t, "", false, PelAvatar::pel).eyesClosed(), c.closed)
            << poseName(c.pose) << " " << c.t;
}

TEST(PelFrame, AttentionMarkStandsStillBesideTheFigure) {
    // The mark's disc is the same whatever the figure leans, hops or squashes.
    const QRect disc(296, 80, 48, 48);
    // Cuts the mark's square out of the full picture, so movement of the figure elsewhere does not
    // affect the comparison.
    const auto mark = [&](PelPose pose, double t) {
        return renderFrame(PelFrame(pose, t, "", false, PelAvatar::pel, std::nullopt, PelAttention::listening))
            .copy(disc);
    };
    const QImage reference = mark(PelPose::idle, 0);
    EXPECT_EQ(mark(PelPose::solved, 0.27), reference);
    EXPECT_EQ(mark(PelPose::speak, 0.0), reference);
    EXPECT_EQ(mark(PelPose::retry, 1.3), reference);
    // The square starts at (296, 80) and is 48 wide, so (24, 24) is its middle. Without this
    // check, equal but empty squares would pass the comparisons above.
    EXPECT_EQ(alphaAt(reference, 24, 24), 255);
    for (PelPose pose : allCases<PelPose>())
        EXPECT_TRUE(painted(renderFrame(PelFrame(pose, 0.3, "", false, PelAvatar::pel)).copy(disc)).isEmpty())
            << poseName(pose);
}

// Placed by the caller, the antenna's stalk and star sway, and the pupils
// gaze, in steps that their kept pictures can stand in for: over two cycles
// at 24 frames a second, each frame is within a fraction of a pixel of the
// smooth motion, the step of an instant and of its mirror about the quarter
// cycle are the same, and the steps run through every sine of the cycle.
TEST(PelFrame, SteppedMotionsStayCloseToTheSmoothOnes) {
    using Motion = PelFrame::Motion;
    // Parts are bit flags and can be joined. The speeds have to match those in the figure's own
    // sines, because the cycle length and the mirrored instants are computed from them.
    const struct {
        const char* name;
        Motion motion;
        unsigned parts;
        double speed;  // of the motion's sine
    } cases[] = {
        {"sway", Motion::sway, PelFrame::antennaPart | PelFrame::starPart, 2},
        {"gaze", Motion::gaze, PelFrame::pupilPart, 1.2},
    };
    const auto at = [](double t) { return PelFrame(PelPose::idle, t, "", false, PelAvatar::pel); };
    for (const auto& c : cases) {
        // Sway repeats every 2 * pi / 2 = 3.14 s and gaze every 2 * pi / 1.2 = 5.24 s.
        const double cycle = 2 * std::numbers::pi / c.speed;
        std::set<int> steps;
        int worst = 0;
        for (int k = 0; k < 2 * cycle * 24; ++k) {
            const PelFrame frame = at(k / 24.0);
            // Blinks are skipped for both motions, so the check below that something was painted
            // is asked of open eyes alone.
            if (frame.eyesClosed())
                continue;
            const QImage smooth = draw(design, [&](PelContext& context) { frame.draw(context, c.parts); });
            // The extra bodyY argument is what selects the stepped drawing. Without it the same
            // parts follow the smooth motion.
            const QImage stepped =
                draw(design, [&](PelContext& context) { frame.draw(context, c.parts, frame.bodyY()); });
            ASSERT_FALSE(painted(smooth).isEmpty()) << c.name;
            worst = std::max(worst, maxDifference(smooth, stepped));
            const int step = frame.step(c.motion);
            // The sine peaks a quarter cycle in, so steps run from minus a quarter of the count to
            // plus a quarter. If steps() were 48, that would be -12 to 12.
            ASSERT_LE(std::abs(step), PelFrame::steps(c.motion) / 4) << c.name << " " << k;
            steps.insert(step);
            // sin(a) = sin(pi - a): the mirror has the same picture.
            EXPECT_EQ(at(cycle / 2 - frame.t + cycle).step(c.motion), step) << c.name << " " << k;
            // The instant belonging to a step must map back to that step. Otherwise a picture
            // drawn at that instant would be filed under one step and show another.
            EXPECT_EQ(at(PelFrame::instant(c.motion, step)).step(c.motion), step) << c.name << " " << k;
        }
        // A shift of a fraction of a pixel changes antialiased edges by many levels, so the limit
        // is far looser than for pictures that should be equal.
        EXPECT_LE(worst, 48) << c.name;
        // From minus a quarter to plus a quarter, zero included, there are half the count plus one
        // values: 25 for a count of 48. Fewer would mean that a step is never reached.
        EXPECT_EQ(int(steps.size()), PelFrame::steps(c.motion) / 2 + 1) << c.name;
    }
}

// ---- backdrop

TEST(PelStage, CalmSkyLeavesTheSkyTransparent) {
    const QImage calm = renderStage({PelPose::idle, false, PelSky::calm});
    const QImage stars = renderStage({PelPose::idle, false, PelSky::observatory});
    // Looks at the top 150 rows alone, because the backdrop still paints below them under a calm
    // sky.
    EXPECT_TRUE(painted(calm.copy(0, 0, 420, 150)).isEmpty());
    // Two of the fixed stars: brighter than the sky around them.
    for (QPoint star : {QPoint(176, 54), QPoint(349, 122)}) {
        EXPECT_EQ(alphaAt(calm, star.x(), star.y()), 0);
        // Compared with points 4 pixels to the right and 4 above, so a star has to stand out from
        // its surroundings and a bright sky alone does not pass.
        const int centre = qRed(stars.pixel(star));
        EXPECT_GT(centre, qRed(stars.pixel(star + QPoint(4, 0))) + 20);
        EXPECT_GT(centre, qRed(stars.pixel(star - QPoint(0, 4))) + 20);
    }
    EXPECT_FALSE(painted(renderStage({PelPose::idle, false, PelSky::aurora}).copy(0, 0, 420, 150)).isEmpty());
}

TEST(PelStage, PoseRecoloursOnlyThePad) {
    const QRect pad(115, 178, 151, 33);
    for (PelSky sky : allCases<PelSky>()) {
        // The sky and the success flag stay the same between the two pictures, so every difference
        // comes from the pose.
        const QImage idle = renderStage({PelPose::idle, false, sky});
        const QImage listen = renderStage({PelPose::listen, false, sky});
        const QRect changed = differences(idle, listen);
        EXPECT_FALSE(changed.isEmpty()) << toString(sky).toStdString();
        EXPECT_TRUE(pad.contains(changed)) << toString(sky).toStdString();
        // The ring's right end: gold for idle, green for listen.
        EXPECT_GT(qRed(idle.pixel(250, 194)), qRed(listen.pixel(250, 194)) + 40);
        // The accents explain the uneven margins: red falls from 255 to 84 between idle and
        // listen, while green rises just from 203 to 255.
        EXPECT_GT(qGreen(listen.pixel(250, 194)), qGreen(idle.pixel(250, 194)));
    }
}

TEST(PelStage, BridgeOnlyWhenSolved) {
    const QRect bridge(247, 155, 103, 61);
    for (PelSky sky : allCases<PelSky>()) {
        // Both pictures use the solved pose and differ in the success flag alone. The pad is
        // therefore the same in both, and the change is the bridge.
        const QImage open = renderStage({PelPose::solved, false, sky});
        const QImage solved = renderStage({PelPose::solved, true, sky});
        const QRect changed = differences(open, solved);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_TRUE(bridge.contains(changed)) << toString(sky).toStdString();
        const QRgb middle = solved.pixel(294, 172);  // the white core half way along
        // Pure white would sum to 765, so more than 700 means nearly white without asking for an
        // exact value.
        EXPECT_GT(qRed(middle) + qGreen(middle) + qBlue(middle), 700);
    }
}

// ---- scene

TEST(PelScene, RendersEveryPoseAndSkyTheSameEachTime) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QList<QDir> folders{QDir(temp.path())};
    // When PEL_RENDER_DIR is set the pictures are also written there and remain after the test.
    // The temporary folder is removed when the test ends.
    const QString keep = qEnvironmentVariable("PEL_RENDER_DIR");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        folders.append(QDir(keep));
    }
    struct Shot {
        QString name;
        PelScene scene;
    };
    QList<Shot> shots;
    // Two avatars, six poses and three skies make 36 shots. The attention marks add 3 * 2 = 6, and
    // each of the 42 is rendered at two sizes.
    for (PelAvatar avatar : allCases<PelAvatar>())
        for (PelPose pose : allCases<PelPose>())
            for (PelSky sky : allCases<PelSky>()) {
                // A speaking figure needs a word to shape its mouth, and the other poses are drawn
                // without one.
                const QString cue = pose == PelPose::speak ? "Hello" : "";
                shots.append(
                    {QString("%1-%2-%3").arg(toString(avatar).toLower(), poseName(pose), toString(sky).toLower()),
                     PelScene(pose, 0.3, cue, pose == PelPose::solved, false, avatar, sky)});
            }
    for (PelAttention attention : {PelAttention::listening, PelAttention::detected, PelAttention::processing})
        for (PelAvatar avatar : allCases<PelAvatar>())
            shots.append({QString("%1-attention-%2").arg(toString(avatar).toLower(), attentionName(attention)),
                          PelScene(PelPose::listen, 0.2, "", false, false, avatar, PelSky::observatory, std::nullopt,
                                   attention)});

    for (const Shot& shot : shots)
        for (QSize size : {QSize(420, 240), QSize(840, 240)}) {
            // No layers are passed, so both pictures are full drawings, and equality shows that
            // nothing random or left over from the first call gets in.
            const QImage first = renderScene(shot.scene, size);
            const QImage second = renderScene(shot.scene, size);
            const QString name = QString("%1-%2x%3.png").arg(shot.name).arg(size.width()).arg(size.height());
            ASSERT_EQ(first, second) << name.toStdString();
            ASSERT_EQ(png(first), png(second)) << name.toStdString();
            for (const QDir& folder : folders) {
                const QString path = folder.filePath(name);
                ASSERT_TRUE(first.save(path, "PNG")) << path.toStdString();
                // Reading the file back shows that it can be decoded and has kept its size, which
                // a successful save alone does not tell.
                EXPECT_EQ(QImage(path).size(), size) << path.toStdString();
            }
        }
}

TEST(PelScene, KeptBackdropMatchesFreshDrawing) {
    PelStageLayer layer;
    // One layer serves all steps in this order, so each step meets what the last one left behind.
    // First the time alone changes, then the pose, success, sky and avatar, and size. The two
    // booleans of a scene are success and then reduced motion.
    const struct {
        PelScene scene;
        QSize size;
    } steps[] = {
        {PelScene(PelPose::idle, 0.5, "", false, false), design},
        {PelScene(PelPose::idle, 0.9, "", false, false), design},
        {PelScene(PelPose::listen, 0.1, "", false, false), design},
        {PelScene(PelPose::solved, 0.2, "", true, false), design},
        {PelScene(PelPose::solved, 0.2, "", true, false, PelAvatar::kite, PelSky::aurora), design},
        {PelScene(PelPose::solved, 0.2, "", true, false, PelAvatar::kite, PelSky::aurora), QSize(840, 240)},
        {PelScene(PelPose::speak, 0.2, "one", false, false, PelAvatar::pel, PelSky::calm), QSize(840, 240)},
    };
    for (const auto& step : steps)
        EXPECT_EQ(renderScene(step.scene, step.size, &layer), renderScene(step.scene, step.size))
            << poseName(step.scene.pose) << " " << step.size.width();
}

// Frames drawn from the kept pictures of the figure are the frames a fresh
// drawing gives, over one whole breath (4.2 s at 24 frames a second), and
// each frame changes pixels only inside its bounds and the last frame's.
TEST(PelScene, KeptFigureMatchesFreshDrawingOverABreath) {
    const struct {
        const char* name;
        PelPose pose;
        PelAvatar avatar;
        PelAttention attention;
        QString cue;
        double from;  // past the speaking squash and the detected pulse
        QSize size;
    } cases[] = {
        {"idle", PelPose::idle, PelAvatar::pel, PelAttention::none, "", 0, design},
        {"idle, lesson column", PelPose::idle, PelAvatar::pel, PelAttention::none, "", 0, QSize(242, 138)},
        {"speaking", PelPose::speak, PelAvatar::pel, PelAttention::none, "hello", 1, QSize(415, 237)},
        {"listening", PelPose::idle, PelAvatar::pel, PelAttention::listening, "", 0, QSize(242, 138)},
        {"processing", PelPose::idle, PelAvatar::pel, PelAttention::processing, "", 0, design},
        {"kite detected", PelPose::listen, PelAvatar::kite, PelAttention::detected, "", 0.5, QSize(840, 240)},
    };
    for (const auto& c : cases) {
        PelStageLayer backdrop;
        PelFigureLayer figure;
        // Just the time varies between frames, so pictures prepared at the starting instant have
        // to serve the whole run.
        const auto scene = [&](double t) {
            return PelScene(c.pose, t, c.cue, false, false, c.avatar, PelSky::observatory, std::nullopt, c.attention);
        };
        // Prepared before the first frame, and bytes() above zero proves that pictures were really
        // kept. Without that check a layer that kept nothing would pass by drawing afresh.
        figure.prepare(scene(c.from), QSizeF(c.size), 1);
        ASSERT_GT(figure.bytes(), 0) << c.name;
        QImage last;
        QRectF lastBounds;
        int worst = 0;
        // Frames 0 to 101 reach 101 / 24 = 4.21 s, just past one breath of 4.2 s, so the point
        // where the motion repeats is covered too.
        for (int k = 0; k <= 101; ++k) {
            const PelScene now = scene(c.from + k / 24.0);
            const QImage kept = renderScene(now, c.size, &backdrop, &figure);
            // The kept frame also uses the kept backdrop, so the largest difference covers both
            // layers at once.
            worst = std::max(worst, maxDifference(kept, renderScene(now, c.size)));
            const QRectF bounds = figure.bounds(now, QSizeF(c.size), 1);
            ASSERT_FALSE(bounds.isEmpty()) << c.name;
            // A layer that falls back to drawing afresh reports the whole canvas. Demanding less
            // than 60 percent of the area rules that out for these scenes.
            ASSERT_LT(bounds.width() * bounds.height(), 0.6 * c.size.width() * c.size.height()) << c.name;
            if (!last.isNull()) {
                // The bounds of the last frame count as well, since the figure must be erased
                // where it was. QRect::contains() is false for a null rectangle, so the check also
                // requires two neighbouring frames to differ.
                const QRect changed = differences(last, kept);
                EXPECT_TRUE((lastBounds | bounds).toAlignedRect().contains(changed)) << c.name << " frame " << k;
            }
            last = kept;
            lastBounds = bounds;
        }
        // Two levels allow for the rounding of blending a kept picture over the backdrop instead
        // of painting straight onto it.
        EXPECT_LE(worst, 2) << c.name;
    }
}

// On a screen of two device pixels to the point the kept pictures are
// drawn at device resolution too: frames from them are the fresh frames,
// and change pixels only inside their bounds and the last frame's.
TEST(PelScene, KeptFigureMatchesFreshDrawingAtDoubleDensity) {
    const QSize size(242, 138);
    const qreal ratio = 2;
    const auto render = [&](const PelScene& scene, PelFigureLayer* figure) {
        // Twice the pixels with the ratio set on the image, so the scene is still laid out in
        // points while the painter draws at device resolution.
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(painter, QSizeF(size), nullptr, figure);
        painter.end();
        return image;
    };
    for (const PelAttention attention : {PelAttention::none, PelAttention::listening}) {
        const auto scene = [&](double t) {
            return PelScene(PelPose::idle, t, "", false, false, PelAvatar::pel, PelSky::observatory, std::nullopt,
                            attention);
        };
        PelFigureLayer figure;
        figure.prepare(scene(0), QSizeF(size), ratio);
        ASSERT_GT(figure.bytes(), 0);
        QImage last;
        QRectF lastBounds;
        int worst = 0;
        for (int k = 0; k <= 101; ++k) {
            const PelScene now = scene(k / 24.0);
            const QImage kept = render(now, &figure);
            worst = std::max(worst, maxDifference(kept, render(now, nullptr)));
            const QRectF bounds = figure.bounds(now, QSizeF(size), ratio);
            if (!last.isNull()) {
                const QRectF both = lastBounds | bounds;
                // Bounds are in points but the differences are in device pixels, so they are
                // scaled by the ratio first. Rounding outwards comes last; done earlier, it would
                // be magnified.
                const QRect allowed = QRectF(both.topLeft() * ratio, both.size() * ratio).toAlignedRect();
                EXPECT_TRUE(allowed.contains(differences(last, kept))) << "frame " << k;
            }
            last = kept;
            lastBounds = bounds;
        }
        EXPECT_LE(worst, 2) << int(attention);
    }
}

// Frames that lean, hop or squash, and still frames, are drawn afresh: the
// kept pictures would not fit them.
TEST(PelScene, KeptFigureDrawsReshapingFramesAfresh) {
    // In order: the hop of a solved pose, the squash at the start of a spoken word, the pulse of a
    // detected mark, and a still frame.
    const PelScene cases[] = {
        PelScene(PelPose::solved, 0.3, "", true, false),
        PelScene(PelPose::speak, 0.05, "hello", false, false),
        PelScene(PelPose::listen, 0.2, "", false, false, PelAvatar::pel, PelSky::observatory, std::nullopt,
                 PelAttention::detected),
        PelScene(PelPose::idle, 0.3, "", false, true),
    };
    for (const PelScene& scene : cases) {
        PelFigureLayer figure;
        figure.prepare(scene, QSizeF(design), 1);
        // A frame drawn afresh may change any pixel, so its bounds are the whole canvas and a
        // caller repainting by bounds misses nothing.
        EXPECT_EQ(figure.bounds(scene, QSizeF(design), 1), QRectF(QPointF(0, 0), QSizeF(design)))
            << poseName(scene.pose);
        // Exact equality, unlike the two levels allowed for kept pictures, because both sides go
        // through the same drawing.
        EXPECT_EQ(renderScene(scene, design, nullptr, &figure), renderScene(scene)) << poseName(scene.pose);
    }
}

TEST(PelScene, FitKeepsTheAspectAndCentres) {
    // The scale is the smaller of width / 420 and height / 240, and the spare room is halved. At
    // 1000 by 240 that is scale 1 and (1000 - 420) / 2 = 290 across; at 100 by 100 the width
    // decides and 21.4 is left above.
    const struct {
        QSizeF size;
        double scale, dx, dy;
    } cases[] = {
        {{420, 240}, 1, 0, 0},
        {{840, 480}, 2, 0, 0},
        {{840, 240}, 1, 210, 0},
        {{420, 480}, 1, 0, 120},
        {{210, 120}, 0.5, 0, 0},
        {{1000, 240}, 1, 290, 0},
        {{100, 100}, 100.0 / 420, 0, (100 - 240 * 100.0 / 420) / 2},
    };
    // Just the transform is examined, so one pixel is canvas enough.
    QImage canvas = blank({1, 1});
    QPainter painter(&canvas);
    for (const auto& c : cases) {
        // A new context for each row keeps one fit from building on the one before.
        PelContext context(painter);
        context.fitScene(c.size);
        const QTransform& m = context.transform();
        EXPECT_DOUBLE_EQ(m.m11(), c.scale) << c.size.width() << "x" << c.size.height();
        EXPECT_DOUBLE_EQ(m.m22(), c.scale);
        EXPECT_DOUBLE_EQ(m.m12(), 0);
        EXPECT_DOUBLE_EQ(m.dx(), c.dx) << c.size.width() << "x" << c.size.height();
        EXPECT_DOUBLE_EQ(m.dy(), c.dy) << c.size.width() << "x" << c.size.height();
    }
    painter.end();

    // At scale 1 the picture is the design-size picture moved; the bands
    // beside it stay empty but for the edge of a glow that is not clipped.
    const PelScene scene(PelPose::speak, 0.4, "go", false, false);
    const QImage base = renderScene(scene);
    const QImage wide = renderScene(scene, {840, 240});
    // The offset is (840 - 420) / 2 = 210. One level of difference is allowed for rounding at the
    // shifted position.
    EXPECT_LE(maxDifference(wide.copy(210, 0, 420, 240), base), 1);
    // The picture spans columns 210 to 629. Two columns on each side are left out of the empty
    // bands for the glow.
    EXPECT_TRUE(painted(wide.copy(0, 0, 208, 240)).isEmpty());
    EXPECT_TRUE(painted(wide.copy(632, 0, 208, 240)).isEmpty());
    const QImage tall = renderScene(scene, {420, 480});
    EXPECT_LE(maxDifference(tall.copy(0, 120, 420, 240), base), 1);
    EXPECT_TRUE(painted(tall.copy(0, 0, 420, 118)).isEmpty());
    // Here the offset is 120 and the picture ends at row 359, so the lower band starts two rows
    // later, at 362.
    EXPECT_TRUE(painted(tall.copy(0, 362, 420, 118)).isEmpty());
}

TEST(PelScene, StillPicturesIgnoreTimeWordAndSuccess) {
    // A pause stills the picture by itself, so its row leaves reduced motion off. The other rows
    // are still because of the setting.
    const struct {
        PelPose pose;
        bool reduceMotion;
    } cases[] = {{PelPose::solved, true}, {PelPose::speak, true}, {PelPose::paused, false}, {PelPose::idle, true}};
    for (const auto& c : cases) {
        const PelScene early(c.pose, 0.3, "Hello", true, c.reduceMotion);
        const PelScene late(c.pose, 2.9, "World", true, c.reduceMotion);
        const PelFrame frame = early.frame();
        // Time and word are reset in the frame itself, and that is why the two pictures below can
        // be identical. The sparks depend on time too and are switched off here even for an
        // accepted solution.
        EXPECT_TRUE(frame.still) << poseName(c.pose);
        EXPECT_EQ(frame.t, 0) << poseName(c.pose);
        EXPECT_TRUE(frame.word.isEmpty()) << poseName(c.pose);
        EXPECT_FALSE(early.celebrates()) << poseName(c.pose);
        EXPECT_EQ(renderScene(early), renderScene(late)) << poseName(c.pose);
    }
}

TEST(PelScene, FigureGetsLowerCaseWordAndNoNegativeTime) {
    // Lower-casing has to cover letters beyond ASCII, such as Đ, because the mouth is chosen by
    // comparing lower-case letters.
    const PelFrame speaking = PelScene(PelPose::speak, 0.2, u"Hello ĐÂY"_qs, false, false).frame();
    EXPECT_EQ(speaking.word, u"hello đây"_qs);
    EXPECT_FALSE(speaking.still);
    EXPECT_DOUBLE_EQ(speaking.t, 0.2);
    // A clock that is behind counts as zero, so the picture equals that of the first instant.
    const PelScene behind(PelPose::idle, -3, "", false, false);
    EXPECT_EQ(behind.frame().t, 0);
    EXPECT_EQ(renderScene(behind), renderScene(PelScene(PelPose::idle, 0, "", false, false)));
}

TEST(PelScene, SparksOnlyJustAfterSuccess) {
    // The window includes 0 and excludes 1.2 s, so the row at 1.2 is already without sparks.
    const struct {
        double elapsed;
        bool sparks;
    } cases[] = {{0.0, true}, {0.6, true}, {1.19, true}, {1.2, false}, {3.0, false}};
    const QRect bridge(247, 155, 103, 61);
    for (const auto& c : cases) {
        // The two scenes differ in the success flag alone, so the difference between them is the
        // bridge plus any sparks.
        const PelScene accepted(PelPose::solved, c.elapsed, "", true, false);
        const PelScene notYet(PelPose::solved, c.elapsed, "", false, false);
        EXPECT_EQ(accepted.celebrates(), c.sparks) << c.elapsed;
        EXPECT_FALSE(notYet.celebrates());
        const QRect changed = differences(renderScene(accepted), renderScene(notYet));
        if (c.elapsed == 0.6) {  // the ring of sparks rises above the bridge
            // The bridge starts at row 155, so a change above row 140 can come from the sparks
            // alone.
            EXPECT_LT(changed.top(), 140);
        }
        // Once the sparks are gone the bridge must still be there: contains() is false for a null
        // rectangle, so two equal pictures would fail here.
        if (!c.sparks) {
            EXPECT_TRUE(bridge.contains(changed)) << c.elapsed;
        }
    }
}

// ---- the animated view

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the avatar still paints while it is being
        // counted.
        return false;
    }
};

int paintsOver(Avatar& avatar, int milliseconds) {
    PaintCounter counter;
    avatar.installEventFilter(&counter);
    // qWait runs the event loop, which delivers timers and paints. A plain sleep would block both
    // and count nothing.
    QTest::qWait(milliseconds);
    // Taken off before the counter goes out of scope at the end of the function.
    avatar.removeEventFilter(&counter);
    return counter.paints;
}

}  // namespace

TEST(Avatar, PaintsAboutTwentyFourFramesASecondWhileMoving) {
    Avatar avatar(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory);
    // A value set by the host outranks the desktop's, so the test does not depend on the animation
    // setting of the machine it runs on.
    avatar.setReduceMotion(false);
    avatar.resize(420, 240);
    avatar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&avatar));
    // Lets the paints caused by showing the window pass before the counting starts.
    QTest::qWait(100);
    EXPECT_TRUE(avatar.animating());
    const int paints = paintsOver(avatar, 1000);
    // The lower limit leaves room for a busy machine. The upper one is tight, so an extra repaint
    // per frame would be noticed.
    EXPECT_GE(paints, 15);
    EXPECT_LE(paints, 25);
}

TEST(Avatar, NoFramesWhileNothingMoves) {
    const struct {
        const char* name;
        PelPose pose;
        bool reduceMotion;
    } cases[] = {{"paused", PelPose::paused, false}, {"reduce motion", PelPose::speak, true}};
    for (const auto& c : cases) {
        Avatar avatar(c.pose, "hello", false, PelAvatar::pel, PelSky::observatory);
        avatar.setReduceMotion(c.reduceMotion);
        avatar.resize(420, 240);
        avatar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&avatar));
        QTest::qWait(100);
        EXPECT_FALSE(avatar.animating()) << c.name;
        // Not one paint is allowed: a timer left running would show up here even if animating()
        // were false.
        EXPECT_EQ(paintsOver(avatar, 500), 0) << c.name;
        // Motion comes back when the pause ends.
        avatar.setReduceMotion(false);
        // Ends both cases: the new pose lifts the pause, and the setting above lifts the reduced
        // motion. At 24 frames a second 300 ms give about 7 paints, so more than 3 is a cautious
        // limit.
        avatar.set(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory);
        EXPECT_TRUE(avatar.animating()) << c.name;
        EXPECT_GT(paintsOver(avatar, 300), 3) << c.name;
    }
    // Not shown at any point, so it must not animate although its pose and setting would allow it.
    Avatar hidden(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory);
    hidden.setReduceMotion(false);
    EXPECT_FALSE(hidden.animating());
}

TEST(Avatar, ClockRestartsWithPoseAndAttention) {
    Avatar avatar(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory);
    avatar.setReduceMotion(false);
    // The avatar is not shown in this test, so its clock has to run independently of painting.
    QTest::qWait(150);
    // The limits sit 10 ms below the waits so that timer rounding does not fail the test, and
    // values under 0.1 s tell a restarted clock from one that ran on.
    EXPECT_GE(avatar.scene().elapsed, 0.14);

    avatar.set(PelPose::speak, "one", false, PelAvatar::pel, PelSky::observatory);
    EXPECT_LT(avatar.scene().elapsed, 0.1);
    EXPECT_EQ(avatar.scene().speechCue, "one");
    QTest::qWait(150);
    avatar.set(PelPose::speak, "two", false, PelAvatar::kite, PelSky::aurora);  // same pose: clock runs on
    EXPECT_GE(avatar.scene().elapsed, 0.14);
    // The pose, word and sky stay as they were, so the restart comes from the attention alone.
    avatar.set(PelPose::speak, "two", false, PelAvatar::kite, PelSky::aurora, PelAttention::listening);
    EXPECT_LT(avatar.scene().elapsed, 0.1);

    // A pause of motion does not restart the clock.
    QTest::qWait(150);
    avatar.setReduceMotion(true);
    avatar.setReduceMotion(false);
    EXPECT_GE(avatar.scene().elapsed, 0.14);
}

TEST(Avatar, SuccessClockRunsFromAcceptance) {
    Avatar shownSolved(PelPose::solved, "", true, PelAvatar::pel, PelSky::observatory);
    shownSolved.setReduceMotion(false);
    // An avatar created already solved reports an elapsed time of more than a million seconds, far
    // past the 1.2 s of sparks, so an old success is not celebrated again.
    EXPECT_GT(shownSolved.scene().elapsed, 1e6);
    EXPECT_FALSE(shownSolved.scene().celebrates());

    // Without acceptance there is no moment to count from, so the solved pose is treated as long
    // past here too.
    Avatar notAccepted(PelPose::solved, "", false, PelAvatar::pel, PelSky::observatory);
    notAccepted.setReduceMotion(false);
    EXPECT_GT(notAccepted.scene().elapsed, 1e6);

    Avatar avatar(PelPose::speak, "", false, PelAvatar::pel, PelSky::observatory);
    avatar.setReduceMotion(false);
    avatar.set(PelPose::speak, "", true, PelAvatar::pel, PelSky::observatory);  // accepted a moment before the pose
    QTest::qWait(100);
    avatar.set(PelPose::solved, "", true, PelAvatar::pel, PelSky::observatory);
    const PelScene scene = avatar.scene();
    // Time counts from the acceptance, 100 ms before the pose arrived. If it counted from the pose
    // the value would be near zero and the sparks would start late.
    EXPECT_GE(scene.elapsed, 0.09);
    EXPECT_LT(scene.elapsed, 1.0);
    EXPECT_TRUE(scene.celebrates());
    // Taking the success back puts the clock in the distant past again while the pose stays
    // solved.
    avatar.set(PelPose::solved, "", false, PelAvatar::pel, PelSky::observatory);
    EXPECT_GT(avatar.scene().elapsed, 1e6);
}

TEST(Avatar, HiddenFromAssistiveTechnology) {
    QWidget host;
    // The host is its parent and deletes it, so the plain new needs no matching delete.
    auto* avatar = new Avatar(PelPose::idle, "", false, PelAvatar::pel, PelSky::observatory, PelAttention::none, &host);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(avatar);
    ASSERT_NE(iface, nullptr);
    // Role, state, children and texts are checked separately, because a screen reader could reach
    // or announce the widget through any one of them.
    EXPECT_EQ(iface->role(), QAccessible::NoRole);
    EXPECT_TRUE(iface->state().invisible);
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(iface->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(avatar->objectName().isEmpty());
}

// Leaves alpha out because the grabbed windows compared with it are converted to an opaque format.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The first frame, drawn on workers while the window maps, is the picture a
// fresh drawing gives, through the rounded frame as it stands at the paint; a
// change before that first paint draws the new scene.
TEST(Avatar, FirstFrameFromTheWorkerIsTheSceneOfThePaint) {
    const QColor hairline(255, 255, 255, 90);
    // The last three rows cover a frame present from the start, one added after the workers began,
    // and one whose radius changed in between. In each the radius at the paint has to win.
    const struct {
        const char* name;
        bool changeBeforePaint;
        qreal radiusBefore;  // the rounded frame when the workers start
        qreal radiusAfter;   // and when the avatar first paints
    } cases[] = {
        {"unchanged", false, 0, 0},
        {"changed before the paint", true, 0, 0},
        {"framed", false, 22, 22},
        {"framed before the paint", false, 0, 22},
        {"frame changed before the paint", false, 22, 40},
    };
    for (const auto& c : cases) {
        QWidget host;
        host.resize(design);
        auto* avatar =
            new Avatar(PelPose::speak, "hello", false, PelAvatar::pel, PelSky::observatory, PelAttention::none, &host);
        avatar->setReduceMotion(true);  // a still picture: the instant does not matter
        if (c.radiusBefore > 0)
            avatar->setRoundedFrame(c.radiusBefore, hairline);
        avatar->resize(design);
        host.show();  // gives the avatar its size, which starts the workers
        // These changes are made before the test waits for the window, so they reach the avatar
        // after the workers started but ahead of the awaited first paint.
        if (c.changeBeforePaint)
            avatar->set(PelPose::listen, "", false, PelAvatar::kite, PelSky::aurora);
        if (c.radiusAfter != c.radiusBefore)
            avatar->setRoundedFrame(c.radiusAfter, hairline);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host)) << c.name;
        QTest::qWait(50);
        // Reads what is already on the screen, whereas grab() below makes the widgets paint
        // themselves again. Converting both to the same opaque format leaves just the colours to
        // compare.
        const QImage shown = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Drawn through an image the figure's edges may round a step apart.
        EXPECT_LE(largestChannelDifference(shown, fresh), 2) << c.name;
    }
}

namespace {

// The mean difference of a channel over every pixel.
double meanDifference(const QImage& a, const QImage& b) {
    // An average lets a few edge pixels differ strongly while a picture at the wrong scale or
    // place, which is off over wide areas, still raises it.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// What the window holds, brought down to ratio 1. Read from the backing
// store: grabbing a scaled window off screen crops it.
QImage shownAtRatioOne(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    // The cast below is valid for a backing store held as a QImage alone. Any other kind gives a
    // null image, which the caller must check for.
    if (device->devType() != QInternal::Image)
        return {};
    // Works on a copy: setting the ratio detaches it, so the window's own store keeps its
    // settings.
    QImage held = *static_cast<const QImage*>(device);
    held.setDevicePixelRatio(window.devicePixelRatioF());
    // Drawn at its ratio rather than scaled to the window's size, which a
    // fractional ratio rounds.
    QImage shown(window.size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), held);
    return shown;
}

}  // namespace

// On a scaled desktop (the runs with QT_SCALE_FACTOR) every way the avatar
// paints shows the scene once, at full size, as drawn at ratio 1: the first
// frame from the worker, a whole repaint and a repaint of a band between the
// corners, plain and through the rounded frame.
TEST(Avatar, ShowsTheSceneOnceAtTheScreensDensity) {
    const QSize size(242, 138);
    // Rows 40 to 97 of 138. With a radius of 22 the corners take rows 0 to 21 and 116 to 137, so
    // the band stays clear of them.
    const QRect band(0, 40, size.width(), 58);
    const struct {
        const char* name;
        qreal radius;
    } frames[] = {{"plain", 0}, {"rounded", 22}};
    for (const auto& c : frames) {
        QWidget host;
        host.resize(size);
        auto* avatar =
            new Avatar(PelPose::speak, "hello", false, PelAvatar::pel, PelSky::observatory, PelAttention::none, &host);
        avatar->setReduceMotion(true);  // a still picture: the instant does not matter
        if (c.radius > 0)
            avatar->setRoundedFrame(c.radius, QColor(255, 255, 255, 30));
        avatar->resize(size);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host)) << c.name;
        // Makes sure that a scaled run is really scaled. Otherwise it would pass at ratio 1
        // without testing anything new.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            ASSERT_EQ(host.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()) << c.name;
        }
        QTest::qWait(50);

        QImage expected(size, QImage::Format_RGB32);
        // The scene leaves parts of the canvas uncovered, where the window's own background shows,
        // so the expected picture starts from that colour.
        expected.fill(host.palette().color(QPalette::Window));
        QPainter painter(&expected);
        avatar->scene().render(painter, QSizeF(size));
        painter.end();
        // The corners and the hairline of the frame, and the edges that the
        // downscaling softens, stay well under this; the picture drawn at
        // another scale does not.
        const double tolerance = 3;
        const QImage first = shownAtRatioOne(host);
        ASSERT_FALSE(first.isNull()) << c.name;
        EXPECT_LE(meanDifference(first, expected), tolerance) << c.name << ", first frame";
        // repaint() paints at once, unlike update(), so the backing store can be read on the next
        // line.
        avatar->repaint();
        EXPECT_LE(meanDifference(shownAtRatioOne(host), expected), tolerance) << c.name << ", whole repaint";
        avatar->repaint(band);
        // Both pictures are cut to the band, because the rows outside it keep their earlier paint
        // and would dilute an error in the average.
        EXPECT_LE(meanDifference(shownAtRatioOne(host).copy(band), expected.copy(band)), tolerance)
            << c.name << ", band";
    }
}
