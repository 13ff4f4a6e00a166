// A learner's request to have one of Pel's answers said again another way.
#include "FuzzInput.h"
#include "persona/PelRestatement.h"

// Spends three bytes on language, scene and index, then traps if the remaining text matches with a
// style other than example or simpler.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool vi = input.flag();
    const int scene = input.choice(4);
    const int index = input.choice(7);
    const QString text = input.restText();
    PelRestatement::hasRequestAtEdge(text);
    const std::optional<PelRestatement> restatement = PelRestatement::match(text, vi);
    if (restatement) {
        if (restatement->style() != PelRestatement::example && restatement->style() != PelRestatement::simpler)
            __builtin_trap();
        restatement->title(vi);
        // scene is 0...3 and index 0...6, chosen independently of the text, so answer must cope
        // with every pairing.
        restatement->answer(scene, index, vi);
    }
    return 0;
}
