/*
 * Shows what became of a search under a back button: a found answer, a suggested question or a
 * no-match note. The constructor builds all three bodies once, and refresh() reads the reader,
 * shows exactly one of them and fills in its texts. Clicks go back to the reader; the link and the
 * suggestion act on values that refresh() stored, so refresh() has to run after a change in the
 * reader. spokenText() reads the labels back by their visibility and so describes the card as of
 * the last refresh().
 */
#include "window/gui/AnswerCard.h"

#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "window/gui/CourseContext.h"
#include "window/gui/LessonPage.h"

namespace {

// Installs the layout on `owner`, which must not have one yet. Zero margins let the nested bodies
// line up with the card's own edge.
QVBoxLayout* column(QWidget* owner) {
    auto* stack = new QVBoxLayout(owner);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(13);
    return stack;
}

}  // namespace

// Keeps a reference to `course`, which must outlive the card. No texts are set here; they arrive
// with the first refresh().
AnswerCard::AnswerCard(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    QVBoxLayout* stack = column(this);

    back_ = new CapsuleButton(this);
    back_->setObjectName(QStringLiteral("quib.back"));
    back_->setLeadingSymbol(QStringLiteral("arrow.left"));
    back_->setTitleFont(Theme::font(Theme::Text::baseSemibold));
    back_->setColors(Theme::teal(), Qt::transparent);
    back_->setPadding(0);
    back_->setSpacing(6);
    back_->setButtonHeight(28);
    back_->setFocusRingColor(Theme::focusRingOnPage());
    connect(back_, &QAbstractButton::clicked, this, [this] { course_.reader().dismissSearch(); });
    // The alignment keeps the button at its own width; without it the layout would stretch it, and
    // its clickable area, across the card.
    stack->addWidget(back_, 0, Qt::AlignLeft);

    // Each outcome has a container of its own, so hiding that one widget takes the whole group out
    // of the layout with its spacing.
    hitBody_ = new QWidget(this);
    QVBoxLayout* hit = column(hitBody_);
    origin_ = FitLabel::make(hitBody_, Theme::font(Theme::Text::baseBold), {.color = Theme::teal()});
    origin_->setExtraLineSpacing(Theme::style(Theme::Text::baseBold).extraLineSpacing);
    hit->addWidget(origin_);
    question_ = FitLabel::make(hitBody_, Theme::font(Theme::Text::title2), {.color = Theme::ink()});
    question_->setExtraLineSpacing(Theme::style(Theme::Text::title2).extraLineSpacing);
    question_->setHeading(true);
    hit->addWidget(question_);
    answer_ = FitLabel::make(hitBody_, Theme::font(Theme::Text::answer), {.color = Theme::ink()});
    answer_->setExtraLineSpacing(Theme::style(Theme::Text::answer).extraLineSpacing);
    answer_->setSelectable(true);
    hit->addWidget(answer_);
    source_ = makeSourceLine(hitBody_);
    hit->addWidget(source_);
    link_ = new CapsuleButton(hitBody_);
    link_->setLeadingSymbol(QStringLiteral("book"));
    link_->setTitleFont(Theme::font(Theme::Text::baseSemibold));
    link_->setColors(Theme::teal(), Qt::transparent);
    link_->setLinkStyle(true);
    link_->setPadding(0);
    link_->setSpacing(6);
    link_->setButtonHeight(26);
    link_->setFocusRingColor(Theme::focusRingOnPage());
    // Reads linkLesson_ at the moment of the click, so this one connection serves whatever hit is
    // shown. A value of -1 means there is no lesson to open.
    connect(link_, &QAbstractButton::clicked, this, [this] {
        if (linkLesson_ >= 0)
            course_.reader().open(linkLesson_);
    });
    hit->addWidget(link_, 0, Qt::AlignLeft);
    stack->addWidget(hitBody_);

    suggestionBody_ = new QWidget(this);
    QVBoxLayout* offer = column(suggestionBody_);
    suggestionHeading_ = FitLabel::make(suggestionBody_, Theme::font(Theme::Text::title2), {.color = Theme::ink()});
    suggestionHeading_->setExtraLineSpacing(Theme::style(Theme::Text::title2).extraLineSpacing);
    suggestionHeading_->setHeading(true);
    offer->addWidget(suggestionHeading_);
    suggestion_ = new WrapButton(suggestionBody_);
    suggestion_->setObjectName(QStringLiteral("quib.suggestion"));
    suggestion_->setLabelFont(Theme::font(Theme::Text::headline));
    suggestion_->setSymbol(QStringLiteral("chevron.right"));
    suggestion_->setColors(Qt::white, Theme::teal());
    suggestion_->setInsets(14);
    suggestion_->setRadius(13);
    suggestion_->setFocusRingColor(Theme::focusRingOnPage());
    connect(suggestion_, &QAbstractButton::clicked, this, [this] {
        // A card drawn before the editor changed offers nothing any more.
        if (course_.reader().editorID() == suggestionEditor_)
            course_.reader().acceptSuggestion();
    });
    offer->addWidget(suggestion_);
    stack->addWidget(suggestionBody_);

    noMatchBody_ = new QWidget(this);
    QVBoxLayout* none = column(noMatchBody_);
    noMatchHeading_ = FitLabel::make(noMatchBody_, Theme::font(Theme::Text::title2), {.color = Theme::ink()});
    noMatchHeading_->setExtraLineSpacing(Theme::style(Theme::Text::title2).extraLineSpacing);
    none->addWidget(noMatchHeading_);
    noMatchAdvice_ = FitLabel::make(noMatchBody_, Theme::font(Theme::Text::body), {.color = Theme::ink()});
    noMatchAdvice_->setExtraLineSpacing(Theme::style(Theme::Text::body).extraLineSpacing);
    none->addWidget(noMatchAdvice_);
    stack->addWidget(noMatchBody_);
}

