// Build-time tool: writes the application icon at each size the desktop's
// icon theme asks for, as FOLDER/NxN/apps/NAME.png, from the same drawing as
// the window's icon.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>

#include "app/TutorIcon.h"

// Returns 2 for bad arguments and 1 when a folder or image cannot be written. Sizes are handled
// one by one, so icons written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: pellax-desktop-icons FOLDER NAME SIZE...\n");
        return 2;
    }
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        // Rejects text without digits and trailing characters: "48x48" stops at the x. An
        // overflowing number comes back as LONG_MAX or LONG_MIN and fails the range check.
        if (end == argv[i] || *end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "pellax-desktop-icons: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        // mkpath also succeeds when the folder already exists, so repeated runs work.
        if (!QDir().mkpath(apps)) {
            std::fprintf(stderr, "pellax-desktop-icons: cannot make %s\n", apps.toLocal8Bit().constData());
            return 1;
        }
        QImageWriter writer(apps + QLatin1Char('/') + name + QStringLiteral(".png"), "png");
        if (!writer.write(TutorIcon::render(static_cast<int>(size)))) {
            std::fprintf(stderr, "pellax-desktop-icons: %s\n", writer.errorString().toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
