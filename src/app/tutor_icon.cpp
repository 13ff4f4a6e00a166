// Build-time tool: writes the application icon to the PNG file it is given.
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "app/TutorIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pellax-tutor-icon OUTPUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "png");
    if (!writer.write(TutorIcon::render(256))) {
        std::fprintf(stderr, "pellax-tutor-icon: %s\n", writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
