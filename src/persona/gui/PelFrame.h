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
    // The burst of sparks over a solved answer, in the unplaced design space.
    void celebrate(const PelContext& context) const;

    // The mouth this frame shows: open with its size, or closed with the
    // height of its middle (13 a flat line, 20 a smile).
    struct Mouth {
        bool open = false;
        double width = 0;
        double height = 0;
        double control = 0;
    };
    Mouth mouth() const;
    bool eyesClosed() const;

private:
    void wings(const PelContext& body, double wave) const;
    void kite(const PelContext& head) const;
    void helmet(const PelContext& head) const;
    void face(const PelContext& face) const;
    void glove(const PelContext& hand, bool open) const;
    void attentionMark(const PelContext& mark) const;
};
