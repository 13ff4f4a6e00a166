/*
 * Builds a drill screen once and then keeps it in step with the game behind it. A fixed guide
 * column stands beside a content card in which one of four panes shows at a time: the card with
 * its picks, the recap, the written explanation, or the transfer practice. User input goes out
 * through button actions to games_ and host_. Their state comes back in through refresh(), which
 * chooses the pane and updates the parts whose sources were marked as changed. The widgets are
 * made by build(), which has to run before anything else touches them, while the fact rows, review
 * rows and text editor are made and replaced during refreshes.
 */
#include "drills/gui/HandoverView.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "course/LanguagePack.h"
#include "drills/gui/DrillStyles.h"
#include "kit/gui/Controls.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "persona/gui/Avatar.h"
#include "persona/gui/PelDraw.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"

namespace {

// The event number on its soft accent disc.
class NumberBadge : public QWidget {
public:
    // The fixed square keeps the disc a circle, since the ellipse fills the whole rect. The accent
    // starts as an invalid QColor, so whoever makes a badge sets the accent straight away, as
    // refreshCard() does.
    NumberBadge(int number, QWidget* parent) : QWidget(parent), number_(number) { setFixedSize(24, 24); }
    void setAccent(const QColor& accent) {
        accent_ = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // One accent drives both parts: the disc takes it at 0.12 alpha and the number is drawn
        // over it at full strength.
        painter.setBrush(Theme::alpha(accent_, 0.12));
        painter.drawEllipse(QRectF(rect()));
        painter.setFont(Theme::font(Theme::Text::headline));
        painter.setPen(accent_);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
    QColor accent_;
};

// With a widget as owner the layout becomes that widget's own. With nullptr it stays free, to be
// nested through addLayout(), as buildCard() does for facts_. The margin applies to all four sides
// and replaces the style's default.
QVBoxLayout* column(QWidget* owner, int spacing, int margin = 0) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QFont bold(Theme::Text text) {
    return Theme::font(text, QFont::Bold);
}

}  // namespace

// The order here matters: build() makes the labels that countDownIn() and refresh() use,
// remaining_ among them. The first refresh() fills in the texts, as most labels and buttons are
// built without one.
HandoverView::HandoverView(DrillGames& games, std::unique_ptr<DrillScreenHost> host, QWidget* parent)
    : DrillScreen(games, std::move(host), parent) {
    setObjectName(QStringLiteral("handover.view"));
    build();
    countDownIn(remaining_);
    follow(Source::game | Source::voice | Source::dictation | Source::teachBack | Source::transfer);
    refresh();
}

// Takes the editor down while the members of this class still exist, instead of leaving it to the
// base destructor, which deletes child widgets after those members are gone. With no step given,
// keepEditor() attaches nothing new.
HandoverView::~HandoverView() {
    keepEditor(std::nullopt);
}

void HandoverView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // title_ is the first label build() makes, so while it is null there is nothing to recolour.
    if (event->type() == QEvent::PaletteChange && title_ != nullptr) {
        refreshColours();
        // Rows made in the old colours are made again.
        markChanged(Source::everything);
    }
}

// Makes the fixed widgets from top to bottom: title row, status row, guide beside content, action
// row. Texts that depend on language or game state are left empty here and set by the refresh
// methods, so a language change needs no rebuild.
void HandoverView::build() {
    // Comes first because the fonts for the labels below are looked up as each label is made.
    Fonts::installBundled();
    installWindowAccessibility();
    setFont(Theme::font(Theme::Text::base));

    auto* body = column(this, 12);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    title_ = Drill::text(this, bold(Theme::Text::largeTitle), {}, QStringLiteral("handover.title"));
    title_->setHeading(true);
    top->addWidget(title_, 1, Qt::AlignVCenter);
    language_ = languagePicker(QStringLiteral("handover.language"));
    top->addWidget(language_, 0, Qt::AlignVCenter);
    body->addLayout(top);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    mic_ = new SymbolLabel(QStringLiteral("mic.slash"), this);
    mic_->setObjectName(QStringLiteral("handover.mic"));
    mic_->setTextFont(Theme::font(Theme::Text::headline));
    header->addWidget(mic_, 1);
    position_ = Drill::text(this, Theme::font(Theme::Text::headline), {}, QStringLiteral("handover.position"));
    counter_ = Drill::text(this, Theme::font(Theme::Text::headline), {}, QStringLiteral("handover.counter"));
    // Both labels keep a fixed width at the right end while mic_ takes the remaining space.
    // Because of that, refreshHeader() calls Drill::snug() after each new text.
    position_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    counter_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    header->addWidget(position_);
    header->addWidget(counter_);
    body->addLayout(header);

    auto* main = new QHBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(16);
    main->addWidget(buildGuide());
    // Made before the panes, which take it as their parent.
    content_ = new RoundedCard(this);
    content_->setObjectName(QStringLiteral("handover.content"));
    content_->setRadius(18);
    content_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The four panes share one column with equal stretch. Qt layouts give hidden widgets no room,
    // so the pane that refresh() leaves visible fills the whole card.
    auto* panes = column(content_, 0, 22);
    card_ = buildCard(content_);
    recap_ = buildRecap(content_);
    dialogue_ = buildDialogue(content_);
    practice_ = buildPractice(content_);
    for (QWidget* pane : {card_, recap_, dialogue_, practice_})
        panes->addWidget(pane, 1);
    main->addWidget(content_, 1);
    body->addLayout(main, 1);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    // The generic parameter lets the helper return the concrete button type, so the result fits a
    // DefaultButton or an AdvanceStyle member alike. The suffix completes the object name: "exit"
    // becomes "handover.exit".
    auto button = [this](auto* made, const QString& suffix, std::function<void()> action) {
        made->setObjectName(QStringLiteral("handover.") + suffix);
        made->setAction(std::move(action));
        return made;
    };
    // games_ is tested when the button is pressed, not when it is built, because the lambda lives
    // on long after build() returns. With a null games_ the press does nothing. The actions below
    // follow the same rule.
    exit_ = button(new DefaultButton(this), QStringLiteral("exit"), [this] {
        if (games_ != nullptr)
            games_->exitHandover();
    });
    read_ = button(new DefaultButton(this), QStringLiteral("read"), [this] {
        if (games_ != nullptr)
            games_->readHandover();
    });
    // The interruption goes to host_, yet it too is dropped when games_ is null.
    interrupt_ = button(new DefaultButton(this), QStringLiteral("interrupt"), [this] {
        if (games_ != nullptr)
            host_->interrupt();
    });
    explain_ = button(new DefaultButton(this), QStringLiteral("explain"), [this] {
        if (games_ != nullptr)
            games_->teachBack().beginExplain();
    });
    restart_ = button(new AdvanceStyle(this), QStringLiteral("restart"), [this] {
        if (games_ != nullptr)
            games_->restartHandover();
    });
    next_ = button(new AdvanceStyle(this), QStringLiteral("next"), [this] {
        if (games_ != nullptr)
            games_->nextHandover();
    });
    endExplain_ = button(new AdvanceStyle(this), QStringLiteral("endExplain"), [this] {
        if (games_ != nullptr)
            games_->endExplain();
    });
    // The two stretches make three groups: exit at the left, the voice buttons in the middle, and
    // the buttons that depend on the game's stage at the right. refreshActions() decides which of
    // that last group are visible.
    actions->addWidget(exit_);
    actions->addStretch(1);
    actions->addWidget(read_);
    actions->addWidget(interrupt_);
    actions->addStretch(1);
    actions->addWidget(explain_);
    actions->addWidget(restart_);
    actions->addWidget(next_);
    actions->addWidget(endExplain_);
    body->addLayout(actions);

    // Both shortcuts go through the button's trigger(), so key and click share one action and a
    // change to the button's action covers both. On macOS Qt::CTRL means the Command key.
    Drill::shortcut(exit_, QKeySequence(Qt::Key_Escape), [this] { exit_->trigger(); });
    Drill::shortcut(interrupt_, QKeySequence(Qt::CTRL | Qt::Key_Period), [this] { interrupt_->trigger(); });
}

