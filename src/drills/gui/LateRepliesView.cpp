/*
 * Draws the late replies drill and passes every press on to the games or the host. build() makes
 * all the widgets once, apart from the question editor. After that refresh() copies the running
 * game into game_, picks one of four panes from the game's step, the open question and Pel's
 * topic, and updates what the reported changes touch. A press never alters game_: moveGame()
 * changes a copy and hands it to the games, and the next refresh() reads the result. The question
 * editor lives only while its pane shows, so code that uses editor_ has to accept null.
 */
#include "drills/gui/LateRepliesView.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "course/LanguagePack.h"
#include "drills/LateRepliesText.h"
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

using Qt::StringLiterals::operator""_s;

// The card's letter on its teal tile.
class LetterBadge : public QWidget {
public:
    // The fixed height of 60 also sets the height of the card around the badge, because
    // buildPrediction() adds its margins to it. Change the two together.
    explicit LetterBadge(QWidget* parent) : QWidget(parent) { setFixedSize(48, 60); }
    // The letter is painted rather than held by a label, so it is also set as the accessible name.
    // Without that, a screen reader would find nothing to read here.
    void setLetter(const QString& letter) {
        letter_ = letter;
        setAccessibleName(letter);
        update();
    }
    const QString& letter() const { return letter_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Drill::teal());
        painter.drawPath(roundedPath(QRectF(rect()), 10));
        painter.setFont(Theme::font(Theme::Text::largeTitle, QFont::Bold));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    QString letter_;
};

// Installs the layout on `owner` straight away. A widget can hold one layout, so call this once
// per widget and build nested rows with row().
QVBoxLayout* column(QWidget* owner, int spacing, int margin = 0) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// The layout starts without a parent and belongs to nobody until a caller passes it to
// addLayout(). A negative spacing keeps the style's own gap: row(14) sets 14 pixels, while row()
// leaves the default in place.
QHBoxLayout* row(int spacing = -1) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

QFont bold(Theme::Text text) {
    return Theme::font(text, QFont::Bold);
}

}  // namespace

// The order matters. countDownIn() needs remaining_, which build() makes, and refresh() writes to
// widgets that must already exist.
LateRepliesView::LateRepliesView(DrillGames& games, std::unique_ptr<DrillScreenHost> host, QWidget* parent)
    : DrillScreen(games, std::move(host), parent) {
    setObjectName(QStringLiteral("late.view"));
    build();
    countDownIn(remaining_);
    // These are the five sources that refresh() tests for. A refresh step that depends on another
    // source needs that source added here as well.
    follow(Source::game | Source::voice | Source::dictation | Source::pelPane | Source::question);
    refresh();
}

// The editor is torn down here, while editor_ and the other members still exist. QWidget deletes
// the remaining children later, in its own destructor, after this class's members are gone.
LateRepliesView::~LateRepliesView() {
    keepEditor(false);
}

// A palette change can arrive before build() has made any labels, and the title_ test skips the
// recolouring then. Later changes recolour at once and mark everything changed, so the next
// refresh also redraws looks that are set outside refreshColours().
void LateRepliesView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && title_ != nullptr) {
        refreshColours();
        // Rows made in the old colours are made again.
        markChanged(Source::everything);
    }
}

