// A chat line reduced to its caption and intent, whole or partial, in either
// language: never shown as typed unless it is a known phrase.
#include "FuzzInput.h"
#include "course/LanguagePack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const LanguagePack& language = input.flag() ? LanguagePack::vietnamese() : LanguagePack::english();
    const bool partial = input.flag();
    const LanguagePack::Match match = language.match(input.restText(), partial);
    if (match.caption.isEmpty())
        __builtin_trap();
    return 0;
}
