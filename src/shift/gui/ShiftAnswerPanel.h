#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "kit/gui/Controls.h"
#include "shift/ShiftSession.h"

class DraftEditor;
class FitLabel;
class Announcer;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;
class SymbolIcon;

// A button that is only its filled, rounded label (Done speaking, Confirm
// choice). A focused one acts on the key-down of Space, once, with no event,
// and swallows the repeats and the release, so Qt's own Space click never
// fires; a click passes the recorder's event.
class FilledButton : public PaintedButton {
    Q_OBJECT

public:
    FilledButton(const QString& symbol, const QColor& fill, int padding, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Called with the event the press passes (none for Space).
    std::function<void(bool fromKey)> action;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString symbol_;
    QColor fill_;
    int padding_;
};

// The private draft: one DraftEditor registered with the session, alive
// exactly while the panel shows it. Dismantled (callbacks emptied, text and
// composition dropped) before it goes, so no text outlives it.
class AnswerDraft : public QWidget {
    Q_OBJECT

public:
    AnswerDraft(ShiftSession* model, QWidget* parent = nullptr);

    DraftEditor* editor() const { return editor_; }
    void setLanguageName(const QString& name);
    // Empties it and schedules its deletion (it may be inside its own key
    // handler).
    void dismantle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DraftEditor* editor_;
};

// The answer-in-your-words panel of the dinner-shift screen: status row,
// the wait-for-Done choice, the draft across the column under the header
// that names it, and its buttons, or the live row of a voice turn. It shows
// the session and hands it every press.
class ShiftAnswerPanel : public QWidget {
    Q_OBJECT

public:
    explicit ShiftAnswerPanel(ShiftSession* model, QWidget* parent = nullptr);
    ~ShiftAnswerPanel() override;

    // Brings the panel up to the session; the draft is made or dismantled
    // only when the turn starts or ends or the panel opens or closes.
    void refresh();
    AnswerDraft* draft() const { return draft_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateCountdown();
    void dropDraft();

    QPointer<ShiftSession> model_;
    QPointer<AnswerDraft> draft_;
    QTimer* countdown_ = nullptr;

    QWidget* proposalRow_;
    FitLabel* proposalKind_;
    FitLabel* proposalAction_;
    QWidget* liveRow_;
    FitLabel* feedback_;
    Announcer* announcer_;
    QString announced_;
    FitLabel* waitNote_;
    FitLabel* remaining_;
    QWidget* idleRow_;
    FitLabel* idleTitle_;
    FitLabel* idleNote_;
    QWidget* waitRow_;
    QCheckBox* waitForDone_;
    FitLabel* waitHelp_;
    QVBoxLayout* draftSlot_;
    QHBoxLayout* controls_;
    FilledButton* done_;
    QWidget* activity_;
    FitLabel* activityText_;
    QWidget* doneGapA_;
    QWidget* doneGapB_;
    QWidget* listeningGap_;
    QWidget* draftGap_;
    FilledButton* confirm_;
    QPushButton* match_;
    QPushButton* listen_;
    QPushButton* cancel_;
};
