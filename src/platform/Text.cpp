/*
 * Measures, compares and trims text by Unicode rules. Characters are counted and cut at grapheme
 * boundaries, and comparisons first bring both sides to normalization form C.
 */
#include "platform/Text.h"

#include <QTextBoundaryFinder>

namespace {

// Line breaks are control characters, not space separators, so isBlank and trimSpaces treat them
// as content.
bool isSpaceOrTab(QChar c) {
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

}  // namespace

namespace Text {

qsizetype graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder starts at 0 and returns -1 past the end, so each positive boundary closes one
    // character and an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString lastGrapheme(const QString& text) {
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype end = finder.position();
    const qsizetype start = finder.toPreviousBoundary();
    return start < 0 ? text : text.mid(start, end - start);
}

bool startsWithCanonical(const QString& text, const QString& prefix) {
    const QString t = text.normalized(QString::NormalizationForm_C);
    const QString p = prefix.normalized(QString::NormalizationForm_C);
    if (!t.startsWith(p))
        return false;
    // The prefix must end on a character boundary of the text: a combining
    // mark right after it belongs to its last character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, t);
    // "q" followed by U+0301 has no composed form, so it does start with "q" by code units, but
    // position 1 is inside a character and the answer is false.
    finder.setPosition(p.size());
    return finder.isAtBoundary();
}

bool equalCanonical(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!isSpaceOrTab(c))
            return false;
    return true;
}

bool isWhiteSpace(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

QString trimSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    // Stopping at start leaves an empty result for a text of spaces only.
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

}  // namespace Text