// Makes every widget of the four panes and both side cards, leaving most texts empty for refresh()
// to fill in the current language. The shortcuts come last because they refer to buttons made
// earlier, among them interrupt_, which buildConversation() creates.
void LateRepliesView::build() {
    Fonts::installBundled();
    installWindowAccessibility();
    setFont(Theme::font(Theme::Text::base));
    auto* body = column(this, 14);

    auto* top = row();
    title_ = Drill::text(this, bold(Theme::Text::largeTitle), {}, QStringLiteral("late.title"));
    title_->setHeading(true);
    top->addWidget(title_, 1, Qt::AlignVCenter);
    language_ = languagePicker(QStringLiteral("late.language"));
    top->addWidget(language_, 0, Qt::AlignVCenter);
    body->addLayout(top);

    privacy_ = new SymbolLabel(QStringLiteral("rectangle.stack"), this);
    privacy_->setObjectName(QStringLiteral("late.privacy"));
    privacy_->setTextFont(Theme::font(Theme::Text::base));
    body->addWidget(privacy_);

    auto* scenes = row();
    // The place of a pill in scenes_ is its scene number: pill 2 calls select(2), and
    // refreshHeader() compares the same index with game_->scene(). The lambda copies n, since the
    // loop variable is gone by the time of a press.
    for (int n = 0; n < 3; ++n) {
        auto* pill = new Pill(this);
        pill->setObjectName(QStringLiteral("late.scene.%1").arg(n));
        pill->setAction([this, n] { moveGame([n](LateReplies& game) { game.select(n); }); });
        scenes_.append(pill);
        scenes->addWidget(pill);
    }
    scenes->addStretch(1);
    myQuestion_ =
        Drill::sessionButton<Pill>(this, QStringLiteral("late.myQuestion"), games_, *host_, &MyQuestion::beginQuestion);
    myQuestion_->setLook(true);
    scenes->addWidget(myQuestion_);
    scenes->addSpacing(4);
    stage_ = Drill::text(this, Theme::font(Theme::Text::headline), {}, QStringLiteral("late.stage"));
    stage_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    scenes->addWidget(stage_, 0, Qt::AlignVCenter);
    body->addLayout(scenes);

    // The coach and topics cards share the left side, and refresh() shows one of them at a time:
    // the coach during the predictions, the topics at the debrief. Their widths are fixed, so the
    // right pane takes all the remaining width.
    auto* panes = row(14);
    panes->addWidget(buildCoach(this));
    panes->addWidget(buildTopics(this));
    right_ = new RoundedCard(this);
    right_->setObjectName(QStringLiteral("late.pane"));
    right_->setRadius(18);
    right_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* frame = column(right_, 0, 20);
    // A long answer or panel scrolls inside the pane rather than being cut.
    scroll_ = new QScrollArea(right_);
    scroll_->setObjectName(QStringLiteral("late.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport and can grow taller than it. With the
    // horizontal bar off, anything wider than the pane would be out of reach, so rows added here
    // must fit or wrap.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area itself from taking the focus, so that Tab goes from control to
    // control. The focusChanged handler below does the scrolling for keyboard users instead.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("late.scrollContent"));
    content->setAutoFillBackground(false);
    auto* stack = column(content, 0);
    // This stretch and the one after the panes centre the prediction, the debrief or the
    // conversation when it is shorter than the viewport. Hidden widgets take no room in the
    // layout, so the three can share one column.
    stack->addStretch(1);
    // The panes are built under right_ and move to `content` when its layout takes them, because
    // addWidget() reparents. `content` itself has no owner until setWidget() gives it to the
    // scroll area.
    prediction_ = buildPrediction(right_);
    debrief_ = buildDebrief(right_);
    conversation_ = buildConversation(right_);
    question_ = buildQuestion(right_);
    for (QWidget* pane : {prediction_, debrief_, conversation_})
        stack->addWidget(pane);
    stack->addStretch(1);
    // The question panel sits at the top of the column and takes its height.
    stack->addWidget(question_, 1000);
    scroll_->setWidget(content);
    // setWidget() turns the content's fill on; the pane's card shows through.
    content->setAutoFillBackground(false);
    frame->addWidget(scroll_);
    panes->addWidget(right_, 1);
    // Brings a control that gains the focus into view, with 8 pixels to spare above or below.
    // `now` is null when the focus leaves the application, and widgets outside the scrolled
    // content are ignored. Passing `this` as the context ends the connection with the view, which
    // matters because qApp outlives it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && scroll_->widget()->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 0, 8);
    });
    body->addLayout(panes, 1);

    auto* bottom = row();
    back_ = new DefaultButton(this);
    back_->setObjectName(QStringLiteral("late.back"));
    // Ends the drill by clearing the game that the games hold. game_ keeps its last copy, so a
    // refresh that still runs afterwards has something to draw.
    back_->setAction([this] {
        if (games_ != nullptr)
            games_->setLateReplies(std::nullopt);
    });
    replay_ = new DefaultButton(this);
    replay_->setObjectName(QStringLiteral("late.replay"));
    replay_->setAction([this] { moveGame([](LateReplies& game) { game.replay(); }); });
    bottom->addWidget(back_);
    bottom->addStretch(1);
    bottom->addWidget(replay_);
    body->addLayout(bottom);

    backKey_ = Drill::shortcut(back_, QKeySequence(Qt::Key_Escape), [this] { back_->trigger(); });
    // On a Mac, Qt::CTRL stands for the Command key, so the shortcut is Command and the full stop
    // there and Ctrl and the full stop elsewhere.
    Drill::shortcut(interrupt_, QKeySequence(Qt::CTRL | Qt::Key_Period), [this] { interrupt_->trigger(); });
}

// The card has a fixed dark fill with white text in both light and dark mode. Its colours are
// therefore set once here, and refreshColours() leaves it alone. The topics card is made the same
// way.
QWidget* LateRepliesView::buildCoach(QWidget* parent) {
    coach_ = new RoundedCard(parent);
    coach_->setObjectName(QStringLiteral("late.coach"));
    coach_->setFill(rgb(0x102344));
    coach_->setRadius(18);
    coach_->setFixedWidth(240);
    coach_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* stack = column(coach_, 16, 18);
    coachPel_ = new SymbolLabel(QStringLiteral("sparkles"), coach_);
    coachPel_->setTextFont(bold(Theme::Text::title2));
    coachPel_->setColor(Qt::white);
    coachPel_->setText(QStringLiteral("Pel"));
    coachPel_->snug();
    stack->addWidget(coachPel_, 0, Qt::AlignHCenter);
    coachAvatar_ =
        new Avatar(PelPose::idle, {}, false, PelAvatar::pel, PelSky::observatory, PelAttention::none, coach_);
    coachAvatar_->setFixedHeight(138);
    stack->addWidget(coachAvatar_);
    feedback_ = Drill::text(coach_, Drill::sized(16, QFont::Medium), Qt::white, QStringLiteral("late.feedback"));
    feedback_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    feedback_->setExtraLineSpacing(3);
    stack->addWidget(feedback_);
    stack->addStretch(1);
    return coach_;
}

QWidget* LateRepliesView::buildTopics(QWidget* parent) {
    topics_ = new RoundedCard(parent);
    topics_->setObjectName(QStringLiteral("late.topics"));
    topics_->setFill(rgb(0x102344));
    topics_->setRadius(18);
    topics_->setFixedWidth(265);
    topics_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* stack = column(topics_, 8, 14);
    stack->addStretch(1);
    askPel_ = new SymbolLabel(QStringLiteral("sparkles"), topics_);
    askPel_->setTextFont(bold(Theme::Text::title2));
    askPel_->setColor(Qt::white);
    stack->addWidget(askPel_, 0, Qt::AlignHCenter);
    topicsAvatar_ =
        new Avatar(PelPose::idle, {}, false, PelAvatar::pel, PelSky::observatory, PelAttention::none, topics_);
    topicsAvatar_->setFixedHeight(102);
    stack->addWidget(topicsAvatar_);
    // As with the scenes, the place in asks_ is the topic number. The button passes n to askPel(),
    // and refreshTopics() compares the same n with the open topic to mark it as selected.
    for (int n = 0; n < 3; ++n) {
        auto* ask = new TopicStyle(topics_);
        ask->setObjectName(QStringLiteral("late.ask.%1").arg(n));
        ask->setAction([this, n] {
            if (games_ != nullptr)
                games_->pelPane().askPel(n);
        });
        asks_.append(ask);
        stack->addWidget(ask);
    }
    stack->addStretch(1);
    return topics_;
}

