/*
 * Builds a fixed-width card once, in its constructor, from the given language pack: a heading row,
 * then one numbered row for each rule of the shift. Painting only fills the background, and the
 * labels draw themselves on top. The texts are not set again afterwards, so another language needs
 * a new card, which is how the popover in ShiftView handles it.
 */
#include "shift/gui/ShiftProcedure.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "course/LanguagePack.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "shift/DinnerShift.h"
#include "shift/gui/Kitchen.h"

ShiftProcedure::ShiftProcedure(const LanguagePack& language, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shift.procedureCard"));
    setFixedWidth(cardWidth);
    auto* stack = new QVBoxLayout(this);
    // Of the 380 these margins leave 340 for the rows; the number and its gap take 22 + 8, so a
    // rule wraps at 310.
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(15);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* book = new SymbolIcon(QStringLiteral("book"), this);
    book->setColor(Kitchen::teal());
    book->setSymbolSize(20);
    titleRow->addWidget(book, 0, Qt::AlignTop);
    auto* title = new FitLabel(this);
    title->setObjectName(QStringLiteral("shift.procedureTitle"));
    title->setTextFont(Theme::font(Theme::Text::title3, QFont::Bold));
    title->setColor(Kitchen::teal());
    title->setHeading(true);
    title->setText(language(QStringLiteral("Fictional procedure card · LK-07")));
    titleRow->addWidget(title, 1);
    stack->addLayout(titleRow);

    const QList<Bilingual>& rules = DinnerShift::procedure();
    for (qsizetype i = 0; i < rules.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* number = new FitLabel(this);
        // Names and printed numbers count from 1: rules[0] belongs to shift.ruleNumber.1 and
        // prints as "1."
        number->setObjectName(QStringLiteral("shift.ruleNumber.%1").arg(i + 1));
        number->setTextFont(Kitchen::label());
        number->setColor(Kitchen::teal());
        number->setText(QString::number(i + 1) + QLatin1Char('.'));
        // A set width starts every rule at the same left edge, whatever its digit.
        number->setFixedWidth(22);
        row->addWidget(number, 0, Qt::AlignTop);
        auto* rule = new FitLabel(this);
        rule->setObjectName(QStringLiteral("shift.rule.%1").arg(i + 1));
        rule->setTextFont(Theme::font(Theme::Text::body));
        rule->setExtraLineSpacing(2);
        rule->setColor(Kitchen::teal());
        rule->setText(language.text(rules[i]));
        row->addWidget(rule, 1);
        // The smaller number stands on the rule's first baseline.
        number->setContentsMargins(0, qMax(0, rule->firstBaseline() - number->firstBaseline()), 0, 0);
        stack->addLayout(row);
    }
}

void ShiftProcedure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Kitchen::paper());
}
