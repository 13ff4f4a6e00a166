// Lays out the course window exactly as the tutor does, never shown, and
// writes where its controls are, for the X11 checks that drive the real
// tutor (tests/x11/course_window_x11.sh, window_fit_x11.sh). Given the real
// window's size (WIDTH HEIGHT, in the screen's pixels) it lays the window out
// at that size, as the tutor fitted it to its screen. Writes OUT/points,
// "name x y" lines in window coordinates of the screen's pixels, "caption
// x y w h", the caption's area, "rect name x y w h" for the controls below
// and "menus h", the menu bar's height:
//   edit-menu, start              on the welcome page
//   input, listen, caption        on lesson 1, opened by "start"
//   home, mic, ask                on lesson 1, also as rects
//   rect scroll                   the lesson's scrolling area
#include <QApplication>
#include <QMenuBar>
#include <QSaveFile>
#include <string>

#include "app/TutorWindow.h"
#include "platform/gui/Fonts.h"
#include "window/QuibReader.h"
#include "window/gui/TutorView.h"

namespace {

QWidget* named(QWidget* root, const char* name) {
    QWidget* found = nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (widget->isVisibleTo(root))
            found = widget;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3 && argc != 5)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    Fonts::install(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/../Resources/fonts"));

    QuibReader reader(QuibCourse::embedded(), false, true, TutorView::windowEnvironment());
    auto* view = new TutorView(reader);
    TutorWindow window(view);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::processEvents();
    const qreal ratio = window.devicePixelRatioF();
    if (argc == 5) {
        const QSize real(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
        // Whatever the window's minimum: the real window has this size.
        window.setMinimumSize(0, 0);
        view->setMinimumSize(0, 0);
        window.resize((QSizeF(real) / ratio).toSize());
        QApplication::processEvents();
    }
    // Window coordinates in the screen's pixels.
    const auto pixels = [ratio](QPoint at) { return (QPointF(at) * ratio).toPoint(); };

    QString points;
    bool complete = true;
    const auto centre = [&](const char* name, QWidget* widget) {
        if (widget == nullptr) {
            complete = false;
            return;
        }
        const QPoint at = pixels(widget->mapTo(&window, widget->rect().center()));
        points += QStringLiteral("%1 %2 %3\n").arg(QLatin1String(name)).arg(at.x()).arg(at.y());
    };
    const auto area = [&](const char* name, QWidget* widget) {
        if (widget == nullptr) {
            complete = false;
            return;
        }
        const QPoint from = pixels(widget->mapTo(&window, QPoint(0, 0)));
        const QPoint to = pixels(widget->mapTo(&window, QPoint(widget->width(), widget->height())));
        points += QStringLiteral("rect %1 %2 %3 %4 %5\n")
                      .arg(QLatin1String(name))
                      .arg(from.x())
                      .arg(from.y())
                      .arg(to.x() - from.x())
                      .arg(to.y() - from.y());
    };
    points += QStringLiteral("menus %1\n").arg(pixels(QPoint(0, window.menuBar()->height())).y());
    for (QAction* action : window.menuBar()->actions()) {
        if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Edit")) {
            const QPoint at =
                pixels(window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(action).center()));
            points += QStringLiteral("edit-menu %1 %2\n").arg(at.x()).arg(at.y());
        }
    }
    centre("start", named(view, "quib.start"));

    reader.open(0);
    view->refreshNow();
    QApplication::processEvents();
    centre("input", named(view, "quib.input"));
    centre("listen", named(view, "quib.listen"));
    QWidget* caption = named(view, "quib.caption");
    centre("caption-centre", caption);
    if (caption != nullptr) {
        const QPoint from = pixels(caption->mapTo(&window, QPoint(0, 0)));
        const QPoint to = pixels(caption->mapTo(&window, QPoint(caption->width(), caption->height())));
        points += QStringLiteral("caption %1 %2 %3 %4\n")
                      .arg(from.x())
                      .arg(from.y())
                      .arg(to.x() - from.x())
                      .arg(to.y() - from.y());
    }
    area("scroll", named(view, "quib.scroll"));
    for (const char* name : {"home", "mic", "ask"}) {
        QWidget* control = named(view, (std::string("quib.") + name).c_str());
        centre(name, control);
        area(name, control);
    }
    if (!complete || !points.contains(QStringLiteral("edit-menu")))
        return 1;

    QSaveFile file(out + QStringLiteral("/points"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(points.toUtf8());
    return file.commit() ? 0 : 1;
}
