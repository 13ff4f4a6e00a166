// A learner's question to the course: the matcher, its reading of everyday
// words and forms, and the suggestion, in either language. The same text
// finds the same question in either face. Final punctuation adds no token,
// so a question that search answers is answered alike with a "!" after it
// (the mark only refuses the suggestion); an invisible character must change
// neither what is found nor what is suggested.
#include "FuzzInput.h"
#include "course/QuibCourse.h"

namespace {

bool same(const std::optional<QuibCourse::Hit>& a, const std::optional<QuibCourse::Hit>& b) {
    if (!a || !b)
        return !a && !b;
    return a->lesson == b->lesson && a->index == b->index && a->question == b->question;
}

qsizetype bytes(const QString& text) {
    return text.toUtf8().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::optional<QuibCourse>& course = QuibCourse::embedded();
    if (!course)
        __builtin_trap();  // the section is linked in: a missing course is a fault
    FuzzInput input(data, size);
    const bool vi = input.flag();
    const QString question = input.restText();
    const auto hit = course->search(question, vi);
    const auto suggested = course->suggestion(question, vi);
    for (const auto& found : {hit, suggested}) {
        if (found && (found->lesson < 0 || found->lesson >= course->lessons.size()))
            __builtin_trap();
    }
    if (hit && suggested)
        __builtin_trap();  // the suggestion is only for what search leaves

    const auto other = course->search(question, !vi);
    if (hit && other ? hit->lesson != other->lesson || hit->index != other->index : hit || other)
        __builtin_trap();

    const QString exclaimed = question + u'!';
    if (hit && bytes(exclaimed) <= QuibCourse::maxQuestionBytes && !same(course->search(exclaimed, vi), hit))
        __builtin_trap();

    // Inside the text, never between the halves of a surrogate pair.
    qsizetype at = question.size() / 2;
    if (at > 0 && at < question.size() && question[at].isLowSurrogate() && question[at - 1].isHighSurrogate())
        ++at;
    static const char16_t invisible[] = {0x00AD, 0x2060, 0x200B, 0xFEFF};
    QString hidden = question;
    hidden.insert(at, QChar(invisible[question.size() % 4]));
    if (bytes(hidden) <= QuibCourse::maxQuestionBytes &&
        (!same(course->search(hidden, vi), hit) || !same(course->suggestion(hidden, vi), suggested)))
        __builtin_trap();
    return 0;
}
