// A dictated café answer: the proposed fix, applied and undone, only ever
// written into the text it was proposed for.
#include "FuzzInput.h"
#include "partner/CafeWord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const QString heard = input.restText();
    std::optional<CafeWord> word = CafeWord::make(heard);
    if (!word)
        return 0;
    QString text = heard;
    for (int round = 0; round < 3; ++round) {
        if (!word->valid(text))
            __builtin_trap();
        const CafeWord::Range range = word->range();
        if (range.location < 0 || range.length < 0 || range.location + range.length > text.size())
            __builtin_trap();
        text.replace(range.location, range.length, word->replacement());
    }
    return 0;
}
