#pragma once

#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "kit/gui/Refresh.h"
#include "shift/RushChallenge.h"
#include "shift/ShiftSession.h"
#include "shift/gui/RushContext.h"

class FitLabel;
class QScrollArea;
class RoundedCard;
class RushBanner;
class RushDecision;
class RushDialogue;
class RushReceipt;

// The rush drill's screen: banner, the main area (receipt log beside the
// dialogue and decision column), a divider and the footer note. It draws the
// snapshot of the session's rush taken at its last refresh and hands every
// press to the session with that snapshot's token, so a control pressed
// twice before a redraw acts once. It decides nothing.
class RushView : public QWidget {
    Q_OBJECT

public:
    explicit RushView(ShiftSession* session, QWidget* parent = nullptr);

    // The coalesced refresh at once (tests, snapshots).
    void refreshNow();

    // One input to the session, as a control of this rendering sends it.
    void press(const RushChallenge::Input& input) { context_.press(input); }

signals:
    // The assistive focus was sent to the step heading (first show, new token).
    void stepFocused(QWidget* heading);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRefresh();
    void refresh();
    void fitColumns();
    void focusStep();
    void keepKeyboardOnStep();

    RushContext context_;
    std::optional<QUuid> shownToken_;
    Refresh redraw_{this, [this] { refresh(); }};

    RushBanner* banner_;
    QScrollArea* scroll_;
    RushReceipt* receipt_;
    RoundedCard* column_;
    RushDialogue* dialogue_;
    RushDecision* decision_;
    FitLabel* footer_;
};
