#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"

class CourseContext;
class FitLabel;
class PersonaFrame;
class QGridLayout;

// One lesson's card in the chooser: its number, its title and, in the full
// chooser, an arrow.
class LessonCard : public PaintedButton {
    Q_OBJECT

public:
    LessonCard(int index, bool compact, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    void setSelected(bool selected);
    int index() const { return index_; }
    QString number() const;
    // The title as painted at the current size.
    QStringList titleLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    qreal focusRingRadius() const override { return 12; }
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF titleRect() const;
    // The title fitted to the card's width, kept while neither changes.
    const TextFit::Result& fittedTitle() const;

    int index_;
    bool compact_;
    QString title_;
    mutable std::optional<TextFit::Result> fitted_;
    mutable qreal fittedWidth_ = -1;
};

// The grid of lesson cards under its heading: two columns on the welcome
// page, one compact column beside a lesson page.
class LessonChooser : public QWidget {
    Q_OBJECT

public:
    LessonChooser(const CourseContext& course, bool compact, QWidget* parent = nullptr);

    void refresh();
    const QList<LessonCard*>& cards() const { return cards_; }

private:
    const CourseContext& course_;
    bool compact_;
    FitLabel* heading_;
    QGridLayout* grid_;
    QList<LessonCard*> cards_;
};

// What the window shows with the course loaded and no lesson open.
class WelcomePage : public QWidget {
    Q_OBJECT

public:
    explicit WelcomePage(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    PersonaFrame* pel() const { return pel_; }
    LessonChooser* chooser() const { return chooser_; }

    // The height the column needs at `width`: below it the window scrolls
    // the page.
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeColumn();

    const CourseContext& course_;
    QWidget* column_;
    PersonaFrame* pel_;
    QWidget* text_;
    FitLabel* greeting_;
    FitLabel* title_;
    FitLabel* instruction_;
    CapsuleButton* start_;
    LessonChooser* chooser_;
};
