/*
 * Builds the guide column once, with Pel's card on top and the voice row, the private draft and
 * its footnote below, and then keeps it in line with the session through refresh(). The card shows
 * either the avatar with its spoken line or, while a studio playback is playing or paused, a
 * playback widget handed in through setPlayback(), which should be called before the first such
 * refresh. The appearance menu and the voice list are rebuilt only when a stored signature of
 * their contents changes. User actions go to the session, looked up anew each time because it can
 * be gone before the column is.
 */
#include "partner/gui/PartnerGuide.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerButtons.h"
#include "partner/gui/PartnerContext.h"
#include "partner/gui/PartnerEditors.h"
#include "partner/gui/PartnerWidgets.h"
#include "persona/PelEnums.h"
#include "persona/gui/Avatar.h"
#include "platform/gui/Symbols.h"

namespace {

// Pel's card: a gradient from the top-left to the bottom-right corner.
class GuideCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints the same dark gradient whatever the window's palette, which is why the card's
    // children use the dark palette and light text.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, QColor(0x102344));
        gradient.setColorAt(0.5, QColor(0x081329));
        gradient.setColorAt(1, QColor(0x0B2940));
        painter.fillPath(roundedPath(QRectF(rect()), 16), gradient);
        // A hairline keeps the card apart from a dark window.
        painter.setPen(QPen(QColor(255, 255, 255, 34), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1-wide pen is centred on its path, so the path is moved in by 0.5 to keep the whole
        // line inside the widget. The radius shrinks with it, from 16 to 15.5, and the corners
        // stay parallel to the fill.
        painter.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15.5));
    }
};

// The draft's rounded box: the card colour with a faint outline.
class DraftBox : public QWidget {
public:
    using QWidget::QWidget;
    // Both colours are stand-by values until PartnerGuide::refresh() sets them from the scheme.
    // Setting them doesn't repaint; the caller asks for that with update().
    QColor fill = Qt::white;
    QColor border = QColor(0x7A8BA1);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The outline is thinned to 30% here, so `border` is given at full strength.
        painter.setPen(QPen(Theme::alpha(border, 0.3), 1));
        painter.setBrush(fill);
        painter.drawPath(roundedPath(frame, 9));
    }
};