// Builds the incoming card, the three predictions and the verdict row. The place in choices_ is
// the number given to pick(), and refreshPrediction() uses it again to find the text and the
// chosen look.
QWidget* LateRepliesView::buildPrediction(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("late.prediction"));
    auto* stack = column(pane, 13);
    context_ = Drill::text(pane, Theme::font(Theme::Text::base), {}, QStringLiteral("late.context"));
    stack->addWidget(context_);
    cardBox_ = new RoundedCard(pane);
    cardBox_->setObjectName(QStringLiteral("late.card"));
    cardBox_->setRadius(14);
    cardBox_->setFill(Theme::alpha(Drill::teal(), 0.1));
    // The badge's height of 60 plus the margins of 12 above and below gives 84, so the card keeps
    // its height even when its texts are short.
    cardBox_->setMinimumHeight(84);
    auto* box = new QHBoxLayout(cardBox_);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(14);
    auto* badge = new LetterBadge(cardBox_);
    badge->setObjectName(QStringLiteral("late.badge"));
    // The badge is kept as a plain widget because LetterBadge is local to this source file.
    // refreshPrediction() casts it back, so nothing but a LetterBadge may be stored here.
    badge_ = badge;
    box->addWidget(badge_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    incoming_ = Drill::text(cardBox_, Theme::font(Theme::Text::callout), {}, QStringLiteral("late.incoming"));
    cardText_ = Drill::text(cardBox_, bold(Theme::Text::title3), {}, QStringLiteral("late.cardText"));
    texts->addWidget(incoming_);
    texts->addWidget(cardText_);
    box->addLayout(texts, 1);
    stack->addWidget(cardBox_);
    for (int i = 0; i < 3; ++i) {
        auto* choice = new ChoiceStyle(pane);
        choice->setObjectName(QStringLiteral("late.choice.%1").arg(i));
        choice->setAction([this, i] { moveGame([i](LateReplies& game) { game.pick(i); }); });
        choices_.append(choice);
        stack->addWidget(choice);
    }
    auto* verdict = row();
    verdict_ = Drill::text(pane, Theme::font(Theme::Text::headline), {}, QStringLiteral("late.verdict"));
    verdict->addWidget(verdict_, 1, Qt::AlignVCenter);
    next_ = new Pill(pane);
    next_->setObjectName(QStringLiteral("late.next"));
    next_->setAction([this] { moveGame([](LateReplies& game) { game.next(); }); });
    verdict->addWidget(next_);
    stack->addLayout(verdict);
    return pane;
}

QWidget* LateRepliesView::buildDebrief(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("late.debrief"));
    auto* stack = column(pane, 16);
    ruleTitle_ = new SymbolLabel(QStringLiteral("chevron.left.forwardslash.chevron.right"), pane);
    ruleTitle_->setObjectName(QStringLiteral("late.ruleTitle"));
    ruleTitle_->setTextFont(bold(Theme::Text::title2));
    stack->addWidget(ruleTitle_);
    rule_ = Drill::text(pane, Theme::font(Theme::Text::base), {}, QStringLiteral("late.rule"));
    stack->addWidget(rule_);
    codeBox_ = new RoundedCard(pane);
    codeBox_->setRadius(10);
    auto* code = column(codeBox_, 0, 12);
    code_ =
        Drill::text(codeBox_, Fonts::mono(Theme::style(Theme::Text::body).pixelSize), {}, QStringLiteral("late.code"));
    code->addWidget(code_);
    stack->addWidget(codeBox_);
    stack->addWidget(new Divider(pane));
    testTitle_ = new SymbolLabel(QStringLiteral("testtube.2"), pane);
    testTitle_->setObjectName(QStringLiteral("late.testTitle"));
    testTitle_->setTextFont(Theme::font(Theme::Text::headline));
    stack->addWidget(testTitle_);
    test_ = Drill::text(pane, Theme::font(Theme::Text::base), {}, QStringLiteral("late.test"));
    stack->addWidget(test_);
    return pane;
}

