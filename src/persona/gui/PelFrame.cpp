/*
 * Draws one frame of the figure from its own fields, keeping nothing between calls. draw() takes a
 * mask of parts, derives breathing, squash and pulse from t, looks up a lean and two hand
 * positions, then paints from back to front: wings, arms, torso, head, face, gloves, mark. rigid()
 * and moving() have to agree with what draw() and its helpers animate, since they report which
 * parts depend on t. When the caller places the body, sway and gaze are rounded to steps, which
 * step() and instant() convert in either direction.
 */
#include "persona/gui/PelFrame.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <array>
#include <cmath>
#include <numbers>

using namespace Pel;

namespace {

constexpr double pi = std::numbers::pi;
constexpr std::array<double, 2> sides{-1.0, 1.0};  // left (mirrored) first

const QColor& white() {
    static const QColor colour = rgb(0xFFFFFF);
    return colour;
}

// A hand's place relative to the body's origin, with x measured outward, and its turn in degrees.
// Both sides use positive x because draw() mirrors the left one, so equal values give a
// symmetrical pose.
struct Hand {
    double x, y, a;
};

struct Layout {
    double lean;
    Hand left, right;
};

// Any attention other than none overrides the pose. b is the breathing sine, -1 to 1, and p the
// pulse, 0 to 1: with speak the right hand's y runs from 25 to 33, with detected the lean from -3
// to 7. An entry that uses b or p has to be reflected in rigid() or moving(), or they would report
// a changing part as fixed.
Layout layout(PelPose pose, PelAttention attention, double b, double p) {
    switch (attention) {
        case PelAttention::listening: return {20, {43, 67, 148}, {80, 19, 12}};
        case PelAttention::detected: return {10 * p - 3, {54, 39, 45}, {54, 39, 45}};
        case PelAttention::processing: return {-12, {31, 62, 70}, {19, 42, -26}};
        case PelAttention::none: break;
    }
    switch (pose) {
        case PelPose::idle: return {-3, {52, 57, 132}, {55, 51, 107}};
        case PelPose::listen: return {12, {46, 61, 144}, {75, 5, 24}};
        case PelPose::speak: return {2, {47, 58, 135}, {76, 29 + 4 * b, 48 + 5 * b}};
        case PelPose::paused: return {7, {19, 62, 65}, {19, 62, 65}};
        case PelPose::retry: return {-11, {62, 36, 59}, {26, 45, -28}};
        case PelPose::solved: return {5 + 3 * b, {81, 3, 13}, {81, 3, 13}};
    }
    // Reached when no case matches the pose: idle's hands without its lean.
    return {0, {52, 57, 132}, {55, 51, 107}};
}

// Lets attention override the pose, as layout() does. Retry is the one pose that opens just the
// left hand.
bool handOpen(PelPose pose, PelAttention attention, bool right) {
    if (attention != PelAttention::none)
        return right && attention == PelAttention::listening;
    switch (pose) {
        case PelPose::solved: return true;
        case PelPose::listen:
        case PelPose::speak: return right;
        case PelPose::retry: return !right;
        default: return false;
    }
}

// The user-perceived characters of a word, so that a vowel with a diacritic
// (ô, ư), precomposed or not, is never taken for the plain vowel.
QStringList graphemes(const QString& word) {
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    // toNextBoundary() returns -1 past the end, which stops the loop, so an empty word gives an
    // empty list. An o followed by a combining circumflex becomes one entry of two code units,
    // which cannot equal a plain o in mouth().
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        result.append(word.mid(start, end - start));
        start = end;
    }
    return result;
}

QPainterPath segment(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

}  // namespace

PelFrame::PelFrame(PelPose pose, double t, QString word, bool still, PelAvatar avatar,
                   std::optional<double> studioLevel, PelAttention attention)
    : pose(pose),
      t(t),
      word(std::move(word)),
      still(still),
      avatar(avatar),
      studioLevel(studioLevel),
      attention(attention) {}

