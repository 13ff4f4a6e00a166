/*
 * Keeps the copy of the rush that the screen draws and carries input back to the session.
 * takeSnapshot() replaces the copy while a rush runs, and press() sends the copy's own token, so
 * an input is tied to the state that was on screen. rushKeys() gives a control its keyboard path
 * to such a press.
 */
#include "shift/gui/RushContext.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "course/LanguagePack.h"
#include "platform/gui/InputRecorder.h"

namespace {

class RushKeys : public QObject {
public:
    RushKeys(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return)
            return false;
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            action_();
        return true;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void rushKeys(QWidget* control, std::function<void()> action) {
    // The filter is a child of the control and is deleted with it, so callers need not keep it.
    control->installEventFilter(new RushKeys(control, std::move(action)));
}

RushContext::RushContext(ShiftSession* session) : session_(session) {
    takeSnapshot();
}

const LanguagePack& RushContext::language() const {
    return session_ != nullptr ? session_->language() : LanguagePack::english();
}

QString RushContext::t(const QString& english, const QString& vietnamese) const {
    return language().text(english, vietnamese);
}

void RushContext::press(const RushChallenge::Input& input) const {
    // The session is held weakly, so a press after its destruction does nothing.
    if (session_ == nullptr || !rush_)
        return;
    session_->rushChoose(input, rush_->token(), RecordingApplication::current());
}

void RushContext::takeSnapshot() {
    if (session_ != nullptr && session_->rush())
        rush_ = session_->rush();
}
