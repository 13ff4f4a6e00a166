/*
 * Builds the practice screen as two stacked pages, the workshop and the page that holds an open
 * drill, and keeps both in step with the session. Change signals mark what is stale and schedule a
 * redraw through redraw_; refresh() then updates the widgets in place, chooses the page, announces
 * news and settles the keyboard focus last. User actions go the other way, as calls on the
 * session, whose signals bring the result back to the screen. Escape undoes one layer at a time
 * before it closes, and leaving or closing the window ends the session as well. The handlers test
 * model_ before they use it, since the view also works without a session.
 */
#include "partner/gui/PartnerView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "drills/DrillGames.h"
#include "drills/gui/HandoverView.h"
#include "drills/gui/LateRepliesView.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerButtons.h"
#include "partner/gui/PartnerCafeView.h"
#include "partner/gui/PartnerDictationBar.h"
#include "partner/gui/PartnerDrillHost.h"
#include "partner/gui/PartnerEditors.h"
#include "partner/gui/PartnerGuide.h"
#include "partner/gui/PartnerMaterial.h"
#include "partner/gui/PartnerWidgets.h"
#include "partner/gui/StudioPlaybackView.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "platform/gui/KeyLoss.h"
#include "platform/gui/Symbols.h"

namespace {

// Menu texts take '&' as a mnemonic mark.
QString menuText(QString text) {
    // Doubled, a title such as "Q&A" shows as written; with a single mark it would read "QA" with
    // the A underlined. The text is a copy, so the caller can still use its own string for places
    // that take no mnemonics, such as an accessible value.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// The case material keeps context_ by reference, so it is a member and not a local of build(). Its
// two callbacks let the parts ask for an immediate redraw or take the shared Escape path without
// knowing this class.
PartnerView::PartnerView(PartnerSession* model, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent),
      model_(model),
      dismiss_(std::move(dismiss)),
      context_(model, *this, {[this] { refreshNow(); }, [this] { escape(); }}) {
    build();
}

PartnerView::~PartnerView() {
    // Nothing reaches the half-destroyed screen: the draft's last edit and
    // the close below announce changes.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    // QObject would cut this link by itself, but only in its own destructor, when the members the
    // slot reads are already gone.
    disconnect(&KeyLoss::instance(), nullptr, this, nullptr);
    redraw_.cancel();
    // The draft is taken down while the session is still open, so its last edit has somewhere to
    // go; the session closes after it.
    if (guide_ != nullptr && guide_->draft() != nullptr)
        guide_->draft()->dismantle();
    closeSession();
}

void PartnerView::build() {
    Fonts::installBundled();
    installWindowAccessibility();
    setObjectName(QStringLiteral("partner.view"));
    setFont(Theme::font(Theme::Text::base));
    setFixedSize(screenWidth, screenHeight);
    // Qt no longer clears the widget before a paint, so paintEvent() must cover the whole
    // rectangle or old pixels stay.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 18, 18, 18);
    root->setSpacing(0);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("partner.pages"));
    workshop_ = buildWorkshop();
    // Added first, so it is the stack's current page from the start, and the first refresh() does
    // not take itself for a return from a drill.
    pages_->addWidget(workshop_);
    // Where an open drill's screen goes; until it has one the workshop
    // steps aside all the same.
    drillPage_ = new QWidget(pages_);
    drillPage_->setObjectName(QStringLiteral("partner.drillPage"));
    // refreshDrill() adds and removes screens through drillPage_->layout(), so the page needs its
    // layout before the first refresh.
    auto* drillSlot = new QVBoxLayout(drillPage_);
    drillSlot->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(drillPage_);
    root->addWidget(pages_);
    // Outside the layout: it takes no room.
    announcer_ = new Announcer(this);

    if (model_) {
        // The session's own fields, the card games and the dictation show
        // all over the screen; the café and the Studio only where they sit.
        connect(model_, &PartnerSession::fieldsChanged, this, &PartnerView::scheduleRefresh);
        connect(&model_->cards(), &DrillGames::changed, this, &PartnerView::scheduleRefresh);
        connect(&model_->turns(), &PartnerDictation::changed, this, &PartnerView::scheduleRefresh);
        connect(&model_->roleplay(), &PartnerCafe::changed, this, [this] { schedulePart(staleCafe); });
        connect(&model_->playback(), &PartnerPlayback::changed, this, [this] { schedulePart(staleStudio); });
    }
    // No filter is applied here: whichever window KeyLoss reports is handed to the session.
    connect(&KeyLoss::instance(), &KeyLoss::resigned, this, [this](QWidget* window) {
        if (model_)
            model_->sheetResigned(window);
    });
    // The builders leave labels and titles empty; this pass fills them. It also gives tell() its
    // starting stage and notice, without announcing anything.
    refresh();
}

// Creates the page's widgets once; later passes only change their texts and states. Rows are made
// from top to bottom, and Qt's default Tab order follows construction, so moving a block can
// change the keyboard route as well as the layout.
QWidget* PartnerView::buildWorkshop() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("partner.workshopPage"));
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    rows->addWidget(buildHeader(page));

    // Row 2: the notice.
    auto* notice = new QHBoxLayout;
    notice->setSpacing(6);
    noticeSymbol_ = new SymbolIcon(QStringLiteral("book.closed"), page);
    noticeSymbol_->setSymbolSize(15);
    notice->addWidget(noticeSymbol_, 0, Qt::AlignVCenter);
    notice_ = FitLabel::make(page, Theme::font(Theme::Text::callout),
                             {.maxLines = 1, .name = QStringLiteral("partner.notice")});
    notice->addWidget(notice_, 1, Qt::AlignVCenter);
    rows->addLayout(notice);

    // Row 3: level and microphone.
    auto* levelRow = new QHBoxLayout;
    levelRow->setSpacing(8);
    level_ = new SegmentedControl(3, page);
    level_->setObjectName(QStringLiteral("partner.level"));
    connect(level_, &SegmentedControl::chosen, this, [this](int index) {
        if (!model_)
            return;
        // The order must match the segment texts set in refreshHeader(). Index 1 selects
        // developer; an index outside 0 to 2 selects nothing, and the redraw puts the control back
        // on the session's level.
        static constexpr PartnerPractice::Level levels[] = {
            PartnerPractice::Level::basic, PartnerPractice::Level::developer, PartnerPractice::Level::advanced};
        if (index >= 0 && index < 3)
            model_->select(levels[index]);
        else
            refreshNow();
    });
    levelRow->addWidget(level_, 0, Qt::AlignVCenter);
    levelRow->addStretch(1);
    micSymbol_ = new SymbolIcon(QStringLiteral("mic.slash"), page);
    micSymbol_->setSymbolSize(16);
    levelRow->addWidget(micSymbol_, 0, Qt::AlignVCenter);
    mic_ = FitLabel::make(page, Theme::font(Theme::Text::base, QFont::Medium),
                          {.maxLines = 1, .name = QStringLiteral("partner.mic")});
    mic_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    levelRow->addWidget(mic_, 0, Qt::AlignVCenter);
    rows->addLayout(levelRow);

    // Row 4: the guide column beside the case material.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    guide_ = new PartnerGuide(context_, page);
    columns->addWidget(guide_, 0);
    material_ = new PartnerMaterial(context_, page);
    columns->addWidget(material_, 1);
    // The material runs this view's refresh at each of its own, so refresh() below never calls the
    // café view directly.
    auto* cafe = new PartnerCafeView(model_, material_);
    cafe->setEscape([this] { escape(); });
    material_->setCafe(cafe, [cafe] { cafe->refresh(); });
    auto* playback = new StudioPlaybackView(model_, guide_);
    guide_->setPlayback(playback, [playback] { playback->refresh(); });
    rows->addLayout(columns, 1);

    // Row 5: the dictation bar.
    dictation_ = new PartnerDictationBar(context_, page);
    rows->addWidget(dictation_);

    rows->addWidget(buildButtons(page));
    return page;
}

