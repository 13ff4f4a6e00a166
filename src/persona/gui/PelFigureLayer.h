#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "persona/PelEnums.h"
#include "persona/gui/PelFrame.h"

class QPainter;
struct PelScene;

// The scene puts the body's height on a grid of 1/8 of a device pixel (at
// most 1/16 of a pixel away): steps finer than the eye follows, and on the
// 1/64 the rasterizer snaps every point to, so that the body drawn at one
// height and moved by whole pixels is the body drawn at the other height.
// `fitted` maps the design space to the painter's logical coordinates,
// `ratio` those to device pixels.
constexpr int pelGrid = 8;
double pelBodyOnGrid(const QTransform& fitted, qreal ratio, double bodyY);

// The figure kept as pictures: the runs of parts that only ride up and down
// with the body, drawn once for each of the 8 heights of the grid within a
// pixel and moved by whole pixels, and the still attention mark; the face
// but its pupils likewise, once with the eyes open and once shut, while its
// mouth is the one pictured; the antenna's stalk and its star likewise, at
// each step of their sway, and the pupils at each step of their gaze; the
// glow of the antenna's star, once for each position of its centre within a
// pixel. The other moving parts (wings, a speaking hand, the processing
// mark, a speaking mouth) are drawn afresh between them in the figure's
// order. The pictures are drawn on a worker when the pose, attention,
// figure, size or pixel ratio changes; until they are ready, and for frames
// that lean, squash, hop or pulse, the whole figure is drawn afresh.
class PelFigureLayer {
public:
    PelFigureLayer() = default;
    PelFigureLayer(PelFigureLayer&&) = default;
    PelFigureLayer& operator=(PelFigureLayer&&) = default;
    ~PelFigureLayer();

    // The scene's figure (and its sparks), as PelScene::renderFigure draws
    // it, into a canvas of that size at the painter's origin.
    void draw(QPainter& painter, const PelScene& scene, QSizeF size);
    // Holds every pixel the figure of that scene paints, in the canvas's
    // coordinates; the whole canvas while the pictures cannot be used.
    QRectF bounds(const PelScene& scene, QSizeF size, qreal ratio);
    // Waits for the pictures of that scene, starting them if need be.
    void prepare(const PelScene& scene, QSizeF size, qreal ratio);
    // Forgets the pictures.
    void clear();
    qsizetype bytes() const;

private:
    struct Key {
        PelPose pose;
        PelAttention attention;
        PelAvatar avatar;
        QSizeF size;
        qreal ratio;
        bool operator==(const Key&) const = default;
    };
    struct Picture {
        QImage image;
        QPoint at;  // device pixels from the canvas's origin, body at the base height
    };
    struct Run {
        unsigned parts = 0;
        enum Kind { moving, body, face, scene, glow, stepped } kind = moving;
        // What a stepped run moves with.
        PelFrame::Motion motion = PelFrame::Motion::sway;
        // One per height for the body, the open eyes' then the shut eyes' for
        // the face, the heights of each step for a stepped run, one for the
        // scene; the glow's are the Pictures' glow.
        std::vector<Picture> pictures;
        // For a moving run that rides with the body: the box its drawing
        // stays in at every moment, with the body at the first height, in
        // the canvas's coordinates; so a frame need not measure it.
        std::optional<QRectF> reach;
    };
    struct Pictures {
        Key key;
        int base = 0;  // device row of the body at the first height
        std::vector<Run> runs;
        PelFrame::Mouth mouth;  // the face's pictures'
        // The antenna star's glow, for each position of its centre within a
        // device pixel (glowPhases a row), centred glowHalf pixels in.
        std::vector<QImage> glow;
        int glowHalf = 0;
        qsizetype bytes = 0;
    };
    struct Placement {
        const Pictures* pictures = nullptr;
        double bodyY = 0;       // on the grid
        int height = 0;         // which picture of a body run
        int sway = 0;           // which step of the antenna's, from the first
        int gaze = 0;           // and of the pupils'
        int shift = 0;          // device rows to move it by
        bool faceKept = false;  // the face's pictures show this frame's mouth
        bool closed = false;    // and which of them: the eyes shut
    };
    // The picture of a run for this frame; none when it is drawn afresh.
    static const Picture* pictureOf(const Run& run, const Placement& placement);

    static Key keyOf(const PelScene& scene, QSizeF size, qreal ratio);
    static Pictures build(const Key& key);
    // The star's glow from the picture for its position.
    static void drawGlow(QPainter& painter, const Pictures& pictures, const PelFrame& frame, unsigned parts,
                         double bodyY, QSizeF size, qreal ratio);
    // Where this frame's pictures go; no pictures when they cannot be used.
    Placement place(const PelScene& scene, QSizeF size, qreal ratio);

    std::shared_ptr<Pictures> pictures_;
    std::optional<Key> pending_;
    std::future<Pictures> building_;
};