// Visibility is tested relative to the window, so the text is right even while the window itself
// is hidden. If the card is hidden, the last branch runs, both of its labels are skipped and the
// result is empty.
QString AnswerCard::spokenText() const {
    QStringList parts;
    const auto add = [&parts](const FitLabel* label) {
        if (label->isVisibleTo(label->window()) && !label->text().isEmpty())
            parts << label->text();
    };
    if (hitBody_->isVisibleTo(window())) {
        add(origin_);
        add(question_);
        add(answer_);
    } else if (suggestionBody_->isVisibleTo(window())) {
        add(suggestionHeading_);
        parts << suggestion_->label();
    } else {
        add(noMatchHeading_);
        add(noMatchAdvice_);
    }
    return parts.join(QLatin1Char('\n'));
}

// A hit wins over a suggestion: if the reader holds both, the suggestion stays hidden. Texts of
// the hidden bodies are left as they were, since spokenText() passes over them.
void AnswerCard::refresh() {
    const QuibReader& reader = course_.reader();
    back_->setTitle(course_.t(QStringLiteral("Back to lesson"), QStringLiteral("Về bài học")));

    const auto& hit = reader.hit();
    const auto& offered = reader.suggestion();
    hitBody_->setVisible(hit.has_value());
    suggestionBody_->setVisible(!hit && offered);
    noMatchBody_->setVisible(!hit && !offered);

    if (hit) {
        // Lessons count from 0 in the reader and from 1 on screen, so a hit in lesson 2 reads
        // "From lesson 3".
        origin_->setText(course_.t(QStringLiteral("From lesson "), QStringLiteral("Từ bài ")) +
                         QString::number(hit->lesson + 1));
        question_->setText(hit->question);
        answer_->setText(hit->answer);
        source_->setText(hit->source);
        // The link is offered for a lesson other than the open one; with no lesson open, any hit
        // counts as elsewhere. `known` checks the index against the loaded course, which the title
        // lookup below relies on. A hit in lesson 4 while lesson 4 is open hides the link and
        // stores -1.
        const bool elsewhere = !reader.lesson().has_value() || *reader.lesson() != hit->lesson;
        const bool known = reader.course() && hit->lesson >= 0 && hit->lesson < reader.course()->lessons.size();
        link_->setVisible(elsewhere && known);
        linkLesson_ = elsewhere && known ? hit->lesson : -1;
        if (known)
            link_->setTitle(reader.course()->lessons[hit->lesson].copy(reader.vi()).title);
    } else if (offered) {
        suggestionHeading_->setText(course_.t(QStringLiteral("Did you mean…?"), QStringLiteral("Ý bạn là…?")));
        suggestion_->setLabel(offered->question);
        const QString hint =
            course_.t(QStringLiteral("Show the course answer"), QStringLiteral("Xem câu trả lời trong khóa học"));
        // Setting the same description again could be reported to assistive technology as a
        // change, so a repeated refresh leaves it alone.
        if (suggestion_->accessibleDescription() != hint)
            suggestion_->setAccessibleDescription(hint);
        // Remembers which editor this offer belongs to; the click handler compares it with the
        // reader's current one before accepting.
        suggestionEditor_ = reader.editorID();
    } else {
        noMatchHeading_->setText(course_.t(QStringLiteral("I couldn’t find a clear match."),
                                           QStringLiteral("Mình chưa tìm thấy câu hỏi phù hợp.")));
        noMatchAdvice_->setText(course_.t(
            QStringLiteral("I can explain the steps, but I can’t open pages for you. Try asking “Where do I open "
                           "Agents?”"),
            QStringLiteral(
                "Mình có thể hướng dẫn nhưng không mở trang giúp bạn được. Hãy thử hỏi “Mở Agents ở đâu?”")));
    }
}
