#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "kit/gui/Controls.h"

class PartnerSession;

// The partner screens' counting buttons. Each runs its action only for a
// deliberate press (PartnerSession::deliberate over the recorder's current
// event) and only while its guard, when it has one, still holds; a guard
// compares what the button captured at the last refresh (a studio token, a
// reply version, a case id) with the session, so a press between a model
// change and the next refresh does nothing.
class PartnerButton : public KeyDownButton {
    Q_OBJECT

public:
    enum class Look {
        turn,      // teal capsule, 14 px either side
        exercise,  // teal capsule with a symbol, 9 px either side
        card,      // translucent push button on Pel's dark card
        plain,     // light push button on a white card
    };

    // Turn, café and studio buttons run a Space key-down directly; the
    // exercise button passes it through the rule like any press.
    PartnerButton(Look look, KeyDownButton::Space space, QWidget* parent = nullptr);

    std::function<void()> action;
    std::function<bool()> guard;

    Look look() const { return look_; }
    // Off: any activation acts (a push button of the screen).
    void setRuled(bool ruled) { ruled_ = ruled; }

    static QColor teal();      // 0x096475
    static QColor disabled();  // 0x526174

private:
    void press(bool spaceDown);

    Look look_;
    bool ruled_ = true;
};

namespace PartnerButtons {

// "Done speaking", "Dictate draft", "Ask Pel": `title` as shown. (The café
// buttons are CafeButton, beside the café view.)
PartnerButton* turn(const QString& title, const QString& id, QWidget* parent);
// Pause / Resume on Pel's card (`card`) or Studio in the question section.
PartnerButton* studio(const QString& id, bool onCard, QWidget* parent);
// The drill buttons of the bottom row.
PartnerButton* exercise(const QString& title, const QString& symbol, const QString& id, QWidget* parent);
// A push button without the rule: navigation, Read, My turn, Interrupt.
PartnerButton* push(const QString& id, bool onCard, QWidget* parent);

}  // namespace PartnerButtons
