// partner-shots <empty folder>: draws every row of the partner screen's
// state table in both languages, 820 × 636, as "<row>-<language>.png".

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "partner/gui/PartnerView.h"
#include "platform/gui/InputRecorder.h"
#include "support/PartnerShots.h"

// Runs each row of the shared state table against a new screen in every language, lets it settle
// and saves the window as a picture. Wrong arguments exit with 2; a missing case book or a bad
// picture exits with 1 and stops the run, leaving earlier pictures in place.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: partner-shots <empty folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() || !folder.isEmpty()) {
        std::fprintf(stderr, "partner-shots: %s is not an empty folder\n", argv[1]);
        return 2;
    }
    if (!PartnerPractice::embedded()) {
        std::fprintf(stderr, "partner-shots: no embedded case book\n");
        return 1;
    }
    int written = 0;
    for (const PartnerShots::Shot& shot : PartnerShots::table()) {
        for (const LanguagePack& pack : LanguagePack::all()) {
            PartnerShots::Screen screen(pack, shot.dark);
            shot.script(screen);
            screen.settle();
            const QImage image = screen.window->grab().toImage();
            const QString path =
                folder.filePath(QString::fromLatin1(shot.name) + QLatin1Char('-') + pack.id() + QStringLiteral(".png"));
            // The image size is in device pixels, so a display scale other than 1 fails here too:
            // at 2, an 820 by 636 window gives 1640 by 1272.
            if (image.size() != QSize(PartnerView::screenWidth, PartnerView::screenHeight) || !image.save(path)) {
                std::fprintf(stderr, "partner-shots: could not write %s\n", qPrintable(path));
                return 1;
            }
            ++written;
        }
    }
    std::printf("partner-shots: %d pictures\n", written);
    return 0;
}
