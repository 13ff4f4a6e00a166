// A learner's own question at the late-replies debrief.
#include "FuzzInput.h"
#include "persona/PelQuestion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int scene = input.choice(5) - 1;  // one outside each end too
    const bool vi = input.flag();
    const std::optional<int> index = PelQuestion::match(input.restText(), scene, vi);
    if (index && (*index < 0 || *index > 5 || scene < 0 || scene > 2))
        __builtin_trap();
    return 0;
}
