/*
 * Shows one practice case as a scrolling column of question, hint, answer and follow-up sections
 * on a rounded card, or hosts a café view in place of those sections. The constructors build the
 * widgets once; after that PartnerMaterial::refresh pulls the current state from the session and
 * passes each visible section its text through CaseSection::refresh. Button presses go to the
 * session, which is looked up again at each press and may be null. PartnerMaterial also sizes the
 * scrolled content itself and remembers the last identity, stage and follow-up, so that a refresh
 * can tell whether to scroll to the top or to the answer.
 */
#include "partner/gui/PartnerMaterial.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerButtons.h"
#include "partner/gui/PartnerCafeView.h"
#include "partner/gui/PartnerContext.h"
#include "partner/gui/PartnerWidgets.h"
#include "persona/PartnerFollowUp.h"
#include "persona/PelRestatement.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Symbols.h"

namespace {

// Case text is shown as plain text because a QLabel by default detects markup: a text holding
// "<b>" would otherwise lose those characters and turn bold. The mouse can select the text for
// copying.
QLabel* selectable(QWidget* parent, const QFont& font) {
    auto* text = new QLabel(parent);
    text->setFont(font);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return text;
}

// Works on a copy of the label's palette so that the other roles stay as they are; WindowText is
// the role a QLabel draws its text in.
void setInk(QLabel* text, const QColor& colour) {
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
}

// A menu item takes a single & as the mark of a shortcut letter and hides it, so each one is
// doubled: "Q&A" becomes "Q&&A" and reads "Q&A" in the menu.
QString menuText(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The order here is the order down the column. An index into this array is also the index into
// sections_ and dividers_.
constexpr std::array<PartnerPractice::Part, 4> parts = {PartnerPractice::Part::question, PartnerPractice::Part::hint,
                                                        PartnerPractice::Part::answer, PartnerPractice::Part::followUp};

// Indexed by segment of the coaching control, so the order must match the labels given to
// setSegments in refresh. A swapped pair would show one style and ask for another.
constexpr std::array<PelRestatement::Style, 4> styles = {PelRestatement::original, PelRestatement::simpler,
                                                         PelRestatement::example, PelRestatement::why};

}  // namespace

// Which controls exist depends on the part: the studio button and its status line belong to the
// question, while the follow-up menu, coach button, style control, guide line and provenance
// belong to the answer. Code that touches them has to test the part or the pointer first, as
// refresh does.
CaseSection::CaseSection(const PartnerContext& context, PartnerPractice::Part part, QWidget* parent)
    : QWidget(parent), context_(context), part_(part) {
    // Set before the title is made, since the title's own name is built from objectName().
    setObjectName(QStringLiteral("partner.section.") + PartnerPractice::toString(part));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(5);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    title_ = FitLabel::make(this, Theme::font(Theme::Text::headline),
                            {.maxLines = 1, .name = objectName() + QStringLiteral(".title")});
    title_->setHeading(true);
    header->addWidget(title_, 1, Qt::AlignVCenter);
    if (part == PartnerPractice::Part::question) {
        studio_ = PartnerButtons::studio(QStringLiteral("partner.studio"), false, this);
        // Compares the playback token noted at the last refresh with the current one, so the guard
        // fails once playback has moved on from the state the button was showing.
        studio_->guard = [this] {
            PartnerSession* model = context_.model();
            return model != nullptr && model->playback().studioToken() == studioToken_;
        };
        header->addWidget(studio_, 0, Qt::AlignVCenter);
    }
    if (part == PartnerPractice::Part::answer) {
        followUps_ = new MenuButton(this);
        followUps_->setObjectName(QStringLiteral("partner.followUps"));
        followUps_->setStyle(Theme::fusion());
        followUps_->setFont(Theme::font(Theme::Text::callout));
        followUps_->setFixedHeight(28);
        followUpItems_ = new QMenu(followUps_);
        followUpItems_->setStyle(Theme::fusion());
        followUps_->setMenu(followUpItems_);
        header->addWidget(followUps_, 0, Qt::AlignVCenter);
        askCoach_ = PartnerButtons::turn(QString(), QStringLiteral("partner.askCoach"), this);
        askCoach_->setButtonHeight(28);
        // Holds while the session is still on the case this button was last refreshed for;
        // coachCase_ is written in refresh.
        askCoach_->guard = [this] {
            PartnerSession* model = context_.model();
            return model != nullptr && model->practice().current().id == coachCase_;
        };
        askCoach_->action = [this] {
            if (PartnerSession* model = context_.model())
                model->turns().askCoach();
        };
        header->addWidget(askCoach_, 0, Qt::AlignVCenter);
    }
    read_ = PartnerButtons::push(QString(), false, this);
    // One button both starts and stops reading. The choice is made from the session's state at the
    // moment of the press, not from the label: if this part is being read the press interrupts,
    // otherwise it starts reading this part.
    read_->action = [this] {
        PartnerSession* model = context_.model();
        if (model == nullptr)
            return;
        if (model->reading() == part_)
            model->interrupt();
        else
            model->read(part_);
    };
    header->addWidget(read_, 0, Qt::AlignVCenter);
    rows->addLayout(header);

    if (part == PartnerPractice::Part::answer) {
        coaching_ = new SegmentedControl(4, this);
        coaching_->setObjectName(QStringLiteral("partner.coaching"));
        // The index is checked against styles before use. The refresh afterwards runs in either
        // case, so the selected segment is set again from the session's own coaching value rather
        // than left where the press put it.
        connect(coaching_, &SegmentedControl::chosen, this, [this](int index) {
            PartnerSession* model = context_.model();
            if (model != nullptr && index >= 0 && index < int(styles.size()))
                model->coach(styles[index]);
            context_.refreshNow();
        });
        rows->addWidget(coaching_, 0, Qt::AlignLeft);
        guideLine_ = FitLabel::make(this, Theme::font(Theme::Text::callout),
                                    {.maxLines = 0, .name = QStringLiteral("partner.askGuide")});
        rows->addWidget(guideLine_);
        followUpQuestion_ = FitLabel::make(this, Theme::font(Theme::Text::headline),
                                           {.maxLines = 0, .name = QStringLiteral("partner.followUpQuestion")});
        rows->addWidget(followUpQuestion_);
    }

    const bool question = part == PartnerPractice::Part::question;
    text_ =
        selectable(this, question ? Theme::font(Theme::Text::title3, QFont::DemiBold) : Theme::font(Theme::Text::body));
    text_->setObjectName(QStringLiteral("partner.text.") + PartnerPractice::toString(part));
    rows->addWidget(text_);

    if (question) {
        studioStatus_ = FitLabel::make(this, Theme::font(Theme::Text::callout),
                                       {.maxLines = 0, .name = QStringLiteral("partner.studioStatus")});
        rows->addWidget(studioStatus_);
    }
    if (part == PartnerPractice::Part::answer) {
        provenance_ = selectable(this, Fonts::mono(12));
        provenance_->setObjectName(QStringLiteral("partner.provenance"));
        rows->addWidget(provenance_);
    }
}

// Set for the answer section alone, the one part whose constructor branch creates this button.
QWidget* CaseSection::askCoach() const {
    return askCoach_;
}

// Brings each control in line with the session and then shows the given text. With no session it
// returns at once and leaves the last content standing. PartnerMaterial::refresh calls it just for
// sections that have text, so a hidden section keeps stale values until it is shown again.
void CaseSection::refresh(const QString& text) {
    PartnerSession* model = context_.model();
    if (model == nullptr)
        return;
    const LanguagePack& l = context_.l();
    const PartnerScheme colours = context_.scheme();
    const PartnerPractice::Case& current = model->practice().current();
    const QString partTitle = l(PartnerPractice::toString(part_));
    const bool dictating = model->dictating();

    title_->setText(partTitle);
    title_->setColor(colours.secondaryText);

    const bool readingThis = model->reading() == part_;
    const QString readTitle = l(readingThis ? QStringLiteral("Interrupt") : QStringLiteral("Read"));
    read_->setTitle(readTitle);
    read_->setLeadingSymbol(readingThis ? QStringLiteral("stop.fill") : QStringLiteral("speaker.wave.2"));
    // Each section has its own read button with the same title, so the part's title is added to
    // tell them apart for a screen reader.
    read_->setAccessibleName(readTitle + QLatin1Char(' ') + partTitle);
    // With no voices there is nothing to read with, and the studio status below words its advice
    // to match.
    read_->setEnabled(!model->voices().isEmpty());
    read_->setColors(colours.ink, colours.track);

    if (studio_ != nullptr) {
        const bool active = model->playback().studioActive();
        // Taken in the same pass as the title and symbol, so the guard compares against the very
        // state the user sees.
        studioToken_ = model->playback().studioToken();
        studio_->setTitle(active ? l(QStringLiteral("Interrupt Studio")) : QStringLiteral("Studio"));
        studio_->setLeadingSymbol(active ? QStringLiteral("stop.fill") : QStringLiteral("waveform"));
        studio_->setColors(colours.ink, colours.track);
        // Replaced at each refresh with the current value of active captured, so a press does what
        // the title says: "Interrupt Studio" interrupts and "Studio" plays the question.
        studio_->action = [this, active] {
            if (PartnerSession* session = context_.model())
                active ? session->interrupt() : session->studioQuestion();
        };
        using Studio = PartnerSession::StudioState;
        // Stays empty in any state other than loading or unavailable, and an empty status hides
        // the line. When the studio is unavailable, Read is suggested just when there are voices,
        // since the read button is disabled without them.
        QString status;
        if (model->playback().studio() == Studio::loading)
            status = l(QStringLiteral("Loading Studio…"));
        else if (model->playback().studio() == Studio::unavailable)
            status =
                l(model->voices().isEmpty() ? QStringLiteral("Studio unavailable. Use the question text.")
                                            : QStringLiteral("Studio unavailable. Use Read or the question text."));
        studioStatus_->setVisible(!status.isEmpty());
        studioStatus_->setText(status);
        studioStatus_->setColor(colours.ink);
    }

    if (part_ == PartnerPractice::Part::answer) {
        const QString& id = current.id;
        // The follow-ups menu: up to three prepared questions.
        followUps_->setVisible(context_.offersQuestions());
        followUps_->setText(l.text(QStringLiteral("Follow-ups"), QStringLiteral("Câu hỏi thêm")));
        followUps_->setEnabled(!dictating);
        menuCase_ = id;
        menuLanguage_ = l.id();
        // The menu is rebuilt when the case or the language changes, not at each refresh, so a
        // refresh for another reason leaves an open menu and its actions alone.
        QString signature = id + QLatin1Char('|') + l.id();
        if (signature != followUpSignature_) {
            followUpSignature_ = signature;
            followUpItems_->clear();
            for (int i = 0; i < 3; ++i) {
                const auto pair = PartnerFollowUp::reply(i, id, l.isVietnamese());
                // A missing reply is skipped but keeps its number. If 0 and 2 exist and 1 does
                // not, the menu has two rows, the second is named "partner.followUps.2" and
                // chooses follow-up 2, not 1.
                if (!pair)
                    continue;
                QAction* item = followUpItems_->addAction(menuText(pair->question));
                item->setObjectName(QStringLiteral("partner.followUps.") + QString::number(i));
                const QString builtCase = id;
                const QString builtLanguage = l.id();
                // The item carries the case and language it was built for. If the session has
                // moved to another case or language before the next refresh rebuilds the menu, the
                // same index would mean a different question, so the choice is dropped.
                connect(item, &QAction::triggered, this, [this, i, builtCase, builtLanguage] {
                    PartnerSession* session = context_.model();
                    if (session == nullptr || session->practice().current().id != builtCase ||
                        session->language().id() != builtLanguage)
                        return;
                    session->chooseFollowUp(i);
                    context_.refreshNow();
                });
            }
        }

        coachCase_ = id;
        askCoach_->setTitle(l.text(QStringLiteral("Ask Pel"), QStringLiteral("Hỏi Pel")));
        askCoach_->setEnabled(!dictating);
        askCoach_->setToolTip(context_.askGuide());
        askCoach_->setAccessibleDescription(context_.askGuide());

        coaching_->setSegments({l.text(QStringLiteral("Original"), QStringLiteral("Câu gốc")),
                                l.text(QStringLiteral("Simpler"), QStringLiteral("Đơn giản hơn")),
                                l.text(QStringLiteral("Example"), QStringLiteral("Ví dụ")),
                                l.text(QStringLiteral("Why?"), QStringLiteral("Vì sao?"))});
        coaching_->setAccessibleName(l.text(QStringLiteral("Answer style"), QStringLiteral("Cách trả lời")));
        coaching_->setColors(colours.ink, colours.track, colours.dark ? colours.card.lighter(200) : Qt::white);
        // Left empty while a follow-up is open, so no style is marked as selected: the text shown
        // then belongs to the follow-up and not to one of the four styles.
        std::optional<int> chosen;
        if (!model->followUpIndex())
            for (int i = 0; i < int(styles.size()); ++i)
                if (model->coaching() == styles[i])
                    chosen = i;
        coaching_->setSelected(chosen);
        coaching_->setEnabled(!dictating);

        guideLine_->setText(context_.askGuide());
        guideLine_->setColor(colours.secondaryText);

        std::optional<PartnerFollowUp::Reply> open;
        // The question is looked up again from the index at each refresh, so it follows the
        // language. An index with no reply for this case hides the line.
        if (const auto index = model->followUpIndex())
            open = PartnerFollowUp::reply(*index, id, l.isVietnamese());
        followUpQuestion_->setVisible(open.has_value());
        if (open)
            followUpQuestion_->setText(open->question);
        followUpQuestion_->setColor(colours.ink);

        provenance_->setText(current.source + QStringLiteral(" · ") + current.heading + QStringLiteral(" @ ") +
                             current.revision);
        setInk(provenance_, colours.secondaryText);
    }

    // A label whose text has not changed is left alone, because setting new text would drop what
    // the user has selected in it.
    if (text_->text() != text)
        text_->setText(text);
    setInk(text_, colours.ink);
}

// Builds the whole column in its fixed order: workshop line, café host, role-play button, the four
// sections with dividers between them, and the reveal button. What is visible is decided later, in
// refresh.
PartnerMaterial::PartnerMaterial(const PartnerContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("partner.material"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("partner.materialScroll"));
    // Tab goes through the case's texts and controls, each scrolled into
    // view; the area itself would be a stop with no name and no ring.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content is sized here, height for width at the viewport's width: a
    // resizable scroll area sizes wrapped text by its hints at another width
    // and leaves space below it.
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    frame->addWidget(scroll_);

    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("partner.materialContent"));
    content_->setAutoFillBackground(false);
    // The card is painted behind the scroll area.
    QPalette clear = scroll_->palette();
    // QScrollArea::setWidget turns on background filling for the widget it takes, so the fill
    // colours themselves are made transparent; otherwise the content would cover the card.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        clear.setColor(role, Qt::transparent);
    scroll_->setPalette(clear);
    scroll_->viewport()->setPalette(clear);
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(14);

