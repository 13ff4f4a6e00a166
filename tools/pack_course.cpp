// Packs lesson markdown files, in the order given, into one compact JSON array
// of strings. The files are taken byte for byte; the tutor checks their layout.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pellax-pack-course OUTPUT LESSON...\n");
        return 2;
    }
    QJsonArray lessons;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "pellax-pack-course: cannot read %s\n", argv[i]);
            return 1;
        }
        lessons.append(QString::fromUtf8(file.readAll()));
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "pellax-pack-course: cannot write %s\n", argv[1]);
        return 1;
    }
    out.write(QJsonDocument(lessons).toJson(QJsonDocument::Compact));
    return out.commit() ? 0 : 1;
}