// Builds the question, Pel's answer with its voice controls, the restatements, the deeper question
// and the way back. Since refreshConversation() hides and disables parts of it one by one, each
// part that can vanish is its own widget or, like deeperBlock_, a wrapper.
QWidget* LateRepliesView::buildConversation(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("late.conversation"));
    auto* stack = column(pane, 9);
    asked_ = Drill::text(pane, bold(Theme::Text::title2), {}, QStringLiteral("late.question"));
    stack->addWidget(asked_);
    answerBox_ = new RoundedCard(pane);
    answerBox_->setRadius(14);
    answerBox_->setFill(Theme::alpha(Drill::teal(), 0.1));
    auto* box = column(answerBox_, 8, 16);
    auto* voice = row();
    answerPel_ = new SymbolLabel(QStringLiteral("sparkles"), answerBox_);
    answerPel_->setTextFont(Theme::font(Theme::Text::headline));
    answerPel_->setText(QStringLiteral("Pel"));
    answerPel_->snug();
    voice->addWidget(answerPel_);
    voice->addStretch(1);
    voiceStatus_ = Drill::text(answerBox_, Theme::font(Theme::Text::base), {}, QStringLiteral("late.voiceStatus"));
    voiceStatus_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    voice->addWidget(voiceStatus_);
    box->addLayout(voice);
    answer_ = Drill::text(answerBox_, Drill::sized(16, QFont::Medium), {}, QStringLiteral("late.answer"));
    answer_->setExtraLineSpacing(3);
    box->addWidget(answer_);
    auto* buttons = row();
    read_ = Drill::sessionButton<Pill>(answerBox_, QStringLiteral("late.read"), games_, *host_, &PelPane::readPel);
    interrupt_ = Drill::sessionButton<DefaultButton>(answerBox_, QStringLiteral("late.interrupt"), games_, *host_,
                                                     &DrillScreenHost::interrupt);
    buttons->addWidget(read_);
    buttons->addWidget(interrupt_);
    buttons->addStretch(1);
    box->addLayout(buttons);
    stack->addWidget(answerBox_);

    auto* restate = row();
    // The helper captures by reference because it is used only inside this function. The press
    // handler outlives the function, so it takes `this` and a copy of `style`; capturing locals by
    // reference there would leave it with dangling references.
    auto restateButton = [&](const QString& name, PelRestatement style) {
        auto* button = new DefaultButton(pane);
        button->setObjectName(name);
        button->setAction([this, style] {
            if (games_ != nullptr)
                games_->pelPane().restate(style);
        });
        restate->addWidget(button);
        return button;
    };
    example_ = restateButton(QStringLiteral("late.example"), PelRestatement::example);
    simpler_ = restateButton(QStringLiteral("late.simpler"), PelRestatement::simpler);
    original_ = restateButton(QStringLiteral("late.original"), PelRestatement::original);
    restate->addStretch(1);
    stack->addLayout(restate);

    // The caption and its button share one widget, so a single setVisible() removes both once the
    // deeper answer is open.
    deeperBlock_ = new QWidget(pane);
    auto* deeper = column(deeperBlock_, 5);
    deeperCaption_ = Drill::text(deeperBlock_, bold(Theme::Text::callout), {}, QStringLiteral("late.deeperCaption"));
    deeper->addWidget(deeperCaption_);
    deeper_ =
        Drill::sessionButton<Pill>(deeperBlock_, QStringLiteral("late.deeper"), games_, *host_, &PelPane::askDeeper);
    deeper_->setLook(true);
    deeper->addWidget(deeper_, 0, Qt::AlignLeft);
    stack->addWidget(deeperBlock_);

    dismiss_ =
        Drill::sessionButton<DefaultButton>(pane, QStringLiteral("late.dismiss"), games_, *host_, &PelPane::dismissPel);
    stack->addWidget(dismiss_, 0, Qt::AlignLeft);
    return pane;
}

// Builds the frame for the editor but not the editor, which keepEditor() puts in when the pane
// opens. Below the divider sit all the possible outcomes of a search, and refreshQuestion() shows
// one outcome at most.
QWidget* LateRepliesView::buildQuestion(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("late.questionPanel"));
    auto* stack = column(pane, 10);
    auto* header = row();
    questionTitle_ = Drill::text(pane, bold(Theme::Text::title2), {}, QStringLiteral("late.questionTitle"));
    questionTitle_->setHeading(true);
    header->addWidget(questionTitle_, 1, Qt::AlignVCenter);
    endQuestion_ = Drill::sessionButton<DefaultButton>(pane, QStringLiteral("late.endQuestion"), games_, *host_,
                                                       &MyQuestion::endQuestion);
    header->addWidget(endQuestion_);
    stack->addLayout(header);
    hint_ = Drill::text(pane, Theme::font(Theme::Text::body), {}, QStringLiteral("late.questionHint"));
    stack->addWidget(hint_);
    editorFrame_ = new EditorFrame(10, 0.55, pane);
    editorFrame_->setObjectName(QStringLiteral("late.questionFrame"));
    editorFrame_->setFixedHeight(68);
    stack->addWidget(editorFrame_);

    // The row has a fixed height of 34, so swapping Dictate and Find for Done, the countdown and
    // Cancel doesn't shift the lines below it.
    auto* controlsHost = new QWidget(pane);
    controlsHost->setFixedHeight(34);
    auto* controls = new QHBoxLayout(controlsHost);
    controls->setContentsMargins(0, 0, 0, 0);
    doneQuestion_ = Drill::sessionButton<Pill>(controlsHost, QStringLiteral("late.doneQuestion"), games_, *host_,
                                               &DrillScreenHost::doneSpeaking);
    doneQuestion_->setLook(true);
    remaining_ = Drill::text(controlsHost, Fonts::mono(Theme::style(Theme::Text::base).pixelSize), {},
                             QStringLiteral("late.remaining"));
    remaining_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    dictateQuestion_ = Drill::sessionButton<DefaultButton>(controlsHost, QStringLiteral("late.dictateQuestion"), games_,
                                                           *host_, &MyQuestion::dictateQuestion);
    cancelQuestion_ = Drill::sessionButton<DefaultButton>(controlsHost, QStringLiteral("late.cancelQuestion"), games_,
                                                          *host_, &DrillScreenHost::cancelDictation);
    findQuestion_ = Drill::sessionButton<Pill>(controlsHost, QStringLiteral("late.findQuestion"), games_, *host_,
                                               &MyQuestion::findQuestion);
    findQuestion_->setLook(true);
    controls->addWidget(doneQuestion_);
    controls->addWidget(remaining_, 0, Qt::AlignVCenter);
    controls->addWidget(dictateQuestion_);
    controls->addStretch(1);
    controls->addWidget(cancelQuestion_);
    controls->addWidget(findQuestion_);
    stack->addWidget(controlsHost);

    micLine_ = new SymbolLabel(QStringLiteral("mic.slash"), pane);
    micLine_->setObjectName(QStringLiteral("late.micLine"));
    micLine_->setTextFont(Theme::font(Theme::Text::headline));
    stack->addWidget(micLine_);
    micNote_ = Drill::text(pane, Theme::font(Theme::Text::callout), {}, QStringLiteral("late.micNote"));
    stack->addWidget(micNote_);
    stack->addWidget(new Divider(pane));

    resultCaption_ = Drill::text(pane, bold(Theme::Text::callout), {}, QStringLiteral("late.suggestionCaption"));
    stack->addWidget(resultCaption_);
    suggestion_ = Drill::text(pane, Theme::font(Theme::Text::headline), {}, QStringLiteral("late.suggestion"));
    stack->addWidget(suggestion_);
    openQuestion_ = Drill::sessionButton<Pill>(pane, QStringLiteral("late.openQuestion"), games_, *host_,
                                               &MyQuestion::openQuestion);
    openQuestion_->setLook(true);
    stack->addWidget(openQuestion_, 0, Qt::AlignLeft);
    loading_ = Drill::text(pane, Theme::font(Theme::Text::headline), {}, QStringLiteral("late.questionAILoading"));
    stack->addWidget(loading_);
    failed_ = Drill::text(pane, Theme::font(Theme::Text::headline), {}, QStringLiteral("late.questionAIFailed"));
    stack->addWidget(failed_);
    noMatch_ = Drill::text(pane, Theme::font(Theme::Text::headline), {}, QStringLiteral("late.noMatch"));
    stack->addWidget(noMatch_);
    tryAI_ = Drill::sessionButton<DefaultButton>(pane, QStringLiteral("late.tryQuestionAI"), games_, *host_,
                                                 &MyQuestion::tryQuestionAI);
    stack->addWidget(tryAI_, 0, Qt::AlignLeft);
    notice_ = Drill::text(pane, Theme::font(Theme::Text::body), {}, QStringLiteral("late.notice"));
    stack->addWidget(notice_);
    stack->addStretch(1);
    return pane;
}

