#pragma once

#include <QUuid>
#include <QWidget>

class CourseContext;
class CapsuleButton;
class FitLabel;
class WrapButton;

// What became of the learner's last question: the course's answer, a
// suggested course question, or no match, under a way back to the lesson.
class AnswerCard : public QWidget {
    Q_OBJECT

public:
    explicit AnswerCard(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    // What the card says, top to bottom, for a screen reader.
    QString spokenText() const;
    CapsuleButton* back() const { return back_; }
    CapsuleButton* lessonLink() const { return link_; }
    WrapButton* suggestion() const { return suggestion_; }

private:
    const CourseContext& course_;
    CapsuleButton* back_;
    QWidget* hitBody_;
    FitLabel* origin_;
    FitLabel* question_;
    FitLabel* answer_;
    FitLabel* source_;
    CapsuleButton* link_;
    qint64 linkLesson_ = -1;
    QWidget* suggestionBody_;
    FitLabel* suggestionHeading_;
    WrapButton* suggestion_;
    QUuid suggestionEditor_;
    QWidget* noMatchBody_;
    FitLabel* noMatchHeading_;
    FitLabel* noMatchAdvice_;
};
