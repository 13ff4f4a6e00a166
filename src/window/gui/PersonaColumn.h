#pragma once

#include <QWidget>

class CourseContext;
class Avatar;
class CapsuleButton;
class FitLabel;

// The framed persona: the avatar at the ratio 1.75 fitted into the space
// offered, clipped to a rounded rectangle with a faint white edge.
class PersonaFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal ratio = 1.75;

    explicit PersonaFrame(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    Avatar* avatar() const { return avatar_; }
    // The avatar's rectangle inside the frame.
    QRect avatarRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const CourseContext& course_;
    Avatar* avatar_;
};

// The read-aloud button above the caption of what the persona says.
class Narration : public QWidget {
    Q_OBJECT

public:
    explicit Narration(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    CapsuleButton* button() const { return button_; }
    FitLabel* caption() const { return caption_; }

private:
    const CourseContext& course_;
    CapsuleButton* button_;
    FitLabel* caption_;
    bool busy_ = false;
};