// Builds the guide column on a fixed dark fill. Its text colours are set here for that fill and do
// not follow the palette, which is why refreshColours() leaves these labels alone. The width of
// 258 less the 18 margin on each side leaves 222 for text.
QWidget* HandoverView::buildGuide() {
    guide_ = new RoundedCard(this);
    guide_->setObjectName(QStringLiteral("handover.guide"));
    guide_->setFill(rgb(0x102344));
    guide_->setRadius(18);
    guide_->setFixedWidth(258);
    guide_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* stack = column(guide_, 12, 18);
    pel_ = new SymbolLabel(QStringLiteral("sparkles"), guide_);
    pel_->setTextFont(bold(Theme::Text::title3));
    pel_->setColor(Qt::white);
    pel_->setText(QStringLiteral("Pel"));
    pel_->snug();
    stack->addWidget(pel_, 0, Qt::AlignHCenter);
    avatar_ = new Avatar(PelPose::idle, {}, false, PelAvatar::pel, PelSky::observatory, PelAttention::none, guide_);
    avatar_->setFixedHeight(116);
    stack->addWidget(avatar_);
    const QFont guideFont = Drill::sized(16, QFont::Medium);
    message_ = Drill::text(guide_, guideFont, Qt::white, QStringLiteral("handover.message"));
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->setExtraLineSpacing(3);
    stack->addWidget(message_);
    // The rule and the note under it belong together: refreshGuide() shows both while a transfer
    // exists and hides both otherwise.
    guideRule_ = new Divider(guide_);
    guideRule_->setColor(Theme::alpha(Qt::white, 0.3));
    stack->addWidget(guideRule_);
    transferNote_ =
        Drill::text(guide_, Theme::font(Theme::Text::callout), rgb(0xD7E6FB), QStringLiteral("handover.transferNote"));
    transferNote_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    transferNote_->setExtraLineSpacing(3);
    stack->addWidget(transferNote_);
    // Takes up the spare height, so the voice line sits at the foot of the column whatever the
    // length of the message above.
    stack->addStretch(1);
    voiceLine_ = Drill::text(guide_, guideFont, Qt::white, QStringLiteral("handover.caption"));
    voiceLine_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    voiceLine_->setExtraLineSpacing(3);
    voiceLine_->setMaxLines(3);
    voiceLine_->setCut(TextFit::Cut::head);
    stack->addWidget(voiceLine_);
    return guide_;
}

QWidget* HandoverView::buildCard(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("handover.card"));
    auto* stack = column(pane, 12);
    timeline_ = new SymbolLabel(QStringLiteral("clock"), pane);
    timeline_->setObjectName(QStringLiteral("handover.timeline"));
    timeline_->setTextFont(Theme::font(Theme::Text::headline));
    stack->addWidget(timeline_);
    // An empty nested layout that holds the place for the numbered facts. refreshCard() can swap
    // its rows without disturbing the timeline heading above or the question below.
    facts_ = column(nullptr, 12);
    stack->addLayout(facts_);
    stack->addSpacing(4);
    stack->addStretch(1);
    stack->addWidget(new Divider(pane));
    prompt_ = Drill::text(pane, bold(Theme::Text::title3), {}, QStringLiteral("handover.question"));
    stack->addWidget(prompt_);
    // A pick's place in picks_ has to equal the index its action sends to pickHandover(), because
    // refreshCard() uses that place to find the title and to compare with the game's choice. The
    // lambda takes index by value, since the loop variable is gone by the time of a press.
    for (int index = 0; index < 3; ++index) {
        auto* pick = new TitleChoice(pane);
        pick->setObjectName(QStringLiteral("handover.pick.%1").arg(index));
        pick->setAction([this, index] {
            if (games_ != nullptr)
                games_->pickHandover(index);
        });
        picks_.append(pick);
        stack->addWidget(pick);
    }
    return pane;
}

