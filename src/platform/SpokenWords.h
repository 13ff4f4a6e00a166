#pragma once

#include <QString>
#include <optional>
#include <vector>

// A range of a text in UTF-16 code units, as speech and text facilities
// exchange them. Locations past any text (such as "not found") are simply
// large; a negative location or length is never valid.
struct TextRange {
    qint64 location = 0;
    qint64 length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Turns the synthesizer's word positions into whole words of the text. The
// engine counts code points of the UTF-8 input from 1, and after punctuation
// it may report a word early and short; each report is taken as the word of
// the text that starts at or after its position (or the word it falls in,
// when that word has not been reported yet), and words never go backwards.
class SpokenWords {
public:
    explicit SpokenWords(const QString& text);

    std::optional<TextRange> align(qint64 textPosition);

private:
    bool wordStartsAt(qsizetype index) const;

    std::vector<qsizetype> offsets_;  // UTF-16 offset of each code point, and of the end
    std::vector<bool> spaces_;        // per code point: whitespace
    qsizetype lastStart_ = -1;        // code point index of the last word reported
};