void PelFrame::character(const PelContext& context) const {
    draw(context, everyPart);
}

// Breathing has a period of about 4.2 s and moves the body 3 units either way around 92. As y
// grows downwards, the hop is subtracted: at t 0.27 it peaks at 6, giving 92 + 1.2 - 6 = 87.2.
// From 0.54 s on, min() holds the hop's phase at pi, where the sine is about zero, so it happens
// once.
double PelFrame::bodyY() const {
    const double b = std::sin(1.496 * t);
    const double h = pose == PelPose::solved && !still ? 6 * std::sin(pi * std::min(1.0, t / 0.54)) : 0;
    return 92 + 3 * b - h + (pose == PelPose::paused ? 12 : 0);
}

// A damped wobble at the start of speech: 0.05 at t 0, which draw() turns into 5% wider and 5%
// shorter. The exponential brings it under unseenSquash for good after about 0.71 s.
double PelFrame::squash() const {
    return pose == PelPose::speak && !still ? 0.05 * std::exp(-10 * t) * std::cos(24 * t) : 0;
}

// Rises from 0 to 1 at 0.24 s and falls back by 0.48 s. From then on the result is exactly 0
// instead of a rounded sine, which the != 0 test in rigid() relies on.
double PelFrame::pulse() const {
    if (attention != PelAttention::detected || still || t >= 0.48)
        return 0;
    const double s = std::sin(pi * t / 0.48);
    return s * s;
}

// A squash this small moves no point of the body by a 1/256 of a unit.
constexpr double unseenSquash = 4e-5;

bool PelFrame::rigid() const {
    if (still)
        return true;
    // layout() ties the lean to the breathing for solved and to the pulse for detected. With an
    // attention set the pose's lean is not used, so only the pulse counts.
    const bool leans = attention == PelAttention::none ? pose == PelPose::solved : pulse() != 0;
    return !leans && std::abs(squash()) < unseenSquash;
}

unsigned PelFrame::moving() const {
    if (still)
        return 0;
    // The blink and the mouth change the face, the gaze changes the pupils, and sines of t drive
    // the wings or the antenna with its star. The eyes' glow is left out because face() draws it
    // alike at any t.
    unsigned parts =
        facePart | pupilPart | (avatar == PelAvatar::kite ? wingsPart : antennaPart | starGlowPart | starPart);
    // Here layout() moves the right hand with the breathing, so its arm and glove have to be
    // redrawn together.
    if (attention == PelAttention::none && pose == PelPose::speak)
        parts |= rightArm | rightGlove;
    // Only this mark has beads that orbit with t.
    if (attention == PelAttention::processing)
        parts |= markPart;
    return parts;
}