QWidget* HandoverView::buildRecap(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("handover.recap"));
    auto* stack = column(pane, 18);
    recapTitle_ = Drill::text(pane, bold(Theme::Text::title), {}, QStringLiteral("handover.recapTitle"));
    recapTitle_->setHeading(true);
    stack->addWidget(recapTitle_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    score_ = Drill::text(pane, Drill::sized(38, QFont::Bold), {}, QStringLiteral("handover.score"));
    // The score keeps to its own width and the note beside it takes the rest of the row;
    // refreshRecap() snugs the label again whenever it sets the score.
    score_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    scoreNote_ = Drill::text(pane, Theme::font(Theme::Text::base), {}, QStringLiteral("handover.scoreNote"));
    row->addWidget(score_, 0, Qt::AlignVCenter);
    row->addWidget(scoreNote_, 1, Qt::AlignVCenter);
    stack->addLayout(row);
    coaching_ = Drill::text(pane, Drill::sized(17), {}, QStringLiteral("handover.coaching"));
    coaching_->setExtraLineSpacing(2);
    stack->addWidget(coaching_);
    stack->addWidget(new Divider(pane));
    teachTitle_ = new SymbolLabel(QStringLiteral("bubble.left.and.bubble.right"), pane);
    teachTitle_->setObjectName(QStringLiteral("handover.teachTitle"));
    teachTitle_->setTextFont(Theme::font(Theme::Text::headline));
    stack->addWidget(teachTitle_);
    teachBack_ =
        Drill::text(pane, Theme::font(Theme::Text::title3, QFont::Medium), {}, QStringLiteral("handover.teachBack"));
    teachBack_->setExtraLineSpacing(2);
    stack->addWidget(teachBack_);
    stack->addStretch(1);
    return pane;
}

// Builds the explanation pane for both of its forms: prompt, editor frame, button row and status
// for the writing steps, and prompt with tryIt_ for the step after them. refreshDialogue() chooses
// between the two.
QWidget* HandoverView::buildDialogue(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("handover.dialogue"));
    auto* stack = column(pane, 14);
    explainHeader_ = Drill::text(pane, Theme::font(Theme::Text::headline), {}, QStringLiteral("handover.explainStep"));
    stack->addWidget(explainHeader_);
    explainPrompt_ = Drill::text(pane, Drill::sized(18, QFont::Medium), {}, QStringLiteral("handover.prompt"));
    explainPrompt_->setExtraLineSpacing(3);
    stack->addWidget(explainPrompt_);
    tryIt_ = Drill::sessionButton<AdvanceStyle>(pane, QStringLiteral("handover.tryIt"), games_, *host_,
                                                &TransferPractice::beginTransfer);
    stack->addWidget(tryIt_, 0, Qt::AlignLeft);

    // The frame stays for as long as the pane does, while keepEditor() puts editors into it and
    // takes them out. Its fixed height keeps the row below in place when one editor replaces
    // another.
    editorFrame_ = new EditorFrame(10, 0.6, pane);
    editorFrame_->setObjectName(QStringLiteral("handover.explanationFrame"));
    editorFrame_->setFixedHeight(104);
    stack->addWidget(editorFrame_);

    // The row has a widget of its own so that refreshDialogue() can hide all its buttons in one
    // call. Within it, doneExplain_, remaining_ and cancelExplain_ serve a running dictation, and
    // dictateExplain_ and coachExplain_ the time without one.
    explainRow_ = new QWidget(pane);
    auto* row = new QHBoxLayout(explainRow_);
    row->setContentsMargins(0, 0, 0, 0);
    doneExplain_ = Drill::sessionButton<AdvanceStyle>(explainRow_, QStringLiteral("handover.doneExplain"), games_,
                                                      *host_, &DrillScreenHost::doneSpeaking);
    // A monospaced font keeps the changing time from shifting its neighbours as the digits change.
    // The constructor hands this label to countDownIn().
    remaining_ = Drill::text(explainRow_, Fonts::mono(Theme::style(Theme::Text::base).pixelSize), {},
                             QStringLiteral("handover.remaining"));
    remaining_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    dictateExplain_ = Drill::sessionButton<DefaultButton>(explainRow_, QStringLiteral("handover.dictateExplain"),
                                                          games_, *host_, &TeachBack::dictateExplain);
    cancelExplain_ = Drill::sessionButton<DefaultButton>(explainRow_, QStringLiteral("handover.cancelExplain"), games_,
                                                         *host_, &DrillScreenHost::cancelDictation);
    coachExplain_ = Drill::sessionButton<AdvanceStyle>(explainRow_, QStringLiteral("handover.coachExplain"), games_,
                                                       *host_, &TeachBack::coachExplain);
    row->addWidget(doneExplain_);
    row->addWidget(remaining_, 0, Qt::AlignVCenter);
    row->addWidget(dictateExplain_);
    row->addStretch(1);
    row->addWidget(cancelExplain_);
    row->addWidget(coachExplain_);
    stack->addWidget(explainRow_);
    explainStatus_ = Drill::text(pane, Theme::font(Theme::Text::callout), {}, QStringLiteral("handover.explainStatus"));
    stack->addWidget(explainStatus_);
    stack->addStretch(1);
    return pane;
}

