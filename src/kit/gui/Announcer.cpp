/*
 * Gives the announcer widget an accessible face of its own and sends its messages to assistive
 * technology. The constructor installs a factory that hands Qt an AnnouncerAccess for the widget.
 * announce() stores the text before it sends its events, because a reader that receives one asks
 * the interface for the name, and that is read from the stored message.
 */
#include "kit/gui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AnnouncerAccess : public QAccessibleWidget {
public:
    explicit AnnouncerAccess(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<Announcer*>(widget())->message();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Reported as unfocusable and read-only, so a reader does not offer it as a control.
        state.focusable = false;
        state.readOnly = true;
        return state;
    }
};

QAccessibleInterface* announcerAccess(const QString& className, QObject* object) {
    if (object != nullptr && className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AnnouncerAccess(static_cast<Announcer*>(object));
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    // The static runs its lambda once, so a second announcer does not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(announcerAccess);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel: a reader takes an element of no size as off screen.
    setFixedSize(1, 1);
}

void Announcer::announce(const QString& text) {
    if (text.isEmpty())
        return;
    message_ = text;
    ++said_;
    // With no assistive technology active the events are skipped, but message() and said() have
    // already moved on.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // A notification that shows is what a reader speaks on AT-SPI
    // (object:state-changed:showing); the alert is for bridges that read it.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
