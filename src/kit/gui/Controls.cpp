/*
 * Paints buttons, cards, dividers and icons by hand and tells assistive technology what the
 * buttons and labels are. Setters store a look and ask for a repaint or a new layout, and
 * paintEvent() reads the stored values. The accessibility factories wrap a widget in an interface
 * that reads its live state, so a setter stores the new value before it sends the change event.
 * The reason a focus change carries decides whether a button shows its ring, which is painted
 * inside the button or by a separate FocusRing that follows the button's shape across the window.
 */
#include "kit/gui/Controls.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>

#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "platform/gui/Symbols.h"

namespace atspi {

// An object on the accessibility bus: the bus name that serves it and its path.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

// Written as one D-Bus structure, a string and then an object path, in the order operator>> reads
// them back; the two must change together.
QDBusArgument& operator<<(QDBusArgument& out, const Reference& reference) {
    out.beginStructure();
    out << reference.service << reference.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Reference& reference) {
    in.beginStructure();
    in >> reference.service >> reference.path;
    in.endStructure();
    return in;
}

}  // namespace atspi

// Lets a Reference travel in a QVariant, as tellExpanded() needs for both references in its
// signal. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(atspi::Reference)

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    // A negative radius asks for a capsule, half the height. Other radii are held to half the
    // shorter side: in a rectangle of 100 by 28, a radius of 20 becomes 14 and a radius of 8 stays
    // 8.
    const qreal r = radius < 0 ? rect.height() / 2.0 : qMin(radius, qMin(rect.width(), rect.height()) / 2.0);
    path.addRoundedRect(rect, r, r);
    return path;
}

namespace {

class ButtonAccess : public QAccessibleWidget {
public:
    // The role is settled when the interface is made. A button made checkable later would report
    // itself checkable in state() but keep the Button role, so setCheckable() belongs before the
    // first query.
    explicit ButtonAccess(PaintedButton* button)
        : QAccessibleWidget(button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button) {}

