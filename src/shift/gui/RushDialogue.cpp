/*
 * Builds every widget once in the constructor; refresh() then only rewrites their text, icons,
 * visibility and enabled state from the session and the challenge, both reached through the shared
 * context. Clicks on the checkbox and the button go straight to the session, and the button's new
 * face waits for the next refresh(). The guide and the read-along line share one block and take
 * turns in it: the guide is in the block's layout, while the read-along line is sized by an event
 * filter. A session must exist at construction; later calls do nothing without one.
 */
#include "shift/gui/RushDialogue.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Symbols.h"
#include "shift/ShiftSession.h"
#include "shift/gui/CounterPel.h"
#include "shift/gui/Kitchen.h"
#include "shift/gui/RushContext.h"
#include "shift/gui/RushTextBlock.h"

// "Guest" in amber before the guest's quoted line, read as one text.
class RushDialogue::GuestLine : public QWidget {
public:
    // The fixed vertical policy with height-for-width makes a layout give this widget exactly the
    // height its wrapped quote needs. Mouse events pass through to whatever lies beneath.
    explicit GuestLine(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("rush.guest"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // refresh() calls this each time an order is current, so unchanged text returns early and
    // causes no new accessible name, layout pass or repaint.
    void set(const QString& label, const QString& line) {
        if (label == label_ && line == line_)
            return;
        label_ = label;
        line_ = line;
        setAccessibleName(label + QStringLiteral(" ") + line);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    QSize minimumSizeHint() const override { return {120, int(std::ceil(QFontMetricsF(lineFont()).lineSpacing()))}; }
    bool hasHeightForWidth() const override { return true; }
    // Must call TextFit::fit with the same arguments as paintEvent, or the reserved height and the
    // drawn lines drift apart. The label's own line height is the lower bound, so an empty or very
    // short quote still leaves room for the label.
    int heightForWidth(int width) const override {
        const TextFit::Result lines = TextFit::fit(line_, lineFont(), lineWidth(width), 0, 1.0, TextFit::Cut::tail);
        return int(std::ceil(qMax(lines.height, QFontMetricsF(Kitchen::label()).lineSpacing())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFontMetricsF lineMetrics(lineFont());
        const QFontMetricsF labelMetrics(Kitchen::label());
        // Both texts sit on the first line's baseline.
        const qreal baseline = lineMetrics.ascent();
        painter.setFont(Kitchen::label());
        painter.setPen(Kitchen::amber());
        painter.drawText(QPointF(0, baseline), label_);
        // Fitted again for the real width, which may differ from the widths asked about during
        // layout.
        const TextFit::Result lines = TextFit::fit(line_, lineFont(), lineWidth(width()), 0, 1.0, TextFit::Cut::tail);
        painter.setFont(lines.font);
        painter.setPen(Kitchen::paper());
        // Every line of the quote starts at this x, so wrapped lines hang beside the label and
        // never run under it.
        const qreal x = labelWidth() + gap;
        qreal y = baseline;
        for (const QString& text : lines.lines) {
            painter.drawText(QPointF(x, y), text);
            y += lines.lineHeight;
        }
    }

private:
    static constexpr int gap = 8;
    static QFont lineFont() { return Theme::font(Theme::Text::headline); }
    qreal labelWidth() const { return QFontMetricsF(Kitchen::label()).horizontalAdvance(label_); }
    // Room left for the quote after the label and the gap, but at least 40. With a label 90 wide,
    // a width of 320 leaves 222, while a width of 120 would leave 22 and is raised to 40, so the
    // quote then overruns the right edge.
    qreal lineWidth(int width) const { return qMax<qreal>(40, width - labelWidth() - gap); }

    QString label_;
    QString line_;
};

RushDialogue::RushDialogue(const RushContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    guest_ = new GuestLine(this);
    stack->addWidget(guest_);

    auto* persona = new QHBoxLayout;
    persona->setSpacing(12);
    ShiftSession* session = context_.session();
    // Pose and cue are read here without a null check, which is why the context must already hold
    // a session when this widget is made.
    pel_ = new CounterPel(session->pose(), session->cue(), this);
    pel_->setFixedSize(96, 98);
    persona->addWidget(pel_, 0, Qt::AlignVCenter);

    auto* sideColumn = new QWidget(this);
    auto* side = new QVBoxLayout(sideColumn);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(5);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* pel = new FitLabel(this);
    pel->setTextFont(Kitchen::label());
    pel->setColor(Kitchen::mint());
    pel->setMaxLines(1);
    pel->setText(QStringLiteral("Pel · AI"));
    // Measured after the font and text are set, since the hint depends on both. Pinning the width
    // leaves the rest of the row to the stretch that follows.
    pel->setFixedWidth(pel->sizeHint().width());
    header->addWidget(pel, 0, Qt::AlignVCenter);
    header->addStretch(1);

    coach_ = new QCheckBox(this);
    coach_->setObjectName(QStringLiteral("rush.coach"));
    coach_->setStyle(Theme::fusion());
    coach_->setFont(Theme::font(Theme::Text::callout));
    // Focus comes by keyboard only, so a mouse click does not move it here.
    coach_->setFocusPolicy(Qt::TabFocus);
    // The kitchen's box: outlined, so it stands out from the dark panel.
    coach_->setPalette(Kitchen::checkBoxPalette());
    // The box shows what the session holds: a refused change springs back.
    connect(coach_, &QCheckBox::clicked, this, [this](bool on) {
        // Qt emits clicked for a user's action but not for setChecked, so the correction below and
        // the one in refresh() cannot call this handler again.
        if (ShiftSession* session = context_.session()) {
            session->setCoaching(on);
            coach_->setChecked(session->coaching());
        }
    });
    header->addWidget(coach_, 0, Qt::AlignVCenter);

    read_ = new QPushButton(this);
    read_->setObjectName(QStringLiteral("rush.read"));
    read_->setStyle(Theme::fusion());
    read_->setFont(Theme::font(Theme::Text::baseSemibold));
    read_->setFocusPolicy(Qt::TabFocus);
    // Inside a dialog, Enter would otherwise be able to press this button as an auto-default.
    read_->setAutoDefault(false);
    connect(read_, &QPushButton::clicked, this, [this] {
        ShiftSession* session = context_.session();
        if (session == nullptr)
            return;
        // One button both starts and stops. The choice follows the session's state at the moment
        // of the click, not the label, which may date from an earlier refresh().
        if (session->reading())
            session->interrupt();
        else
            session->read();
    });
    header->addWidget(read_, 0, Qt::AlignVCenter);

    // Takes the place of the Read button: refresh() shows one or the other, depending on
    // canRead().
    noVoice_ = new FitLabel(this);
    noVoice_->setTextFont(Theme::font(Theme::Text::caption));
    noVoice_->setColor(Kitchen::secondary());
    noVoice_->setMaxLines(1);
    header->addWidget(noVoice_, 0, Qt::AlignVCenter);
    side->addLayout(header);

    captionBlock_ = new QWidget(this);
    captionBlock_->installEventFilter(this);
    auto* block = new QVBoxLayout(captionBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    guide_ = new QWidget(captionBlock_);
    // While audio plays the guide keeps its room but leaves the screen and
    // the accessibility tree; the read-along line stands over it.
    QSizePolicy keep = guide_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    guide_->setSizePolicy(keep);
    auto* guide = new QVBoxLayout(guide_);
    guide->setContentsMargins(0, 0, 0, 0);
    guide->setSpacing(5);
    caption_ = rushText(guide_, Theme::font(Theme::Text::headline), Kitchen::paper());
    caption_->setObjectName(QStringLiteral("rush.caption"));
    guide->addWidget(caption_);
    translation_ = rushText(guide_, Theme::font(Theme::Text::callout), Kitchen::secondary());
    guide->addWidget(translation_);
    block->addWidget(guide_);

    // A child of the block but deliberately not in its layout, so it adds no height of its own and
    // can lie over the guide's area.
    readAlong_ = rushText(captionBlock_, Theme::font(Theme::Text::headline), Kitchen::paper(), 2);
    // Shares its object name with caption_, so a lookup by name alone cannot tell the two apart;
    // visibility does.
    readAlong_->setObjectName(QStringLiteral("rush.caption"));
    readAlong_->setMinScale(0.85);
    readAlong_->hide();
    side->addWidget(captionBlock_);
    persona->addWidget(sideColumn, 1, Qt::AlignVCenter);
    stack->addLayout(persona);
}

// Stretches the read-along line over the whole block whenever the block is resized. The event is
// only observed and then passed to the base class, so the block still handles its own resize.
bool RushDialogue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == captionBlock_ && event->type() == QEvent::Resize)
        readAlong_->setGeometry(QRect(QPoint(0, 0), captionBlock_->size()));
    return QWidget::eventFilter(watched, event);
}

void RushDialogue::refresh() {
    ShiftSession* session = context_.session();
    if (session == nullptr)
        return;
    // From here on a session is taken to imply a challenge, as rush() is dereferenced unchecked.
    const RushChallenge& rush = *context_.rush();
    const LanguagePack& language = context_.language();
    const std::optional<RushChallenge::Order> current = rush.current();

    // Between orders the line is hidden and keeps its old text, which the next current order
    // replaces.
    guest_->setVisible(current.has_value());
    if (current)
        guest_->set(context_.t(QStringLiteral("Guest"), QStringLiteral("Khách")),
                    QStringLiteral("“") + language.text(current->guest) + QStringLiteral("”"));

    pel_->set(session->pose(), session->cue());

    coach_->setText(context_.t(QStringLiteral("Coach me"), QStringLiteral("Hướng dẫn")));
    coach_->setChecked(session->coaching());
    // Without a voice the box still shows the session's setting but cannot be changed.
    coach_->setEnabled(session->canRead());
    const bool canRead = session->canRead();
    read_->setVisible(canRead);
    noVoice_->setVisible(!canRead);
    if (canRead) {
        const bool reading = session->reading();
        read_->setText(language(reading ? QStringLiteral("Interrupt") : QStringLiteral("Read")));
        read_->setIcon(Symbols::icon(reading ? QStringLiteral("stop.fill") : QStringLiteral("speaker.wave.2"),
                                     Kitchen::paper(), 14));
    } else {
        noVoice_->setText(language(QStringLiteral("No local voice · text only")));
        noVoice_->setFixedWidth(noVoice_->sizeHint().width());
    }

    caption_->setText(language.text(rush.guide()));
    // The two texts are in different languages, so each label gets the locale of its own text, not
    // one shared by the widget.
    caption_->setLocale(QLocale(language.id()));
    translation_->setText(session->other().text(rush.guide()));
    translation_->setLocale(QLocale(session->other().id()));
    const bool active = session->reading() || session->speaking();
    guide_->setVisible(!active);
    readAlong_->setVisible(active);
    if (active) {
        // With no words to show yet, the session's state picks a placeholder: speaking gives
        // "Reading…", while reading without speaking gives "Preparing…".
        QString line = session->readAlong();
        if (line.isEmpty())
            line = session->speaking() ? context_.t(QStringLiteral("Reading…"), QStringLiteral("Đang đọc…"))
                                       : context_.t(QStringLiteral("Preparing…"), QStringLiteral("Đang chuẩn bị…"));
        readAlong_->setText(line);
        readAlong_->raise();
    }
}
