/*
 * Decides whether a short utterance in English or Vietnamese asks for a reason or for a simpler
 * explanation. It refuses long texts and foreign characters first, then folds the text and tries a
 * list of whole phrases, the shared matcher and a pattern, in that order; the first hit wins. The
 * list and the pattern have to cover the whole utterance, so a phrase inside a longer sentence
 * does not count there. An empty result means no request was recognised.
 */
#include "persona/PartnerCoaching.h"

#include "persona/PelCoachText.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace PartnerCoaching {

namespace {

// Line breaks are told apart from other white space because words are not split at them:
// "explain", a line break and "why" stay one word and miss the phrase list.
bool isLineBreak(char32_t c) {
    return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Calls f with each code point of the text until it returns false.
template <typename F>
bool everyCodePoint(QStringView text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is passed on as one code point and its second half skipped; an unpaired
        // half goes through as it stands.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!f(c))
            return false;
    }
    return true;
}

// Letters (with the marks that belong to them), whitespace and ".,!?…".
bool allowedCharacters(const QString& utterance) {
    bool afterLetter = false;
    return everyCodePoint(utterance, [&](char32_t c) {
        // A mark counts only after a letter or another mark, so "e" with a combining accent passes
        // and an accent after a space does not. Digits are refused, as in "why 2".
        if (QChar::isLetter(c) || (afterLetter && PelText::isMark(c))) {
            afterLetter = true;
            return true;
        }
        afterLetter = false;
        return QChar::isSpace(c) || c == u'.' || c == u',' || c == u'!' || c == u'?' || c == u'\u2026';
    });
}

QString trimmedOfSpaceAndBreaks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    return text.mid(start, end - start);
}

// The pieces between whitespace characters that are not line breaks.
QStringList wordsOf(const QString& text) {
    QStringList words;
    QString word;
    everyCodePoint(text, [&](char32_t c) {
        if (QChar::isSpace(c) && !isLineBreak(c)) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
        } else {
            word.append(QString::fromUcs4(&c, 1));
        }
        return true;
    });
    // The last word has no white space after it to close it.
    if (!word.isEmpty())
        words.append(word);
    return words;
}

}  // namespace

std::optional<PelRestatement> request(const QString& utterance, bool vi) {
    // Counts UTF-8 bytes, not characters: a composed "ế" takes three. Exactly 512 still passes.
    if (PelText::utf8Size(utterance) > 512)
        return std::nullopt;
    if (!allowedCharacters(utterance))
        return std::nullopt;

    QString folded = utterance.normalized(QString::NormalizationForm_C).toLower();
    if (vi) {
        folded = PelText::foldMarks(folded);
        // The letter đ has no Unicode decomposition into d and a mark, so it is replaced
        // separately. Lower case comes first, which covers Đ as well.
        folded.replace(QChar(u'đ'), QChar(u'd'));
    }

    QString trimmed = trimmedOfSpaceAndBreaks(folded);
    // Noted before the final mark is cut off, since the polite form below depends on it.
    const bool asked = trimmed.endsWith(QLatin1Char('?'));
    if (!trimmed.isEmpty()) {
        // One final punctuation mark, a whole code point.
        const qsizetype last =
            trimmed.size() >= 2 && trimmed.back().isLowSurrogate() ? trimmed.size() - 2 : trimmed.size() - 1;
        const char32_t c = trimmed.mid(last).toUcs4().value(0);
        if (QChar::isPunct(c))
            trimmed.truncate(last);
    }
    const QStringList words = wordsOf(trimmed);

    if (vi) {
        // After the cut, Vietnamese may hold only letters and plain spaces; a comma or a line
        // break inside ends the attempt.
        const bool plain = everyCodePoint(
            trimmed, [](char32_t c) { return QChar::isLetter(c) || (QChar::isSpace(c) && !isLineBreak(c)); });
        if (!plain)
            return std::nullopt;
        // A yes/no question only as a polite request.
        if (!words.isEmpty() && words.back() == u"khong"_s) {
            // "co the giai thich lai khong?" passes through its first two words, and "giai thich
            // lai duoc khong?" through the word before the last. Without the question mark both
            // are refused.
            const bool polite =
                (words.size() >= 2 && words[words.size() - 2] == u"duoc"_s) ||
                (words.size() >= 2 && words[0] == u"co"_s && words[1] == u"the"_s) ||
                (words.size() >= 3 && words[0] == u"ban"_s && words[1] == u"co"_s && words[2] == u"the"_s);
            if (!asked || !polite)
                return std::nullopt;
        }
    }

    static const QStringList englishReasons{
        u"why"_s,         u"why is that"_s, u"why does that matter"_s, u"can you explain why"_s,
        u"explain why"_s, u"how come"_s,    u"what could go wrong"_s};
    static const QStringList vietnameseReasons{u"vi sao"_s,
                                               u"tai sao"_s,
                                               u"tai sao vay"_s,
                                               u"vi sao vay"_s,
                                               u"tai sao lai nhu vay"_s,
                                               u"vi sao dieu do quan trong"_s,
                                               u"co rui ro gi"_s,
                                               u"giai thich ly do"_s,
                                               u"giai thich li do"_s};
    // Joining with single spaces evens out the gaps, so "why  is   that?" is found as "why is
    // that".
    if ((vi ? vietnameseReasons : englishReasons).contains(words.join(QLatin1Char(' '))))
        return PelRestatement::why;

    // Gets the utterance as it came, not the folded text. It runs after the list, so a phrase
    // known to both counts as why.
    if (const auto restated = PelRestatement::match(utterance, vi))
        return restated;

    // The object is required: "could you please explain this again" matches, "explain" alone does
    // not.
    static const QRegularExpression englishAgain(
        u"^(?:(?:can|could) you )?(?:please )?explain (?:that|this|it)(?: again)?(?: please)?$"_s);
    static const QRegularExpression vietnameseAgain(
        u"^(?:ban )?(?:co the )?giai thich lai(?: giup (?:minh|toi))?(?: nhe| di| duoc khong| khong)?$"_s);
    // Starts from the folded text with its punctuation, not from the trimmed one, and splits at
    // both spaces and punctuation.
    const QString form = PelText::splitAtSpaceOrPunct(folded).join(QLatin1Char(' '));
    if ((vi ? vietnameseAgain : englishAgain).match(form).hasMatch())
        return PelRestatement::simpler;
    return std::nullopt;
}

}  // namespace PartnerCoaching