// Stacks two blocks in one pane: the card being answered and the results. refreshPractice() shows
// one of them, depending on whether there is a score yet.
QWidget* HandoverView::buildPractice(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("handover.practice"));
    auto* stack = column(pane, 0);

    transferCard_ = new QWidget(pane);
    auto* card = column(transferCard_, 14);
    transferTitle_ =
        Drill::text(transferCard_, Theme::font(Theme::Text::headline), {}, QStringLiteral("handover.transferCard"));
    card->addWidget(transferTitle_);
    scenario_ = Drill::text(transferCard_, Drill::sized(18, QFont::Medium), {}, QStringLiteral("handover.scenario"));
    scenario_->setExtraLineSpacing(3);
    card->addWidget(scenario_);
    card->addSpacing(4);
    // As with the card's picks, the place in transferPicks_ is the index sent to pickTransfer()
    // and later compared with the recorded choice.
    for (int index = 0; index < 2; ++index) {
        auto* pick = new TitleChoice(transferCard_);
        pick->setObjectName(QStringLiteral("handover.transferPick.%1").arg(index));
        pick->setAction([this, index] {
            if (games_ != nullptr)
                games_->transferPractice().pickTransfer(index);
        });
        transferPicks_.append(pick);
        card->addWidget(pick);
    }
    transferNext_ = Drill::sessionButton<AdvanceStyle>(transferCard_, QStringLiteral("handover.transferNext"), games_,
                                                       *host_, &TransferPractice::nextTransfer);
    card->addWidget(transferNext_, 0, Qt::AlignRight);
    stack->addWidget(transferCard_);

    results_ = new QWidget(pane);
    auto* results = column(results_, 14);
    auto* header = new QHBoxLayout;
    resultsTitle_ = Drill::text(results_, bold(Theme::Text::title2), {}, QStringLiteral("handover.resultsTitle"));
    resultsTitle_->setHeading(true);
    transferScore_ = Drill::text(results_, bold(Theme::Text::title), {}, QStringLiteral("handover.transferScore"));
    transferScore_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    header->addWidget(resultsTitle_, 1, Qt::AlignVCenter);
    header->addWidget(transferScore_, 0, Qt::AlignVCenter);
    results->addLayout(header);
    review_ = new QWidget(results_);
    review_->setObjectName(QStringLiteral("handover.transferReview"));
    // Left empty here; refreshPractice() fills it with one row for each reviewed card.
    reviewRows_ = column(review_, 16);
    results->addWidget(review_);
    unchanged_ = Drill::text(results_, Theme::font(Theme::Text::callout), {}, QStringLiteral("handover.unchanged"));
    results->addWidget(unchanged_);
    stack->addWidget(results_);
    stack->addStretch(1);
    return pane;
}

// Brings the whole view in line with the current state. Focus is noted first, then the pane is
// chosen, then the changed parts are updated with painting off, and last come tab order, focus and
// notices. Calling it with nothing marked is cheap: visibility and tab order are still set, but
// the refresh methods for the single parts are skipped.
void HandoverView::refresh() {
    // This run does the work of one that is still pending, so the pending one is dropped.
    refresh_.cancel();
    // When games_ has no handover, game_ keeps its last value, so the screen goes on showing that
    // game instead of going blank.
    if (games_ != nullptr && games_->handover())
        game_ = games_->handover();
    // Leaves before takeChanges(), so the sources marked so far are still there for a later run
    // that has a game to show.
    if (!game_ || games_ == nullptr)
        return;

    // Taken before any pane is hidden or editor removed, because Qt moves the focus away from a
    // widget that gets hidden. settleFocus() receives it near the end, once the new widgets are in
    // place.
    const QPointer<QWidget> focused = holdFocus();

    const std::optional<PelTransfer>& transfer = games_->transferPractice().transfer();
    const std::optional<int>& step = games_->teachBack().explainStep();
    const std::optional<QString> prompt = games_->explainPrompt();
    const Pane before = pane_;
    // The order is a priority. A transfer wins over an explanation, and an explanation wins over
    // the recap; a game at its recap with a transfer under way therefore shows the practice pane.
    // A step without a prompt falls through to recap or card. The choice also guarantees that the
    // optionals dereferenced further down hold a value.
    if (transfer)
        pane_ = Pane::practice;
    else if (step && prompt)
        pane_ = Pane::dialogue;
    else if (game_->recap())
        pane_ = Pane::recap;
    else
        pane_ = Pane::card;
    unsigned changes = takeChanges();
    // A pane that comes into view is drawn whole.
    if (pane_ != before)
        changes = Source::everything;
    // Tests whether at least one of the given source bits was marked. With the card in view and
    // voice alone marked, the header, guide and actions are updated but the card is not.
    const auto shows = [changes](unsigned sources) { return (changes & sources) != 0; };

    // Painting is held back so that half-updated states never reach the screen. It is switched on
    // again near the end, so a return added in between would leave the view frozen.
    setUpdatesEnabled(false);
    // Has to come before refreshCard(): on a new accent it clears shownFacts_, which is what makes
    // that method build the rows again.
    if (changes == Source::everything)
        refreshColours();
    if (shows(Source::game | Source::transfer | Source::voice | Source::dictation))
        refreshHeader();
    if (shows(Source::game | Source::teachBack | Source::transfer | Source::voice))
        refreshGuide();
    card_->setVisible(pane_ == Pane::card);
    recap_->setVisible(pane_ == Pane::recap);
    dialogue_->setVisible(pane_ == Pane::dialogue);
    practice_->setVisible(pane_ == Pane::practice);
    if (pane_ == Pane::card && shows(Source::game))
        refreshCard();
    else if (pane_ == Pane::recap && shows(Source::game))
        refreshRecap();
    else if (pane_ == Pane::practice && shows(Source::transfer))
        refreshPractice(*transfer);
    // Outside the dialogue the editor is taken down whatever was marked. Inside it,
    // refreshDialogue() makes the call to keepEditor() itself.
    if (pane_ != Pane::dialogue)
        keepEditor(std::nullopt);
    else if (shows(Source::game | Source::teachBack | Source::transfer | Source::voice | Source::dictation))
        refreshDialogue(*step, *prompt);
    // Transfer is missing from this list because refreshActions() reads nothing from the transfer
    // practice.
    if (shows(Source::game | Source::teachBack | Source::voice | Source::dictation))
        refreshActions();
    // Runs on every refresh, after keepEditor(), because a newly made editor has to be put into
    // the tab order.
    refreshTabs();
    settleFocus(focused, doneExplain_, dictateExplain_, cancelExplain_, editor_);
    // Pel's line: feedback on a pick, the recap's question, the coaching of
    // the transfer cards; and what a dictation could not do.
    tell({message_->text(), host_->notice()});
    setUpdatesEnabled(true);

    followMic();
}