// A menu takes a single "&" as the mark of a shortcut letter and hides it. Doubling it keeps it
// visible: "A & B" becomes "A && B" and is shown as "A & B". The text is taken by value because
// replace() changes it in place.
QString menuText(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// `context` is kept by reference and must outlive the column. Titles, the avatar's state and the
// voice list are filled in by refresh().
PartnerGuide::PartnerGuide(const PartnerContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("partner.guide"));
    setFixedWidth(columnWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(buildCard());

    // The voice row.
    auto* voiceRow = new QHBoxLayout;
    voiceRow->setContentsMargins(0, 0, 0, 0);
    voices_ = new QComboBox(this);
    voices_->setObjectName(QStringLiteral("partner.voice"));
    voices_->setStyle(Theme::fusion());
    voices_->setFont(Theme::font(Theme::Text::callout));
    // The list can be reached with Tab but doesn't take the focus on a click.
    voices_->setFocusPolicy(Qt::TabFocus);
    // The width is based on 12 characters instead of the longest voice name, so that a long name
    // can't press against the fixed width of the column.
    voices_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    voices_->setMinimumContentsLength(12);
    voices_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    voices_->setFixedHeight(26);
    // activated comes only from a choice by the user, not from setCurrentIndex(), so
    // refreshVoices() can select a row without choosing a voice again.
    connect(voices_, &QComboBox::activated, this, [this](int index) {
        if (PartnerSession* model = context_.model())
            model->selectVoice(voices_->itemData(index).toString());
        // Asks the screen to redraw at once, so that the list shows the voice the session now
        // holds.
        context_.refreshNow();
    });
    voiceRow->addWidget(voices_, 1);
    noVoices_ = FitLabel::make(this, Theme::font(Theme::Text::callout),
                               {.color = Theme::ink(), .name = QStringLiteral("partner.noVoices")});
    noVoices_->setMaxLines(1);
    noVoices_->setFixedTextHeight(26);
    voiceRow->addWidget(noVoices_, 1);
    column->addLayout(voiceRow);

    // The draft header.
    auto* draftRow = new QHBoxLayout;
    draftTitle_ = FitLabel::make(this, Theme::font(Theme::Text::headline),
                                 {.color = Theme::ink(), .name = QStringLiteral("partner.draftTitle")});
    draftTitle_->setMaxLines(1);
    draftTitle_->setHeading(true);
    draftRow->addWidget(draftTitle_, 1, Qt::AlignVCenter);
    clear_ = PartnerButtons::push(QStringLiteral("partner.clear"), false, this);
    clear_->setLinkStyle(true);
    clear_->setColors(PartnerButton::teal(), Qt::transparent);
    clear_->setPadding(2);
    clear_->setButtonHeight(22);
    clear_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->clearDraft();
    };
    draftRow->addWidget(clear_, 0, Qt::AlignVCenter);
    column->addLayout(draftRow);

    // The private draft, made once per screen and attached at once.
    auto* box = new DraftBox(this);
    draftBox_ = box;
    box->setMinimumHeight(68);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(3, 3, 3, 3);
    // Making the draft also attaches its editor to the session. Cancel in the editor becomes the
    // screen's single Escape, which decides what is to be closed.
    draft_ = new PrivateDraft(
        context_.model(), [this] { context_.escape(); }, box);
    if (DraftEditor* editor = draft_->editor()) {
        // Neither the editor nor its viewport fills its background, so the rounded box painted
        // behind them shows through.
        editor->setAutoFillBackground(false);
        editor->viewport()->setAutoFillBackground(false);
        editor->setStyle(Theme::fusion());
        editor->verticalScrollBar()->setStyleSheet(slimScrollSheet());
    }
    boxLayout->addWidget(draft_);
    // The only row with a vertical stretch: spare height in the column goes to the draft.
    column->addWidget(box, 1);

    footnote_ = FitLabel::make(this, Theme::font(Theme::Text::callout),
                               {.color = Theme::ink(), .name = QStringLiteral("partner.footnote")});
    footnote_->setMaxLines(2);
    column->addWidget(footnote_);
}