    workshopLine_ = new QWidget(content_);
    auto* line = new QHBoxLayout(workshopLine_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    workshopTitle_ = FitLabel::make(workshopLine_, Theme::font(Theme::Text::headline),
                                    {.maxLines = 0, .name = QStringLiteral("partner.workshopTitle")});
    line->addWidget(workshopTitle_, 1, Qt::AlignVCenter);
    caseID_ = new CaseBadge(workshopLine_);
    caseID_->setObjectName(QStringLiteral("partner.caseID"));
    line->addWidget(caseID_, 0, Qt::AlignVCenter);
    stack->addWidget(workshopLine_);

    // An empty, hidden holder until setCafe puts a view in it. Its place in the column is fixed
    // here, whenever that call comes.
    cafeHost_ = new QWidget(content_);
    cafeSlot_ = new QVBoxLayout(cafeHost_);
    cafeSlot_->setContentsMargins(0, 0, 0, 0);
    cafeHost_->hide();
    stack->addWidget(cafeHost_);

    start_ = new CafeButton(QStringLiteral("start"), CafeButton::Look::entry, content_);
    start_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->roleplay().beginCafe();
    };
    stack->addWidget(start_, 0, Qt::AlignLeft);

    for (int i = 0; i < int(parts.size()); ++i) {
        // The first section gets no divider, so dividers_[0] is not created and refresh has to
        // test the pointer.
        if (i > 0) {
            dividers_[i] = new Divider(Theme::itemBorder(), content_);
            stack->addWidget(dividers_[i]);
        }
        sections_[i] = new CaseSection(context_, parts[i], content_);
        stack->addWidget(sections_[i]);
    }

