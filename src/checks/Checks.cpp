#include "checks/Checks.h"

#include "checks/CaptureChecks.h"
#include "checks/Harness.h"
#include "checks/LanguageChecks.h"
#include "checks/NewFile.h"
#include "checks/PartnerChecks.h"
#include "checks/PresetChecks.h"
#include "checks/RushChecks.h"
#include "checks/ShiftChecks.h"
#include "checks/SpeechChecks.h"
#include "checks/SubtitleChecks.h"
#include "platform/QuietMessages.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <QtGlobal>

#include <cstring>

namespace {

void ensureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    QuietMessages::install();
    // One application object for the whole run; off screen without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text is drawn with the bundle's faces only, as in the window.
    Fonts::usePrivateConfiguration();
    static int argc = 1;
    static char name[] = "pellax-tutor";
    static char* argv[] = {name, nullptr};
    // A display that is named but can't be reached ends the run with one
    // line, as the window's start does, not with an abort.
    QuietMessages::openingDisplay();
    new RecordingApplication(argc, argv);
    QuietMessages::displayOpened();
}

void writeNew(const QString& path, const QByteArray& bytes) {
    if (const int error = NewFile::write(path, bytes))
        CHECK_FATAL(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

}  // namespace

namespace Checks {

void run() {
    ensureApplication();
    // Every suite of the run, in the order its lines are printed.
    static constexpr void (*suites[])() = {
        presetChecks,      // the tutor session's presets, citations and refusal
        subtitles,         // captions and labels
        speechEvents,      // speech preparation, cues and interruption
        silentRetirement,  // speech retired without callbacks
        voiceDefaults,     // the voice each language takes
        captureDeadlines,  // the listener's capture deadlines
        languages,         // the English and Vietnamese switch
        partnerCases,      // the partner practice: case book, drafts, drills and studio
        ShiftChecks::run,  // the dinner shift, its pauses and the Vietnamese turns
        RushChecks::run,   // the rush
        lessonCheck,       // the first-lesson chat and the onset counter
    };
    for (void (*suite)() : suites)
        suite();
}

void snapshotView(QWidget* view, const QString& name, QSize size, const std::function<void(QWidget*)>& prepare,
                  const std::function<void()>& beforeClose) {
    if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
        return;
    QString folder = qEnvironmentVariable("TUTOR_QA_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    ensureApplication();

    // A borderless window that is laid out and painted but never shown.
    auto* host = new QWidget(nullptr, Qt::FramelessWindowHint);
    host->setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A view its own limits keep smaller (a fixed-width card) sits centred
    // at its own size on the host's window colour.
    const bool smaller = view->maximumWidth() < size.width() || view->maximumHeight() < size.height();
    layout->addWidget(view, 0, smaller ? Qt::AlignCenter : Qt::Alignment());
    host->setAutoFillBackground(true);
    host->setFixedSize(size);
    host->show();

    Checks::spin(std::chrono::milliseconds(400));
    layout->activate();
    if (prepare)
        prepare(host);
    // Whatever `prepare` made the view schedule is drawn too.
    QCoreApplication::processEvents();
    layout->activate();

    const QPixmap pixmap = host->grab(QRect(QPoint(0, 0), size));
    if (pixmap.isNull())
        CHECK_FATAL(QStringLiteral("no bitmap for snapshot %1").arg(name));
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (!pixmap.toImage().save(&device, "PNG") || png.isEmpty())
        ::Checks::fail("missing value", __FILE__, __LINE__, QStringLiteral("PNG of snapshot %1").arg(name));
    writeNew(QDir(folder).filePath(name + QStringLiteral(".png")), png);

    if (beforeClose)
        beforeClose();
    host->close();
    delete host;
}

}  // namespace Checks
