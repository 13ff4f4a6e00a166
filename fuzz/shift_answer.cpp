// One whole answer in words during the dinner shift, in any scene.
#include "FuzzInput.h"
#include "course/LanguagePack.h"
#include "shift/ShiftAnswer.h"

// Traps when the matched action is not among the options of the scene it was matched in; no match
// passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // The byte is taken modulo the scene count, so empty input picks the first scene.
    const DinnerShift::Scene scene = DinnerShift::allScenes[size_t(input.choice(int(DinnerShift::allScenes.size())))];
    const LanguagePack& language = input.flag() ? LanguagePack::vietnamese() : LanguagePack::english();
    const std::optional<DinnerShift::Action> action = ShiftAnswer::match(input.restText(), language, scene);
    if (action && !DinnerShift::options(scene).contains(*action))
        __builtin_trap();
    return 0;
}