// Runs `move` on a copy of the current game and writes the copy back, so the games receive one
// finished change rather than a half-made one. With no game running, `move` is skipped and the
// empty value goes back unchanged. game_ is left alone here: refresh() is the one place that
// updates it.
void LateRepliesView::moveGame(const std::function<void(LateReplies&)>& move) {
    if (games_ == nullptr)
        return;
    std::optional<LateReplies> game = games_->lateReplies();
    if (game)
        move(*game);
    games_->setLateReplies(std::move(game));
}

// Brings the whole view up to date in a fixed order: choose the pane, fill and show the widgets,
// create or remove the editor, rebuild the tab order, settle the focus, then announce the news.
// Each later step reads what the earlier ones left behind, so moving one can make it work on old
// texts or on a missing editor.
void LateRepliesView::refresh() {
    refresh_.cancel();
    // An empty game doesn't clear game_, so the view goes on drawing the last one after the drill
    // has ended. If there has never been a game, the next test returns before anything is
    // dereferenced.
    if (games_ != nullptr && games_->lateReplies())
        game_ = games_->lateReplies();
    if (!game_ || games_ == nullptr)
        return;
    const DrillGames& cards = *games_;

    // Taken before any widget is hidden, because Qt moves the focus away from a focused widget
    // that gets hidden. The QPointer turns null if that widget is deleted on the way, as the
    // editor may be. settleFocus() gets it back at the end.
    const QPointer<QWidget> focused = holdFocus();

    const bool atDebrief = game_->step() == 2;
    const std::optional<QString> question = cards.pelPane().pelQuestion();
    const std::optional<QString> answer = cards.pelPane().pelAnswer();
    const Pane before = pane_;
    // Before step 2 the prediction always shows. At the debrief an open question of the user's own
    // wins over Pel's topic. The conversation needs the topic, the question and the answer all
    // present, and that is what makes it valid to dereference them further down.
    if (!atDebrief)
        pane_ = Pane::prediction;
    else if (cards.myQuestion().questionActive())
        pane_ = Pane::question;
    else if (cards.pelPane().pelTopic() && question && answer)
        pane_ = Pane::conversation;
    else
        pane_ = Pane::debrief;
    unsigned changes = takeChanges();
    // A pane that comes into view is drawn whole.
    if (pane_ != before)
        changes = Source::everything;
    // Tells whether at least one of the given sources changed. If only the voice changed while the
    // conversation shows, the topics and the conversation are redrawn, and the header is skipped.
    const auto shows = [changes](unsigned sources) { return (changes & sources) != 0; };

    // Painting stops until the end of the method, so the user never sees two panes at once or a
    // half-filled one. An early return added between here and setUpdatesEnabled(true) would leave
    // the view frozen.
    setUpdatesEnabled(false);
    if (changes == Source::everything)
        refreshColours();
    if (shows(Source::game | Source::question))
        refreshHeader();
    coach_->setVisible(!atDebrief);
    topics_->setVisible(atDebrief);
    prediction_->setVisible(pane_ == Pane::prediction);
    debrief_->setVisible(pane_ == Pane::debrief);
    conversation_->setVisible(pane_ == Pane::conversation);
    question_->setVisible(pane_ == Pane::question);
    if (atDebrief && shows(Source::game | Source::pelPane | Source::voice))
        refreshTopics();
    else if (!atDebrief && shows(Source::game))
        refreshCoach();
    if (pane_ == Pane::prediction && shows(Source::game))
        refreshPrediction();
    else if (pane_ == Pane::debrief && shows(Source::game))
        refreshDebrief();
    else if (pane_ == Pane::conversation && shows(Source::game | Source::pelPane | Source::voice))
        refreshConversation(*cards.pelPane().pelTopic(), *question, *answer);
    // Runs on every refresh, whatever changed, and does nothing if the editor already matches the
    // pane. It has to come before refreshTabs() and settleFocus(), which both take editor_.
    keepEditor(pane_ == Pane::question);
    if (pane_ == Pane::question && shows(Source::game | Source::question | Source::dictation))
        refreshQuestion();

    back_->setTitle(t(QStringLiteral("Back to practice"), QStringLiteral("Về bài luyện tập")));
    // While the user's own question is open, Escape must not leave the drill. In that state the
    // editor has its own cancel action, set in keepEditor(), which closes the question.
    backKey_->setEnabled(!games_->myQuestion().questionActive());
    replay_->setTitle(t(QStringLiteral("Replay scene"), QStringLiteral("Chơi lại tình huống")));
    refreshTabs();
    settleFocus(focused, doneQuestion_, dictateQuestion_, cancelQuestion_, editor_);
    // news() reads its words from the labels and checks which of them are visible, so it must
    // follow all the refresh steps above.
    tell(news());
    setUpdatesEnabled(true);

    followMic();
}

