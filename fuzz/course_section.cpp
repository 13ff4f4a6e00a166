// The course section's bytes: a JSON array of eight lesson markdown texts.
#include "course/QuibCourse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QuibCourse> course = QuibCourse::fromData(bytes);
    if (course && course->lessons.size() != QuibCourse::lessonCount)
        __builtin_trap();
    return 0;
}
