/*
 * Splits a text into code points once, then finds words by code point index and converts to UTF-16
 * offsets only for the result. Each object remembers the last word it gave, so it serves a single
 * pass through its text.
 */
#include "platform/SpokenWords.h"

// "a😀 b" gives the offsets 0, 1, 3, 4 and the end, 5.
SpokenWords::SpokenWords(const QString& text) {
    offsets_.reserve(static_cast<size_t>(text.size()) + 1);
    spaces_.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        offsets_.push_back(i);
        char32_t point = text.at(i).unicode();
        // A lone surrogate becomes one replacement character in UTF-8, so
        // it is one code point here too.
        if (QChar::isHighSurrogate(point) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            i += 1;
        }
        spaces_.push_back(QChar::isSpace(point));
    }
    offsets_.push_back(text.size());
}

bool SpokenWords::wordStartsAt(qsizetype index) const {
    const auto i = static_cast<size_t>(index);
    return !spaces_[i] && (i == 0 || spaces_[i - 1]);
}

std::optional<TextRange> SpokenWords::align(qint64 textPosition) {
    const auto count = static_cast<qsizetype>(spaces_.size());
    if (textPosition < 1 || textPosition > count)
        return std::nullopt;
    const qsizetype position = textPosition - 1;
    if (position <= lastStart_)
        return std::nullopt;
    // In "Hi, you", position 1 gives "Hi,". Position 3, the comma, then falls in a word already
    // reported, so the search moves on to "you", location 4 and length 3.
    qsizetype start = -1;
    if (!spaces_[static_cast<size_t>(position)]) {
        qsizetype within = position;
        while (within > 0 && !spaces_[static_cast<size_t>(within - 1)])
            --within;
        if (within > lastStart_)
            start = within;
    }
    if (start < 0) {
        for (qsizetype i = position; i < count; ++i) {
            if (i > lastStart_ && wordStartsAt(i)) {
                start = i;
                break;
            }
        }
    }
    // Only white space or the rest of a reported word was left.
    if (start < 0)
        return std::nullopt;
    qsizetype end = start;
    while (end < count && !spaces_[static_cast<size_t>(end)])
        ++end;
    lastStart_ = start;
    const qsizetype from = offsets_[static_cast<size_t>(start)];
    return TextRange{from, offsets_[static_cast<size_t>(end)] - from};
}