// The list is not filtered. It can hold hidden or disabled widgets, and a null for editor_ when no
// explanation is being written, so a caller has to check each entry before using it.
QList<QWidget*> HandoverView::onward() const {
    // The advance once a choice is made, else the choices, the editor, the
    // next step's button.
    QList<QWidget*> next{next_, transferNext_};
    next += QList<QWidget*>(picks_.begin(), picks_.end());
    next += QList<QWidget*>(transferPicks_.begin(), transferPicks_.end());
    next += {editor_, tryIt_, coachExplain_, explain_, endExplain_, exit_};
    return next;
}

// Recolours the labels that live as long as the view. Colours come from the Active palette group,
// so they stay the same when the window loses focus. Rows made during a refresh take their colours
// at that moment instead.
void HandoverView::refreshColours() {
    const QColor primary = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor secondary = Drill::secondaryText(this);
    const QColor accent = Drill::accent(this);
    content_->setFill(palette().color(QPalette::Active, QPalette::Base));
    for (FitLabel* label : {title_, prompt_, recapTitle_, scoreNote_, coaching_, teachBack_, explainPrompt_,
                            explainStatus_, remaining_, scenario_, resultsTitle_})
        label->setColor(primary);
    mic_->setColor(secondary);
    position_->setColor(secondary);
    counter_->setColor(secondary);
    unchanged_->setColor(secondary);
    timeline_->setColor(accent);
    teachTitle_->setColor(accent);
    score_->setColor(accent);
    explainHeader_->setColor(accent);
    transferTitle_->setColor(accent);
    transferScore_->setColor(accent);
    for (TitleChoice* pick : picks_ + transferPicks_)
        pick->setAccent(accent);
    // The numbered rows are drawn in the accent they were made with.
    if (accent != factAccent_) {
        factAccent_ = accent;
        // An empty list differs from that of a card with facts, so the next refreshCard() builds
        // the rows again with the new accent. If the accent is unchanged, the rows are kept.
        shownFacts_.clear();
    }
}

void HandoverView::refreshHeader() {
    title_->setText(t(QStringLiteral("Handover"), QStringLiteral("Bàn giao")));
    language_->show(language());
    language_->box()->setToolTip(t(QStringLiteral("Changing language restarts both rounds."),
                                   QStringLiteral("Đổi ngôn ngữ sẽ bắt đầu lại từ vòng một.")));
    // The local variable hides the method of the same name from its own declaration on, so the
    // call needs this-> to compile. refreshDialogue() does the same with dictating.
    const bool micOn = this->micOn();
    mic_->setText(micOn ? t(QStringLiteral("Simulation · Mic on · No credit"),
                            QStringLiteral("Mô phỏng · Mic bật · Không tính điểm tích lũy"))
                        : t(QStringLiteral("Simulation · Mic off · No credit"),
                            QStringLiteral("Mô phỏng · Mic tắt · Không tính điểm tích lũy")));
    mic_->setSymbol(micOn ? QStringLiteral("mic.fill") : QStringLiteral("mic.slash"));

    position_->setText(games_->handoverPosition(*game_));
    Drill::snug(position_);
    // At the recap the counter is hidden and its text left as it was; the next card sets it
    // afresh.
    counter_->setVisible(!game_->recap());
    if (!game_->recap()) {
        counter_->setText(game_->counter(language()));
        Drill::snug(counter_);
    }
}

void HandoverView::refreshGuide() {
    const DrillVoiceView::Voice voice = host_->voice();
    avatar_->set(voice.pose, voice.cue, false, PelAvatar::pel, PelSky::observatory);
    const std::optional<PelTransfer>& transfer = games_->transferPractice().transfer();
    guideRule_->setVisible(transfer.has_value());
    transferNote_->setVisible(transfer.has_value());
    if (transfer)
        transferNote_->setText(games_->transferPractice().transferNote());
    const DrillGames::GuideLine line = games_->handoverMessage(*game_);
    // One label serves two kinds of line, and its object name tells them apart. Code that looks
    // the label up by name has to expect either one.
    message_->setObjectName(line.feedback ? QStringLiteral("handover.feedback") : QStringLiteral("handover.message"));
    message_->setText(line.text);

    // The first matching state wins: preparing, then speaking, then no voices. Speech with an
    // empty caption shows the word "Speaking". When voices exist and nothing is playing, the
    // status stays empty and the line is hidden.
    QString status;
    if (voice.preparing)
        status = pack(QStringLiteral("Preparing voice…"));
    else if (voice.speaking)
        status = voice.caption.isEmpty() ? pack(QStringLiteral("Speaking")) : voice.caption;
    else if (!voice.voices)
        status = pack(QStringLiteral("Read aloud unavailable"));
    voiceLine_->setText(status);
    voiceLine_->setVisible(!status.isEmpty());
}