void PelFrame::draw(const PelContext& context, unsigned parts, std::optional<double> bodyY) const {
    const double b = std::sin(1.496 * t);
    // A body placed by the caller is drawn without a squash too small to see,
    // as the kept pictures of it are.
    const double q = bodyY && std::abs(squash()) < unseenSquash ? 0 : squash();
    const double p = pulse();
    const bool paused = pose == PelPose::paused;
    // Everything but the mark hangs from this context, so breathing, hop and squash carry the
    // whole body. Widening by 1 + q while shortening by 1 - q keeps its area nearly constant.
    const PelContext body = context.placed(190, bodyY ? *bodyY : this->bodyY()).scaled(1 + q, 1 - q);
    const Layout l = layout(pose, attention, b, p);

    if (avatar == PelAvatar::kite && (parts & wingsPart))
        wings(body, b);

    for (double side : sides) {
        if (!(parts & (side < 0 ? leftArm : rightArm)))
            continue;
        const Hand& hand = side < 0 ? l.left : l.right;
        // Runs from the shoulder at (23, 44) to the hand, bent by a control point 16 below the
        // hand's height. The strokes of 14, 10 and 2 over this one path leave an outline of 2
        // units on each side and a thin highlight.
        const QPainterPath arm = curve(pt(23, 44), pt(hand.x, hand.y), pt(54, hand.y + 16));
        const PelContext limb = body.placed(0, 0, 0, side);
        limb.line(arm, ink(), 14);
        limb.line(arm, rgb(0x587A9E), 10);
        limb.line(arm, ice(), 2);
    }

    if (parts & torsoPart) {
        // The torso takes only part of the lean and the head all of it: with listening's 20
        // degrees the torso turns 9, while the head turns 20 and shifts 9.2 sideways.
        const PelContext torso = body.placed(0, 53, 0.45 * l.lean);
        for (double side : sides)
            torso.placed(15 * side, 25, -24 * side).jewel(0, 0, 19, 20, pearl());
        if (avatar == PelAvatar::kite) {
            torso.shade(polygon({pt(-34, -14), pt(34, -14), pt(26, 11), pt(0, 34), pt(-26, 11)}),
                        {ink(), rgb(0xAA7BED), rgb(0x483981), gold()});
        } else {
            torso.jewel(0, 0, 68, 57, {rgb(0x475876), rgb(0xAFCCE4), white(), rgb(0x86BBD2), ice()});
        }
        torso.paint(oval(0, -13, 60, 26), at(ink(), 0.35));
        torso.jewel(0, 7, 25, 24, brass());
        torso.jewel(0, 7, 20, 20, {rgb(0x226083), ink()});
        torso.spark(0, 7, 9, accentColor(pose));
        torso.spark(0, 7, 5, white());
    }

    const PelContext head = body.placed(0.46 * l.lean, paused ? 7 : 12 * p, l.lean);
    if (avatar == PelAvatar::kite) {
        if (parts & headPart)
            kite(head);
    } else {
        helmet(head, parts, bodyY.has_value());
    }

    if (parts & (glowPart | facePart | pupilPart)) {
        const bool lookRight =
            attention == PelAttention::listening || (attention == PelAttention::none && pose == PelPose::listen);
        face(head.placed(lookRight ? 5 : 0, attention == PelAttention::processing ? 10 : 4), parts, bodyY.has_value());
    }

    // Gloves come after torso and head so that a raised hand covers them, whereas the arms were
    // painted behind both.
    for (double side : sides) {
        if (!(parts & (side < 0 ? leftGlove : rightGlove)))
            continue;
        const Hand& hand = side < 0 ? l.left : l.right;
        glove(body.placed(side * hand.x, hand.y, hand.a, side), handOpen(pose, attention, side > 0));
    }

    if (parts & markPart)
        attentionMark(context.placed(320, 104));
}

void PelFrame::wings(const PelContext& body, double wave) const {
    for (double side : sides) {
        const PelContext wing = body.placed(26 * side, 35, pose == PelPose::paused ? 48 : 5 * wave, side);
        for (int i = 0; i < 3; ++i) {
            // The feathers fan out at 0, 23 and 46 degrees, each 10 units shorter than the one
            // before and painted over it.
            const PelContext feather = wing.placed(0, 0, 23 * i);
            const QPainterPath shape = polygon({pt(0, -9), pt(81 - 10 * i, -26), pt(62 - 10 * i, 2), pt(0, 17)});
            feather.shade(shape, {rgb(0xFFDFA0), rgb(0xB295FF), rgb(0x50388D), ink()});
            feather.line(shape, rgb(0xF6C1FF), 1.3);
        }
    }
}

