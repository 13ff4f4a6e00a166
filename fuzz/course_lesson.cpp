// One lesson's markdown in place of one of the course's own eight: the first
// byte says which.
#include "FuzzInput.h"
#include "course/QuibCourse.h"

#include <QFile>

namespace {

const QStringList& lessons() {
    static const QStringList texts = [] {
        QStringList out;
        for (int n = 1; n <= 8; ++n) {
            QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/course/lesson-%1.md").arg(n));
            out << (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
        }
        return out;
    }();
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    QStringList markdown = lessons();
    const int replaced = input.choice(8);
    markdown[replaced] = input.restText();
    const std::optional<QuibCourse> course = QuibCourse::fromMarkdown(markdown);
    if (course && course->lessons.size() != QuibCourse::lessonCount)
        __builtin_trap();
    return 0;
}