void HandoverView::refreshCard() {
    timeline_->setText(t(QStringLiteral("Timeline"), QStringLiteral("Diễn biến")));
    const QStringList facts = game_->facts(language());
    // The rows are rebuilt when the facts differ from those shown. A pick also marks the game as
    // changed, but it leaves the facts alone, so the same rows stay in place.
    if (facts != shownFacts_) {
        shownFacts_ = facts;
        for (QWidget* row : factRows_) {
            // deleteLater() takes effect once control is back in the event loop. Until then the
            // old row would still be visible over the new ones, so it is hidden and taken out of
            // the layout first.
            row->hide();
            facts_->removeWidget(row);
            row->deleteLater();
        }
        factRows_.clear();
        for (int index = 0; index < facts.size(); ++index) {
            auto* row = new QWidget(card_);
            row->setObjectName(QStringLiteral("handover.fact.%1").arg(index));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(12);
            // Badges count from 1 and object names from 0: the first row is "handover.fact.0" with
            // the number 1 on its disc.
            auto* badge = new NumberBadge(index + 1, row);
            badge->setAccent(Drill::accent(this));
            line->addWidget(badge, 0, Qt::AlignTop);
            FitLabel* text =
                Drill::text(row, Drill::sized(16), palette().color(QPalette::Active, QPalette::WindowText));
            // The badge paints its number and offers it nowhere as text, so the number is put into
            // the accessible name: the second fact is read as "2. " followed by its text.
            text->setAccessibleName(QString::number(index + 1) + QStringLiteral(". ") + facts[index]);
            text->setText(facts[index]);
            text->setExtraLineSpacing(2);
            line->addWidget(text, 1);
            facts_->addWidget(row);
            factRows_.append(row);
        }
    }
    prompt_->setText(game_->prompt(language()));
    const QStringList titles = game_->titles(language());
    for (int index = 0; index < picks_.size(); ++index) {
        TitleChoice* pick = picks_[index];
        // With fewer titles than picks, the spare buttons get an empty title instead of reading
        // past the end of the list.
        pick->setTitle(index < titles.size() ? titles[index] : QString());
        // Comparing an empty optional with an int gives false, so no pick is selected before a
        // choice is made.
        const bool selected = game_->choice == index;
        pick->setSelected(selected);
        pick->setSelectedTrait(selected);
        // A choice locks all the picks, the chosen one included, until the game is without a
        // choice again. refreshActions() enables next_ on the same condition, so either the picks
        // or Next can be used.
        pick->setEnabled(!game_->choice.has_value());
    }
}

void HandoverView::refreshRecap() {
    recapTitle_->setText(t(QStringLiteral("Round recap"), QStringLiteral("Tổng kết vòng")));
    // The total is written here and not read from the game: a score of 3 shows "3 / 4". It has to
    // be kept in step with the game by hand.
    const QString score = QString::number(game_->score) + QStringLiteral(" / 4");
    score_->setText(score);
    Drill::snug(score_);
    scoreNote_->setText(t(QStringLiteral("correct on the first try"), QStringLiteral("lần chọn đầu đúng")));
    coaching_->setText(game_->coaching(language()));
    teachTitle_->setText(t(QStringLiteral("Teach it back"), QStringLiteral("Giải thích lại")));
    teachBack_->setText(game_->teachBack(language()));
}

