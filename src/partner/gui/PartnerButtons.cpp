/*
 * Styles the partner screens' buttons by look and puts each activation through two checks before
 * its action runs. The constructor ties the base button's activated signal to press(), which asks
 * the guard, then the deliberate-press rule. The PartnerButtons functions differ in look, in how
 * Space is handled and in whether the rule applies; the caller sets action and guard on the button
 * it gets back.
 */
#include "partner/gui/PartnerButtons.h"

#include <QPainter>

#include "kit/gui/Theme.h"
#include "partner/PartnerSession.h"
#include "platform/gui/InputRecorder.h"

PartnerButton::PartnerButton(Look look, KeyDownButton::Space space, QWidget* parent)
    : KeyDownButton(space, parent), look_(look) {
    setTitleFont(Theme::font(Theme::Text::base, QFont::Medium));
    setSpacing(5);
    setSymbolSize(16);
    switch (look) {
        case Look::turn:
            setPadding(14);
            setButtonHeight(32);
            setColors(Qt::white, teal());
            setDisabledFill(disabled());
            break;
        case Look::exercise:
            setPadding(9);
            setButtonHeight(30);
            setColors(Qt::white, teal());
            setDisabledFill(disabled());
            break;
        case Look::card:
            setPadding(11);
            setButtonHeight(28);
            setRadius(7);
            setColors(Qt::white, QColor(255, 255, 255, 38));
            setFocusRingColor(Theme::focusRing());
            break;
        case Look::plain:
            setPadding(11);
            setButtonHeight(28);
            setRadius(7);
            setTitleFont(Theme::font(Theme::Text::base));
            setColors(QColor(0x102342), QColor(0xE3EAF1));
            setFocusRingColor(Theme::focusRingOnCard());
            break;
    }
    if (look == Look::turn || look == Look::exercise)
        setFocusRingColor(Theme::focusRing());
    // press() looks up guard and action when it runs, so both may be set or replaced after
    // construction.
    connect(this, &KeyDownButton::activated, this, &PartnerButton::press);
}

QColor PartnerButton::teal() {
    return QColor(0x096475);
}

QColor PartnerButton::disabled() {
    return QColor(0x526174);
}

// The guard comes first and holds for Space and unruled buttons too. With no guard set nothing is
// compared, and with no action set the press does nothing.
void PartnerButton::press(bool spaceDown) {
    if (guard && !guard())
        return;
    // A press reported with spaceDown skips the rule; any other is judged by the recorder's
    // current event, so this must run while that event is still being handled.
    if (ruled_ && !spaceDown && !PartnerSession::deliberate(RecordingApplication::current()))
        return;
    if (action)
        action();
}

namespace PartnerButtons {

PartnerButton* turn(const QString& title, const QString& id, QWidget* parent) {
    auto* button = new PartnerButton(PartnerButton::Look::turn, KeyDownButton::Space::direct, parent);
    button->setTitle(title);
    button->setObjectName(id);
    return button;
}

PartnerButton* studio(const QString& id, bool onCard, QWidget* parent) {
    auto* button = new PartnerButton(onCard ? PartnerButton::Look::card : PartnerButton::Look::plain,
                                     KeyDownButton::Space::direct, parent);
    button->setObjectName(id);
    return button;
}

PartnerButton* exercise(const QString& title, const QString& symbol, const QString& id, QWidget* parent) {
    auto* button = new PartnerButton(PartnerButton::Look::exercise, KeyDownButton::Space::throughRule, parent);
    button->setTitle(title);
    button->setLeadingSymbol(symbol);
    button->setObjectName(id);
    return button;
}

PartnerButton* push(const QString& id, bool onCard, QWidget* parent) {
    auto* button = new PartnerButton(onCard ? PartnerButton::Look::card : PartnerButton::Look::plain,
                                     KeyDownButton::Space::direct, parent);
    button->setObjectName(id);
    // Only the rule is switched off here; a guard set on the button can still refuse the press.
    button->setRuled(false);
    return button;
}

}  // namespace PartnerButtons
