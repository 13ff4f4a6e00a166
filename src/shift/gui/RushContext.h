#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "shift/RushChallenge.h"
#include "shift/ShiftSession.h"

class LanguagePack;
class QWidget;

// Space and Return on a rush control: the action runs once on a key-down
// that is not a repeat; every press, repeat and release of the two keys is
// taken here, so the button's own Space click never fires and no other
// handler sees them.
void rushKeys(QWidget* control, std::function<void()> action);

// What the parts of the rush screen take from it: the session, the snapshot
// of its rush that the screen's last refresh took, the language of their
// texts, and the way a press goes to the session with that snapshot's token.
class RushContext {
public:
    explicit RushContext(ShiftSession* session);
    RushContext(const RushContext&) = delete;
    RushContext& operator=(const RushContext&) = delete;

    ShiftSession* session() const { return session_; }
    // The snapshot this rendering draws; empty only before any rush was seen.
    const std::optional<RushChallenge>& rush() const { return rush_; }
    const LanguagePack& language() const;
    QString t(const QString& english, const QString& vietnamese) const;
    // One input to the session, with the snapshot's token and the event the
    // application is dispatching.
    void press(const RushChallenge::Input& input) const;

    // Takes the session's running rush as the snapshot; after the rush ends
    // the last one seen stays.
    void takeSnapshot();

private:
    QPointer<ShiftSession> session_;
    std::optional<RushChallenge> rush_;
};
