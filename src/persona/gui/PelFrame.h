#pragma once

#include <QString>
#include <optional>

#include "persona/PelEnums.h"
#include "persona/gui/PelDraw.h"

// One frame of the persona figure, drawn in the 420 x 240 design space. Holds
// nothing between frames: every motion is a function of t.
struct PelFrame {
    PelPose pose = PelPose::idle;
    double t = 0;
    QString word;  // lower-cased by the caller
    bool still = false;
    PelAvatar avatar = PelAvatar::pel;
    std::optional<double> studioLevel;
    PelAttention attention = PelAttention::none;

    PelFrame(PelPose pose, double t, QString word, bool still, PelAvatar avatar,
             std::optional<double> studioLevel = std::nullopt, PelAttention attention = PelAttention::none);

    // The whole figure; the context is not changed for the caller.
    void character(const PelContext& context) const;

    // The figure's parts, in the order they are drawn.
    enum Part : unsigned {
        wingsPart = 1u << 0,  // the kite's
        leftArm = 1u << 1,
        rightArm = 1u << 2,
        torsoPart = 1u << 3,    // feet, torso and chest emblem
        antennaPart = 1u << 4,  // the helmet's stalk
        headPart = 1u << 5,     // the rest of the head
        facePart = 1u << 6,
        leftGlove = 1u << 7,
        rightGlove = 1u << 8,
        markPart = 1u << 9,       // stands still in the scene; the rest moves with the body
        glowPart = 1u << 10,      // the eyes' glow, drawn first of the face
        pupilPart = 1u << 11,     // the open eyes' pupils; they touch nothing else of the face
        starGlowPart = 1u << 12,  // the glow round the tip of the helmet's stalk
        starPart = 1u << 13,      // the sparks over that glow
    };
    static constexpr unsigned everyPart = (1u << 14) - 1;
    // Some of the parts, as character() draws them; with bodyY the body
    // stands at that height of the design space instead of bodyY(), and a
    // squash too small to see is left out.
    void draw(const PelContext& context, unsigned parts, std::optional<double> bodyY = std::nullopt) const;
    // The body's height in the design space: breathing, hop and pause.
    double bodyY() const;
    // Whether every part outside moving() only rides up and down with the
    // body: no lean, squash or pulse that reshapes it.
    bool rigid() const;
    // The parts whose drawing changes with t while the body stands still.
    unsigned moving() const;
    // The glow of the helmet's tip star, centred on the star's origin: a
    // circle, so the star's turn does not change it.
    static constexpr double starGlowRadius = 24;
    // With the body placed by the caller, the glow's centre lies on this
    // grid within a device pixel (at most a 1/16 of a pixel away).
    static constexpr int starGlowGrid = 8;
    static void starGlow(const PelContext& star);
    // With the body placed by the caller, the antenna's sway and the eyes'
    // gaze go in steps, so that a few pictures, one for each sine of a
    // step, can stand in for them: a step of the sway is under a frame at 24
    // frames a second, one of the slower gaze two frames.
    enum class Motion { sway, gaze };
    static int steps(Motion motion) { return motion == Motion::sway ? 76 : 64; }
    // This frame's step of it, folded onto the steps from -steps / 4 to
    // steps / 4: a step and its mirror about the quarter cycle have one sine.
    int step(Motion motion) const;
    // An instant at that step, past any squash or pulse.
    static double instant(Motion motion, int step);
    // The burst of sparks over a solved answer, in the unplaced design space.
    void celebrate(const PelContext& context) const;

    // The mouth this frame shows: open with its size, or closed with the
    // height of its middle (13 a flat line, 20 a smile).
    struct Mouth {
        bool open = false;
        double width = 0;
        double height = 0;
        double control = 0;
        bool operator==(const Mouth&) const = default;
    };
    Mouth mouth() const;
    bool eyesClosed() const;

private:
    void wings(const PelContext& body, double wave) const;
    void kite(const PelContext& head) const;
    void helmet(const PelContext& head, unsigned parts, bool placed) const;
    double squash() const;
    double pulse() const;
    void face(const PelContext& face, unsigned parts, bool placed) const;
    // The sine of the motion at t, or at its step when placed.
    double wave(Motion motion, bool placed) const;
    void glove(const PelContext& hand, bool open) const;
    void attentionMark(const PelContext& mark) const;
};