void PelFrame::kite(const PelContext& head) const {
    for (double side : sides) {
        const PelContext ear = head.placed(0, 0, 0, side);
        QPainterPath shape(pt(16, -27));
        shape.quadTo(pt(49, -31), pt(68, -59));
        shape.quadTo(pt(76, -10), pt(52, 7));
        shape.closeSubpath();
        ear.shade(shape, {gold(), rgb(0xFFBD97), rgb(0x8C5DD9), ink()});
        ear.line(shape, gold(), 2);
        ear.line(curve(pt(42, -23), pt(62, -45), pt(55, -31)), ink(), 3);
    }

    QPainterPath plate(pt(0, -54));
    plate.quadTo(pt(72, -36), pt(67, 5));
    plate.quadTo(pt(62, 41), pt(0, 50));
    plate.quadTo(pt(-62, 41), pt(-67, 5));
    plate.quadTo(pt(-72, -36), pt(0, -54));
    plate.closeSubpath();
    head.shade(plate, {white(), rgb(0xB99AFF), rgb(0x543599), rgb(0x241446), rgb(0xFFB8D9)}, 0.16);
    head.line(plate, rgb(0xF3DAFF), 2);

    QPainterPath visor(pt(0, -17));
    visor.cubicTo(pt(28, -30), pt(56, -31), pt(56, -7));
    visor.quadTo(pt(55, 34), pt(0, 36));
    visor.quadTo(pt(-55, 34), pt(-56, -7));
    visor.cubicTo(pt(-56, -31), pt(-28, -30), pt(0, -17));
    visor.closeSubpath();
    // The outline goes first: the fill then covers the inner half of the stroke and leaves 2 of
    // its 4 units as a rim.
    head.line(visor, gold(), 4);
    head.shade(visor, {rgb(0x482C63), ink(), rgb(0x221442)});

    head.glow(0, -37, 20, at(gold(), 0.52));
    head.spark(0, -37, 15, gold());
    head.spark(0, -37, 9, white());
}

void PelFrame::starGlow(const PelContext& star) {
    star.glow(0, 0, starGlowRadius, at(gold(), 0.58));
}

namespace {

// The angular speed of each stepped motion.
double speed(PelFrame::Motion motion) {
    // In radians per second. The sway's cycle lasts 3.14 s, about 41 ms for each of its 76 steps;
    // the gaze's lasts 5.24 s, about 82 ms for each of its 64.
    return motion == PelFrame::Motion::sway ? 2 : 1.2;
}

}  // namespace

int PelFrame::step(Motion motion) const {
    const int n = steps(motion);
    const long long nearest = std::llround(speed(motion) * t / (2 * pi) * n);
    // The second remainder brings a negative t into 0 to n - 1 as well.
    const int step = int(((nearest % n) + n) % n);
    // The middle two quarters are mirrored about the quarter cycle. For the sway at t 1, the
    // nearest step is 24 of 76, which is past 19 and folds to 38 - 24 = 14, with the same sine.
    // The last quarter becomes negative: 70 gives -6. This needs a step count divisible by 4.
    if (step > n / 4 && step <= 3 * n / 4)
        return n / 2 - step;
    return step > 3 * n / 4 ? step - n : step;
}

// The inverse of step() for folded steps. The added whole cycle keeps negative steps late enough:
// the earliest instants are 2.36 s for the sway and 3.93 s for the gaze, after squash and pulse
// have faded. The gaze's instants end near 6.5 s, so they also miss the blink in eyesClosed().
double PelFrame::instant(Motion motion, int step) {
    return 2 * pi * (1 + double(step) / steps(motion)) / speed(motion);
}

double PelFrame::wave(Motion motion, bool placed) const {
    // Placed, the motion goes in the steps of its kept pictures.
    return placed ? std::sin(2 * pi * step(motion) / steps(motion)) : std::sin(speed(motion) * t);
}

