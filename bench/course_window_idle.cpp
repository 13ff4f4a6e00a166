// The course window as the tutor lays it out, shown and left idle, for
// bench/idle_profile.sh: after two seconds of settling it counts the work of
// the next FRAMES frames of the avatar (24 by default: one idle second) and
// quits. Under callgrind (--instr-atstart=no) only those frames are counted;
// run plainly it prints the avatar's size and the time the frames took.
//   course-window-idle MACOS_DIR welcome|lesson [FRAMES]
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "app/TutorWindow.h"
#include "persona/gui/Avatar.h"
#include "platform/gui/Fonts.h"
#include "window/QuibReader.h"
#include "window/gui/TutorView.h"

namespace {

class FrameCounter : public QObject {
public:
    FrameCounter(int frames, Avatar* avatar) : frames_(frames), avatar_(avatar) {}

    void start() {
        counting_ = true;
        clock_.start();
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The frame ends where the next one begins, its flush included.
        if (counting_ && event->type() == QEvent::Paint && painted_++ == frames_) {
            CALLGRIND_STOP_INSTRUMENTATION;
            counting_ = false;
            std::printf("avatar %dx%d: %d frames in %lld ms\n", avatar_->width(), avatar_->height(), frames_,
                        clock_.elapsed());
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    int frames_;
    Avatar* avatar_;
    bool counting_ = false;
    int painted_ = 0;
    QElapsedTimer clock_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    Fonts::install(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/../Resources/fonts"));
    const bool lesson = qstrcmp(argv[2], "lesson") == 0;
    const int frames = argc > 3 ? std::max(1, atoi(argv[3])) : 24;

    QuibReader reader(QuibCourse::embedded(), false, true, TutorView::windowEnvironment());
    auto* view = new TutorView(reader);
    TutorWindow window(view);
    window.show();
    if (lesson) {
        reader.open(0);
        view->refreshNow();
    }

    Avatar* avatar = nullptr;
    for (Avatar* candidate : view->findChildren<Avatar*>())
        if (candidate->isVisibleTo(view))
            avatar = candidate;
    if (avatar == nullptr)
        return 1;
    avatar->setReduceMotion(false);
    FrameCounter counter(frames, avatar);
    avatar->installEventFilter(&counter);
    QTimer::singleShot(2000, &application, [&counter] { counter.start(); });
    return QApplication::exec();
}