// The order is the order of preference, and the entries aren't checked here. editor_ is null
// outside the question panel, next_ is disabled until the prediction is right, and others may be
// hidden, so a user of the list has to pass over such entries.
QList<QWidget*> LateRepliesView::onward() const {
    // The advance once the prediction is right, else the predictions; at the
    // debrief the panel's editor, Pel's answer, the topics.
    QList<QWidget*> next{next_};
    next += QList<QWidget*>(choices_.begin(), choices_.end());
    next += {editor_, read_, example_, simpler_};
    next += QList<QWidget*>(asks_.begin(), asks_.end());
    next += {myQuestion_, replay_};
    return next;
}

QStringList LateRepliesView::news() const {
    // A prediction's verdict with Pel's coaching, Pel's answer, what My
    // question found or could not find.
    switch (pane_) {
        case Pane::prediction: return {game_->choice() ? verdict_->text() : QString(), feedback_->text()};
        case Pane::conversation: return {answer_->text()};
        case Pane::question:
            // refreshQuestion() shows at most one of these labels, so the first visible one is the
            // whole outcome. isVisibleTo() asks whether the label would show along with this view,
            // which also works while the window itself is hidden. A suggestion is returned with
            // its caption, which says whether it is just a possible match.
            for (FitLabel* shown : {suggestion_, loading_, failed_, noMatch_, notice_})
                if (shown->isVisibleTo(this))
                    return {shown == suggestion_ ? resultCaption_->text() : QString(), shown->text()};
            return {};
        case Pane::debrief: break;
    }
    return {};
}

// These labels are given explicit colours and so don't follow the palette by themselves; a new
// label in the theme's text colour has to be added to one of the lists. Reading the Active group
// keeps the colours the same when the window loses the focus.
void LateRepliesView::refreshColours() {
    const QColor primary = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor secondary = Drill::secondaryText(this);
    right_->setFill(palette().color(QPalette::Active, QPalette::Base));
    codeBox_->setFill(Theme::alpha(Drill::secondary(this), 0.09));
    Theme::setScrollBarInk(scroll_, primary);
    for (FitLabel* label : {title_,   stage_,      context_,     cardText_, verdict_,       rule_,  code_,
                            test_,    asked_,      voiceStatus_, answer_,   questionTitle_, hint_,  remaining_,
                            micNote_, suggestion_, loading_,     failed_,   noMatch_,       notice_})
        label->setColor(primary);
    for (SymbolLabel* label : {ruleTitle_, testTitle_, answerPel_, micLine_})
        label->setColor(primary);
    privacy_->setColor(secondary);
    incoming_->setColor(secondary);
    deeperCaption_->setColor(secondary);
    resultCaption_->setColor(secondary);
}

void LateRepliesView::refreshHeader() {
    title_->setText(t(QStringLiteral("Late replies"), QStringLiteral("Phản hồi đến muộn")));
    language_->show(language());
    privacy_->setText(t(QStringLiteral("Fictional cards · On device · Nothing saved"),
                        QStringLiteral("Thẻ giả lập · Xử lý trên máy · Không lưu dữ liệu")));
    for (int n = 0; n < scenes_.size(); ++n) {
        Pill* pill = scenes_[n];
        pill->setTitle(LateRepliesText::sceneName(n, language()));
        pill->setLook(game_->scene() == n, true);
        pill->setSelectedTrait(game_->scene() == n);
    }
    // The button is offered at the debrief while the panel is closed. Once the panel is open,
    // Close question takes over.
    myQuestion_->setVisible(game_->step() == 2 && !games_->myQuestion().questionActive());
    myQuestion_->setTitle(t(QStringLiteral("My question"), QStringLiteral("Câu hỏi của tôi")));
    stage_->setText(LateRepliesText::stageName(*game_, language()));
    Drill::snug(stage_);
}

void LateRepliesView::refreshCoach() {
    coachAvatar_->set(PelPose::idle, QString(), false, PelAvatar::pel, PelSky::observatory);
    feedback_->setText(LateRepliesText::coaching(*game_, language()));
}

void LateRepliesView::refreshTopics() {
    askPel_->setText(t(QStringLiteral("Ask Pel"), QStringLiteral("Hỏi Pel")));
    askPel_->snug();
    const DrillVoiceView::Voice voice = host_->voice();
    topicsAvatar_->set(voice.pose, voice.cue, false, PelAvatar::pel, PelSky::observatory);
    const DrillGames& cards = *games_;
    for (int n = 0; n < asks_.size(); ++n) {
        TopicStyle* ask = asks_[n];
        ask->setTitle(LateRepliesText::topicQuestion(*game_, n, false, language()));
        // pelTopic() is optional, and an empty one equals no number, so with no topic open none of
        // the buttons is marked as selected.
        const bool selected = cards.pelPane().pelTopic() == n;
        ask->setLook(LateRepliesText::topicName(n, language()), selected);
        ask->setSelectedTrait(selected);
    }
}

void LateRepliesView::refreshPrediction() {
    context_->setText(LateRepliesText::context(*game_, language()));
    static_cast<LetterBadge*>(badge_)->setLetter(LateRepliesText::letter(*game_));
    incoming_->setText(t(QStringLiteral("Incoming card"), QStringLiteral("Thẻ vừa đến")));
    cardText_->setText(LateRepliesText::card(*game_, language()));
    for (int i = 0; i < choices_.size(); ++i) {
        ChoiceStyle* choice = choices_[i];
        choice->setTitle(LateRepliesText::prediction(i, language()));
        choice->setLook(game_->choice() == i, game_->correct());
        // A wrong pick leaves all three choices enabled, so the user can try again. A right one
        // locks them and, a few lines below, enables next_: exactly one of the two ways on is open
        // at a time.
        choice->setEnabled(!game_->correct());
    }
    verdict_->setText(LateRepliesText::verdict(*game_, language()));
    next_->setTitle(LateRepliesText::nextTitle(*game_, language()));
    next_->setLook(game_->correct());
    next_->setEnabled(game_->correct());
}