// Builds the card with both of its middle parts, the avatar stage and the playback host, of which
// refresh() shows one at a time. The card is a child of the column, so the returned pointer is for
// laying out only.
QWidget* PartnerGuide::buildCard() {
    card_ = new GuideCard(this);
    card_->setObjectName(QStringLiteral("partner.guideCard"));
    card_->setPalette(Theme::darkPalette());
    auto* stack = new QVBoxLayout(card_);
    stack->setContentsMargins(9, 9, 9, 9);
    stack->setSpacing(5);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    look_ = new MenuButton(card_);
    look_->setObjectName(QStringLiteral("partner.guideLook"));
    look_->setStyle(Theme::fusion());
    look_->setPalette(Theme::darkPalette());
    look_->setFont(Theme::font(Theme::Text::headline));
    look_->setSymbol(QStringLiteral("paintpalette"));
    look_->setBorderless(true);
    look_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Left empty here; refreshLook() fills it once language, avatar and sky are known.
    lookItems_ = new QMenu(look_);
    lookItems_->setStyle(Theme::fusion());
    lookItems_->setPalette(Theme::darkPalette());
    look_->setMenu(lookItems_);
    header->addWidget(look_, 0, Qt::AlignVCenter);
    header->addSpacing(4);
    header->addStretch(1);
    playing_ = new SymbolIcon(QStringLiteral("play.fill"), card_);
    playing_->setSymbolSize(13);
    playing_->setColor(Theme::ice());
    header->addWidget(playing_, 0, Qt::AlignVCenter);
    status_ = FitLabel::make(card_, Theme::font(Theme::Text::base),
                             {.color = Theme::ice(), .name = QStringLiteral("partner.guideStatus")});
    status_->setMaxLines(1);
    status_->setMinScale(0.9);
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    header->addWidget(status_, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    stage_ = new QWidget(card_);
    auto* stageLayout = new QVBoxLayout(stage_);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->setSpacing(5);
    avatar_ =
        new Avatar(PelPose::idle, QString(), false, PelAvatar::pel, PelSky::observatory, PelAttention::none, stage_);
    avatar_->setFixedHeight(88);
    avatar_->setRoundedFrame(12, QColor(255, 255, 255, 30));
    stageLayout->addWidget(avatar_);
    QFont rounded = Theme::font(Theme::Text::base, QFont::Medium);
    line_ = FitLabel::make(stage_, rounded, {.color = Qt::white, .name = QStringLiteral("partner.guideLine")});
    line_->setMaxLines(3);
    line_->setMinScale(0.85);
    line_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    line_->setFixedTextHeight(48);
    stageLayout->addWidget(line_);
    stack->addWidget(stage_);

    playbackHost_ = new QWidget(card_);
    playbackSlot_ = new QVBoxLayout(playbackHost_);
    playbackSlot_->setContentsMargins(0, 0, 0, 0);
    playbackHost_->setMinimumHeight(88 + 5 + 48);
    playbackHost_->hide();
    stack->addWidget(playbackHost_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    turn_ = PartnerButtons::push(QString(), true, card_);
    turn_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->toggleTurn();
    };
    buttons->addWidget(turn_);
    studio_ = PartnerButtons::studio(QStringLiteral("partner.studioPause"), true, card_);
    // True only while the session still has the token stored by the last refresh. If the button
    // was drawn for one playback and another has taken over, the tokens differ and the guard
    // answers false.
    studio_->guard = [this] {
        PartnerSession* model = context_.model();
        return model != nullptr && model->playback().studioToken() == studioToken_;
    };
    buttons->addWidget(studio_);
    interrupt_ = PartnerButtons::push(QString(), true, card_);
    interrupt_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->interrupt();
    };
    // Works wherever the focus is in the window, the draft included. Auto-repeat is off, so
    // holding the keys down interrupts once.
    auto* stop = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period), interrupt_);
    stop->setContext(Qt::WindowShortcut);
    stop->setAutoRepeat(false);
    connect(stop, &QShortcut::activated, this, [this] {
        // The shortcut calls the action directly and so passes by the button's own handling; the
        // checks keep it from acting while the button is hidden or disabled.
        if (interrupt_->isVisible() && interrupt_->isEnabled() && interrupt_->action)
            interrupt_->action();
    });
    buttons->addWidget(interrupt_);
    buttons->addStretch(1);
    stack->addLayout(buttons);
    return card_;
}

// Hands the column the widget to show during a studio playback; adding it to the layout makes it a
// child of the host. `refresh` is kept and run at the end of every full refresh(), whether or not
// the widget is showing.
void PartnerGuide::setPlayback(QWidget* playback, std::function<void()> refresh) {
    playback_ = playback;
    playbackRefresh_ = std::move(refresh);
    playbackSlot_->addWidget(playback);
}

