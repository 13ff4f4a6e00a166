// Counts the words of the typed sets (tab separated: language, text, the
// course question it asks or nothing) for each course question, and writes
// the counts the tutor reads. The questions are read from the lessons given.
#include "course/Phrasings.h"
#include "course/QuibCourse.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    // pellax-train-phrasings OUTPUT LEAVE_OUT LESSON×8 SET...
    if (argc < 4 + int(QuibCourse::lessonCount)) {
        std::fprintf(stderr, "usage: pellax-train-phrasings OUTPUT LEAVE_OUT LESSON... SET...\n");
        return 2;
    }
    QStringList markdown;
    for (int i = 3; i < 3 + int(QuibCourse::lessonCount); ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "pellax-train-phrasings: cannot read %s\n", argv[i]);
            return 1;
        }
        markdown.append(QString::fromUtf8(file.readAll()));
    }
    const auto course = QuibCourse::fromMarkdown(markdown);
    if (!course) {
        std::fprintf(stderr, "pellax-train-phrasings: the lessons do not read as a course\n");
        return 1;
    }
    // The course's own wording is counted first, in its order, so the same
    // sets give the same bytes.
    QHash<QString, Phrasings::Asked> asked;
    Phrasings counts;
    for (int l = 0; l < int(course->lessons.size()); ++l)
        for (bool vi : {false, true}) {
            const auto& faqs = course->lessons[l].copy(vi).faqs;
            for (int i = 0; i < int(faqs.size()); ++i) {
                const Phrasings::Asked where{l, i, course->lessons[l].en.faqs[i].question};
                asked.insert(faqs[i].question, where);
                counts.add(faqs[i].question, where);
            }
        }
    // Sets whose name matches are left out, so that they can be measured as
    // never seen.
    const QString leaveOut = QString::fromLocal8Bit(argv[2]);
    const QRegularExpression left(leaveOut.isEmpty() ? QStringLiteral("(?!)") : leaveOut);
    if (!left.isValid()) {
        std::fprintf(stderr, "pellax-train-phrasings: the sets to leave out are no regular expression: %s\n",
                     qPrintable(left.errorString()));
        return 2;
    }
    int sets = 0;
    for (int i = 3 + int(QuibCourse::lessonCount); i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (left.match(path.section(u'/', -1)).hasMatch())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "pellax-train-phrasings: cannot read %s\n", argv[i]);
            return 1;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int n = 1; n < int(lines.size()); ++n) {
            const QStringList fields = lines[n].split(u'\t');
            // Read as the typed bench reads them: three cells, "-" or
            // nothing where the text asks no course question.
            if (fields.size() != 3 || fields[1].trimmed().isEmpty())
                continue;
            const QString expected = fields[2] == u"-" ? QString() : fields[2];
            if (expected.isEmpty()) {
                counts.add(fields[1], Phrasings::Asked{});
                continue;
            }
            const auto it = asked.constFind(expected);
            if (it == asked.constEnd()) {
                std::fprintf(stderr, "pellax-train-phrasings: %s:%d names no course question\n", argv[i], n + 1);
                return 1;
            }
            counts.add(fields[1], *it);
        }
        ++sets;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "pellax-train-phrasings: cannot write %s\n", argv[1]);
        return 1;
    }
    out.write(counts.toData());
    if (!out.commit())
        return 1;
    std::printf("pellax-train-phrasings: %d sets counted\n", sets);
    return 0;
}
