// The counts of how learners typed the questions, as bytes, then a text
// asked of whatever they read as: a round trip through the trainer's own
// writing names the same.
#include "FuzzInput.h"
#include "course/Phrasings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const bool asBytes = in.flag();
    const QString text = QString::fromUtf8(in.bytes(in.byte()));
    if (asBytes) {
        // The rest as the counts' bytes, the text asked of them.
        const auto counts = Phrasings::fromData(in.rest());
        if (counts)
            (void)counts->likeliest(text);
        return 0;
    }
    // The rest as texts counted for a few questions, one per line.
    Phrasings counts;
    const QStringList lines = in.restText().split(u'\n');
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i)
        counts.add(lines[i], Phrasings::Asked{int(i % 4) - 1, int(i % 3), QStringLiteral("q%1").arg(i % 4)});
    const auto read = Phrasings::fromData(counts.toData());
    if (!read)
        __builtin_trap();
    const auto before = counts.likeliest(text);
    const auto after = read->likeliest(text);
    if (before.has_value() != after.has_value() || (before && !(*before == *after)))
        __builtin_trap();
    return 0;
}
