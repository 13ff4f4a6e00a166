/*
 * Lays the bar out once and afterwards only rewrites it from the reader's state. The constructor
 * makes every widget, including those for states not yet on show, and leaves the course-home,
 * title and microphone texts empty, so refresh() has to run before the bar reads properly. Clicks
 * go out through the course context and change nothing here themselves; the bar shows their effect
 * at the next refresh().
 */
#include "window/gui/TutorHeader.h"

#include <QHBoxLayout>

#include "course/LanguagePack.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "window/gui/CourseContext.h"

TutorHeader::TutorHeader(const CourseContext& course, QWidget* parent) : QWidget(parent), course_(course) {
    setFixedHeight(36);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    sparkles_ = new SymbolIcon(QStringLiteral("sparkles"), this);
    sparkles_->setSymbolSize(22);
    sparkles_->setColor(Theme::gold());
    row->addWidget(sparkles_);

    home_ = new CapsuleButton(this);
    home_->setObjectName(QStringLiteral("quib.home"));
    home_->setLeadingSymbol(QStringLiteral("chevron.left"));
    home_->setTitleFont(Theme::font(Theme::Text::baseSemibold));
    home_->setColors(Qt::white, Theme::alpha(Qt::white, 0.12));
    home_->setPadding(12);
    home_->setSpacing(4);
    home_->setButtonHeight(34);
    connect(home_, &QAbstractButton::clicked, this, [this] { course_.reader().home(); });
    row->addWidget(home_);

    title_ = new FitLabel(this);
    title_->setTextFont(Theme::font(Theme::Text::headerTitle));
    title_->setMaxLines(1);
    title_->setMinScale(0.85);
    title_->setFixedTextHeight(30);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(title_, 0);
    // Takes up the spare width, which keeps the microphone status and the language switch at the
    // right edge.
    row->addStretch(1);

    micSymbol_ = new SymbolIcon(QStringLiteral("mic.slash.fill"), this);
    micSymbol_->setSymbolSize(17);
    row->addWidget(micSymbol_);
    micText_ = new FitLabel(this);
    micText_->setTextFont(Theme::font(Theme::Text::base));
    micText_->setMaxLines(1);
    micText_->setFixedTextHeight(24);
    micText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    micText_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(micText_);
    row->addSpacing(6);

    languages_ = new RoundedCard(this);
    languages_->setFill(Theme::alpha(Qt::black, 0.26));
    languages_->setRadius(-1);
    auto* switchRow = new QHBoxLayout(languages_);
    // The 29-pixel buttons with 3 above and below make 35, which fits the bar's fixed height of
    // 36.
    switchRow->setContentsMargins(3, 3, 3, 3);
    switchRow->setSpacing(2);
    // Captures by reference because it runs only inside the constructor; the click handler
    // outlives that, so it holds its own copy of `vi`.
    auto makeLanguage = [&](const QString& id, const QString& label, bool vi) {
        auto* button = new CapsuleButton(languages_);
        button->setObjectName(id);
        button->setTitle(label);
        button->setTitleFont(Theme::font(Theme::Text::switchLabel));
        button->setPadding(13);
        button->setButtonHeight(29);
        connect(button, &QAbstractButton::clicked, this,
                [this, vi] { course_.chooseLanguage(vi ? LanguagePack::vietnamese() : LanguagePack::english()); });
        switchRow->addWidget(button);
        return button;
    };
    english_ = makeLanguage(QStringLiteral("quib.en"), QStringLiteral("English"), false);
    vietnamese_ = makeLanguage(QStringLiteral("quib.vi"), QStringLiteral("Tiếng Việt"), true);
    row->addWidget(languages_);
}

void TutorHeader::refresh() {
    const QuibReader& reader = course_.reader();
    // Both are needed: without a course or without a lesson the sparkles stand in the home
    // button's place.
    const bool lessonOpen = reader.course().has_value() && reader.lesson().has_value();
    sparkles_->setVisible(!lessonOpen);
    home_->setVisible(lessonOpen);
    // Set on each refresh, since the language can change while the button stays.
    home_->setTitle(course_.t(QStringLiteral("Course home"), QStringLiteral("Trang khóa học")));
    title_->setText(lessonOpen ? course_.title() : QStringLiteral("Pellax Tutor"));

    // Muted "Mic off" holds unless a branch below replaces it. An active microphone wins over
    // capturing, and capturing that is already processing reads as off again.
    QString symbol = QStringLiteral("mic.slash.fill");
    QString text = course_.t(QStringLiteral("Mic off"), QStringLiteral("Mic tắt"));
    QColor colour = Theme::muted();
    if (reader.micActive()) {
        symbol = QStringLiteral("mic.fill");
        text = course_.t(QStringLiteral("Mic on"), QStringLiteral("Đang thu âm"));
        colour = Theme::gold();
    } else if (reader.capturing() && !reader.processing()) {
        symbol = QStringLiteral("hourglass");
        text = course_.t(QStringLiteral("Preparing mic"), QStringLiteral("Đang chuẩn bị mic"));
    }
    micSymbol_->setSymbol(symbol);
    micSymbol_->setColor(colour);
    micText_->setText(text);
    micText_->setColor(colour);
    // The width is fixed, so it must be measured again after each new text.
    micText_->setFixedWidth(micText_->sizeHint().width());

    for (CapsuleButton* button : {english_, vietnamese_}) {
        // Exactly one button matches: when vi() is false, English gives false == false and is
        // current, while Vietnamese gives true == false and is not.
        const bool current = (button == vietnamese_) == reader.vi();
        button->setColors(current ? Theme::ink() : QColor(Qt::white), current ? QColor(Qt::white) : Qt::transparent);
        button->setSelectedTrait(current);
    }
}
