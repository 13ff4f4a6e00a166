#pragma once

#include "persona/PelEnums.h"
#include "platform/InputEvent.h"
#include "publish/Published.h"
#include "shift/RushChallenge.h"

#include <QUuid>
#include <optional>

// The rush challenge running inside the dinner shift, and whether its
// coaching is spoken. A step counts only for a deliberate press carrying the
// token of the challenge the screen showed. Main thread only.
class ShiftRush final : public Published {
    Q_OBJECT

public:
    using Published::Published;

private:
    // The session publishes the rush as its own (`rush`, `coaching`) and
    // makes its moves behind its own guards (closed, a voice to coach with)
    // and around its audio.
    friend class ShiftSession;

    // Whether a press counts: no event; a click (not a double click); a key
    // down that is no auto-repeat; a key up of neither Return, Enter nor
    // Space (their key down already counted).
    static bool press(const std::optional<InputEvent>& event);
    // Counter Pel during the rush: idle while the current order waits for
    // its action, then by its verdict; once the set is over, by the score.
    // None without a rush.
    std::optional<PelPose> pose() const;
    // A fresh set, or in the self-check run the preset when one is given.
    void start(const std::optional<RushChallenge>& preset, bool qa);
    void end();
    // The challenge after `input`, when the press counts, carries the
    // current token and the challenge accepts the input; it is not taken yet.
    std::optional<RushChallenge> step(const RushChallenge::Input& input, const QUuid& token,
                                      const std::optional<InputEvent>& event) const;
    void take(const RushChallenge& next);
    void setCoaching(bool on);

    // Published.
    std::optional<RushChallenge> challenge_;
    bool coaching_ = false;
};
