#pragma once

#include <QTimer>
#include <QUuid>
#include <QWidget>

class CafeButton;
class FitLabel;
class LiveTextBox;
class PartnerButton;
class PartnerContext;
class SymbolIcon;

// The row from which the learner dictates into the private draft or the café
// reply: at rest the rule line and Dictate; while the microphone listens
// Done speaking, live text, the status, the provisional line and the seconds
// left; while the capture prepares or finishes a progress line; Cancel, on
// Escape, during any dictation. 64 high on a white rounded card.
class PartnerDictationBar : public QWidget {
    Q_OBJECT

public:
    PartnerDictationBar(const PartnerContext& context, QWidget* parent);

    void refresh();

    // The controls of a dictation: Done speaking, Cancel, and the two that
    // start one (Dictate draft, Dictate reply).
    QWidget* done() const;
    QWidget* cancel() const;
    QWidget* dictate() const;
    QWidget* dictateReply() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshSeconds();

    const PartnerContext& context_;
    QTimer seconds_;

    // Microphone on.
    QWidget* listening_ = nullptr;
    PartnerButton* done_ = nullptr;
    LiveTextBox* liveText_ = nullptr;
    SymbolIcon* wave_ = nullptr;
    FitLabel* status_ = nullptr;
    FitLabel* tag_ = nullptr;
    FitLabel* second_ = nullptr;
    FitLabel* provisional_ = nullptr;
    FitLabel* left_ = nullptr;
    // Preparing or finishing.
    QWidget* working_ = nullptr;
    FitLabel* progress_ = nullptr;
    FitLabel* coachLine_ = nullptr;
    // At rest.
    QWidget* rest_ = nullptr;
    FitLabel* notice_ = nullptr;
    FitLabel* rule_ = nullptr;

    PartnerButton* cancel_ = nullptr;
    CafeButton* dictateReply_ = nullptr;
    QUuid replyVersion_;
    PartnerButton* dictate_ = nullptr;
};