// Brings the column in line with the session. Without a session it returns before anything is
// touched, and the helpers it calls rely on that check.
void PartnerGuide::refresh() {
    PartnerSession* model = context_.model();
    if (model == nullptr)
        return;
    const LanguagePack& l = context_.l();
    const PartnerScheme colours = context_.scheme();
    using Studio = PartnerSession::StudioState;
    const Studio studio = model->playback().studio();
    // Only these two states bring up the playback widget; in any other the avatar stage stays.
    const bool staged = studio == Studio::playing || studio == Studio::paused;

    refreshLook();
    playing_->setVisible(studio == Studio::playing);
    status_->setText(model->guideStatus());
    stage_->setVisible(!staged);
    playbackHost_->setVisible(staged);
    // A hidden avatar and line are not kept up to date; the first refresh after the playback sets
    // them again.
    if (!staged) {
        avatar_->set(model->pose(), model->cue(), false, model->guideAvatar(), model->guideSky(),
                     model->guideAttention());
        line_->setText(model->guideLine());
    }

    turn_->setTitle(l(model->rehearsing() ? QStringLiteral("Finish turn") : QStringLiteral("My turn")));
    // An active café reply disables this button and Clear and makes the draft read-only, all from
    // the same query, until a refresh finds the reply ended.
    turn_->setEnabled(!model->roleplay().cafeReplyActive());
    // Stored in the same refresh that sets the title and action below, so the guard ties a press
    // to what the button said when it was drawn.
    studioToken_ = model->playback().studioToken();
    studio_->setVisible(staged);
    if (staged) {
        const bool paused = studio == Studio::paused;
        studio_->setTitle(paused ? (l.text(QStringLiteral("Resume"), QStringLiteral("Tiếp tục")))
                                 : (l.text(QStringLiteral("Pause"), QStringLiteral("Tạm dừng"))));
        // Replaced at each refresh with `paused` captured by value, so a press does what the title
        // promises: a button reading Resume never pauses, even if the state has changed since.
        studio_->action = [this, paused] {
            if (PartnerSession* session = context_.model())
                paused ? session->playback().resumeStudio() : session->playback().pauseStudio();
        };
    }
    interrupt_->setTitle(l(QStringLiteral("Interrupt")));
    // Interrupt is offered as long as at least one thing can be stopped: a reading, a dictation, a
    // studio playback, or a voice being prepared or speaking.
    interrupt_->setEnabled(model->reading().has_value() || model->dictating() || model->playback().studioActive() ||
                           model->preparingVoice() || model->speaking());

    refreshVoices();

    draftTitle_->setText(l(QStringLiteral("Private draft")));
    draftTitle_->setColor(colours.ink);
    clear_->setTitle(l(QStringLiteral("Clear")));
    clear_->setEnabled(!model->roleplay().cafeReplyActive());
    clear_->setColors(colours.dark ? Theme::ice() : PartnerButton::teal(), Qt::transparent);
    // The cast holds because the constructor stores nothing but a DraftBox here; the member is a
    // plain QWidget since that class is local to this source file.
    auto* box = static_cast<DraftBox*>(draftBox_);
    box->fill = colours.card;
    box->border = colours.secondary;
    box->update();
    draft_->update(model->roleplay().cafeReplyActive());
    footnote_->setText(l(QStringLiteral("Never saved, read aloud or graded.")));
    footnote_->setColor(colours.secondaryText);
    noVoices_->setColor(colours.ink);

    // Empty until setPlayback() has been called, hence the check.
    if (playbackRefresh_)
        playbackRefresh_();
}