    PaintedButton* button() const { return static_cast<PaintedButton*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            // An accessible name set on the button wins over its visible text.
            case QAccessible::Name:
                return button()->accessibleName().isEmpty() ? button()->text() : button()->accessibleName();
            case QAccessible::Value: return button()->accessibleValue();
            case QAccessible::Description: return button()->accessibleDescription();
            default: return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        // The base fills in what holds for any widget, such as focus and visibility; the button's
        // own traits are then laid over it, read afresh at each query.
        QAccessible::State state = QAccessibleWidget::state();
        state.selected = button()->selectedTrait();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.expandable = button()->expansion() != PaintedButton::Expansion::none;
        state.expanded = button()->expansion() == PaintedButton::Expansion::expanded;
        state.collapsed = button()->expansion() == PaintedButton::Expansion::collapsed;
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // A press on a disabled button ends here without effect. click() takes the normal
            // path, so clicked() goes out and a checkable button toggles as it does under the
            // mouse.
            if (button()->isEnabled())
                button()->click();
            return;
        }
        // AT-SPI's grabFocus comes here: not the window's own move.
        if (name == setFocusAction()) {
            button()->takeAssistiveFocus();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

class MenuAccess : public QAccessibleWidget {
public:
    explicit MenuAccess(MenuButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    MenuButton* button() const { return static_cast<MenuButton*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return button()->accessibleName().isEmpty() ? button()->text() : button()->accessibleName();
            case QAccessible::Value: return button()->accessibleValue();
            case QAccessible::Description: return button()->accessibleDescription();
            default: return QAccessibleWidget::text(kind);
        }
    }

    // Focus is offered just while the button could take it. The menu action stays listed on a
    // disabled button, where doAction() ignores it.
    QStringList actionNames() const override {
        QStringList names{showMenuAction()};
        if (button()->isEnabled() && button()->focusPolicy() != Qt::NoFocus)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString& name) override {
        if (name == showMenuAction() && button()->isEnabled())
            button()->showMenu();
        else if (name == setFocusAction())
            button()->takeAssistiveFocus();
    }
};

class TextAccess : public QAccessibleWidget {
public:
    // Like a button's role, heading or plain text is decided here once, so a label must be marked
    // as a heading before its interface is made.
    explicit TextAccess(FitLabel* label)
        : QAccessibleWidget(label, label->heading() ? QAccessible::Heading : QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<FitLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

// Qt asks with the object's class name and then with those of its base classes, until a factory
// answers. A subclass of PaintedButton is therefore turned down under its own name and gets its
// ButtonAccess under the base's. Returning null passes the question on.
QAccessibleInterface* windowAccessibility(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(PaintedButton::staticMetaObject.className()))
        return new ButtonAccess(static_cast<PaintedButton*>(object));
    if (className == QLatin1String(MenuButton::staticMetaObject.className()))
        return new MenuAccess(static_cast<MenuButton*>(object));
    if (className == QLatin1String(FitLabel::staticMetaObject.className()))
        return new TextAccess(static_cast<FitLabel*>(object));
    return nullptr;
}

// A decoration: no name, no role, no children, and invisible.
class HiddenDecoration : public QAccessibleObject {
public:
    explicit HiddenDecoration(QObject* object) : QAccessibleObject(object) {}

    // The way up stays intact although the decoration has nothing below it: a reader that lands
    // here can still climb to the parent's interface.
    QAccessibleInterface* parent() const override {
        QObject* up = object() ? object()->parent() : nullptr;
        return up ? QAccessible::queryAccessibleInterface(up) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

// Held inside a function, the list exists by the first call, whichever caller comes first.
QStringList& decorationClasses() {
    static QStringList names;
    return names;
}

QAccessibleInterface* decorationAccessibility(const QString& className, QObject* object) {
    if (object != nullptr && object->isWidgetType() && decorationClasses().contains(className))
        return new HiddenDecoration(object);
    return nullptr;
}

// Qt's AT-SPI bridge (6.4, Debian 12's) passes on a change of checked,
// active, enabled or focused and drops an expanded one, so a reader never
// hears a question open or close. It goes out here as the bridge sends its
// own: on the bridge's connection (the toolkit names it "a11y"), from the
// object's path. Without that connection (no assistive technology, another
// platform) nothing is sent.
void tellExpanded(QWidget* widget, bool expanded) {
    if (!QAccessible::isActive())
        return;
    // This looks up a connection already open under that name and does not open one, hence the
    // test that follows.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    if (access == nullptr)
        return;
    // The type must be registered with Qt D-Bus before a message carrying it is sent; once per
    // process is enough.
    static const bool registered = [] {
        qDBusRegisterMetaType<atspi::Reference>();
        return true;
    }();
    Q_UNUSED(registered);
    // The object's path ends in the id Qt gave its interface, so the signal comes from the same
    // object a reader already knows.
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(access));
    const atspi::Reference self{bus.baseService(), QDBusObjectPath(path)};
    const atspi::Reference root{bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // Receivers read the arguments by position: the state's name, 1 or 0 for its new value, an
    // unused number, the object wrapped in a variant, and the root reference.
    signal << QStringLiteral("expanded") << int(expanded ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(self))) << QVariant::fromValue(root);
    bus.send(signal);
}

}  // namespace

// Called from the constructor of each button kind here; the static makes the calls after the first
// do nothing.
void installWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
}

// Hides a whole class, not one widget: the name goes on a list that the factory consults. Call it
// before a reader asks for such a widget, since an interface already made is not replaced.
// Repeated calls, one for each FocusRing, add the name once.
void hideFromAssistiveTechnology(const QMetaObject& type) {
    static const bool installed = [] {
        QAccessible::installFactory(decorationAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    const QString name = QLatin1String(type.className());
    if (!decorationClasses().contains(name))
        decorationClasses() << name;
}

PaintedButton::PaintedButton(QWidget* parent) : QAbstractButton(parent), ring_(Theme::focusRing()) {
    installWindowAccessibility();
    // Tab reaches the button but a click does not move the focus to it, unless the policy is
    // changed afterwards.
    setFocusPolicy(Qt::TabFocus);
    // Brings a repaint when the pointer enters or leaves, which the underMouse() looks in the
    // paint code depend on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

PaintedButton::~PaintedButton() {
    // An outside ring is a child of its host, not of this button, so it would outlive the button
    // if it were not deleted here.
    delete outsideRing_;
}

void PaintedButton::setSelectedTrait(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    QAccessible::State changed;
    // The event names the flags that changed, not their values. A reader fetches the value through
    // state(), so selected_ has to be stored first.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

void PaintedButton::setExpansion(Expansion expansion) {
    if (expansion == expansion_)
        return;
    // The old value is kept because it decides below whether a reader hears of it: collapsed to
    // expanded goes out on the bus, none to collapsed does not.
    const Expansion before = expansion_;
    expansion_ = expansion;
    QAccessible::State changed;
    changed.expandable = true;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    // Opened or closed; becoming a control that opens is no news.
    if (before != Expansion::none && expansion != Expansion::none)
        tellExpanded(this, expansion == Expansion::expanded);
}

void PaintedButton::setAccessibleValue(const QString& value) {
    if (value == value_)
        return;
    value_ = value;
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void PaintedButton::setFocusRingColor(const QColor& color) {
    if (ring_ == color)
        return;
    // A ring already on screen is recoloured in place. Its radius is the one given to
    // setFocusRingOutside(), or else the button's own.
    ring_ = color;
    if (outsideRing_)
        outsideRing_->setLook(ring_, ringRadius_.value_or(focusRingRadius()));
    update();
}

// Moves the ring outside the button, round the given shape, or round the button itself when the
// shape is null.
void PaintedButton::setFocusRingOutside(QWidget* shape, std::optional<qreal> radius) {
    outside_ = true;
    ringShape_ = shape != nullptr ? shape : this;
    ringRadius_ = radius;
    // The old ring watches the old shape and cannot be turned to a new one, so it goes, and a new
    // one is made at once if the ring is showing. The pointer has to read null after the delete,
    // as showRing() tests it before it makes another.
    delete outsideRing_;
    if (showsFocusRing())
        showRing();
    update();
}

// Marks the focus as visible and puts up the outside ring if the button uses one. An inside ring
// needs no more than the repaint, since paintFocusRing() draws it.
void PaintedButton::showRing() {
    keyboardFocus_ = true;
    unseenFocus_ = false;
    update();
    if (!outside_ || !ringShape_)
        return;
    if (!outsideRing_)
        outsideRing_ = new FocusRing(ringShape_, FocusRing::hostFor(this));
    outsideRing_->setLook(ring_, ringRadius_.value_or(focusRingRadius()));
}

bool PaintedButton::event(QEvent* event) {
    // A click on the focused button puts its ring away, as one that moves
    // the focus here does.
    if (event->type() == QEvent::MouseButtonPress && hasFocus() && (focusPolicy() & Qt::ClickFocus) != 0) {
        keyboardFocus_ = false;
        unseenFocus_ = false;
        delete outsideRing_;
        update();
    }
    // unseenFocus_ means that code moved the focus here and no ring was shown. The first plain
    // Space or Enter then reveals where the focus is and the next one presses. The test sits in
    // event(), which runs before keyPressEvent(), so it also holds for subclasses that act on
    // key-down.
    if (event->type() == QEvent::KeyPress && unseenFocus_ && hasFocus()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool presses = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier and still counts as plain;
        // Shift+Space does not and goes on to the base class.
        if (presses && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Shown, not pressed: its key-up finds nothing held down.
            showRing();
            event->accept();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void PaintedButton::takeAssistiveFocus() {
    if (!isEnabled())
        return;
    // Kept for a window in the back: its focus comes with the window.
    keyboardFocus_ = true;
    unseenFocus_ = false;
    // The button already has the focus, so setFocus() would bring no focusInEvent() to show the
    // ring.
    if (hasFocus()) {
        showRing();
        return;
    }
    // setFocus() calls focusInEvent() before it returns when the window is active, so the flag
    // needs to be up just for that call. In a window at the back no event comes yet;
    // keyboardFocus_, set above, brings the ring when the window is activated.
    assistiveFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    assistiveFocus_ = false;
}

void PaintedButton::focusInEvent(QFocusEvent* event) {
    // Tested ahead of the reason: this focus arrives as OtherFocusReason, which the default case
    // below would treat as unseen and leave without a ring.
    if (assistiveFocus_) {
        showRing();
        QAbstractButton::focusInEvent(event);
        return;
    }
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: showRing(); break;
        // Back from another window or a menu: as it was.
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            if (keyboardFocus_)
                showRing();
            break;
        case Qt::MouseFocusReason:
            keyboardFocus_ = false;
            unseenFocus_ = false;
            break;
        // Focus moved by code shows no ring. It is marked unseen just on buttons that also take
        // focus by click; on a Tab-only button the first Space presses straight away.
        default:
            keyboardFocus_ = false;
            unseenFocus_ = (focusPolicy() & Qt::ClickFocus) != 0;
            break;
    }
    QAbstractButton::focusInEvent(event);
}

void PaintedButton::focusOutEvent(QFocusEvent* event) {
    // To another window or a menu the ring comes back with the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        keyboardFocus_ = false;
        unseenFocus_ = false;
    }
    // The outside ring goes on every loss of focus, even where keyboardFocus_ is kept;
    // focusInEvent() makes a new one when the focus comes back.
    delete outsideRing_;
    QAbstractButton::focusOutEvent(event);
}

// Picks the reason to pass to setFocus() when focus moves on from a widget, so that the ring
// carries over. A painted button hands on what it shows, any other widget counts as keyboard use,
// and with no widget to go by no ring is asked for.
Qt::FocusReason carriedFocusReason(const QWidget* from) {
    if (from == nullptr)
        return Qt::OtherFocusReason;
    if (const auto* button = qobject_cast<const PaintedButton*>(from))
        return button->showsFocusRing() ? Qt::TabFocusReason : Qt::OtherFocusReason;
    return Qt::TabFocusReason;
}

void PaintedButton::paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius) const {
    if (!showsFocusRing() || outside_)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ring_, 2.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on its path, so drawing 1 inside the edge keeps the whole
    // stroke within the shape. The radius shrinks by the same 1, 8 becoming 7, to keep the curves
    // parallel; a negative radius stays a capsule.
    const QRectF ring = shape.adjusted(1, 1, -1, -1);
    painter.drawPath(roundedPath(ring, radius < 0 ? -1 : qMax<qreal>(0, radius - 1)));
    painter.restore();
}

FocusRing::FocusRing(QWidget* shape, QWidget* host) : QWidget(host), shape_(shape) {
    hideFromAssistiveTechnology(staticMetaObject);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // The shape and every part between it and the host: a scrolled page
    // moves the part that holds the shape, not the shape.
    for (QWidget* widget = shape; widget != nullptr && widget != host; widget = widget->parentWidget())
        widget->installEventFilter(this);
    // Places the ring at once; after this it moves as the watched parts do. The host needs no
    // watching, because the ring is its child and moves along with it.
    follow();
}

// The ring's parent is the main window's central widget if the control lies in it, otherwise the
// control's top-level window. Either is large enough for a ring to be drawn beyond the control's
// own edges.
QWidget* FocusRing::hostFor(QWidget* control) {
    QWidget* host = control->window();
    if (auto* main = qobject_cast<QMainWindow*>(host);
        main != nullptr && main->centralWidget() != nullptr && main->centralWidget()->isAncestorOf(control))
        host = main->centralWidget();
    return host;
}

void FocusRing::setLook(const QColor& color, qreal radius) {
    color_ = color;
    radius_ = radius;
    update();
}

// The middle line of the ring's stroke, in the host's coordinates. With a gap of 2 and a stroke of
// 2 it would run 3 outside the shape, leaving the gap clear.
QRectF FocusRing::ringRect() const {
    if (!shape_ || parentWidget() == nullptr)
        return {};
    const QRect shape(shape_->mapTo(parentWidget(), QPoint(0, 0)), shape_->size());
    const qreal out = gap + width / 2.0;
    return QRectF(shape).adjusted(-out, -out, out, out);
}

// Works out afresh where the ring belongs, cuts it to the scroll areas around the shape, and shows
// or hides it. It keeps nothing from the last place, so it can be called at any time.
void FocusRing::follow() {
    QWidget* host = parentWidget();
    if (!shape_ || host == nullptr) {
        hide();
        return;
    }
    const QRectF ring = ringRect();
    // Half the stroke lies outside the middle line, and one more pixel leaves room for the
    // smoothed edge.
    const qreal reach = width / 2.0 + 1;
    QRectF area = ring.adjusted(-reach, -reach, reach, reach);
    // A scrolling area hides what lies outside its viewport, and the ring
    // along an edge the shape is scrolled under; round a shape in full view
    // the ring may cross into the area's margin.
    const QRectF shape(shape_->mapTo(host, QPoint(0, 0)), shape_->size());
    for (QWidget* widget = shape_->parentWidget(); widget != nullptr && widget != host;
         widget = widget->parentWidget()) {
        // A viewport is recognised from its parent: a scroll area that names this widget as its
        // viewport. Other ancestors do not cut the ring, and nested scroll areas each cut it in
        // turn.
        auto* scroller = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        if (scroller == nullptr || scroller->viewport() != widget)
            continue;
        const QRectF view(widget->mapTo(host, QPoint(0, 0)), widget->size());
        // The ring's area ends gap + width + 1 from the shape, and this margin is half a stroke
        // more, so a shape flush with the viewport's edge keeps its whole ring. On a side where
        // the shape sticks out the margin is 0 and the ring is cut at the viewport.
        const qreal margin = gap + width + reach;
        area = area.intersected(
            view.adjusted(shape.left() < view.left() ? 0 : -margin, shape.top() < view.top() ? 0 : -margin,
                          shape.right() > view.right() ? 0 : margin, shape.bottom() > view.bottom() ? 0 : margin));
    }
    // Rounded outwards to whole pixels, as a widget's geometry must be; clip_ keeps the exact
    // area, moved into the ring's own coordinates. The box is empty once the shape has been
    // scrolled right out of view.
    const QRect box = area.toAlignedRect();
    if (box.isEmpty() || !shape_->isVisible()) {
        hide();
        return;
    }
    clip_ = QRectF(area).translated(-box.topLeft());
    setGeometry(box);
    show();
    // Siblings made or raised since would otherwise cover the ring.
    raise();
    update();
}

// Only looks on: the base returns false, so the watched widget still gets its event.
bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange: follow(); break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!shape_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(clip_);
    painter.setPen(QPen(color_, width));
    painter.setBrush(Qt::NoBrush);
    // ringRect() speaks in the host's coordinates; taking away this widget's position turns them
    // into its own.
    const QRectF ring = ringRect().translated(-QPointF(pos()));
    const qreal out = gap + width / 2.0;
    // The radius grows by the distance the line lies outside, so the curve stays parallel to the
    // shape's: 8 with a distance of 3 gives 11.
    painter.drawPath(roundedPath(ring, radius_ < 0 ? -1 : radius_ + out));
}

CapsuleButton::CapsuleButton(QWidget* parent) : PaintedButton(parent), font_(Theme::font(Theme::Text::baseBold)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(height_);
}

void CapsuleButton::setTitle(const QString& title) {
    if (title == text())
        return;
    setText(title);
    // The title becomes the accessible name too and replaces one set earlier. A button that should
    // be read out differently needs its name set after each change of title.
    setAccessibleName(title);
    updateGeometry();
    update();
}

void CapsuleButton::setLeadingSymbol(const QString& name) {
    if (name == leading_)
        return;
    leading_ = name;
    updateGeometry();
    update();
}

void CapsuleButton::setTrailingSymbol(const QString& name) {
    if (name == trailing_)
        return;
    trailing_ = name;
    updateGeometry();
    update();
}

void CapsuleButton::setTitleFont(const QFont& font) {
    font_ = font;
    updateGeometry();
    update();
}

void CapsuleButton::setColors(const QColor& foreground, const QColor& fill) {
    if (foreground == foreground_ && fill == fill_)
        return;
    foreground_ = foreground;
    fill_ = fill;
    update();
}

void CapsuleButton::setSymbolColor(const QColor& color) {
    symbolColor_ = color;
    update();
}

void CapsuleButton::setPadding(int horizontal) {
    padding_ = horizontal;
    updateGeometry();
}

void CapsuleButton::setButtonHeight(int height) {
    height_ = height;
    // The height is stored for sizeHint() and also fixed on the widget, so layout and hint agree.
    setFixedHeight(height);
    updateGeometry();
}

void CapsuleButton::setRadius(qreal radius) {
    radius_ = radius;
    update();
}

void CapsuleButton::setSymbolSize(int pixels) {
    symbolSize_ = pixels;
    updateGeometry();
}

void CapsuleButton::setSpacing(int pixels) {
    spacing_ = pixels;
    updateGeometry();
}

void CapsuleButton::setDisabledOpacity(qreal opacity) {
    disabledOpacity_ = opacity;
    update();
}

// A valid colour here replaces the fading of a disabled button: paintEvent() then uses this fill
// at full strength and ignores the disabled opacity.
void CapsuleButton::setDisabledFill(const QColor& fill) {
    disabledFill_ = fill;
    update();
}

void CapsuleButton::setLinkStyle(bool link) {
    link_ = link;
    update();
}

// The width of symbols, text and the spaces between, without padding. Spacing counts only next to
// text: a symbol of 16, spacing of 6 and text of 60.4 make 82.4, rounded up to 83 so that the text
// is not cut, while the symbol alone takes 16.
int CapsuleButton::contentWidth() const {
    const QFontMetricsF metrics(font_);
    qreal width = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const bool hasText = !text().isEmpty();
    if (!leading_.isEmpty())
        width += symbolSize_ + (hasText ? spacing_ : 0);
    if (!trailing_.isEmpty())
        width += symbolSize_ + (hasText ? spacing_ : 0);
    return int(std::ceil(width));
}

QSize CapsuleButton::sizeHint() const {
    return {contentWidth() + 2 * padding_, height_};
}

QSize CapsuleButton::minimumSizeHint() const {
    return sizeHint();
}

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool ownDisabledFill = !isEnabled() && disabledFill_.isValid();
    if (!isEnabled() && !ownDisabledFill)
        painter.setOpacity(disabledOpacity_);

    const QRectF shape = QRectF(rect());
    QColor fill = ownDisabledFill ? disabledFill_ : fill_;
    if (fill.alpha() > 0 && isEnabled()) {
        if (isDown())
            fill = fill.darker(110);
        else if (underMouse())
            fill = fill.lighter(fill.lightness() > 200 ? 104 : 115);
    }
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(roundedPath(shape, radius_));
    }

    QColor ink = foreground_;
    // A bare button has no fill to darken when pressed, so its ink fades instead.
    if (fill_.alpha() == 0 && isEnabled() && isDown())
        ink.setAlphaF(ink.alphaF() * 0.6f);
    const QColor symbolInk = symbolColor_.isValid() ? symbolColor_ : ink;

    const QFontMetricsF metrics(font_);
    const bool hasText = !text().isEmpty();
    const qreal available = width() - 2.0 * padding_;
    // In a button narrower than its content the content is taken as the available width, which
    // keeps x from falling left of the padding.
    const qreal content = qMin<qreal>(contentWidth(), available);
    // Filled buttons centre their label; bare ones start at their inset.
    qreal x = fill_.alpha() > 0 ? (width() - content) / 2.0 : padding_;
    const qreal mid = height() / 2.0;

    if (!leading_.isEmpty()) {
        Symbols::paint(painter, QRectF(x, mid - symbolSize_ / 2.0, symbolSize_, symbolSize_), leading_, symbolInk,
                       symbolSize_);
        x += symbolSize_ + (hasText ? spacing_ : 0);
    }
    if (hasText) {
        // What is left for the text: x - padding_ is the width already used, including any slack
        // from centring, and the trailing symbol's place is held back. The half pixel added below
        // stops rounding from eliding a text that just fits.
        qreal room = available - (x - padding_) - (trailing_.isEmpty() ? 0 : symbolSize_ + spacing_);
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, qMax<qreal>(0, room) + 0.5);
        QFont face = font_;
        if (link_ && underMouse())
            face.setUnderline(true);
        painter.setFont(face);
        painter.setPen(ink);
        // Centres the line's full height on the middle. With an ascent of 12, a descent of 4 and a
        // middle of 14 the baseline is 18, so the line runs from 6 to 22.
        const qreal baseline = mid + (metrics.ascent() - metrics.descent()) / 2.0;
        painter.drawText(QPointF(x, baseline), shown);
        x += metrics.horizontalAdvance(shown) + (trailing_.isEmpty() ? 0 : spacing_);
    }
    if (!trailing_.isEmpty())
        Symbols::paint(painter, QRectF(x, mid - symbolSize_ / 2.0, symbolSize_, symbolSize_), trailing_, symbolInk,
                       symbolSize_);

    // Painted last, so that the fill does not cover it.
    paintFocusRing(painter, shape, focusRingRadius());
}

KeyDownButton::KeyDownButton(Space space, QWidget* parent) : CapsuleButton(parent), space_(space) {
    // Clicks from the mouse or from a screen reader's press arrive here and report false; Space is
    // taken out below and does not become a click.
    connect(this, &QAbstractButton::clicked, this, [this] { emit activated(false); });
}

// Space acts as it goes down, not on release. With throughRule it reports false like a click, at
// each auto-repeat as well; otherwise it reports true, once per press, and repeats are swallowed.
void KeyDownButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        CapsuleButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (space_ == Space::throughRule)
        emit activated(false);
    else if (!event->isAutoRepeat())
        emit activated(true);
}

void KeyDownButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        CapsuleButton::keyReleaseEvent(event);
        return;
    }
    // The base class never saw this key go down, so its release is kept from it too.
    event->accept();
}

MenuButton::MenuButton(QWidget* parent) : QToolButton(parent) {
    installWindowAccessibility();
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void MenuButton::setAccessibleValue(const QString& value) {
    if (value == value_)
        return;
    value_ = value;
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void MenuButton::setSymbol(const QString& name) {
    if (name == symbol_)
        return;
    symbol_ = name;
    updateGeometry();
    update();
}

void MenuButton::setBorderless(bool borderless) {
    borderless_ = borderless;
    update();
}

QSize MenuButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Left inset 10, text, gap 4, chevron 14, right inset 8: a text of 50 makes 86, or 108 with a
    // symbol of 16 and its gap of 6. paintEvent() lays the parts out with the same numbers, so
    // change both together.
    qreal width = 10 + metrics.horizontalAdvance(text()) + 4 + 14 + 8;
    if (!symbol_.isEmpty())
        width += 16 + 6;
    return {int(std::ceil(width)), qMax(28, int(std::ceil(metrics.height())) + 8)};
}

void MenuButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    const QPalette& colours = palette();
    // The Active colours are named outright, so the button looks the same when its window is in
    // the background or it is disabled; the opacity above does the dimming.
    const QColor ink = colours.color(QPalette::Active, QPalette::ButtonText);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A borderless button gets a background just while it is enabled and hovered or pressed, and
    // that is a faint tint of its own ink.
    if (!borderless_ || (isEnabled() && (underMouse() || isDown()))) {
        QColor fill = borderless_ ? Theme::alpha(ink, 0.12) : colours.color(QPalette::Active, QPalette::Button);
        if (isDown())
            fill = fill.darker(108);
        painter.setPen(borderless_ ? Qt::NoPen : QPen(Theme::alpha(ink, 0.18), 1));
        painter.setBrush(fill);
        painter.drawPath(roundedPath(frame, 7));
    }
    qreal x = 10;
    const qreal mid = height() / 2.0;
    if (!symbol_.isEmpty()) {
        Symbols::paint(painter, QRectF(x, mid - 8, 16, 16), symbol_, ink, 16);
        x += 16 + 6;
    }
    const QFontMetricsF metrics(font());
    // The chevron is pinned to the right edge, so the text gives way: it gets what lies between x
    // and the chevron with its gap and inset.
    const qreal room = width() - x - 4 - 14 - 8;
    painter.setFont(font());
    painter.setPen(ink);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, qMax<qreal>(0, room) + 0.5);
    painter.drawText(QPointF(x, mid + (metrics.ascent() - metrics.descent()) / 2.0), shown);
    Symbols::paint(painter, QRectF(width() - 8 - 14, mid - 7, 14, 14), QStringLiteral("chevron.down"),
                   Theme::alpha(ink, 0.75), 14);
    painter.setOpacity(1);
    if (hasFocus() && keyboardFocus_) {
        painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), 6));
    }
}