void PelFrame::helmet(const PelContext& head, unsigned parts, bool placed) const {
    if (parts & (antennaPart | starGlowPart | starPart)) {
        const double sway = wave(Motion::sway, placed);
        // The tip swings 3 units around x 11, and the star placed on it turns between 0 and 16
        // degrees in time with it.
        const QPointF tip(11 + 3 * sway, pose == PelPose::paused ? -57 : -69);
        if (parts & antennaPart) {
            const QPainterPath stalk = curve(pt(-4, -44), tip, pt(-6, -61));
            head.line(stalk, rgb(0x895333), 6);
            head.line(stalk, gold(), 3);
        }
        const PelContext star = head.placed(tip.x(), tip.y(), 8 + 8 * sway);
        // Where the body stands on the grid of the kept pictures, so does
        // the glow, to match its kept pictures.
        if (parts & starGlowPart)
            starGlow(placed ? star.onGrid(starGlowGrid) : star);
        if (parts & starPart) {
            star.spark(0, 0, 15, gold());
            star.spark(0, 0, 10, white());
            star.spark(12, -6, 4, gold());
        }
    }
    if (!(parts & headPart))
        return;

    // The pods are painted before the shell, which hides their inner part: each spans about 48 to
    // 76 outward and the shell reaches 67.
    for (double side : sides) {
        const PelContext pod = head.placed(62 * side, 3, 0, side);
        pod.jewel(0, 0, 27, 46, brass());
        pod.jewel(4, 0, 19, 37, {rgb(0x6385A4), ink(), rgb(0x28436B)});
        pod.jewel(7, 0, 9, 24, {white(), accentColor(pose), ink()});
    }

    QPainterPath shell(pt(-67, 3));
    shell.cubicTo(pt(-67, -34), pt(-38, -52), pt(0, -52));
    shell.cubicTo(pt(38, -52), pt(67, -34), pt(67, 3));
    shell.cubicTo(pt(67, 39), pt(39, 48), pt(0, 48));
    shell.cubicTo(pt(-39, 48), pt(-67, 39), pt(-67, 3));
    shell.closeSubpath();
    head.shade(shell, pearl(), 0.12);
    head.line(shell, at(white(), 0.65), 1.3);
    head.line(curve(pt(-47, -30), pt(8, -47), pt(-27, -49)), white(), 4);

    QPainterPath visor(pt(-56, 6));
    visor.cubicTo(pt(-56, -25), pt(-28, -31), pt(0, -31));
    visor.cubicTo(pt(28, -31), pt(56, -25), pt(56, 6));
    visor.cubicTo(pt(56, 35), pt(31, 37), pt(0, 37));
    visor.cubicTo(pt(-31, 37), pt(-56, 35), pt(-56, 6));
    visor.closeSubpath();
    // Strokes of 7 and 5 under the fill leave 3.5 units visible outside the path: a dark band of
    // 2.5 and a pale rim of 1.
    head.line(visor, rgb(0xBAFFFF), 7);
    head.line(visor, rgb(0x425579), 5);
    head.shade(visor, {rgb(0x30577B), ink(), rgb(0x060D22), rgb(0x164063)});

    head.line(curve(pt(-43, -15), pt(-7, -26), pt(-32, -25)), at(white(), 0.43), 2.7);
    head.line(curve(pt(40, 26), pt(51, 11), pt(50, 22)), at(ice(), 0.48), 1.5);
}

bool PelFrame::eyesClosed() const {
    if (pose == PelPose::paused)
        return true;
    // The eyes shut for 0.14 s in each 4.2 s. At t 12.05 the remainder is 3.65, so they are
    // closed; at t 0 they are open.
    const double n = std::fmod(t, 4.2);
    return n > 3.6 && n < 3.74;
}

