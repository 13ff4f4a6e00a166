// Folding the marks out of a learner's text before it is matched: letters
// lose their accents, and no mark is left, however the units around a
// removed one line up.
#include "persona/PelCoachText.h"

#include <gtest/gtest.h>
#include <QString>

namespace {

QString units(std::initializer_list<char16_t> list) {
    QString text;
    for (const char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

bool holdsMark(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        if (PelText::isMark(PelText::codePointAt(text, i, &length)))
            return true;
        i += length;
    }
    return false;
}

}  // namespace

TEST(PelText, FoldMarksLeavesNoMark) {
    const struct {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {"empty", QString(), QString()},
        {"accents", QStringLiteral("Tiếng Việt ơi"), QStringLiteral("Tieng Viet oi")},
        {"a decomposed accent", QStringLiteral("e\u0301"), QStringLiteral("e")},
        {"no decomposition", QStringLiteral("đường"), QStringLiteral("đuong")},
        {"a syllable composed again", QStringLiteral("한국"), QStringLiteral("한국")},
        {"a mark outside the basic plane", QStringLiteral("a\U000119DDb"), QStringLiteral("ab")},
        {"a letter outside the basic plane", QStringLiteral("\U0001F600x"), QStringLiteral("\U0001F600x")},
        // Without the mark the two would pair into U+119DD, a mark.
        {"a mark between lone surrogates", units({u'a', 0xD806, 0x0301, 0xDDDD, u'b'}),
         QStringLiteral("a\uFFFD\uFFFDb")},
        {"lone surrogates at the ends", units({0xDC00, u'x', 0xD800}), QStringLiteral("\uFFFDx\uFFFD")},
        {"a low before a high", units({0xDDDD, 0x0301, 0xD806}), QStringLiteral("\uFFFD\uFFFD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folded = PelText::foldMarks(c.in);
        EXPECT_EQ(folded, c.out);
        EXPECT_FALSE(holdsMark(folded));
        EXPECT_EQ(PelText::foldMarks(folded), folded) << "folding twice changes nothing more";
    }
}
