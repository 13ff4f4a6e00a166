/*
 * Supplies the painted buttons, labels, picker and editor frame of the drill screens, with the
 * colour, focus, shortcut and editor helpers around them. A press arrives by the kit's activated
 * signal or by trigger(), and both paths end in the action stored in the DrillButton base. Look
 * setters compare with the held state, store it and ask for a repaint, and also for a new layout
 * where the size depends on it; paintEvent() then draws from that state. Each button's size hints
 * and painting rely on the same paddings and symbol sizes, so a number changed in one has to
 * change in the other.
 */
#include "drills/gui/DrillStyles.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "course/LanguagePack.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "platform/InputEvent.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/Symbols.h"

namespace Drill {

// Lightness runs from 0 to 255, so the scheme turns at the middle: a window of 0x102344 has
// lightness (68 + 16) / 2 = 42 and is dark, white has 255 and is light. A null widget counts as
// light.
bool dark(const QWidget* widget) {
    return widget != nullptr && widget->palette().color(QPalette::Window).lightness() < 128;
}

QColor accent(const QWidget* widget) {
    return dark(widget) ? rgb(0x79E0D9) : rgb(0x096475);
}

QColor teal() {
    return rgb(0x096475);
}

// Naming the Active group keeps the colour the same while the window is inactive or the widget
// disabled. Without a widget a fixed grey stands in.
QColor secondary(const QWidget* widget) {
    return widget != nullptr ? widget->palette().color(QPalette::Active, QPalette::PlaceholderText) : rgb(0x7A8BA1);
}

QColor secondaryText(const QWidget* widget) {
    return Theme::secondaryText(dark(widget));
}

// The bundled fonts are installed before the font is asked for, so callers need no set-up of their
// own.
QFont sized(int pixels, QFont::Weight weight) {
    Fonts::installBundled();
    return Fonts::sans(pixels, weight);
}

FitLabel* text(QWidget* parent, const QFont& font, const QColor& colour, const QString& name) {
    auto* label = new FitLabel(parent);
    // Preferred, not the label's Maximum: a box layout caps a Maximum item at
    // its size hint, measured at another width, and would cut wrapped lines.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The flag goes on the local policy before setSizePolicy() copies it; set afterwards, it would
    // not reach the label.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    label->setTextFont(font);
    label->setColor(colour);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// The advance is rounded up and given 2 px of slack: a text of 80.3 px gets 83. The width is fixed
// at the moment of the call, so a later change of the text or font needs another call.
void snug(FitLabel* label) {
    label->setFixedWidth(int(std::ceil(QFontMetricsF(label->textFont()).horizontalAdvance(label->text()))) + 2);
}

// `frame` must not be null. The editor joins the frame's layout when there is one; without a
// layout, placing it is left to the caller.
DraftEditor* editor(QWidget* frame, const QString& name, const QString& accessibleName) {
    DraftEditor* made = DraftEditor::make(true, frame);
    made->setObjectName(name);
    made->setAccessibleName(accessibleName);
    made->setFrameShape(QFrame::NoFrame);
    made->setFocusPolicy(Qt::StrongFocus);
    // A transparent base and an unfilled viewport together leave the background to the frame;
    // EditorFrame paints the rounded fill, which a square viewport fill would cover at the
    // corners.
    QPalette palette = made->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    made->setPalette(palette);
    made->viewport()->setAutoFillBackground(false);
    if (frame->layout() != nullptr)
        frame->layout()->addWidget(made);
    return made;
}

void tearDown(DraftEditor* editor) {
    if (editor == nullptr)
        return;
    // The callbacks go first, so that dropping the composition and emptying the text below cannot
    // call back into a screen that is letting go of this editor.
    editor->setEdited([] {});
    editor->setCancel([] {});
    editor->discardMarkedText();
    editor->setText(QString());
    // Deletion waits for the event loop, so the editor still exists for a while after this
    // returns; hiding it takes it off the screen at once.
    editor->hide();
    editor->deleteLater();
}

// Links each shown control to the shown one before it, skipping the rest: for A, null, a hidden B
// and C the one link made is A to C. isVisibleTo() ignores whether the screen itself is shown yet,
// so the chain can be built beforehand, but it has to be rebuilt when a control appears or hides.
void chainTabs(const QList<QWidget*>& controls, const QWidget* screen) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (control == nullptr || !control->isVisibleTo(screen))
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void keepFocus(const QPointer<QWidget>& before, QWidget* view, const QList<QWidget*>& next) {
    // `before` is null both when no control was held and when the held one has been deleted, since
    // a QPointer clears itself. In either case a focus that now sits outside `view` is left where
    // it is.
    if (before.isNull() && QApplication::focusWidget() != nullptr && !view->isAncestorOf(QApplication::focusWidget()))
        return;
    // The held control keeps the focus only if it still has it and can still use it; otherwise the
    // search below runs.
    if (!before.isNull() && before->isVisibleTo(view) && before->isEnabled() && before->hasFocus())
        return;
    for (QWidget* control : next) {
        if (control != nullptr && control->isVisibleTo(view) && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// With the window context the keys work whichever control of the owner's window has the focus. The
// owner is both parent and connection context, so shortcut and connection end with it. The action
// runs as given: the deliberate-press rule applies if the action goes through
// DrillButton::trigger().
QShortcut* shortcut(QWidget* owner, const QKeySequence& keys, std::function<void()> action) {
    auto* result = new QShortcut(keys, owner);
    result->setContext(Qt::WindowShortcut);
    result->setAutoRepeat(false);
    QObject::connect(result, &QShortcut::activated, owner, std::move(action));
    return result;
}

}  // namespace Drill

namespace {

// Rounds up so a fraction of a pixel is not lost in an integer width: 50.2 gives 51.
int textWidth(const QFont& font, const QString& text) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// Draws one line, left-aligned and centred vertically by ascent and descent. With a centre at 22,
// an ascent of 14 and a descent of 4 the baseline is 22 + 5 = 27, and the text spans 13 to 31,
// evenly around 22.
void drawLine(QPainter& painter, const QRectF& box, const QFont& font, const QColor& colour, const QString& text) {
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(colour);
    // A box narrower than nothing counts as 0, and the extra half pixel keeps a text that fits
    // exactly from being elided through rounding.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, qMax<qreal>(0, box.width()) + 0.5);
    const qreal baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2.0;
    painter.drawText(QPointF(box.left(), baseline), shown);
}

// Shared by TitleChoice and ChoiceStyle, in their width hints as well as their painting.
constexpr int symbolSize = 18;

}  // namespace

DrillButton::DrillButton(QWidget* parent) : KeyDownButton(Space::direct, parent) {
    // Lifts the height limits left by the kit button, so that each style can set its own height
    // afterwards.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFocusRingColor(Theme::focusRingOnCard());
    // The enabled state and the action are looked at when the press arrives, so a button without
    // an action ignores it. `spaceDown` is tested first, which leaves deliberate() unasked for a
    // Space press.
    connect(this, &KeyDownButton::activated, this, [this](bool spaceDown) {
        if (!action_ || !isEnabled())
            return;
        if (spaceDown || deliberate(RecordingApplication::current()))
            action_();
    });
}

// The title is also the accessible name, so both change together. The styles measure their width
// or height from the text, hence the new layout; an unchanged title costs neither layout nor
// repaint.
void DrillButton::setTitle(const QString& title) {
    if (title == text())
        return;
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

void DrillButton::setAction(std::function<void()> action) {
    action_ = std::move(action);
}

// Runs the action directly, without a pressed look or the activated signal. The rule judges the
// event being dispatched, so call this from within the handling of that event rather than from a
// later timer.
void DrillButton::trigger() {
    if (isEnabled() && action_ && deliberate(RecordingApplication::current()))
        action_();
}

// Naming QAbstractButton skips the kit's own sizing. What remains is QWidget's default, an invalid
// size for a widget without a layout, so a style derived from this class has to give its own hint.
QSize DrillButton::sizeHint() const {
    return QAbstractButton::sizeHint();
}

QSize DrillButton::minimumSizeHint() const {
    return QAbstractButton::minimumSizeHint();
}

// ---- DefaultButton ----

DefaultButton::DefaultButton(QWidget* parent) : DrillButton(parent) {
    setFont(Theme::font(Theme::Text::base));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(Theme::largeControlHeight);
}

// 16 px on either side of the text, and at least 64: a title of 20 px gives 64, one of 80 px gives
// 112.
QSize DefaultButton::sizeHint() const {
    return {qMax(64, textWidth(font(), text()) + 32), Theme::largeControlHeight};
}

QSize DefaultButton::minimumSizeHint() const {
    return sizeHint();
}

void DefaultButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& p = palette();
    const bool dark = Drill::dark(this);
    // Half a pixel in on each side puts the 1 px border wholly inside the widget: at a width of
    // 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100. The other bordered shapes
    // here use the same inset.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = dark ? rgb(0x2A3F5C) : QColor(Qt::white);
    // Pressed is tested before hovered, because the pointer is usually over the button during a
    // press and would otherwise hide the pressed fill.
    if (isDown())
        fill = dark ? rgb(0x385274) : rgb(0xE3EAF1);
    else if (underMouse() && isEnabled())
        fill = dark ? rgb(0x324A6A) : rgb(0xF4F7FA);
    if (!isEnabled())
        fill = Theme::alpha(fill, 0.55);
    painter.setBrush(fill);
    painter.setPen(QPen(dark ? rgb(0x4A6283) : rgb(0xC4CFDB), 1));
    painter.drawPath(roundedPath(shape, 7));
    QColor ink = p.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    if (!isEnabled())
        ink = Theme::alpha(p.color(QPalette::Active, QPalette::ButtonText), 0.4);
    painter.setFont(font());
    painter.setPen(ink);
    const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, width() - 16);
    painter.drawText(rect(), Qt::AlignCenter, shown);
    paintFocusRing(painter, QRectF(rect()), 7);
}

// ---- AdvanceStyle ----

AdvanceStyle::AdvanceStyle(QWidget* parent) : DrillButton(parent) {
    setFont(Theme::font(Theme::Text::headline));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The 36 px are the same that paintEvent() takes off before eliding: a title of 90.4 px gives 91 +
// 36 = 127, which leaves it 91 px, so it is drawn whole at its hint.
QSize AdvanceStyle::sizeHint() const {
    return {qMax(108, textWidth(font(), text()) + 36), qMax(32, Theme::largeControlHeight)};
}

QSize AdvanceStyle::minimumSizeHint() const {
    return sizeHint();
}

// Chosen by scheme and enabled state exactly as in fillColor(); the two form pairs, so a change to
// one colour has to be checked against its partner for contrast.
QColor AdvanceStyle::foregroundColor() const {
    if (Drill::dark(this))
        return isEnabled() ? rgb(0x102344) : rgb(0xE1E6ED);
    return isEnabled() ? QColor(Qt::white) : rgb(0x425267);
}

QColor AdvanceStyle::fillColor() const {
    if (Drill::dark(this))
        return isEnabled() ? rgb(0x75E5D4) : rgb(0x455261);
    return isEnabled() ? rgb(0x096475) : rgb(0xD7DFE7);
}

// Both colours depend on the enabled state and the palette, so either change needs a repaint. The
// event still goes on to the base class.
void AdvanceStyle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
    DrillButton::changeEvent(event);
}

void AdvanceStyle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    if (isDown()) {
        // Moving the origin to the centre and back makes the button shrink evenly: at a width of
        // 200 the edges go to 2 and 198. Scaling alone would pull it towards the top left corner.
        // The area that takes clicks stays the same.
        painter.translate(whole.center());
        painter.scale(0.98, 0.98);
        painter.translate(-whole.center());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawPath(roundedPath(whole, -1));
    painter.setFont(font());
    painter.setPen(foregroundColor());
    const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, width() - 36);
    painter.drawText(whole, Qt::AlignCenter, shown);
    // The focus ring is drawn at full size even while the button is pressed.
    painter.resetTransform();
    paintFocusRing(painter, whole, -1);
}

// ---- TitleChoice ----

TitleChoice::TitleChoice(QWidget* parent) : DrillButton(parent) {
    setFont(Theme::font(Theme::Text::headline));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(44);
}

void TitleChoice::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

// The accent comes only from this call, not from the palette, so a change of scheme has to be
// passed on here, while the title's colour follows the palette by itself.
void TitleChoice::setAccent(const QColor& accent) {
    if (accent == accent_)
        return;
    accent_ = accent;
    update();
}

// 16 px at each end, the circle and a gap of 8: a title of 100 px gives 158. paintEvent() starts
// the text at 42 and leaves 158 - 42 - 16 = 100 for it.
QSize TitleChoice::sizeHint() const {
    return {textWidth(font(), text()) + 32 + symbolSize + 8, 44};
}

// Much less than a long title needs, so a narrow column elides the title instead of being forced
// wider; at 120 it has 62 px.
QSize TitleChoice::minimumSizeHint() const {
    return {120, 44};
}

void TitleChoice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The platform's disabled look: the whole control dimmed.
    if (!isEnabled())
        painter.setOpacity(0.55);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The condition groups as (selected or pressed), so a press borrows the selected fill at once,
    // while the border waits for the selection itself.
    painter.setBrush(Theme::alpha(accent_, selected_ || isDown() ? 0.18 : 0.06));
    painter.setPen(QPen(Theme::alpha(accent_, selected_ ? 1.0 : 0.4), 1));
    painter.drawPath(roundedPath(shape, 12));
    const qreal mid = height() / 2.0;
    Symbols::paint(painter, QRectF(16, mid - symbolSize / 2.0, symbolSize, symbolSize),
                   selected_ ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"), accent_,
                   symbolSize);
    const qreal x = 16 + symbolSize + 8;
    drawLine(painter, QRectF(x, 0, width() - x - 16, height()), font(),
             palette().color(QPalette::Active, QPalette::WindowText), text());
    // Ends the dimming, so the ring is not faded with the rest.
    painter.setOpacity(1);
    paintFocusRing(painter, QRectF(rect()), 12);
}

// ---- Pill ----

Pill::Pill(QWidget* parent) : DrillButton(parent) {
    setFont(Theme::font(Theme::Text::baseSemibold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The three flags decide which symbols are there and with them the width, so a change needs a new
// layout as well as a repaint. `active` changes the look alone; enabling the button is separate.
void Pill::setLook(bool active, bool scene, bool audio) {
    if (active == active_ && scene == scene_ && audio == audio_)
        return;
    active_ = active;
    scene_ = scene;
    audio_ = audio;
    updateGeometry();
    update();
}

QString Pill::leadingSymbol() const {
    if (!scene_)
        return {};
    return active_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

// The speaker is tested first and wins over the arrow and the lock. A scene pill with audio
// therefore has a circle before its title and a speaker after it, and one without audio has no
// trailing symbol.
QString Pill::trailingSymbol() const {
    if (audio_)
        return QStringLiteral("speaker.wave.2");
    if (scene_)
        return {};
    return active_ ? QStringLiteral("arrow.right") : QStringLiteral("lock.fill");
}

// 14 px at each end and 22 for each symbol with its gap: a title of 100 px gives 128 without
// symbols, 150 with one and 172 with two.
QSize Pill::sizeHint() const {
    int width = textWidth(font(), text()) + 28;
    if (!leadingSymbol().isEmpty())
        width += 16 + 6;
    if (!trailingSymbol().isEmpty())
        width += 16 + 6;
    const int height = int(std::ceil(QFontMetricsF(font()).height())) + 16;
    return {width, qMax(height, Theme::largeControlHeight)};
}

QSize Pill::minimumSizeHint() const {
    return sizeHint();
}

void Pill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.75);
    const QRectF whole(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(active_ ? Drill::teal() : rgb(0xD8E3EF));
    painter.drawPath(roundedPath(whole, -1));
    const QColor ink = active_ ? QColor(Qt::white) : rgb(0x213651);
    qreal x = 14;
    const qreal mid = height() / 2.0;
    if (const QString lead = leadingSymbol(); !lead.isEmpty()) {
        Symbols::paint(painter, QRectF(x, mid - 8, 16, 16), lead, ink, 16);
        x += 16 + 6;
    }
    const QString trail = trailingSymbol();
    // What the ends and symbols leave for the title, matching sizeHint(): at 172 with both symbols
    // the text starts at 36 and has 172 - 36 - 14 - 22 = 100.
    const qreal room = width() - x - 14 - (trail.isEmpty() ? 0 : 16 + 6);
    drawLine(painter, QRectF(x, 0, room, height()), font(), ink, text());
    if (!trail.isEmpty())
        Symbols::paint(painter, QRectF(width() - 14 - 16, mid - 8, 16, 16), trail, ink, 16);
    painter.setOpacity(1);
    paintFocusRing(painter, whole, -1);
}

// ---- ChoiceStyle ----

ChoiceStyle::ChoiceStyle(QWidget* parent) : DrillButton(parent) {
    setFont(Theme::font(Theme::Text::bodyMedium));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(41);
}

// Both looks have a symbol of the same size, so a repaint is enough and the layout stays.
void ChoiceStyle::setLook(bool selected, bool correct) {
    if (selected == selected_ && correct == correct_)
        return;
    selected_ = selected;
    correct_ = correct;
    update();
}

// `correct_` counts only once the option is selected; until then a right and a wrong option look
// the same, and the answer is not given away.
QString ChoiceStyle::symbol() const {
    if (!selected_)
        return QStringLiteral("circle");
    return correct_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.counterclockwise.circle");
}

// 14 px at each end, the symbol and a gap of 8: a label of 100 px gives 154, and paintEvent()
// starts it at 40, leaving 100.
QSize ChoiceStyle::sizeHint() const {
    return {textWidth(font(), text()) + 28 + symbolSize + 8, 41};
}

QSize ChoiceStyle::minimumSizeHint() const {
    return {120, 41};
}

void ChoiceStyle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette().color(QPalette::Active, QPalette::WindowText);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Theme::alpha(Drill::secondary(this), isDown() ? 0.23 : 0.08));
    painter.setPen(selected_ ? QPen(primary, 1) : QPen(Qt::NoPen));
    painter.drawPath(roundedPath(shape, 10));
    const qreal mid = height() / 2.0;
    Symbols::paint(painter, QRectF(14, mid - symbolSize / 2.0, symbolSize, symbolSize), symbol(), primary, symbolSize);
    const qreal x = 14 + symbolSize + 8;
    drawLine(painter, QRectF(x, 0, width() - x - 14, height()), font(), primary, text());
    paintFocusRing(painter, QRectF(rect()), 10);
}

// ---- TopicStyle ----

namespace {

// Used both to measure the tile in heightForWidth() and to paint it, so text and height stay in
// step.
constexpr int topicPad = 11;
constexpr int topicGap = 3;
constexpr int topicMargin = 8;

QFont topicName() {
    return Theme::font(Theme::Text::caption, QFont::Bold);
}

QFont topicLabel() {
    return Theme::font(Theme::Text::bodyMedium);
}

}  // namespace

TopicStyle::TopicStyle(QWidget* parent) : DrillButton(parent) {
    // Replaces the on-card ring colour that the DrillButton constructor has just set, so it has to
    // come after it.
    setFocusRingColor(Theme::focusRing());
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The topic's name becomes the accessible description, beside the question that setTitle() makes
// the accessible name. A new name can change the measured height, hence the new layout.
void TopicStyle::setLook(const QString& name, bool selected) {
    if (name == name_ && selected == selected_)
        return;
    name_ = name;
    selected_ = selected;
    setAccessibleDescription(name);
    updateGeometry();
    update();
}

// Fits both texts with the arguments paintEvent() uses, so the lines measured are the lines drawn.
// Heights of 16 and 40 give 16 + 3 + 40 + 16 = 75; with a label of 20 the sum is 55 and the floor
// of 74 holds. The text width has a floor of 40, which matters below a tile width of 62.
int TopicStyle::heightForWidth(int width) const {
    const int inner = qMax(40, width - 2 * topicPad);
    const TextFit::Result name = TextFit::fit(name_, topicName(), inner, 1, 1.0, TextFit::Cut::tail);
    const TextFit::Result label = TextFit::fit(text(), topicLabel(), inner, 0, 1.0, TextFit::Cut::tail,
                                               Theme::style(Theme::Text::bodyMedium).extraLineSpacing);
    const int content = int(std::ceil(name.height + topicGap + label.height)) + 2 * topicMargin;
    return qMax(74, content);
}

QSize TopicStyle::sizeHint() const {
    return {235, heightForWidth(235)};
}

QSize TopicStyle::minimumSizeHint() const {
    return {120, 74};
}

void TopicStyle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (isDown())
        painter.setOpacity(0.75);
    const QColor ice = rgb(0x72FFFF);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(selected_ ? rgb(0x096475) : rgb(0x243E61));
    painter.setPen(selected_ ? QPen(ice, 1) : QPen(Qt::NoPen));
    painter.drawPath(roundedPath(shape, 12));

    const int inner = width() - 2 * topicPad;
    const TextFit::Result name = TextFit::fit(name_, topicName(), inner, 1, 1.0, TextFit::Cut::tail);
    const int extra = Theme::style(Theme::Text::bodyMedium).extraLineSpacing;
    const TextFit::Result label = TextFit::fit(text(), topicLabel(), inner, 0, 1.0, TextFit::Cut::tail, extra);
    const qreal content = name.height + topicGap + label.height;
    // Centres the two texts as one block: in a tile of 74 with heights of 16 and 20 the block is
    // 39 high, starts at 17.5, and the label starts at 36.5.
    qreal y = (height() - content) / 2.0;
    // Draws the lines downwards from `y` and moves `y` on by one line height after each.
    auto draw = [&](const TextFit::Result& lines, const QColor& colour) {
        painter.setFont(lines.font);
        painter.setPen(colour);
        const QFontMetricsF metrics(lines.font);
        for (const QString& line : lines.lines) {
            painter.drawText(QPointF(topicPad, y + metrics.ascent()), line);
            y += lines.lineHeight;
        }
    };
    draw(name, ice);
    // Set afresh from the fitted height instead of going on from where the loop left `y`, so the
    // label starts where the measured block expects it.
    y = (height() - content) / 2.0 + name.height + topicGap;
    draw(label, Qt::white);
    painter.setOpacity(1);
    paintFocusRing(painter, QRectF(rect()), 12);
}

// ---- SymbolLabel ----

SymbolLabel::SymbolLabel(const QString& symbol, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    icon_ = new SymbolIcon(symbol, this);
    label_ = new FitLabel(this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SymbolLabel::setText(const QString& text) {
    label_->setText(text);
}

QString SymbolLabel::text() const {
    return label_->text();
}

// The 6 is the row's spacing from the constructor and has to match it. Both widths are fixed here,
// so call this after the text and font are set, and again when either changes.
void SymbolLabel::snug() {
    Drill::snug(label_);
    setFixedWidth(icon_->width() + 6 + label_->width());
}

void SymbolLabel::setSymbol(const QString& symbol) {
    icon_->setSymbol(symbol);
}

QString SymbolLabel::symbol() const {
    return icon_->symbol();
}

// The symbol is 3 px larger than the text: 16 for a font of 13. The font must be sized in pixels,
// as pixelSize() is -1 for one sized in points.
void SymbolLabel::setTextFont(const QFont& font) {
    label_->setTextFont(font);
    icon_->setSymbolSize(font.pixelSize() + 3);
}

void SymbolLabel::setColor(const QColor& color) {
    label_->setColor(color);
    icon_->setColor(color);
}

// ---- LanguagePicker ----

LanguagePicker::LanguagePicker(const QString& name, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    label_ = new FitLabel(this);
    label_->setTextFont(Theme::font(Theme::Text::base));
    box_ = new QComboBox(this);
    box_->setObjectName(name);
    // A widget does not take ownership of its style, so the style has to outlive the box.
    box_->setStyle(Theme::fusion());
    box_->setFont(Theme::font(Theme::Text::base));
    // Tab reaches the box, but a click on it does not move the focus there.
    box_->setFocusPolicy(Qt::TabFocus);
    box_->setMinimumHeight(Theme::largeControlHeight);
    // The id goes in as the item's data, which is how show() finds a language whatever its
    // displayed name.
    for (const LanguagePack& pack : LanguagePack::all())
        box_->addItem(pack.name(), pack.id());
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// This hides QWidget::show() for callers that hold a LanguagePicker; to make the widget visible
// use setVisible(true). The label's width is fixed to its text, so it is measured again for each
// language.
void LanguagePicker::show(const LanguagePack& language) {
    const QString label = language(QStringLiteral("Language"));
    label_->setText(label);
    label_->setColor(palette().color(QPalette::Active, QPalette::WindowText));
    label_->setFixedWidth(int(std::ceil(QFontMetricsF(label_->textFont()).horizontalAdvance(label))) + 2);
    box_->setAccessibleName(label);
    const int index = box_->findData(language.id());
    if (index != box_->currentIndex()) {
        // Silences the box while the code moves the selection, so that showing a language is not
        // taken for a pick by the learner. A language missing from the list gives an index of -1,
        // which clears the selection.
        const QSignalBlocker quiet(box_);
        box_->setCurrentIndex(index);
    }
}

// ---- EditorFrame ----

EditorFrame::EditorFrame(qreal radius, qreal borderOpacity, QWidget* parent)
    : QWidget(parent), radius_(radius), borderOpacity_(borderOpacity) {
    // Having a layout from the start is what lets Drill::editor() place the field in the frame by
    // itself.
    auto* slot = new QVBoxLayout(this);
    // Clear of the rounded corners.
    slot->setContentsMargins(3, 3, 3, 3);
    slot->setSpacing(0);
}

void EditorFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // This is the visible background of the field, since the editor inside is made transparent.
    painter.setBrush(palette().color(QPalette::Active, QPalette::Base));
    painter.setPen(QPen(Theme::alpha(Drill::secondary(this), borderOpacity_), 1));
    painter.drawPath(roundedPath(shape, radius_));
}
