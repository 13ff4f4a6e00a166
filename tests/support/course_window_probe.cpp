// Lays out the course window exactly as the tutor does, never shown, and
// writes where its controls are, for the X11 check that drives the real
// tutor (tests/x11/course_window_x11.sh). Writes OUT/points, "name x y"
// lines in window coordinates, and "caption x y w h", the caption's area:
//   edit-menu, start              on the welcome page
//   input, listen, caption        on lesson 1, opened by "start"
#include <QApplication>
#include <QMenuBar>
#include <QSaveFile>

#include "app/TutorWindow.h"
#include "platform/gui/Fonts.h"
#include "reader/QuibReader.h"
#include "window/TutorView.h"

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
    if (argc != 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    Fonts::install(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/../Resources/fonts"));

    QuibReader reader(QuibCourse::embedded(), false, true, TutorView::windowEnvironment());
    auto* view = new TutorView(reader);
    TutorWindow window(view);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::processEvents();

    QString points;
    bool complete = true;
    const auto centre = [&](const char* name, QWidget* widget) {
        if (widget == nullptr) {
            complete = false;
            return;
        }
        const QPoint at = widget->mapTo(&window, widget->rect().center());
        points += QStringLiteral("%1 %2 %3\n").arg(QLatin1String(name)).arg(at.x()).arg(at.y());
    };
    for (QAction* action : window.menuBar()->actions()) {
        if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Edit")) {
            const QPoint at = window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(action).center());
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
        const QRect area(caption->mapTo(&window, QPoint(0, 0)), caption->size());
        points +=
            QStringLiteral("caption %1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    }
    if (!complete || !points.contains(QStringLiteral("edit-menu")))
        return 1;

    QSaveFile file(out + QStringLiteral("/points"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(points.toUtf8());
    return file.commit() ? 0 : 1;
}
