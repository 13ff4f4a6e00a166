#include "platform/EmbeddedSection.h"

// The linker defines __start_/__stop_ for a section whose name is a C
// identifier. Weak, so an image without the section links and reads as absent.
extern "C" {
extern const char __start___quib_course[] __attribute__((weak, visibility("hidden")));
extern const char __stop___quib_course[] __attribute__((weak, visibility("hidden")));
extern const char __start___partner_cases[] __attribute__((weak, visibility("hidden")));
extern const char __stop___partner_cases[] __attribute__((weak, visibility("hidden")));
}

namespace {

std::optional<QByteArray> bytesBetween(const char* start, const char* stop) {
    if (start == nullptr || stop == nullptr || stop < start)
        return std::nullopt;
    return QByteArray(start, stop - start);
}

}  // namespace

namespace EmbeddedSection {

std::optional<QByteArray> quibCourse() {
    return bytesBetween(__start___quib_course, __stop___quib_course);
}

std::optional<QByteArray> partnerCases() {
    return bytesBetween(__start___partner_cases, __stop___partner_cases);
}

}  // namespace EmbeddedSection
