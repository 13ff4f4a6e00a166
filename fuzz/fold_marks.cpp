// A learner's text with its marks folded out, as every matcher of the
// persona reads it: UTF-8 from an editor or a recognizer, or raw UTF-16
// units with lone surrogates in them.
#include "FuzzInput.h"
#include "persona/PelCoachText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool units = input.flag();
    QString text;
    if (units) {
        const QByteArray raw = input.rest();
        text = QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    } else {
        text = input.restText();
    }

    const QString folded = PelText::foldMarks(text);
    // No mark and no lone surrogate is left, and folding again changes nothing.
    for (qsizetype i = 0; i < folded.size();) {
        qsizetype length = 1;
        const char32_t c = PelText::codePointAt(folded, i, &length);
        if (PelText::isMark(c) || QChar::isSurrogate(c))
            __builtin_trap();
        i += length;
    }
    if (PelText::foldMarks(folded) != folded)
        __builtin_trap();
    return 0;
}
