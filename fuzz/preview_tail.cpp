// A provisional transcript as the live-text line shows it: raw UTF-8 from a
// recognizer, or UTF-16 units with lone surrogates in them.
#include "FuzzInput.h"
#include "partner/PartnerDictation.h"

#include <QTextBoundaryFinder>

namespace {

bool blank(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format: return true;
        default: return QChar::isSpace(c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool units = input.flag();
    // Repeats make transcripts far longer than the tail.
    const int repeats = 1 + input.choice(64);
    QString text;
    if (units) {
        const QByteArray raw = input.rest();
        text = QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    } else {
        text = input.restText();
    }
    text = text.repeated(repeats);

    const QString tail = PartnerDictation::previewTail(text);

    // One line: single spaces between words, no other blank at all, none at
    // the end. The cut to 80 characters may leave one space at the start.
    if (!tail.isEmpty() && tail.back() == u' ')
        __builtin_trap();
    bool space = false;
    for (const char32_t c : tail.toUcs4()) {
        if (c == U' ') {
            if (space)
                __builtin_trap();
            space = true;
            continue;
        }
        space = false;
        if (blank(c))
            __builtin_trap();
    }
    // At most 80 characters.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, tail);
    int count = 0;
    // A boundary inside a surrogate pair, which the finder reports next to
    // some marks, splits no character.
    for (qsizetype at = clusters.toNextBoundary(); at != -1; at = clusters.toNextBoundary()) {
        if (at == tail.size() || !tail.at(at).isLowSurrogate() || !tail.at(at - 1).isHighSurrogate())
            ++count;
    }
    // Never half a character.
    for (qsizetype i = 0; i < tail.size(); ++i) {
        if (tail.at(i).isLowSurrogate() && (i == 0 || !tail.at(i - 1).isHighSurrogate()))
            __builtin_trap();
        if (tail.at(i).isHighSurrogate() && (i + 1 == tail.size() || !tail.at(i + 1).isLowSurrogate()))
            __builtin_trap();
    }
    if (count > 80)
        __builtin_trap();
    // A lone surrogate reads U+FFFD: no '?' comes from anywhere but the text.
    if (tail.contains(u'?') && !text.contains(u'?'))
        __builtin_trap();
    // A tail that fits in the byte window is its own tail, but for that space.
    const QString kept = tail.startsWith(u' ') ? tail.mid(1) : tail;
    if (tail.toUtf8().size() <= 320 && PartnerDictation::previewTail(tail) != kept)
        __builtin_trap();
    return 0;
}
