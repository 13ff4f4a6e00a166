#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "shift/RushChallenge.h"
#include "shift/ShiftSession.h"

class FitLabel;
class LanguagePack;
class QScrollArea;
class RoundedCard;
class RushBanner;
class RushDecision;
class RushDialogue;
class RushReceipt;

// Space and Return on a rush control: the action runs once on a key-down
// that is not a repeat; every press, repeat and release of the two keys is
// taken here, so the button's own Space click never fires and no other
// handler sees them.
void rushKeys(QWidget* control, std::function<void()> action);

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

    ShiftSession* session() const { return session_; }
    // The snapshot this rendering draws; empty only before any rush was seen.
    const std::optional<RushChallenge>& rush() const { return rush_; }
    const LanguagePack& language() const;
    QString t(const QString& english, const QString& vietnamese) const;
    // One input to the session, with the snapshot's token and the event the
    // application is dispatching.
    void press(const RushChallenge::Input& input);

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

    QPointer<ShiftSession> session_;
    std::optional<RushChallenge> rush_;
    std::optional<QUuid> shownToken_;
    bool shownOnce_ = false;
    QTimer refreshTimer_;

    RushBanner* banner_;
    QScrollArea* scroll_;
    RushReceipt* receipt_;
    RoundedCard* column_;
    RushDialogue* dialogue_;
    RushDecision* decision_;
    FitLabel* footer_;
};