void LateRepliesView::refreshDebrief() {
    ruleTitle_->setText(t(QStringLiteral("Developer rule"), QStringLiteral("Quy tắc lập trình")));
    rule_->setText(LateRepliesText::rule(*game_, language()));
    // The code sample takes no language, unlike the texts around it, so it reads the same in
    // English and Vietnamese.
    code_->setText(LateRepliesText::code(*game_));
    testTitle_->setText(t(QStringLiteral("Advanced test"), QStringLiteral("Kiểm thử nâng cao")));
    test_->setText(LateRepliesText::test(*game_, language()));
}

// Takes the topic, question and answer from refresh(), which has already checked that all three
// exist, so nothing is unwrapped here.
void LateRepliesView::refreshConversation(int topic, const QString& question, const QString& answer) {
    const DrillVoiceView::Voice voice = host_->voice();
    const bool busy = voice.preparing || voice.speaking;
    asked_->setText(question);
    answer_->setText(answer);
    // The status follows the voice. While it prepares, the line says so, Read is disabled and
    // Interrupt is enabled. When it is idle with voices installed, the text is empty, the line is
    // hidden and Read is enabled. When it is idle without voices, the line says that reading aloud
    // is unavailable and both buttons are disabled.
    QString status;
    if (busy)
        status = pack(voice.preparing ? QStringLiteral("Preparing voice…") : QStringLiteral("Speaking"));
    else if (!voice.voices)
        status = pack(QStringLiteral("Read aloud unavailable"));
    voiceStatus_->setText(status);
    voiceStatus_->setVisible(!status.isEmpty());
    Drill::snug(voiceStatus_);
    read_->setTitle(pack(QStringLiteral("Read")));
    read_->setLook(!busy && voice.voices, false, true);
    read_->setEnabled(!busy && voice.voices);
    interrupt_->setTitle(pack(QStringLiteral("Interrupt")));
    interrupt_->setEnabled(busy);
    // The restatement now on screen can't be asked for again: Example and Simpler are disabled in
    // turn, while Original disappears when the original wording is what shows.
    const PelRestatement restatement = games_->pelPane().restatement();
    example_->setTitle(t(QStringLiteral("Example"), QStringLiteral("Ví dụ")));
    example_->setEnabled(restatement != PelRestatement::example);
    simpler_->setTitle(t(QStringLiteral("Simpler"), QStringLiteral("Đơn giản hơn")));
    simpler_->setEnabled(restatement != PelRestatement::simpler);
    original_->setTitle(t(QStringLiteral("Original"), QStringLiteral("Câu gốc")));
    original_->setVisible(restatement != PelRestatement::original);
    deeperBlock_->setVisible(!games_->pelPane().deeper());
    deeperCaption_->setText(t(QStringLiteral("Go deeper"), QStringLiteral("Tìm hiểu sâu hơn")));
    // The `true` asks for the topic's deeper question, where refreshTopics() passes false for the
    // first one.
    deeper_->setTitle(LateRepliesText::topicQuestion(*game_, topic, true, language()));
    dismiss_->setTitle(t(QStringLiteral("Back to debrief"), QStringLiteral("Về phần giải thích")));
}