// Updates the appearance button at every refresh, but its menu only when needed. Called from
// refresh(), which has already made sure that there is a session.
void PartnerGuide::refreshLook() {
    PartnerSession* model = context_.model();
    const LanguagePack& l = context_.l();
    const PelAvatar avatar = model->guideAvatar();
    const PelSky sky = model->guideSky();
    look_->setText(toString(avatar));
    look_->setAccessibleName(l.text(QStringLiteral("Appearance"), QStringLiteral("Diện mạo")));
    look_->setAccessibleValue(toString(avatar) + QStringLiteral(", ") + l(toString(sky)));
    look_->setToolTip(l(QStringLiteral("Choose an avatar")) + QStringLiteral(" · ") +
                      l(QStringLiteral("Choose a background")));

    // Covers what the menu depends on: the language of its texts and the two checked choices.
    // While all three stay the same the items are left as they are, so a refresh doesn't pull them
    // from under an open menu.
    const QString signature = l.id() + QLatin1Char('|') + toString(avatar) + QLatin1Char('|') + toString(sky);
    if (signature == lookSignature_)
        return;
    lookSignature_ = signature;
    lookItems_->clear();
    // A disabled entry in bold serves as a heading that can't be chosen.
    const auto section = [this](const QString& title) {
        QAction* heading = lookItems_->addAction(menuText(title));
        heading->setEnabled(false);
        QFont bold = lookItems_->font();
        bold.setBold(true);
        heading->setFont(bold);
    };
    section(l(QStringLiteral("Avatar")));
    auto* avatars = new QActionGroup(lookItems_);
    avatars->setExclusive(true);
    for (PelAvatar option : {PelAvatar::pel, PelAvatar::kite}) {
        QAction* item = lookItems_->addAction(menuText(l(toString(option))));
        // The object name uses the untranslated option, so it stays the same in every language
        // while the text above is translated.
        item->setObjectName(QStringLiteral("partner.guideLook.") + toString(option));
        item->setCheckable(true);
        item->setChecked(option == avatar);
        avatars->addAction(item);
        // triggered comes from a user's choice and not from the setChecked() above, so building
        // the menu doesn't set the guide. The session takes avatar and sky together; the sky is
        // read at the moment of the choice, so it is kept as it then is.
        connect(item, &QAction::triggered, this, [this, option] {
            if (PartnerSession* session = context_.model())
                session->setGuide(option, session->guideSky());
        });
    }
    lookItems_->addSeparator();
    section(l(QStringLiteral("Background")));
    auto* skies = new QActionGroup(lookItems_);
    skies->setExclusive(true);
    for (PelSky option : {PelSky::observatory, PelSky::aurora, PelSky::calm}) {
        QAction* item = lookItems_->addAction(menuText(l(toString(option))));
        item->setObjectName(QStringLiteral("partner.guideLook.") + toString(option));
        item->setCheckable(true);
        item->setChecked(option == sky);
        skies->addAction(item);
        // The mirror image of the avatar entries: the sky changes and the current avatar is passed
        // along.
        connect(item, &QAction::triggered, this, [this, option] {
            if (PartnerSession* session = context_.model())
                session->setGuide(session->guideAvatar(), option);
        });
    }
}

// Shows either the voice list or the line saying that there are no voices. Like refreshLook(), it
// relies on refresh() having checked the session.
void PartnerGuide::refreshVoices() {
    PartnerSession* model = context_.model();
    const LanguagePack& l = context_.l();
    const QList<SpeechVoice>& voices = model->voices();
    voices_->setVisible(!voices.isEmpty());
    noVoices_->setVisible(voices.isEmpty());
    noVoices_->setText(l(QStringLiteral("Read aloud unavailable")));
    voices_->setAccessibleName(l(QStringLiteral("Voice")));
    voices_->setToolTip(l(QStringLiteral("Voice")));
    // Language, default voice and the identifiers in their order. A voice added, removed or moved
    // changes the string and so leads to a rebuild.
    QString signature = l.id() + QLatin1Char('|') + model->defaultName();
    for (const SpeechVoice& voice : voices)
        signature += QLatin1Char('|') + voice.identifier;
    if (signature != voiceSignature_) {
        voiceSignature_ = signature;
        // Clearing and filling the list moves its current row several times; the blocker keeps
        // these steps from being announced as changes.
        const QSignalBlocker quiet(voices_);
        voices_->clear();
        // The default voice has to be the first row, because the selection below falls back to row
        // 0.
        voices_->addItem(l(QStringLiteral("Default voice")) + QStringLiteral(" · ") + model->defaultName(), QString());
        for (const SpeechVoice& voice : voices)
            voices_->addItem(voice.name + QStringLiteral(" · ") + voice.language, voice.identifier);
    }
    const QSignalBlocker quiet(voices_);
    // Looked up at every refresh, also without a rebuild, because the session's voice can change
    // while the list stays the same. With the default and two voices the rows are 0 to 2; an
    // identifier no longer listed gives -1, which selects row 0.
    const int index = voices_->findData(model->voiceID());
    voices_->setCurrentIndex(index < 0 ? 0 : index);
}