void MenuButton::takeAssistiveFocus() {
    if (!isEnabled())
        return;
    // With the focus already here no focusInEvent() would come, so the ring is switched on
    // directly. Otherwise the flag tells focusInEvent(), which setFocus() calls, to count this as
    // keyboard focus.
    if (hasFocus()) {
        keyboardFocus_ = true;
        update();
        return;
    }
    assistiveFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    assistiveFocus_ = false;
}

void MenuButton::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = assistiveFocus_ || event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::ShortcutFocusReason;
    QToolButton::focusInEvent(event);
}

void MenuButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QToolButton::focusOutEvent(event);
}

RoundedCard::RoundedCard(QWidget* parent) : QWidget(parent) {}

void RoundedCard::setFill(const QColor& fill) {
    fill_ = fill;
    update();
}

void RoundedCard::setRadius(qreal radius) {
    radius_ = radius;
    update();
}

void RoundedCard::setBorder(const QColor& color, qreal width) {
    border_ = color;
    borderWidth_ = width;
    update();
}

void RoundedCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so half the border's width is taken off each side to keep
    // it inside the widget: a border of 2 insets the shape by 1.
    const qreal inset = borderWidth_ > 0 ? borderWidth_ / 2.0 : 0;
    const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(fill_);
    if (borderWidth_ > 0 && border_.alpha() > 0)
        painter.setPen(QPen(border_, borderWidth_));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(roundedPath(shape, radius_));
}