QWidget* PartnerView::buildHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    title_ = FitLabel::make(header, Theme::font(Theme::Text::title, QFont::Bold),
                            {.maxLines = 1, .name = QStringLiteral("partner.title")});
    title_->setHeading(true);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    workshopMenu_ = new MenuButton(header);
    workshopMenu_->setObjectName(QStringLiteral("partner.workshop"));
    workshopMenu_->setStyle(Theme::fusion());
    workshopMenu_->setFont(Theme::font(Theme::Text::base));
    workshopMenu_->setMinimumHeight(28);
    workshopItems_ = new QMenu(workshopMenu_);
    // A style set on a widget does not reach its children, so the menu needs its own.
    workshopItems_->setStyle(Theme::fusion());
    workshopMenu_->setMenu(workshopItems_);
    row->addWidget(workshopMenu_, 0, Qt::AlignVCenter);

    language_ = new QComboBox(header);
    language_->setObjectName(QStringLiteral("partner.language"));
    language_->setStyle(Theme::fusion());
    language_->setFont(Theme::font(Theme::Text::base));
    // Tab reaches the box, but a click or the wheel does not pull the focus to it from another
    // control.
    language_->setFocusPolicy(Qt::TabFocus);
    language_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    language_->setMinimumHeight(28);
    // The pack's id travels as item data: the handler below reads it back, and refreshHeader()
    // finds the current entry by it, so neither depends on the order of the packs.
    for (const LanguagePack& pack : LanguagePack::all())
        language_->addItem(pack.name(), pack.id());
    // activated comes only from a user's choice, even of the entry already shown, and not from
    // setCurrentIndex(). The redraw then sets the box from the current pack, which puts it back if
    // the session kept its old language.
    connect(language_, &QComboBox::activated, this, [this](int index) {
        if (model_)
            model_->selectLanguage(language_->itemData(index).toString());
        refreshNow();
    });
    row->addWidget(language_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* PartnerView::buildButtons(QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    previous_ = PartnerButtons::push(QStringLiteral("partner.previous"), false, bar);
    previous_->action = [this] {
        if (model_)
            model_->move(-1);
    };
    row->addWidget(previous_, 0, Qt::AlignVCenter);
    counter_ =
        FitLabel::make(bar, Fonts::mono(14, QFont::Normal), {.maxLines = 1, .name = QStringLiteral("partner.counter")});
    // Fixed keeps the counter at its text's width, so Next stays right beside it and the stretch
    // takes the spare room.
    counter_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(counter_, 0, Qt::AlignVCenter);
    next_ = PartnerButtons::push(QStringLiteral("partner.next"), false, bar);
    next_->action = [this] {
        if (model_)
            model_->move(1);
    };
    row->addWidget(next_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // Made without a title: refreshButtons() supplies it, so a change of language reaches it as
    // well.
    lateReplies_ = PartnerButtons::exercise(QString(), QStringLiteral("rectangle.stack"),
                                            QStringLiteral("partner.lateReplies"), bar);
    lateReplies_->action = [this] {
        if (model_)
            model_->cards().openLateReplies();
    };
    row->addWidget(lateReplies_, 0, Qt::AlignVCenter);
    handover_ = PartnerButtons::exercise(QString(), QStringLiteral("arrow.left.arrow.right"),
                                         QStringLiteral("partner.handover"), bar);
    handover_->action = [this] {
        if (model_)
            model_->cards().openHandover();
    };
    row->addWidget(handover_, 0, Qt::AlignVCenter);

    close_ = PartnerButtons::push(QStringLiteral("partner.close"), false, bar);
    // While dictating a click closes at once; otherwise it is one Escape.
    close_->action = [this] {
        if (model_ && model_->dictating())
            done();
        else
            escape();
    };
    row->addWidget(close_, 0, Qt::AlignVCenter);
    return bar;
}

void PartnerView::scheduleRefresh() {
    stale_ = staleAll;
    redraw_.schedule();
}

// Marks add up until the next refresh takes them together. Unless they come to staleAll, that pass
// leaves the drill, the header and the buttons alone; the guide and the material are refreshed in
// either case.
void PartnerView::schedulePart(unsigned part) {
    stale_ |= part;
    redraw_.schedule();
}

// For controls that already show the user's pick and may have to be set back at once, where a
// scheduled pass would leave the wrong value on screen for a while.
void PartnerView::refreshNow() {
    stale_ = staleAll;
    redraw_.now();
}

void PartnerView::refresh() {
    // A pass still waiting is dropped, since this one takes over its marks from stale_.
    redraw_.cancel();
    QWidget* focused = QApplication::focusWidget();
    // Null when the focus is outside this screen, in which case placeFocus() leaves it where it
    // is. The weak pointer also turns null if the control is deleted during the pass.
    const QPointer<QWidget> before = focused != nullptr && isAncestorOf(focused) ? focused : nullptr;
    const bool wasDrill = pages_->currentWidget() == drillPage_;
    // From here until it is released, hiding or disabling the focused control does not move the
    // focus; see focusNextPrevChild().
    holding_ = before != nullptr;
    const PartnerScheme colours = scheme();
    for (FitLabel* text : {title_, mic_, counter_})
        text->setColor(colours.ink);
    notice_->setColor(colours.secondaryText);
    noticeSymbol_->setColor(colours.secondaryText);
    micSymbol_->setColor(colours.ink);
    level_->setColors(colours.ink, colours.track, colours.dark ? colours.card.lighter(200) : Qt::white);
    // Cleared before the work and not after it, so a change that comes in during the refreshes
    // below stays marked for the next pass.
    const unsigned stale = std::exchange(stale_, 0u);
    if (model_) {
        if (stale == staleAll) {
            refreshDrill();
            refreshHeader();
            refreshButtons();
        }
        // The guide column and the case material show the café and the
        // Studio; the dictation bar the café's reply.
        guide_->refresh();
        material_->refresh();
        if ((stale & staleCafe) != 0) {
            dictation_->refresh();
            // During the café role-play only a reply being written takes
            // dictation.
            dictation_->setVisible(!model_->roleplay().cafe() ||
                                   (model_->roleplay().cafeReplyActive() && !model_->roleplay().cafeReviewing()));
        }
        // Each page is up to date before it shows, so the focus can go into
        // it: the drill's screen exists, the workshop's buttons are enabled.
        QWidget* page = model_->cards().handover() || model_->cards().lateReplies() ? drillPage_ : workshop_;
        if (page == drillPage_ && !wasDrill && before != nullptr) {
            // Opened from the workshop: the keyboard goes straight to the
            // drill's first step, before the workshop goes.
            drillPage_->show();
            // The page is shown first because Qt gives the focus at once only to a visible widget.
            // Both pages are up for a moment, until setCurrentWidget() hides the workshop.
            if (handoverView_ != nullptr)
                handoverView_->takeFocus();
            else if (lateView_ != nullptr)
                lateView_->takeFocus();
        }
        pages_->setCurrentWidget(page);
        // Comes after the page change, because tell() speaks only when the workshop is the current
        // page.
        tell();
    }
    // Released on every pass, with or without a model; left set, it would make Tab do nothing on
    // this screen.
    holding_ = false;
    placeFocus(before, wasDrill);
    update();
    emit refreshed();
}

void PartnerView::refreshDrill() {
    // The open drill's screen on the drill page (a handover before a
    // late-replies game): made when the drill opens, refreshed in place,
    // deleted later once the session has cleared it.
    const bool handover = model_->cards().handover().has_value();
    // If both games are open at once this is false: a late-replies screen is dropped and the
    // handover shows.
    const bool late = !handover && model_->cards().lateReplies().has_value();
    const auto drop = [this](QWidget* screen) {
        // Taken out of the layout and hidden at once, but deleted from the event loop: the click
        // that ended the drill may still be running inside one of the screen's own buttons.
        drillPage_->layout()->removeWidget(screen);
        screen->hide();
        screen->deleteLater();
    };
    if (!handover && handoverView_ != nullptr) {
        drop(handoverView_);
        handoverView_ = nullptr;
    }
    if (!late && lateView_ != nullptr) {
        drop(lateView_);
        lateView_ = nullptr;
    }
    if (handover && handoverView_ == nullptr) {
        handoverView_ = partnerDrillScreen<HandoverView>(model_, drillPage_);
        drillPage_->layout()->addWidget(handoverView_);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        handoverView_->show();
    } else if (handover) {
        handoverView_->refresh();
    }
    if (late && lateView_ == nullptr) {
        lateView_ = partnerDrillScreen<LateRepliesView>(model_, drillPage_);
        drillPage_->layout()->addWidget(lateView_);
        lateView_->show();
    } else if (late) {
        lateView_->refresh();
    }
}

// Gives the keyboard a working control after a pass. It acts only if the focus was on this screen
// before, so a redraw never takes it from another window. The cases run from the special to the
// general, and the first that applies ends the search: a drill page, the return from a drill, a
// dictation turn, focus that is still good, a named neighbour, and last Qt's own next control.
void PartnerView::placeFocus(QWidget* before, bool wasDrill) {
    if (before == nullptr || !model_)
        return;
    // isVisibleTo(this) asks whether the control would show if this view did, so the answer holds
    // even while the window itself is hidden.
    const auto usable = [this](QWidget* control) {
        return control != nullptr && control->isVisibleTo(this) && control->isEnabled();
    };
    QWidget* at = QApplication::focusWidget();
    // The drill's screen keeps its own.
    if (pages_->currentWidget() == drillPage_)
        return;
    // Back from a drill the page keeps the control that opened it.
    if (wasDrill) {
        // The page remembers its last focused child, normally the button that opened the drill, so
        // that is tried first. It can be disabled by now, hence the two drill buttons after it and
        // then the ordinary next control.
        if (at == nullptr || !workshop_->isAncestorOf(at) || !usable(at)) {
            // Else the drill buttons, where it would have been.
            for (QWidget* opener :
                 {workshop_->focusWidget(), static_cast<QWidget*>(lateReplies_), static_cast<QWidget*>(handover_)})
                if (usable(opener)) {
                    opener->setFocus(Qt::TabFocusReason);
                    return;
                }
            QWidget::focusNextPrevChild(true);
        }
        return;
    }
    QList<QWidget*> starters{dictation_->dictate(), dictation_->dictateReply()};
    if (QWidget* ask = material_->section(PartnerPractice::Part::answer)->askCoach())
        starters << ask;
    // Asked before the general rules, because a change of turn can hide or disable the very button
    // that had the focus. A true result ends the placing here.
    if (turn_.place(this, model_->dictating(), before, starters, dictation_->done(), dictation_->cancel(),
                    {dictation_->dictate(), dictation_->dictateReply()}))
        return;
    // Either the pass moved the focus itself or the control still works, and both are left alone.
    // Beyond this line the old control is hidden or disabled yet still the focus widget, because
    // holding_ kept Qt from passing the focus on.
    if (at != before || (usable(before) && before->hasFocus()))
        return;
    QWidget* next = nullptr;
    if (before == material_->reveal()) {
        // The answer shows in place of its button: into its section.
        QWidget* answer = material_->section(PartnerPractice::Part::answer);
        // The focus chain is a ring, so the walk ends when it comes back to the section. The first
        // usable control inside it that Tab can reach wins; with none, next stays null and the
        // general rule below applies.
        for (QWidget* w = answer->nextInFocusChain(); w != answer && next == nullptr; w = w->nextInFocusChain())
            if (answer->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && usable(w))
                next = w;
    } else if (before == next_) {
        // Next is disabled on reaching the last case, so the focus steps to Previous, and the
        // other way round at the first. With a single case both are disabled and the general rule
        // takes over.
        next = previous_;
    } else if (before == previous_) {
        next = next_;
    }
    if (usable(next)) {
        next->setFocus(Qt::TabFocusReason);
        // Waits one turn of the event loop so that a pending layout can place the section first.
        // By then the control may be gone or the focus elsewhere, and scrolling to it would move
        // the text under the reader.
        if (material_->isAncestorOf(next))
            QTimer::singleShot(0, material_, [this, target = QPointer<QWidget>(next)] {
                if (target && target->hasFocus())
                    material_->scroll()->ensureWidgetVisible(target);
            });
        return;
    }
    // Elsewhere as the toolkit would have passed it.
    QWidget::focusNextPrevChild(true);
}

// Compares the session with what was last recorded and joins the differences into one
// announcement, so that several changes in one pass do not talk over each other.
void PartnerView::tell() {
    // Pel's line, but not while it follows speech or the Studio, which the
    // learner hears; a part just revealed; a dictation's problem.
    const PartnerSession::StudioState studio = model_->playback().studio();
    const bool followsSound = model_->speaking() || model_->preparingVoice() ||
                              studio == PartnerSession::StudioState::playing ||
                              studio == PartnerSession::StudioState::paused;
    const QString line = model_->guideLine();
    const PartnerPractice::Stage stage = model_->practice().stage();
    QStringList news;
    if (line != toldLine_ && !followsSound)
        news << line;
    // Going back to the question is not told, only a step to the hint or the answer. A part
    // without text gives an empty string, which is removed below.
    if (toldStage_ && stage != *toldStage_ && stage != PartnerPractice::Stage::question)
        news << model_
                    ->material(stage == PartnerPractice::Stage::hint ? PartnerPractice::Part::hint
                                                                     : PartnerPractice::Part::answer)
                    .value_or(QString());
    if (model_->draftNotice() != toldNotice_)
        news << model_->draftNotice();
    // What the screen first shows is no news.
    const bool first = !toldStage_.has_value();
    // A line that arrives during sound is not recorded, so it is told later. With A recorded and B
    // arriving during speech, nothing is said and A stays; the first pass after the speech finds B
    // different from A and tells it.
    if (!followsSound)
        toldLine_ = line;
    // Recorded whether or not it is announced, so a change that comes while a drill is open is not
    // read out later as if it were new.
    toldNotice_ = model_->draftNotice();
    toldStage_ = stage;
    news.removeAll(QString());
    if (!first && !news.isEmpty() && pages_->currentWidget() == workshop_)
        announcer_->announce(news.join(QLatin1Char(' ')));
}

void PartnerView::refreshHeader() {
    const LanguagePack& pack = l();
    const PartnerPractice& practice = model_->practice();
    title_->setText(pack(QStringLiteral("Partner practice")));
    notice_->setText(pack(QStringLiteral("Partner preview · Synthetic examples · No membership or access granted")));

    {
        // Setting the index from code would emit currentIndexChanged; the braces end the silence
        // right after it. An id that is not in the list gives -1, and the box shows no entry.
        const QSignalBlocker quiet(language_);
        language_->setCurrentIndex(language_->findData(pack.id()));
    }
    language_->setAccessibleName(pack(QStringLiteral("Language")));
    language_->setToolTip(pack(QStringLiteral("Language")));
    refreshWorkshopMenu();

    level_->setSegments(
        {pack(QStringLiteral("Basic")), pack(QStringLiteral("Developer")), pack(QStringLiteral("Advanced"))});
    level_->setAccessibleName(pack(QStringLiteral("Level")));
    // The enum's number is used as the segment index, so the values of Level must keep the order
    // of the segments.
    level_->setSelected(int(practice.level()));
    // Closed only when a workshop is chosen and may not be changed now; without a workshop the
    // level stays open.
    level_->setEnabled(!(practice.workshop() && !model_->canSelectWorkshop()));

    const bool micOn = model_->micActive();
    micSymbol_->setSymbol(micOn ? QStringLiteral("mic.fill") : QStringLiteral("mic.slash"));
    mic_->setText(micOn ? pack(QStringLiteral("Mic on · No credit"))
                        : pack(QStringLiteral("Mic off · No capture · No credit")));
}

void PartnerView::refreshWorkshopMenu() {
    const LanguagePack& pack = l();
    const PartnerPractice& practice = model_->practice();
    const QString word = l().text(QStringLiteral("Workshop"), QStringLiteral("Buổi học"));
    const QString standard = l().text(QStringLiteral("Standard levels"), QStringLiteral("Theo cấp độ"));
    const std::optional<int> selected = practice.workshopNumber();

    QString text = word;
    QString value = standard;
    if (practice.workshop()) {
        text += QLatin1Char(' ') + practice.workshop()->label();
        value = practice.workshop()->title(pack);
    }
    workshopMenu_->setText(text);
    workshopMenu_->setSymbol(QStringLiteral("book"));
    workshopMenu_->setAccessibleName(word);
    workshopMenu_->setAccessibleValue(value);
    const bool open = model_->canSelectWorkshop() && !practice.workshops().isEmpty();
    workshopMenu_->setEnabled(open);
    // An empty list of workshops disables the button too, but then the plain word stays as the
    // tip, since finishing a draft would not help.
    workshopMenu_->setToolTip(model_->canSelectWorkshop()
                                  ? word
                                  : l().text(QStringLiteral("Finish dictation and clear your draft to change pages."),
                                             QStringLiteral("Dừng đọc chính tả và xóa bản nháp để đổi trang.")));

    // The items are made again only when what they show changes.
    const QString signature = pack.id() + QLatin1Char('|') + (selected ? QString::number(*selected) : QString());
    // The signature joins the pack's id and the chosen number: workshop 3 ends it in "|3", the
    // standard levels in a bare "|". Clearing the menu deletes its actions, so leaving early also
    // spares an open menu during ordinary redraws.
    if (signature == workshopSignature_)
        return;
    workshopSignature_ = signature;
    workshopItems_->clear();
    QAction* standardItem = workshopItems_->addAction(menuText(standard));
    standardItem->setObjectName(QStringLiteral("partner.workshop.standard"));
    standardItem->setEnabled(selected.has_value());
    connect(standardItem, &QAction::triggered, this, [this] {
        if (model_)
            model_->selectWorkshop(std::nullopt);
    });
    workshopItems_->addSeparator();
    for (const PartnerPractice::Workshop& workshop : practice.workshops()) {
        // Copied out so the handler holds the number itself and not a reference into the list
        // being walked.
        const int number = workshop.number;
        QAction* item =
            workshopItems_->addAction(menuText(workshop.label() + QStringLiteral(" · ") + workshop.title(pack)));
        item->setObjectName(QStringLiteral("partner.workshop.") + workshop.label());
        item->setCheckable(true);
        // An empty optional equals no number, so at the standard levels no workshop is ticked.
        item->setChecked(selected == number);
        connect(item, &QAction::triggered, this, [this, number] {
            if (model_)
                model_->selectWorkshop(number);
            refreshNow();
        });
    }
}

void PartnerView::refreshButtons() {
    const LanguagePack& pack = l();
    const PartnerPractice& practice = model_->practice();
    const int count = int(practice.questions().size());
    previous_->setTitle(pack(QStringLiteral("Previous")));
    // The index counts from 0. With 12 cases, index 0 shows "1 / 12" with Previous off; index 11
    // shows "12 / 12", and as 11 + 1 is not below 12, Next is off.
    previous_->setEnabled(practice.index() > 0);
    counter_->setText(QString::number(practice.index() + 1) + QStringLiteral(" / ") + QString::number(count));
    next_->setTitle(pack(QStringLiteral("Next")));
    next_->setEnabled(practice.index() + 1 < count);

    lateReplies_->setTitle(l().text(QStringLiteral("Late replies"), QStringLiteral("Phản hồi đến muộn")));
    handover_->setTitle(l().text(QStringLiteral("Handover"), QStringLiteral("Bàn giao")));
    // One test serves both drills, so the two buttons open and close together.
    const bool canOpen = model_->cards().canOpenLateReplies();
    const QString help = l().text(QStringLiteral("Finish dictation and clear your draft before opening."),
                                  QStringLiteral("Dừng đọc chính tả và xóa bản nháp trước khi mở."));
    for (PartnerButton* drill : {lateReplies_, handover_}) {
        drill->setEnabled(canOpen);
        drill->setToolTip(help);
    }

    close_->setTitle(pack(QStringLiteral("Close practice")));
    const PartnerScheme colours = scheme();
    for (PartnerButton* button : {previous_, next_, close_})
        button->setColors(colours.ink, colours.dark ? colours.card.lighter(160) : QColor(0xE1E8EF));
}

// Undoes one layer for each press. With dictation on and a café reply open, the press ends at
// cancelDictation(), and only a later one can reach cancelCafeReply() or done().
void PartnerView::escape() {
    // The café view and other parts call this directly and not through escapeKey(), so repeats are
    // tested here too. Without that, one held key could cancel the dictation and then go on to
    // close the practice.
    const std::optional<InputEvent> event = RecordingApplication::current();
    if (event && event->kind == InputEvent::Kind::keyDown && event->isRepeat)
        return;
    if (!model_) {
        if (dismiss_)
            dismiss_();
        return;
    }
    // An open drill's screen owns Escape; one it leaves alone (the
    // late-replies game with its question panel open) closes nothing here.
    if (model_->cards().handover() || model_->cards().lateReplies())
        return;
    if (model_->dictating()) {
        model_->cancelDictation();
        return;
    }
    if (model_->roleplay().cafeReplyActive()) {
        model_->roleplay().cancelCafeReply();
        return;
    }
    done();
}

// Closes without setting closedSession_, so closeSession() will call close() on the same session
// again when the window or the view goes; PartnerSession::close() has to accept that second call.
void PartnerView::done() {
    if (model_)
        model_->close();
    // The callback takes the place of closing the window. Nothing here runs after it, as it may
    // take the view down.
    if (dismiss_) {
        dismiss_();
        return;
    }
    if (QWidget* top = window(); top != this)
        top->close();
}

void PartnerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), scheme().background);
}