    reveal_ = new PartnerButton(PartnerButton::Look::turn, KeyDownButton::Space::direct, content_);
    reveal_->setRuled(false);
    reveal_->setPadding(16);
    reveal_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->reveal();
    };
    stack->addWidget(reveal_, 0, Qt::AlignLeft);
    // Takes up the spare height when the content is made taller than its parts need, so they stay
    // together at the top.
    stack->addStretch(1);
    // Comes after the layout is in place, as QScrollArea requires, and hands ownership of
    // content_, created without a parent, to the scroll area.
    scroll_->setWidget(content_);
    // These two filters stand in for the automatic resizing turned off above: a layout request
    // means the content's needs changed, a viewport resize means the width to wrap at changed.
    content_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
}

// Just watches: the base class's result is returned, so both events still reach their widgets.
bool PartnerMaterial::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == content_ && event->type() == QEvent::LayoutRequest) ||
        (watched == scroll_->viewport() && event->type() == QEvent::Resize))
        fitContent();
    return QWidget::eventFilter(watched, event);
}

// Gives the content the viewport's width and the largest of three heights: the viewport's, the
// height its text needs at that width, and floor_. With a viewport 400 high, text needing 650 and
// a floor of 0 the content is 650 high; a floor of 900 would make it 900.
void PartnerMaterial::fitContent() {
    QWidget* viewport = scroll_->viewport();
    const int width = viewport->width();
    const int height = qMax(qMax(viewport->height(), content_->heightForWidth(width)), floor_);
    if (content_->size() != QSize(width, height))
        content_->resize(width, height);
}

