#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <optional>

class QKeyEvent;
class QPainter;
class QScrollBar;
class FocusRing;

// A button that paints itself. It carries what assistive technology needs
// beyond its name: the "selected" trait and a value. Focus comes from the
// keyboard only (Tab), so a click never takes the focus from an editor;
// Space presses a focused button. The course window lets a click take the
// focus and Return press too (`TutorView`).
// A button that takes the focus on a click keeps its ring off then, as push
// buttons on Linux do; when code moves such a ring-less focus on to it, the
// first Space or Return only shows the ring, so nothing the learner could not
// see is pressed.
class PaintedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PaintedButton(QWidget* parent = nullptr);
    ~PaintedButton() override;

    void setSelectedTrait(bool selected);
    bool selectedTrait() const { return selected_; }
    void setAccessibleValue(const QString& value);
    const QString& accessibleValue() const { return value_; }
    void setFocusRingColor(const QColor& color);
    // A control that opens and closes something below it: expandable, and
    // expanded or collapsed.
    enum class Expansion { none, collapsed, expanded };
    void setExpansion(Expansion expansion);
    Expansion expansion() const { return expansion_; }
    // Drawn outside the button with a gap, around `shape` (the button
    // itself when none) with that corner radius (negative: a capsule; none:
    // the button's own), so it never crosses the content and is seen
    // against what lies around.
    void setFocusRingOutside(QWidget* shape = nullptr, std::optional<qreal> radius = {});
    bool focusRingOutside() const { return outside_; }
    // Whether the keyboard put the focus here, so the ring shows.
    bool showsFocusRing() const { return hasFocus() && keyboardFocus_; }
    // The focus a screen reader or a switch moves here (its accessible
    // focus action): the learner's own, as Tab's is, so the ring shows and
    // the first Space presses.
    void takeAssistiveFocus();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius) const;
    // The corner radius of the shape it draws (negative: a capsule).
    virtual qreal focusRingRadius() const { return 6; }

private:
    bool selected_ = false;
    QString value_;
    void showRing();

    QColor ring_;
    bool keyboardFocus_ = false;
    // Moved here by code while no ring showed: the next Space or Return shows it.
    bool unseenFocus_ = false;
    // The focus arriving now is an assistive tool's.
    bool assistiveFocus_ = false;
    bool outside_ = false;
    QPointer<QWidget> ringShape_;
    std::optional<qreal> ringRadius_;
    QPointer<FocusRing> outsideRing_;
    Expansion expansion_ = Expansion::none;
};

// The ring of a button drawn outside it: a sibling above everything in the
// window, following the shape it surrounds, cut only where a scrolling area
// hides the shape. It takes no clicks and is nothing to assistive technology.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    FocusRing(QWidget* shape, QWidget* host);

    // Where the ring of `control` goes: above the whole window's content,
    // so that no part's edge cuts it; in a main window, within its central
    // widget.
    static QWidget* hostFor(QWidget* control);
    void setLook(const QColor& color, qreal radius);
    // Where the ring runs, in the host's coordinates.
    QRectF ringRect() const;
    static constexpr qreal gap = 1;
    static constexpr qreal width = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> shape_;
    QColor color_;
    qreal radius_ = -1;
    QRectF clip_;
};

// The window's pill-shaped buttons: an optional symbol before and after a
// title, on a filled capsule (or a rounded rectangle), or without a fill for
// the link-like buttons.
class CapsuleButton : public PaintedButton {
    Q_OBJECT

public:
    explicit CapsuleButton(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return text(); }
    void setLeadingSymbol(const QString& name);
    void setTrailingSymbol(const QString& name);
    const QString& leadingSymbol() const { return leading_; }
    const QString& trailingSymbol() const { return trailing_; }
    void setTitleFont(const QFont& font);
    void setColors(const QColor& foreground, const QColor& fill);
    const QColor& foreground() const { return foreground_; }
    const QColor& fill() const { return fill_; }
    void setSymbolColor(const QColor& color);
    void setPadding(int horizontal);
    void setButtonHeight(int height);
    // Negative: a capsule (half the height).
    void setRadius(qreal radius);
    void setSymbolSize(int pixels);
    void setSpacing(int pixels);
    void setDisabledOpacity(qreal opacity);
    // While disabled, drawn on this fill at full opacity instead of fading.
    void setDisabledFill(const QColor& fill);
    // Drawn as a link: underlined while the pointer is over it.
    void setLinkStyle(bool link);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    qreal focusRingRadius() const override { return fill_.alpha() > 0 ? radius_ : 6; }

private:
    int contentWidth() const;