// An invalid colour stands for "take it from the palette"; color() resolves it at each paint, so
// such a line follows a change of palette.
Divider::Divider(QWidget* parent) : Divider(QColor(), parent) {}

Divider::Divider(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::setColor(const QColor& color) {
    color_ = color;
    update();
}

QColor Divider::color() const {
    return color_.isValid() ? color_ : Theme::alpha(palette().color(QPalette::Active, QPalette::PlaceholderText), 0.45);
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color());
}

SymbolIcon::SymbolIcon(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {
    setFixedSize(size_, size_);
    // Clicks pass through to the widget behind, so an icon laid on a button does not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolIcon::setSymbol(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    update();
}

void SymbolIcon::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void SymbolIcon::setSymbolSize(int pixels) {
    size_ = pixels;
    // The widget stays a square of the symbol's size, which paintEvent() relies on when it draws
    // the symbol into the full rectangle.
    setFixedSize(pixels, pixels);
    update();
}

void SymbolIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Symbols::paint(painter, QRectF(rect()), name_, color_, size_);
}

// Scrolls for a plain Page Up, Page Down, Home or End and tells the caller whether the key was
// used. Ctrl+Home returns false and is left to others, while the same keys on the number pad
// count. At the end of the range the bar stays put and the answer is still true.
bool scrollByPageKey(QScrollBar& bar, const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
        case Qt::Key_PageUp: bar.triggerAction(QAbstractSlider::SliderPageStepSub); return true;
        case Qt::Key_PageDown: bar.triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
        case Qt::Key_Home: bar.triggerAction(QAbstractSlider::SliderToMinimum); return true;
        case Qt::Key_End: bar.triggerAction(QAbstractSlider::SliderToMaximum); return true;
        default: return false;
    }
}