// Escape is the screen's key, not a shortcut: Qt matches a shortcut before
// the recorder sees the key, so a held key's repeat that X11 delivers
// unflagged would act as a fresh press. Here it arrives as the recorded
// event, repeats flagged, from the focused control or from the window.
bool PartnerView::escapeKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    // A repeat is accepted as well, although it does nothing: passed on, it would reach the
    // parents, and a dialog closes on Escape.
    event->accept();
    if (!event->isAutoRepeat())
        escape();
    return true;
}

void PartnerView::keyPressEvent(QKeyEvent* event) {
    if (!escapeKey(event))
        QWidget::keyPressEvent(event);
}

bool PartnerView::event(QEvent* event) {
    switch (event->type()) {
        // Qt sends ParentChange only to the widget that is moved itself. When one of its ancestors
        // moves to another window, the Show that follows is what reveals it.
        case QEvent::Show:
        case QEvent::ParentChange: watchWindow(); break;
        case QEvent::PaletteChange: scheduleRefresh(); break;
        default: break;
    }
    return QWidget::event(event);
}

void PartnerView::watchWindow() {
    QWidget* top = window();
    if (top == window_)
        return;
    // Leaving the window it was shown in ends the practice.
    if (window_) {
        window_->removeEventFilter(this);
        closeSession();
    }
    window_ = top;
    // A view that is its own window gets its keys directly and needs no filter.
    if (top != this)
        top->installEventFilter(this);
}

