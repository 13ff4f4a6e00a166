// A learner's follow-up question on a partner case, and the prepared reply it
// selects.
#include "FuzzInput.h"
#include "persona/PartnerFollowUp.h"

#include <array>

// Traps when the text matches an index that has no reply for the same case id and language; text
// that matches nothing passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<QString, 4> ids = {QStringLiteral("basic-09"), QStringLiteral("developer-08"),
                                               QStringLiteral("advanced-08"), QStringLiteral("basic-01")};
    FuzzInput input(data, size);
    const QString& id = ids[size_t(input.choice(int(ids.size())))];
    const bool vi = input.flag();
    // The signed cast makes negative indexes reachable: byte 0xFF gives -1, so reply is called
    // with values in -128...127.
    const int index = int(int8_t(input.byte()));
    PartnerFollowUp::reply(index, id, vi);
    const std::optional<int> match = PartnerFollowUp::match(input.restText(), id, vi);
    if (match && !PartnerFollowUp::reply(*match, id, vi))
        __builtin_trap();
    return 0;
}
