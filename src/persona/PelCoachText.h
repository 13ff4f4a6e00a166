#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Text primitives the persona's matchers share. Each matcher keeps its own
// order of lower-casing, composing and folding; these pieces only do what
// their names say.
namespace PelText {

// The code point at i; *length is set to its UTF-16 length (1 or 2).
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* length);

// A combining mark (nonspacing, spacing or enclosing).
bool isMark(char32_t c);

// Bytes of the text in UTF-8.
qsizetype utf8Size(QStringView text);

// Every combining mark of the canonical decomposition removed, then composed
// again. "đ" has no decomposition and stays as it is; a lone surrogate
// becomes U+FFFD, as UTF-8 writes it.
QString foldMarks(const QString& text);

// Pieces between whitespace and punctuation characters, empty ones dropped.
QStringList splitAtSpaceOrPunct(QStringView text);

// True for a whitespace or a punctuation code point.
bool isSpaceOrPunct(char32_t c);

// A phrase of single-spaced words, padded with one blank at each end, and
// whole-word tests of "|"-separated lists against it.
class Phrase {
public:
    explicit Phrase(const QStringList& words);
    Phrase(const Phrase&) = delete;
    Phrase& operator=(const Phrase&) = delete;
    // Moving keeps the text's buffer, so the word views stay valid.
    Phrase(Phrase&&) = default;
    Phrase& operator=(Phrase&&) = default;

    // " w1 w2 … wn ".
    const QString& padded() const { return padded_; }

    // True when the padded phrase holds " item " for one of the list's items.
    bool has(QStringView list) const;

    // True when the padded phrase holds " item ".
    bool hasItem(QStringView item) const;

private:
    bool hasWord(QStringView word) const;

    QString padded_;
    QList<QStringView> sequence_;  // the words in order, views into padded_
    quint64 sketch_ = 0;           // one bit per word's shape, to turn most absent words away at once
};

}  // namespace PelText