// A studio level, when present, decides alone whether the mouth opens, and sets its size. Without
// one the word decides, and an empty word leaves it to the pose.
PelFrame::Mouth PelFrame::mouth() const {
    const QStringList letters = graphemes(word);
    const auto has = [&letters](const char* any) {
        for (const QString& letter : letters)
            for (const char* c = any; *c; ++c)
                if (letter == QLatin1Char(*c))
                    return true;
        return false;
    };
    // The lips meet for b, m and p, so "bus" keeps the mouth closed, and as the word is not empty
    // the line is flat.
    const bool wordOpens =
        !letters.isEmpty() && letters.first() != u"b" && letters.first() != u"m" && letters.first() != u"p";
    bool open;
    if (studioLevel)
        open = *studioLevel > 0 && !still;
    else
        open = wordOpens || (word.isEmpty() && (pose == PelPose::solved || (pose == PelPose::speak && still)));

    Mouth m;
    if (!open) {
        const bool flat = attention != PelAttention::none || pose == PelPose::retry || !word.isEmpty();
        m.control = flat ? 13 : 20;
        return m;
    }
    m.open = true;
    if (studioLevel) {
        // At level 0.5 the mouth is 21 by 12.5. The height starts from 5 so that the inner oval in
        // face(), 4 smaller, keeps a positive height at the faintest level.
        m.width = 18 + 6 * *studioLevel;
        m.height = 5 + 15 * *studioLevel;
    } else {
        // Round vowels win over wide ones: "you" gives 10 by 14, "see" 19 by 8 and "cat" 19 by 13.
        // "tôi" counts as wide, since its ô is no plain o and its i matches.
        const bool round = has("ou");
        const bool wide = !round && has("ei");
        m.width = round ? 10 : 19;
        m.height = round ? 14 : wide ? 8 : 13;
    }
    return m;
}

void PelFrame::face(const PelContext& face, unsigned parts, bool placed) const {
    const auto glow = [](const PelContext& eye) { eye.glow(0, 0, 22, at(ice(), 0.22)); };
    const bool closed = eyesClosed();
    for (double side : sides) {
        // The left eye's context is mirrored, so a positive x points outward in both eyes, as the
        // cheek's oval at 13 needs.
        const PelContext eye = face.placed(23 * side, -2, 0, side);
        // Each eye's drawing stays inside its own glow, so the two glows may
        // come first.
        if (parts & glowPart)
            glow(eye);
        // Tested before the closed eyes, so processing keeps its own eye shape during a blink.
        if (attention == PelAttention::processing) {
            if (parts & facePart)
                eye.line(curve(pt(-9, 0), pt(9, 0), pt(0, 7)), ice(), 5);
        } else if (closed || pose == PelPose::solved) {
            if (parts & facePart)
                eye.line(curve(pt(-9, 1), pt(9, 1), pt(0, pose == PelPose::solved ? -15 : 9)), ice(), 4.6);
        } else {
            if (parts & facePart)
                eye.shade(oval(0, 0, 18, pose == PelPose::listen ? 29 : 25), {white(), ice(), rgb(0x00BEDD)});
            if (parts & pupilPart) {
                // Multiplying by side cancels the mirroring, so both pupils look the same way and
                // their highlights sit on the same side.
                const double gaze = pose == PelPose::listen ? 3 : 1.3 * wave(Motion::gaze, placed);
                const PelContext pupil = eye.placed(gaze * side, -1);
                pupil.paint(oval(0, 0, 11, 17), ink());
                pupil.paint(oval(-3 * side, -4, 6, 6), white());
                pupil.paint(oval(2 * side, 4, 3, 3), ice());
            }
            if ((parts & facePart) && (pose == PelPose::retry || pose == PelPose::listen))
                eye.line(curve(pt(-7, -17), pt(7, -16), pt(0, side > 0 ? -23 : -18)), white(), 2);
        }
        if (parts & facePart)
            eye.paint(oval(13, 15, 11, 4), at(rgb(0xFF9B9A), 0.86));
    }
    if (!(parts & facePart))
        return;

    const Mouth m = mouth();
    if (m.open) {
        face.shade(oval(0, 13, m.width, m.height), {white(), ice(), rgb(0x1BCEE5)});
        // The inner oval is 4 smaller in each dimension, which leaves a lip 2 units thick.
        face.paint(oval(0, 13, m.width - 4, m.height - 4), ink());
        face.paint(oval(0, 13 + 0.24 * m.height, 0.56 * m.width, 0.3 * m.height), rgb(0xFF9898));
    } else {
        face.line(curve(pt(-8, 11), pt(8, 11), pt(0, m.control)), ice(), 3.5);
    }
}

