// The partner case book from JSON bytes, then the cursor moved around it as
// the screen's keys move it. The first three bytes say how many book bytes
// follow (big-endian); the rest are moves.
#include "FuzzInput.h"
#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    size_t length = 0;
    for (int i = 0; i < 3; ++i)
        length = length << 8 | input.byte();
    std::optional<PartnerPractice> book = PartnerPractice::fromData(input.bytes(length));
    if (!book)
        return 0;
    while (input.remaining() > 0) {
        switch (input.choice(5)) {
            case 0: book->select(PartnerPractice::allLevels[size_t(input.choice(3))]); break;
            case 1: {
                const int number = int(int8_t(input.byte()));
                book->selectWorkshop(number < 0 ? std::nullopt : std::optional<int>(number));
                break;
            }
            case 2: book->move(int(int8_t(input.byte()))); break;
            case 3: book->reveal(); break;
            default:
                for (const PartnerPractice::Part part : PartnerPractice::allParts)
                    book->visible(part, input.flag() ? LanguagePack::vietnamese() : LanguagePack::english());
                break;
        }
        if (book->index() < 0 || book->index() >= book->questions().size())
            __builtin_trap();
        (void)book->current();
    }
    return 0;
}