void LateRepliesView::refreshQuestion() {
    questionTitle_->setText(t(QStringLiteral("My question"), QStringLiteral("Câu hỏi của tôi")));
    endQuestion_->setTitle(t(QStringLiteral("Close question"), QStringLiteral("Đóng câu hỏi")));
    const std::optional<QString> cue = games_->myQuestion().questionCue();
    // A cue from the games replaces the standing hint. The number six is written into both strings
    // and isn't counted from the prepared questions, so it has to be edited if their number
    // changes.
    hint_->setText(
        cue ? *cue
            : t(QStringLiteral("Find one of six prepared questions for this scene. Use fictional details only."),
                QStringLiteral("Tìm một trong sáu câu hỏi có sẵn cho tình huống này. Chỉ dùng chi tiết giả lập.")));

    // Two flags give three states. With no dictation, Dictate and Find show. While dictating with
    // the microphone on, Done, the countdown and Cancel show. While dictating with it off, during
    // preparation or processing, Cancel alone is left, as there is no speech to finish.
    const bool dictating = this->dictating();
    const bool micOn = this->micOn();
    doneQuestion_->setVisible(dictating && micOn);
    remaining_->setVisible(dictating && micOn);
    cancelQuestion_->setVisible(dictating);
    dictateQuestion_->setVisible(!dictating);
    findQuestion_->setVisible(!dictating);
    doneQuestion_->setTitle(pack(QStringLiteral("Done speaking")));
    cancelQuestion_->setTitle(pack(QStringLiteral("Cancel")));
    dictateQuestion_->setTitle(t(QStringLiteral("Dictate question"), QStringLiteral("Nhập bằng mic")));
    findQuestion_->setTitle(t(QStringLiteral("Find"), QStringLiteral("Tìm")));
    tick();

    micLine_->setVisible(dictating);
    micNote_->setVisible(!dictating);
    if (dictating) {
        // The microphone state is tested first, then the phase within it. In the processing phase
        // with the microphone off, the line reads "Mic off · Finishing on device…"; with it on and
        // no voice detected yet, it reads "Mic on · Listening".
        const QString word =
            micOn ? pack(host_->dictation() == DrillDictationView::Phase::detected ? QStringLiteral("Voice detected")
                                                                                   : QStringLiteral("Listening"))
                  : pack(host_->dictation() == DrillDictationView::Phase::processing
                             ? QStringLiteral("Finishing on device…")
                             : QStringLiteral("Preparing on-device dictation…"));
        micLine_->setText((micOn ? t(QStringLiteral("Mic on · "), QStringLiteral("Mic bật · "))
                                 : t(QStringLiteral("Mic off · "), QStringLiteral("Mic tắt · "))) +
                          word);
        micLine_->setSymbol(micOn ? QStringLiteral("mic.fill") : QStringLiteral("mic.slash"));
    } else {
        // The limit of 20 seconds is plain text in both languages and isn't read from the
        // countdown, so a different limit means changing these strings too.
        micNote_->setText(t(
            QStringLiteral(
                "Mic off. Dictation stays on device until Done speaking or 20 seconds. Review the text before Find."),
            QStringLiteral(
                "Mic tắt. Đọc chính tả trên máy đến khi chọn Nói xong hoặc hết 20 giây. Kiểm tra trước khi bấm Tìm.")));
    }

    // Under the controls, the first that holds: the suggestion, the model
    // at work, its failure, no match, the dictation's notice.
    const MyQuestion& question = games_->myQuestion();
    const std::optional<QString> suggested = question.suggestedQuestion();
    const QString notice = host_->notice();
    // Each flag excludes the ones before it, so at most one is true. If a search found no match
    // and the model is then set to work, showLoading turns true, and the no-match line goes away
    // together with its button, even if noMatch() still holds.
    const bool showSuggestion = suggested.has_value();
    const bool showLoading = !showSuggestion && question.questionAILoading();
    const bool showFailed = !showSuggestion && !showLoading && question.questionAIFailed();
    const bool showNoMatch = !showSuggestion && !showLoading && !showFailed && question.noMatch();
    const bool showNotice = !showSuggestion && !showLoading && !showFailed && !showNoMatch && !notice.isEmpty();
    resultCaption_->setVisible(showSuggestion);
    suggestion_->setVisible(showSuggestion);
    openQuestion_->setVisible(showSuggestion);
    loading_->setVisible(showLoading);
    failed_->setVisible(showFailed);
    noMatch_->setVisible(showNoMatch);
    // Tied to the no-match line, so the model is offered after the ordinary search has come up
    // empty and while the question still allows a try.
    tryAI_->setVisible(showNoMatch && question.canTryQuestionAI());
    notice_->setVisible(showNotice);
    resultCaption_->setText(
        question.questionAIProposed()
            ? t(QStringLiteral("Possible match · Check the meaning"), QStringLiteral("Có thể phù hợp · Kiểm tra lại ý"))
            : t(QStringLiteral("Suggested question"), QStringLiteral("Câu hỏi gợi ý")));
    suggestion_->setText(suggested.value_or(QString()));
    openQuestion_->setTitle(t(QStringLiteral("Open answer"), QStringLiteral("Mở câu trả lời")));
    loading_->setText(
        t(QStringLiteral("Looking for a match on this computer…"), QStringLiteral("Đang tìm câu phù hợp trên máy…")));
    failed_->setText(t(QStringLiteral("No suggestion available. Rephrase or choose a question on the left."),
                       QStringLiteral("Chưa có gợi ý. Hãy diễn đạt lại hoặc chọn câu bên trái.")));
    noMatch_->setText(t(QStringLiteral("No close match. Try rephrasing or choose a question on the left."),
                        QStringLiteral("Chưa tìm thấy câu phù hợp. Hãy diễn đạt lại hoặc chọn câu bên trái.")));
    tryAI_->setTitle(t(QStringLiteral("Try on-device AI"), QStringLiteral("Thử AI trên máy")));
    notice_->setText(notice);
}

// Creates or removes the question editor so that it exists exactly when `shown` is true. A call
// that changes nothing returns at once, which keeps the text and cursor of a live editor through
// each refresh. Without the games no editor is made, and editor_ stays null.
void LateRepliesView::keepEditor(bool shown) {
    if ((editor_ != nullptr) == shown)
        return;
    if (editor_ != nullptr) {
        // editor_ is cleared before the teardown, so code that runs during it finds no editor on
        // screen, and a nested keepEditor(false) returns at the first test instead of tearing the
        // same editor down twice.
        DraftEditor* leaving = editor_;
        editor_ = nullptr;
        Drill::tearDown(leaving);
        return;
    }
    if (games_ == nullptr)
        return;
    editor_ = Drill::editor(editorFrame_, QStringLiteral("late.questionInput"),
                            host_->language().text(QStringLiteral("My question"), QStringLiteral("Câu hỏi của tôi")));
    cancelWith(editor_, [](DrillGames& games) { games.myQuestion().endQuestion(); });
    games_->myQuestion().attachQuestion(editor_);
    // Qt doesn't show a child that is added to a parent already on screen until show() is called.
    // If the view isn't visible yet, the editor appears along with it later.
    if (isVisible())
        editor_->show();
}

// Rebuilt on every refresh because the editor comes and goes: an order made earlier would miss a
// new one. The list runs from the top of the window down, holds the controls of all the panes
// whether visible or not, and contains a null in the editor's place while there is none.
void LateRepliesView::refreshTabs() {
    QList<QWidget*> order{language_->box()};
    order += QList<QWidget*>(scenes_.begin(), scenes_.end());
    order += myQuestion_;
    order += QList<QWidget*>(asks_.begin(), asks_.end());
    order += QList<QWidget*>(choices_.begin(), choices_.end());
    order += {next_,           read_,         interrupt_,    example_, simpler_,      original_,
              deeper_,         dismiss_,      endQuestion_,  editor_,  doneQuestion_, dictateQuestion_,
              cancelQuestion_, findQuestion_, openQuestion_, tryAI_,   back_,         replay_};
    Drill::chainTabs(order, this);
}