void HandoverView::refreshDialogue(int step, const QString& prompt) {
    // Steps count from 0: step 0 reads "Explain · 1 / 2", step 1 "Explain · 2 / 2", and step 2 has
    // the comparison heading. The joined parts belong to the second branch alone, since + binds
    // tighter than the conditional operator.
    explainHeader_->setText(step == 2 ? t(QStringLiteral("Compare with Pel"), QStringLiteral("Đối chiếu với Pel"))
                                      : t(QStringLiteral("Explain"), QStringLiteral("Giải thích")) +
                                            QStringLiteral(" · ") + QString::number(step + 1) + QStringLiteral(" / 2"));
    explainPrompt_->setText(prompt);
    // Steps 0 and 1 are written and need the editor, its buttons and the status line. Later steps
    // show the prompt with the button that starts the transfer practice.
    const bool writing = step <= 1;
    tryIt_->setVisible(!writing);
    tryIt_->setTitle(t(QStringLiteral("Try it"), QStringLiteral("Thử sức")));
    editorFrame_->setVisible(writing);
    explainRow_->setVisible(writing);
    explainStatus_->setVisible(writing);
    // Going from step 0 to step 1 replaces the editor, while a refresh within one step keeps it.
    keepEditor(writing ? std::optional<int>(step) : std::nullopt);
    if (!writing)
        return;

    const bool dictating = this->dictating();
    const bool micOn = this->micOn();
    const DrillVoiceView::Voice voice = host_->voice();
    const bool busy = voice.preparing || voice.speaking;
    // A dictation with the microphone off is still starting or already finishing, so there is
    // nothing to end and no time to count: Cancel remains as the one button.
    doneExplain_->setVisible(dictating && micOn);
    remaining_->setVisible(dictating && micOn);
    cancelExplain_->setVisible(dictating);
    dictateExplain_->setVisible(!dictating);
    coachExplain_->setVisible(!dictating);
    doneExplain_->setTitle(pack(QStringLiteral("Done speaking")));
    cancelExplain_->setTitle(pack(QStringLiteral("Cancel")));
    dictateExplain_->setTitle(t(QStringLiteral("Dictate"), QStringLiteral("Nhập bằng mic")));
    // Dictation cannot start while the voice is being prepared or is speaking.
    dictateExplain_->setEnabled(!busy);
    coachExplain_->setTitle(t(QStringLiteral("Coach me"), QStringLiteral("Gợi ý")));
    coachExplain_->setEnabled(games_->teachBack().canCoachExplain());
    tick();

    QString status;
    if (dictating) {
        // The microphone separates the two halves of a dictation. While it is on, the phase tells
        // detected speech from plain listening; while it is off, the processing phase means
        // finishing and other phases count as preparing.
        if (micOn)
            status = pack(host_->dictation() == DrillDictationView::Phase::detected ? QStringLiteral("Voice detected")
                                                                                    : QStringLiteral("Listening"));
        else
            status = pack(host_->dictation() == DrillDictationView::Phase::processing
                              ? QStringLiteral("Finishing on device…")
                              : QStringLiteral("Preparing on-device dictation…"));
        explainStatus_->setTextFont(Theme::font(Theme::Text::base));
    } else {
        // The dictation's notice, else how to explain.
        status = host_->notice();
        if (status.isEmpty())
            status = t(QStringLiteral("Type or dictate on this computer for up to 20 seconds. Review before choosing "
                                      "Coach me."),
                       QStringLiteral("Gõ hoặc đọc chính tả trên máy trong tối đa 20 giây. Xem lại trước khi chọn "
                                      "Gợi ý."));
        explainStatus_->setTextFont(Theme::font(Theme::Text::callout));
    }
    explainStatus_->setText(status);
}

// Makes sure there is an editor for the given step, or none when the step is empty. On return
// editor_ and editorStep_ are either both set or both empty. With games_ null an old editor is
// still taken down, but no new one is made.
void HandoverView::keepEditor(std::optional<int> step) {
    // Refreshes come often while the user types. Keeping the editor for the same step preserves
    // its text, cursor and undo history.
    if (editor_ != nullptr && editorStep_ == step)
        return;
    if (editor_ != nullptr) {
        DraftEditor* leaving = editor_;
        // Cleared before the teardown, so code that runs during it finds no editor instead of one
        // on its way out.
        editor_ = nullptr;
        Drill::tearDown(leaving);
    }
    editorStep_.reset();
    if (!step || games_ == nullptr)
        return;
    editor_ = Drill::editor(editorFrame_, QStringLiteral("handover.explanation"),
                            t(QStringLiteral("Your explanation"), QStringLiteral("Lời giải thích")));
    // Cancelling in the editor ends the explanation, just as a press on endExplain_ does.
    cancelWith(editor_, [](DrillGames& games) { games.endExplain(); });
    // Set before the editor is attached and watched, so a nested call for the same step from then
    // on returns at the top instead of building a second editor.
    editorStep_ = step;
    games_->teachBack().attachExplain(editor_);
    // Whether the explanation can be coached follows its text.
    watchEditor(editor_, Source::teachBack);
    // A child made after its parent was shown stays hidden in Qt until it is shown itself. If the
    // view is not visible yet, showing the view will show the editor too.
    if (isVisible())
        editor_->show();
}

