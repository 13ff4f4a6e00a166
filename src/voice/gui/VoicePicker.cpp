/*
 * Draws a fixed-size pull-down button and fills its menu from the session. A change in the session
 * runs refresh, which updates the enabled state, the help texts and, while it is open, the menu;
 * opening the menu rebuilds it just before it shows. Choices call replay or selectVoice on the
 * session and nothing here stores the result, so the picker catches up through the session's
 * changed signal.
 */
#include "voice/gui/VoicePicker.h"

#include "platform/gui/Symbols.h"
#include "tutor/Session.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace {

constexpr int iconLeft = 8;
constexpr int symbolSize = 14;
constexpr int titleLeft = iconLeft + symbolSize + 6;
constexpr int chevronWidth = 8;
constexpr int chevronRight = 9;

// The pull-down's downward chevron (the symbol table has none).
void paintChevron(QPainter& painter, const QRectF& box, const QColor& color) {
    // The path is an open V: for the box paintEvent passes at the picker's fixed size, it runs
    // from (111, 12) down to (115, 16) and up to (119, 12).
    QPen pen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(box.left(), box.top());
    path.lineTo(box.center().x(), box.bottom());
    path.lineTo(box.right(), box.top());
    painter.drawPath(path);
}

}  // namespace

VoicePicker::VoicePicker(Session* session, QWidget* parent)
    : QToolButton(parent), session_(session), menu_(new QMenu(this)) {
    setFixedSize(pickerWidth, pickerHeight);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &VoicePicker::rebuildMenu);
    if (session_)
        connect(session_, &Session::changed, this, &VoicePicker::refresh);
    rebuildMenu();
    refresh();
}

QString VoicePicker::title() const {
    if (!session_)
        return QString();
    const std::optional<SpeechVoice>& selected = session_->voice().selected;
    return selected ? selected->name : session_->language()(QStringLiteral("Voice"));
}

// Runs on the session's changed signal and once from the constructor. With no session, or one
// without voices, the whole button is disabled, which also puts the replay entry out of reach.
void VoicePicker::refresh() {
    const bool usable = session_ && !session_->voices().isEmpty();
    setEnabled(usable);
    const QString help =
        session_ ? session_->language()(QStringLiteral("Choose a local voice for the next response or replay"))
                 : QString();
    setToolTip(help);
    setAccessibleName(title());
    setAccessibleDescription(help);
    // A closed menu is left alone, as aboutToShow rebuilds it; an open one would otherwise keep
    // showing old entries.
    if (menu_->isVisible())
        rebuildMenu();
    update();
}

void VoicePicker::rebuildMenu() {
    menu_->clear();
    if (!session_)
        return;
    const LanguagePack& pack = session_->language();
    // The actions hold a guarded pointer, since the session may be destroyed while the menu still
    // stands; a click then does nothing.
    const QPointer<Session> session = session_;

    QAction* replay = menu_->addAction(pack(QStringLiteral("Replay response")));
    replay->setEnabled(session_->lesson().active() && !session_->mic() && session_->aloud());
    connect(replay, &QAction::triggered, this, [session] {
        if (session)
            session->replay();
    });
    menu_->addSeparator();
    menu_->addSection(pack(QStringLiteral("Local voice")));

    auto* group = new QActionGroup(menu_);
    group->setExclusive(true);
    const auto entry = [&](const QString& text, const QString& value) {
        QAction* action = menu_->addAction(text);
        action->setCheckable(true);
        action->setChecked(session_->voiceID() == value);
        action->setData(value);
        group->addAction(action);
        // Connected to triggered, which setChecked does not emit, so ticking the current voice
        // during a rebuild never selects a voice.
        connect(action, &QAction::triggered, this, [session, value] {
            if (session)
                session->selectVoice(value);
        });
    };
    entry(pack(QStringLiteral("Default voice")), QString());
    for (const SpeechVoice& voice : session_->voices())
        entry(voice.name + QStringLiteral(" · ") + voice.language, voice.identifier);
}

void VoicePicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QStyleOptionButton panel;
    panel.initFrom(this);
    if (isDown() || menu_->isVisible())
        panel.state |= QStyle::State_Sunken;
    else
        panel.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, &painter, this);

    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const QRectF box = rect();
    Symbols::paint(painter, QRectF(iconLeft, (box.height() - symbolSize) / 2.0, symbolSize, symbolSize),
                   QStringLiteral("waveform"), ink, symbolSize);

    // At the fixed width of 128 this gives 128 - 9 - 8 - 6 = 105. With titleLeft at 8 + 14 + 6 =
    // 28, the title has 77 pixels before it is elided.
    const int titleRight = width() - chevronRight - chevronWidth - 6;
    const QRect titleBox(titleLeft, 0, std::max(0, titleRight - titleLeft), height());
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     fontMetrics().elidedText(title(), Qt::ElideRight, titleBox.width()));

    paintChevron(painter, QRectF(width() - chevronRight - chevronWidth, box.height() / 2.0 - 2.0, chevronWidth, 4.0),
                 ink);
}
