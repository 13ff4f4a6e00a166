/*
 * Moves keyboard focus as dictation starts and ends. While dictating, place() goes from a starter
 * to Done, or else Cancel, remembering the starter; afterwards it returns there or to the first
 * usable fallback. It returns true only when it moved the focus.
 */
#include "kit/gui/TurnFocus.h"

namespace {

// Visibility is judged relative to scope, so a control can count while scope itself is hidden.
bool usable(QWidget* scope, QWidget* control) {
    return control != nullptr && control->isVisibleTo(scope) && control->isEnabled();
}

}  // namespace

bool TurnFocus::place(QWidget* scope, bool dictating, QWidget* before, const QList<QWidget*>& starters, QWidget* done,
                      QWidget* cancel, const QList<QWidget*>& fallbacks) {
    if (before == nullptr)
        return false;
    QWidget* wanted = nullptr;
    if (dictating) {
        const bool started = starters.contains(before);
        // Done or Cancel keep a learner who went there; the ones placed here
        // follow the phase.
        const bool turn = (before == done || before == cancel) && (!usable(scope, before) || before == placed_);
        if (!started && !turn)
            return false;
        if (started)
            from_ = before;
        // If focus was placed on Cancel because Done was disabled, a later call moves it once Done
        // is enabled.
        wanted = usable(scope, done) ? done : cancel;
    } else {
        if (before != done && before != cancel)
            return false;
        if (usable(scope, from_))
            wanted = from_;
        for (QWidget* fallback : fallbacks)
            if (wanted == nullptr && usable(scope, fallback))
                wanted = fallback;
        from_ = nullptr;
    }
    if (!usable(scope, wanted) || wanted == before)
        return false;
    wanted->setFocus(Qt::TabFocusReason);
    placed_ = dictating ? wanted : nullptr;
    return true;
}
