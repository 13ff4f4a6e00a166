#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "course/QuibCourse.h"
#include "kit/gui/Controls.h"

class CourseContext;
class FitLabel;
class LanguagePack;
class QuestionBar;
class AnswerCard;
class Announcer;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

// A source line: monospaced, wrapped onto as many lines as it needs.
FitLabel* makeSourceLine(QWidget* parent);

// A button whose label wraps: a text that takes the width left and a symbol
// at its trailing edge. Used for a lesson question's row and the suggested
// question.
class WrapButton : public PaintedButton {
    Q_OBJECT

public:
    explicit WrapButton(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    const QString& label() const { return label_; }
    void setSymbol(const QString& name);
    const QString& symbol() const { return symbol_; }
    void setLabelFont(const QFont& font);
    void setColors(const QColor& foreground, const QColor& fill);
    void setSymbolColor(const QColor& color);
    void setInsets(int insets);
    void setRadius(qreal radius);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    qreal focusRingRadius() const override { return fill_.alpha() > 0 ? radius_ : 6; }

private:
    qreal labelWidth(int width) const;

    QString label_;
    QString symbol_;
    QFont font_;
    QColor foreground_;
    QColor fill_ = Qt::transparent;
    QColor symbolColor_;
    int insets_ = 0;
    qreal radius_ = 0;
    static constexpr int symbolSize = 18;
    static constexpr int gap = 12;
};

// One lesson question: its row, and the answer under it while open.
class FaqItem : public RoundedCard {
    Q_OBJECT

public:
    FaqItem(int index, QWidget* parent = nullptr);

    void present(const QuibCourse::FAQ& faq, bool open, const LanguagePack& language);
    WrapButton* row() const { return row_; }
    FitLabel* answer() const { return answer_; }

signals:
    void toggled(int index);

protected:
    // A click anywhere on the card, its padding and answer included, is a
    // click on its row. On an open card a drag selects in the answer
    // instead, wherever it starts, and opens or closes nothing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forward(QMouseEvent* event);
    // Whether a move at `at` (the card's coordinates) is a drag, which it
    // then carries on.
    bool drag(const QPointF& at, Qt::MouseButtons buttons);

    int index_;
    WrapButton* row_;
    FitLabel* answer_;
    // An event the row leaves comes back up to the card: it goes no further.
    bool forwarding_ = false;
    // Where the left button went down, in the card's coordinates.
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

// The lesson itself: title, overview, the task box, its questions and the
// source line.
class LessonContent : public QWidget {
    Q_OBJECT

public:
    explicit LessonContent(const CourseContext& course, QWidget* parent = nullptr);

    void present(const QuibCourse::Localized& lesson, std::optional<qint64> expanded);
    const QList<FaqItem*>& items() const { return items_; }

private:
    const CourseContext& course_;
    FitLabel* title_;
    FitLabel* overview_;
    FitLabel* task_;
    FitLabel* proof_;
    FitLabel* heading_;
    QList<FaqItem*> items_;
    FitLabel* source_;
};

// The right-hand page of an open lesson: navigation, progress, the lesson
// or the answer card in a scrolling area, and the question bar.
class LessonPage : public RoundedCard {
    Q_OBJECT

public:
    explicit LessonPage(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    QScrollArea* scrollArea() const { return scroll_; }
    LessonContent* content() const { return content_; }
    AnswerCard* card() const { return card_; }
    QuestionBar* questionBar() const { return bar_; }
    Announcer* announcer() const { return announcer_; }
    // The scrolling area's identity: lesson, language and search flag.
    const QString& identity() const { return identity_; }
    // Page Up, Page Down, Home and End scroll the lesson or the answer;
    // whether `key` was one of them.
    bool scrollByKey(const QKeyEvent& key);

private:
    void scrollToTop();
    void centre(int item);
    void announceCard();

    const CourseContext& course_;
    FitLabel* position_;
    CapsuleButton* previous_;
    CapsuleButton* next_;
    QProgressBar* progress_;
    QScrollArea* scroll_;
    LessonContent* content_;
    AnswerCard* card_;
    QuestionBar* bar_;
    QString identity_;
    std::optional<qint64> expanded_;
    Announcer* announcer_;
    QString announcedCard_;
};