// The café view is placed in the layout of cafeHost_, which becomes its parent. The callback is
// kept and run at each refresh, whether or not the café is showing, so it must cope with there
// being no café.
void PartnerMaterial::setCafe(QWidget* cafe, std::function<void()> refresh) {
    cafe_ = cafe;
    cafeRefresh_ = std::move(refresh);
    cafeSlot_->addWidget(cafe);
}

QWidget* PartnerMaterial::reveal() const {
    return reveal_;
}

// Sets visibility and text first and compares with the remembered state last, so that a scroll is
// asked for after the sections it depends on have been updated.
void PartnerMaterial::refresh() {
    PartnerSession* model = context_.model();
    if (model == nullptr)
        return;
    const LanguagePack& l = context_.l();
    const PartnerScheme colours = context_.scheme();
    const PartnerPractice& practice = model->practice();
    Theme::setScrollBarInk(scroll_, colours.ink);

    workshopLine_->setVisible(practice.workshop().has_value());
    if (practice.workshop()) {
        workshopTitle_->setText(practice.workshop()->title(l));
        workshopTitle_->setColor(colours.ink);
        caseID_->setText(practice.current().id);
        caseID_->updateGeometry();
    }

    const bool cafe = model->roleplay().cafe().has_value();
    cafeHost_->setVisible(cafe);
    if (cafeRefresh_)
        cafeRefresh_();
    start_->setVisible(!cafe && practice.workshopNumber() == 12);
    start_->setTitle(l.text(QStringLiteral("Role-play"), QStringLiteral("Đóng vai")));
    start_->setEnabled(!model->dictating());

    bool first = true;
    for (int i = 0; i < int(parts.size()); ++i) {
        // A running café leaves each part without text, which hides all the sections and their
        // dividers together.
        const std::optional<QString> text = cafe ? std::nullopt : model->material(parts[i]);
        sections_[i]->setVisible(text.has_value());
        // A divider shows just when its section is visible and another visible one stands above
        // it. With question and answer shown but no hint, the hint's divider hides and the
        // answer's stays, giving one line between the two.
        if (dividers_[i] != nullptr) {
            dividers_[i]->setVisible(text.has_value() && !first);
            dividers_[i]->setColor(colours.line);
        }
        if (text) {
            sections_[i]->refresh(*text);
            first = false;
        }
    }

    // Each press moves towards the answer: "Show hint" at the question stage, "Show answer" after
    // it, and no button once the answer stage is reached or while a café runs.
    reveal_->setVisible(!cafe && practice.stage() != PartnerPractice::Stage::answer);
    reveal_->setTitle(l(practice.stage() == PartnerPractice::Stage::question ? QStringLiteral("Show hint")
                                                                             : QStringLiteral("Show answer")));

    // The scroll rules, none for the first value seen.
    const QString identity = practice.current().id + l.id() +
                             (practice.workshop() ? practice.workshop()->label() : QString()) +
                             QString::number(model->roleplay().cafeStep().value_or(-1));
    const bool newIdentity = identity_ && *identity_ != identity;
    // Two changes lead to the answer: a follow-up being opened or swapped for another, and the
    // answer stage being reached while the context offers questions. Closing a follow-up does not,
    // because the new index is then empty. followUp_ holds an optional inside an optional, so
    // "nothing seen yet" differs from "no follow-up open".
    bool toAnswer = false;
    if (followUp_ && *followUp_ != model->followUpIndex() && model->followUpIndex())
        toAnswer = true;
    if (stage_ && *stage_ != practice.stage() && practice.stage() == PartnerPractice::Stage::answer &&
        context_.offersQuestions())
        toAnswer = true;
    // Stored after the comparisons above; storing earlier would make each value equal to itself
    // and no change would be noticed.
    identity_ = identity;
    followUp_ = model->followUpIndex();
    stage_ = practice.stage();
    // The extra room left by an earlier jump to the answer is dropped and the view goes to the top
    // at once, so the new page does not first appear at the old offset. The deferred call below
    // then repeats this, or goes to the answer, once positions are known.
    if (newIdentity) {
        floor_ = 0;
        fitContent();
        scroll_->verticalScrollBar()->setValue(0);
    }
    if (newIdentity || toAnswer)
        scrollAfterLayout(toAnswer);
}

// The timer is tied to this widget, so the call is dropped if the widget is destroyed first.
void PartnerMaterial::scrollAfterLayout(bool toAnswer) {
    // Once the layout has settled: the new parts have their places.
    QTimer::singleShot(0, this, [this, toAnswer] {
        // Runs any pending layout now, because the answer section's y() is read next and would
        // otherwise be its old place.
        if (content_->layout() != nullptr)
            content_->layout()->activate();
        const int target = toAnswer ? section(PartnerPractice::Part::answer)->y() : 0;
        // Room below, so that the model answer can reach the top.
        floor_ = toAnswer ? target + scroll_->viewport()->height() : 0;
        // The content must grow before the bar is moved, since a scroll bar clamps its value to
        // its range. With the answer at 500 and a viewport 400 high, floor_ is 900 and the bar can
        // reach 900 - 400 = 500, which puts the answer exactly at the top even when little text
        // follows it.
        fitContent();
        scroll_->verticalScrollBar()->setValue(target);
    });
}

// Draws the card that shows through the transparent scroll area. The colour is read from the
// context at each paint, and the corners outside the rounding are left unpainted.
void PartnerMaterial::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(QRectF(rect()), 14), context_.scheme().card);
}