    QString leading_;
    QString trailing_;
    QFont font_;
    QColor foreground_ = Qt::white;
    QColor fill_ = Qt::transparent;
    QColor symbolColor_;
    int padding_ = 12;
    int height_ = 32;
    qreal radius_ = -1;
    int symbolSize_ = 17;
    int spacing_ = 6;
    qreal disabledOpacity_ = 0.42;
    QColor disabledFill_;
    bool link_ = false;
};

// A capsule that acts on the first Space key-down while it has the keyboard
// focus. Qt clicks on the Space release, which the deliberate-input rule
// refuses, so Space never reaches the platform's handling here: its key-ups
// are swallowed. Clicks and accessibility presses arrive as `activated(false)`
// with the recorder holding their event, for the owner's rule.
// - `Space::direct`: the first key-down is `activated(true)`, meant to skip
//   the rule; its repeats are swallowed.
// - `Space::throughRule`: every key-down, repeats included, is
//   `activated(false)`, so the rule sees the key event and refuses repeats.
class KeyDownButton : public CapsuleButton {
    Q_OBJECT

public:
    enum class Space { direct, throughRule };

    explicit KeyDownButton(Space space = Space::direct, QWidget* parent = nullptr);

    Space space() const { return space_; }

signals:
    // `spaceDown`: a direct button's first Space key-down.
    void activated(bool spaceDown);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    Space space_;
};

// A rounded rectangle filled and optionally outlined, holding a layout.
class RoundedCard : public QWidget {
    Q_OBJECT

public:
    explicit RoundedCard(QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    void setRadius(qreal radius);
    void setBorder(const QColor& color, qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::white;
    qreal radius_ = 12;
    QColor border_ = Qt::transparent;
    qreal borderWidth_ = 0;
};

// A one-pixel rule across its row in the colour set; with none set, in the
// palette's placeholder text at 45 %, faint on a dark screen and a light one
// alike.
class Divider : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget* parent = nullptr);
    Divider(const QColor& color, QWidget* parent);

    void setColor(const QColor& color);
    // The colour it draws in.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// One symbol image at a fixed size, hidden from assistive technology (the
// text beside it says what it means).
class SymbolIcon : public QWidget {
    Q_OBJECT

public:
    explicit SymbolIcon(const QString& name = {}, QWidget* parent = nullptr);

    void setSymbol(const QString& name);
    const QString& symbol() const { return name_; }
    void setColor(const QColor& color);
    const QColor& color() const { return color_; }
    void setSymbolSize(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QColor color_ = Qt::white;
    int size_ = 18;
};

// A tool button that opens its menu on any press, naming for assistive
// technology what the menu has selected (its value).
class MenuButton : public QToolButton {
    Q_OBJECT

public:
    explicit MenuButton(QWidget* parent = nullptr);

    void setAccessibleValue(const QString& value);
    const QString& accessibleValue() const { return value_; }
    // Its symbol (drawn in the text colour) before the text; a chevron follows.
    void setSymbol(const QString& name);
    // Borderless: no fill until the pointer is over it.
    void setBorderless(bool borderless);
    // As `PaintedButton::takeAssistiveFocus`: the ring shows.
    void takeAssistiveFocus();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString value_;
    QString symbol_;
    bool borderless_ = false;
    bool keyboardFocus_ = false;
    bool assistiveFocus_ = false;
};

// The reason to give the control the focus moves on to from `from`, the
// one that had it: Tab's when the keyboard put it there, so the ring goes
// along; none after a click or from nowhere, so no ring appears that the
// learner did not ask for.
Qt::FocusReason carriedFocusReason(const QWidget* from);

// Page Up, Page Down, Home and End (on the keypad too, with no other
// modifier) move `bar` by a page or to an end; another key is left alone.
bool scrollByPageKey(QScrollBar& bar, const QKeyEvent& key);

// The rounded rectangle path the window uses for capsules and cards.
QPainterPath roundedPath(const QRectF& rect, qreal radius);

// Assistive technology for the painted controls and texts of the window:
// buttons with their name, value and selected trait and a press action;
// texts as static text or headings. Installed once.
void installWindowAccessibility();

// Tells assistive technology that widgets of this class (and of classes
// derived from it) are decoration: nothing to read or press. Calling it again
// for a class is harmless.
void hideFromAssistiveTechnology(const QMetaObject& type);
