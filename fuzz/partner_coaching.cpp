// A learner's spoken request to Pel about a case's model answer, and an
// explanation taught back at the handover recap.
#include "FuzzInput.h"
#include "persona/PartnerCoaching.h"
#include "persona/PelExplain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool vi = input.flag();
    const int round = input.choice(2);
    const QString text = input.restText();
    PartnerCoaching::request(text, vi);
    const QString route = PelExplain::route(text, round, vi);
    if (route != QLatin1String("clarify") && route != QLatin1String("request") && route != QLatin1String("context"))
        __builtin_trap();
    if (!PelExplain::prompt(round, 1, route, vi))
        __builtin_trap();
    return 0;
}