void PelFrame::glove(const PelContext& hand, bool open) const {
    hand.jewel(0, 10, 20, 13, brass());
    for (int k = -1; k <= 1; ++k) {
        // An open hand spreads its fingers 21 degrees apart with the middle one longest; a closed
        // one keeps them short and 6 degrees apart. The palm, painted next, covers their roots.
        const double length = open ? (k == 0 ? 19 : 16) : 11;
        hand.placed(6 * k, -5, k * (open ? 21 : 6)).jewel(0, open ? -6 : -1, 8.5, length, pearl());
    }
    hand.jewel(0, 1, 24, 21, pearl());
    hand.placed(-11, 0, -32).jewel(0, 0, 10, 16, pearl());
    if (open) {
        hand.paint(oval(1, 0, 10, 8), rgb(0x7293AE));
        hand.paint(oval(1, 0, 7, 5), ice());
    }
}

void PelFrame::attentionMark(const PelContext& mark) const {
    switch (attention) {
        case PelAttention::none: return;
        case PelAttention::listening:
        case PelAttention::detected: {
            const bool detected = attention == PelAttention::detected;
            // Detected inverts the listening mark: a dark glyph on a gold disc instead of a pale
            // one on a dark disc.
            const QColor& m = detected ? gold() : ice();
            const QColor& glyph = detected ? ink() : m;
            mark.glow(0, 0, 55, at(m, 0.35));
            mark.paint(oval(0, 0, 57, 57), detected ? m : ink());
            mark.line(oval(0, 0, 57, 57), m, 3);
            mark.paint(roundedRect(-7, -18, 14, 23, 7), glyph);
            mark.line(curve(pt(-13, -3), pt(13, -3), pt(0, 24)), glyph, 4);
            mark.line(segment(pt(0, 11), pt(0, 18)), glyph, 4);
            if (detected)
                for (double side : sides)
                    mark.placed(0, 0, 0, side).line(curve(pt(35, -15), pt(35, 15), pt(44, 0)), gold(), 5);
            return;
        }
        case PelAttention::processing:
            mark.glow(0, 0, 48, at(rgb(0xB899FF), 0.45));
            mark.paint(oval(0, 0, 60, 60), at(ink(), 0.8));
            mark.line(oval(0, 0, 48, 48), at(rgb(0xC8BAFF), 0.65), 3);
            for (int i = 0; i < 3; ++i) {
                // The beads sit a third of a turn apart and circle once in about 2.6 s. Their
                // radius of 24 is half the ring's width of 48, so they ride on the ring.
                const double theta = 2.4 * t + i * 2 * pi / 3;
                const double size = 18 - 3 * i;
                mark.jewel(24 * std::cos(theta), 24 * std::sin(theta), size, size,
                           {white(), rgb(0xE4D1FF), rgb(0x9965ED)});
            }
            return;
    }
}

void PelFrame::celebrate(const PelContext& context) const {
    // Callers have to keep t below 1.2, as PelScene::celebrates() does: the spark size 6 * sin(pi
    // * u) grows from 0 to 6 at 0.6 s, returns to 0 at 1.2 s and would then turn negative.
    const double u = t / 1.2;
    for (int i = 0; i < 10; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, scatter the ten sparks without lining any two
        // up.
        const double theta = 2.4 * i;
        context.spark(298 + std::cos(theta) * (15 + 46 * u), 166 - 55 * u + 20 * std::sin(theta), 6 * std::sin(pi * u),
                      i % 2 == 0 ? gold() : white());
    }
}
