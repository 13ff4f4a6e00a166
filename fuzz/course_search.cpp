// A learner's question to the course: the matcher and the near-question
// suggestion, in either language.
#include "FuzzInput.h"
#include "course/QuibCourse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::optional<QuibCourse>& course = QuibCourse::embedded();
    if (!course)
        __builtin_trap();  // the section is linked in: a missing course is a fault
    FuzzInput input(data, size);
    const bool vi = input.flag();
    const QString question = input.restText();
    for (const auto& hit : {course->search(question, vi), course->suggestion(question, vi)}) {
        if (hit && (hit->lesson < 0 || hit->lesson >= course->lessons.size()))
            __builtin_trap();
    }
    return 0;
}
