#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "window/QuibReader.h"

class CourseContext;
class Announcer;
class CapsuleButton;
class FitLabel;
class FocusRing;
class SymbolIcon;
class QHBoxLayout;

// The question field. It belongs to one editor identity of the reader and
// remembers whether an input-method composition is open. While it has the
// focus, by click or by key, it wears the window's ring outside it, as the
// buttons do: the caret alone is too small a sign of where typing goes.
class QuestionField : public QLineEdit {
    Q_OBJECT

public:
    QuestionField(const QUuid& editor, QWidget* parent = nullptr);
    ~QuestionField() override;

    const QUuid& editor() const { return editor_; }
    bool composing() const { return composing_; }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QUuid editor_;
    bool composing_ = false;
    QPointer<FocusRing> ring_;
};

// The strip under a lesson: the question field with Mic and Ask, or, while
// a microphone turn runs, its status with Done and Cancel.
class QuestionBar : public QWidget {
    Q_OBJECT

public:
    explicit QuestionBar(const CourseContext& course, QWidget* parent = nullptr);

    void refresh();
    QuestionField* field() const { return field_; }
    // Whether the focus goes on into the answer: Ask had it when it asked,
    // or a suggestion retired the field that had it. True once.
    bool takeAnswerFocus();
    // How many questions the learner has asked here, by Ask or Return.
    int asks() const { return asks_; }
    Announcer* announcer() const { return announcer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeField();
    void micPressed();
    void submit();

    const CourseContext& course_;
    QWidget* typing_;
    FitLabel* note_;
    QHBoxLayout* row_;
    QuestionField* field_ = nullptr;
    CapsuleButton* mic_;
    CapsuleButton* ask_;
    QWidget* dictation_;
    FitLabel* preparingLine_;
    QWidget* listeningBlock_;
    SymbolIcon* listeningSymbol_;
    FitLabel* listeningLabel_;
    FitLabel* doneHint_;
    QWidget* draftRow_;
    FitLabel* draftLabel_;
    FitLabel* heard_;
    FitLabel* finishingLine_;
    CapsuleButton* done_;
    CapsuleButton* cancel_;
    bool dictatedSeen_ = false;
    bool answerTakesFocus_ = false;
    int asks_ = 0;
    std::optional<QuibReader::MicIssue> announcedIssue_;
    Announcer* announcer_;
    // The control the bar moved the focus to, while it still has it.
    QPointer<QWidget> placed_;
};
