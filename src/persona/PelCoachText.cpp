/*
 * Breaks text into code points and words and tests it for whole-word phrases. codePointAt() is the
 * base step: the size, folding and splitting functions advance by the length it reports, so a
 * surrogate pair counts as one character. A caller splits its text, builds a Phrase from the words
 * and asks has() with a list; has() tries the items through hasItem(), which uses hasWord() to
 * rule out absent words early. Comparison is exact, so letter case and marks must be settled
 * beforehand.
 */
#include "persona/PelCoachText.h"

namespace PelText {

namespace {

// Position of c in text at or after from, or -1.
qsizetype find(QStringView text, char16_t c, qsizetype from = 0) {
    const char16_t* data = text.utf16();
    for (qsizetype i = from; i < text.size(); ++i)
        if (data[i] == c)
            return i;
    return -1;
}

// A cheap shape of a word: its length and its first and last units.
quint64 shapeBit(QStringView word) {
    // The word must not be empty, as front() and back() need a unit. “not” gives 3 * 31 + 110 * 7
    // + 116 = 979, and 979 % 64 = 19; “nut” lands on the same bit.
    const quint32 shape = quint32(word.size()) * 31u + word.front().unicode() * 7u + word.back().unicode();
    return quint64(1) << (shape % 64u);
}

}  // namespace

char32_t codePointAt(QStringView text, qsizetype i, qsizetype* length) {
    const QChar c = text[i];
    // The i + 1 test keeps a high surrogate at the very end from reading past the text. An
    // unpaired surrogate is returned as it is, with length 1.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

bool isMark(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing: return true;
        default: return false;
    }
}

qsizetype utf8Size(QStringView text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        const char32_t c = codePointAt(text, i, &length);
        i += length;
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (c < 0x10000)
            bytes += 3;  // a lone surrogate is written as U+FFFD, also 3 bytes
        else
            bytes += 4;
    }
    return bytes;
}

QString foldMarks(const QString& text) {
    // Separates “á” into “a” and a mark, so the loop can drop the mark alone: “quán” becomes
    // “quan”.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size();) {
        qsizetype length = 1;
        const char32_t c = codePointAt(decomposed, i, &length);
        // A lone surrogate kept as it is would pair with the next one once
        // a mark between them is gone, and the pair can be a mark itself.
        if (QChar::isSurrogate(c))
            kept.append(QChar(QChar::ReplacementCharacter));
        else if (!isMark(c))
            kept.append(QStringView(decomposed).mid(i, length));
        i += length;
    }
    return kept.normalized(QString::NormalizationForm_C);
}

bool isSpaceOrPunct(char32_t c) {
    return QChar::isSpace(c) || QChar::isPunct(c);
}

QStringList splitAtSpaceOrPunct(QStringView text) {
    QStringList words;
    // -1 means that no word is open, so a run of separators adds nothing. An apostrophe is
    // punctuation: “don't know” gives “don”, “t” and “know”.
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        const char32_t c = codePointAt(text, i, &length);
        if (isSpaceOrPunct(c)) {
            if (start >= 0)
                words.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (start < 0) {
            start = i;
        }
        i += length;
    }
    if (start >= 0)
        words.append(text.mid(start).toString());
    return words;
}

Phrase::Phrase(const QStringList& words) {
    // Must be complete before the first view is taken: sequence_ points into this buffer, not into
    // the caller's words, and a later change could leave the views dangling.
    padded_ = QLatin1Char(' ') + words.join(QLatin1Char(' ')) + QLatin1Char(' ');
    sequence_.reserve(words.size());
    // Skips the leading blank. For “cho” and “c” the text is “ cho c ”, and the words start at 1
    // and at 1 + 3 + 1 = 5.
    qsizetype at = 1;
    for (const QString& word : words) {
        const QStringView view = QStringView(padded_).mid(at, word.size());
        sequence_.append(view);
        if (!view.isEmpty())
            sketch_ |= shapeBit(view);
        at += word.size() + 1;
    }
}

bool Phrase::hasWord(QStringView word) const {
    // A clear bit proves the word absent. A set bit may come from another word of the same shape,
    // so the loop still compares.
    if (word.isEmpty() || !(sketch_ & shapeBit(word)))
        return false;
    for (QStringView w : sequence_)
        if (w == word)
            return true;
    return false;
}

bool Phrase::hasItem(QStringView item) const {
    if (item.isEmpty())
        return false;
    const qsizetype space = find(item, u' ');
    if (space < 0)
        return hasWord(item);
    // A run of words: only where its first word stands, the following words
    // must follow one by one.
    if (space == 0 || !hasWord(item.first(space)))
        return false;
    const QStringView first = item.first(space);
    for (qsizetype start = 0; start < sequence_.size(); ++start) {
        if (sequence_[start] != first)
            continue;
        qsizetype next = start + 1;
        qsizetype from = space + 1;
        bool same = true;
        // With <=, an item that ends in a blank reaches one last, empty word and fails. For “cho
        // c”, from is 4, then 6, which is past the size of 5.
        while (same && from <= item.size()) {
            qsizetype end = find(item, u' ', from);
            if (end < 0)
                end = item.size();
            const QStringView word = item.mid(from, end - from);
            same = !word.isEmpty() && next < sequence_.size() && sequence_[next] == word;
            ++next;
            from = end + 1;
        }
        if (same)
            return true;
    }
    return false;
}

bool Phrase::has(QStringView list) const {
    qsizetype start = 0;
    // “a|b” is read at 0 and 2, then 4 ends the loop. An empty list yields one empty item, which
    // hasItem() refuses.
    while (start <= list.size()) {
        qsizetype bar = find(list, u'|', start);
        if (bar < 0)
            bar = list.size();
        if (hasItem(list.mid(start, bar - start)))
            return true;
        start = bar + 1;
    }
    return false;
}

}  // namespace PelText