bool PartnerView::eventFilter(QObject* watched, QEvent* event) {
    // Taken from the window only when nothing has the focus. Otherwise the key climbs from the
    // focused control to keyPressEvent(), and handling it here too would undo two layers for one
    // press.
    if (watched == window_ && event->type() == QEvent::KeyPress && QApplication::focusWidget() == nullptr &&
        escapeKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == window_) {
        // A close that goes through hides the window inside close() itself;
        // a plain hide or a minimise is no close.
        if (event->type() == QEvent::Close) {
            // The window may still refuse the close. The mark then lasts only until the event
            // loop's next turn, so a plain hide later on is not mistaken for a close that went
            // through.
            closing_ = true;
            QTimer::singleShot(0, this, [this] { closing_ = false; });
        } else if (event->type() == QEvent::Hide && closing_) {
            closing_ = false;
            closeSession();
        } else if (event->type() == QEvent::Show)
            closing_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

// Qt calls this up the parent chain when the focused control is hidden or disabled, and also for
// Tab. True means the move is done, so the focus stays where it is until placeFocus() chooses.
bool PartnerView::focusNextPrevChild(bool next) {
    // Placed once the refresh is done.
    if (holding_)
        return true;
    return QWidget::focusNextPrevChild(next);
}

// Reached from the destructor, from a change of window and from a closed window; whichever comes
// first does the work.
void PartnerView::closeSession() {
    if (closedSession_)
        return;
    // Set before the call, because close() announces changes that could lead back here while it is
    // still running.
    closedSession_ = true;
    if (model_)
        model_->close();
}