// Shows either the card being answered or the results; the presence of a score marks the change
// from one to the other. The card branch returns early, so the results are left untouched until
// there is a score.
void HandoverView::refreshPractice(const PelTransfer& cards) {
    const bool done = cards.score().has_value();
    transferCard_->setVisible(!done);
    results_->setVisible(done);
    if (!done) {
        // The step counts from 0, so step 0 reads "Card 1 / 2".
        transferTitle_->setText(t(QStringLiteral("Card"), QStringLiteral("Thẻ")) + QLatin1Char(' ') +
                                QString::number(cards.step() + 1) + QStringLiteral(" / 2"));
        scenario_->setText(cards.scenario(language()));
        const QStringList options = cards.options(language());
        for (int index = 0; index < transferPicks_.size(); ++index) {
            TitleChoice* pick = transferPicks_[index];
            pick->setTitle(index < options.size() ? options[index] : QString());
            // The last choice belongs to this card only once the card is locked. On the second
            // card, before an answer, choices may hold just the first card's 1, and without the
            // locked test the second button would look chosen. The test for an empty list has to
            // come before last(), which needs at least one element.
            const bool selected = cards.locked() && !cards.choices().isEmpty() && cards.choices().last() == index;
            pick->setSelected(selected);
            pick->setSelectedTrait(selected);
            pick->setEnabled(!cards.locked());
        }
        transferNext_->setTitle(t(QStringLiteral("Next"), QStringLiteral("Tiếp theo")));
        transferNext_->setEnabled(cards.locked());
        return;
    }
    resultsTitle_->setText(t(QStringLiteral("Practice results"), QStringLiteral("Kết quả luyện tập")));
    const QString score = QString::number(*cards.score()) + QStringLiteral(" / 2");
    transferScore_->setText(score);
    Drill::snug(transferScore_);
    unchanged_->setText(t(QStringLiteral("Your Handover score is unchanged."),
                          QStringLiteral("Điểm Bàn giao của bạn không thay đổi.")));
    const QList<PelTransfer::Review> review = cards.review(language());
    // The language is compared on its own because the labels "Card", "You chose" and "Expected"
    // are translated while the rows are built and are not part of the review. An equal review in
    // another language still needs new rows.
    if (review == shownReview_ && shownReviewVi_ == language().isVietnamese())
        return;
    shownReview_ = review;
    shownReviewVi_ = language().isVietnamese();
    // takeAt() hands the layout item over to the caller, so it is deleted here. The widget is
    // separate from its item: it is hidden at once and deleted later by the event loop.
    while (QLayoutItem* item = reviewRows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The colours are read once and fixed into the rows as they are made; refreshColours() has no
    // hold on them afterwards.
    const QColor accent = Drill::accent(this);
    const QColor primary = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor secondary = Drill::secondaryText(this);
    for (int index = 0; index < review.size(); ++index) {
        auto* row = new RoundedCard(review_);
        row->setObjectName(QStringLiteral("handover.reviewRow.%1").arg(index));
        row->setFill(Theme::alpha(accent, 0.08));
        row->setRadius(12);
        auto* stack = column(row, 8, 14);
        FitLabel* heading = Drill::text(row, Theme::font(Theme::Text::headline), accent);
        heading->setText(t(QStringLiteral("Card"), QStringLiteral("Thẻ")) + QLatin1Char(' ') +
                         QString::number(index + 1));
        stack->addWidget(heading);
        auto* actions = new QHBoxLayout;
        actions->setSpacing(12);
        // Adds one labelled column to the row. Capturing by reference works because the lambda is
        // called only within this pass of the loop, while row and actions are still alive. The
        // label's object name extends the row's, as in "handover.reviewRow.0.chosenLabel".
        auto block = [&](const QString& label, const QString& value, const QString& name) {
            auto* box = new QWidget(row);
            auto* lines = column(box, 3);
            FitLabel* top = Drill::text(box, Theme::font(Theme::Text::callout), secondary,
                                        row->objectName() + QLatin1Char('.') + name);
            top->setText(label);
            FitLabel* bottom = Drill::text(box, Theme::font(Theme::Text::headline), primary);
            bottom->setText(value);
            lines->addWidget(top);
            lines->addWidget(bottom);
            // Equal stretch gives both columns the same share of the width, and top alignment
            // keeps their labels level when one value wraps onto more lines.
            actions->addWidget(box, 1, Qt::AlignTop);
        };
        block(t(QStringLiteral("You chose"), QStringLiteral("Bạn đã chọn")), review[index].chosen,
              QStringLiteral("chosenLabel"));
        block(t(QStringLiteral("Expected"), QStringLiteral("Cần chọn")), review[index].target,
              QStringLiteral("expectedLabel"));
        stack->addLayout(actions);
        FitLabel* reason = Drill::text(row, Theme::font(Theme::Text::base), primary);
        reason->setText(review[index].reason);
        stack->addWidget(reason);
        // One element for assistive technology: the row read as a whole.
        row->setAccessibleName(QStringList{
            heading->text(), t(QStringLiteral("You chose"), QStringLiteral("Bạn đã chọn")), review[index].chosen,
            t(QStringLiteral("Expected"), QStringLiteral("Cần chọn")), review[index].target, review[index].reason}
                                   .join(QStringLiteral(", ")));
        reviewRows_->addWidget(row);
    }
}

// Sets titles, visibility and enabled state for the bottom row. It reads the voice, the dictation,
// the teach-back step and the game, and the source list in refresh() has to name each of these.
void HandoverView::refreshActions() {
    const DrillVoiceView::Voice voice = host_->voice();
    const bool busy = voice.preparing || voice.speaking;
    exit_->setTitle(t(QStringLiteral("Back to practice"), QStringLiteral("Về bài luyện tập")));
    read_->setTitle(pack(QStringLiteral("Read")));
    // Reading aloud needs an idle voice, no dictation under way and an available voice. Interrupt
    // is the counterpart: while speech is being prepared, Read is off and Interrupt is on.
    read_->setEnabled(!busy && !dictating() && voice.voices);
    interrupt_->setTitle(pack(QStringLiteral("Interrupt")));
    interrupt_->setEnabled(busy);

    // Exactly one of the three flags holds, since an explanation takes precedence and the recap
    // splits the rest. Explaining shows endExplain_, the recap shows explain_ and restart_, and a
    // card shows next_.
    const bool explaining = games_->teachBack().explainStep().has_value();
    const bool atRecap = !explaining && game_->recap();
    const bool onCard = !explaining && !game_->recap();
    explain_->setVisible(atRecap);
    restart_->setVisible(atRecap);
    next_->setVisible(onCard);
    endExplain_->setVisible(explaining);
    explain_->setTitle(t(QStringLiteral("Explain"), QStringLiteral("Giải thích")));
    restart_->setTitle(game_->restartTitle(language()));
    next_->setTitle(t(QStringLiteral("Next"), QStringLiteral("Tiếp theo")));
    next_->setEnabled(game_->choice.has_value());
    endExplain_->setTitle(t(QStringLiteral("Back to recap"), QStringLiteral("Về tổng kết")));
}

// One order covers all the panes, because Qt passes over hidden and disabled widgets when tabbing.
// The list starts with the language picker's inner box, not the picker around it, and holds a null
// for editor_ outside the writing steps.
void HandoverView::refreshTabs() {
    QList<QWidget*> order{language_->box()};
    order += QList<QWidget*>(picks_.begin(), picks_.end());
    order += {tryIt_, editor_, doneExplain_, dictateExplain_, cancelExplain_, coachExplain_};
    order += QList<QWidget*>(transferPicks_.begin(), transferPicks_.end());
    order += {transferNext_, exit_, read_, interrupt_, explain_, restart_, next_, endExplain_};
    Drill::chainTabs(order, this);
}
