#include "app/TutorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace {

// Edit actions go to whichever widget has the keyboard focus, as the
// standard editing slots of Qt's text widgets.
void sendToFocus(const char* slot) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return;
    const QMetaObject* meta = focus->metaObject();
    const QByteArray signature = QByteArray(slot) + "()";
    if (meta->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(focus, slot);
}

}  // namespace

TutorWindow::TutorWindow() {
    setWindowTitle(QStringLiteral("Pellax Tutor · Quib Training"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildMenus();
    const int menus = menuBar()->sizeHint().height();
    setMinimumSize(minimumContent_.width(), minimumContent_.height() + menus);
    resize(contentWidth, contentHeight + menus);
    // Shown once the window is (see setVisible).
    menuBar()->hide();
}

TutorWindow::TutorWindow(QWidget* content) : TutorWindow() {
    setContent(content);
}

TutorWindow::ContentFit TutorWindow::fitContent(QSize room) {
    const QSize least(1, 1);
    return {QSize(contentWidth, contentHeight).boundedTo(room).expandedTo(least),
            QSize(minimumContentWidth, minimumContentHeight).boundedTo(room).expandedTo(least)};
}

int TutorWindow::edgeSlack(qreal scale) {
    // Two logical pixels cover the half pixels of the margin, the place and
    // the size at any scale above 1.
    return scale == 1 ? 0 : 2;
}

QPoint TutorWindow::placeFrame(const QRect& available, QSize framed, QPoint at, int slack) {
    const QRect inside = available.adjusted(slack, slack, -slack, -slack);
    // The title bar first: a frame still too large keeps its top left corner
    // on the screen.
    const int x = qMax(inside.left(), qMin(at.x(), inside.right() + 1 - framed.width()));
    const int y = qMax(inside.top(), qMin(at.y(), inside.bottom() + 1 - framed.height()));
    return {x, y};
}

void TutorWindow::fitInto(const QRect& available, const QMargins& frame, qreal scale) {
    const int menus = menuBar()->sizeHint().height();
    const int slack = edgeSlack(scale);
    const QSize room = available.marginsRemoved(frame + QMargins(slack, slack, slack, slack)).size() - QSize(0, menus);
    const ContentFit fit = fitContent(room);
    minimumContent_ = fit.minimum;
    setMinimumSize(fit.minimum + QSize(0, menus));
    if (QWidget* content = centralWidget())
        content->setMinimumSize(fit.minimum);
    resize(fit.size + QSize(0, menus));
}

void TutorWindow::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    // The frame is known once the window system has shown the window.
    if (visible && !framed_ && windowHandle() != nullptr)
        windowHandle()->installEventFilter(this);
    // The first child shown starts the accessibility bridge, which waits
    // for the session bus. Shown with the window, the menu bar would have
    // the window wait for the bus before it is mapped; shown here, the
    // window system maps the window meanwhile. The event loop has not run,
    // so no frame goes without the menus.
    if (visible && !menusShown_) {
        menusShown_ = true;
        menuBar()->show();
        layout()->activate();
    }
}

bool TutorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && !framed_ && windowHandle()->isExposed()) {
        framed_ = true;
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TutorWindow::keepOnScreen, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TutorWindow::seenOnScreen() {
    return QGuiApplication::platformName() != QStringLiteral("offscreen");
}

void TutorWindow::keepOnScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr || !seenOnScreen() || isMaximized() || isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const qreal scale = screen->devicePixelRatio();
    const int slack = edgeSlack(scale);
    if (available.adjusted(slack, slack, -slack, -slack).contains(outer))
        return;
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    fitInto(available, frame, scale);
    move(placeFrame(available, size().grownBy(frame), outer.topLeft(), slack));
}

void TutorWindow::setContent(QWidget* content) {
    content->setMinimumSize(minimumContent_);
    setCentralWidget(content);
    if (isVisible()) {
        // A child added to a shown window would otherwise be shown and laid
        // out from the event loop, after a frame without it.
        content->show();
        layout()->activate();
    }
}

void TutorWindow::buildMenus() {
    // Mnemonics as on every Linux desktop: Alt and the underlined letter
    // opens a menu, and F10 the first one.
    QMenu* app = menuBar()->addMenu(QStringLiteral("&Pellax Tutor"));
    QAction* quit = app->addAction(QStringLiteral("&Quit Pellax Tutor"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    struct Item {
        const char* title;
        QKeySequence::StandardKey key;
        const char* slot;
    };
    for (const Item& item :
         {Item{"Cu&t", QKeySequence::Cut, "cut"}, Item{"&Copy", QKeySequence::Copy, "copy"},
          Item{"&Paste", QKeySequence::Paste, "paste"}, Item{"Select &All", QKeySequence::SelectAll, "selectAll"}}) {
        QAction* action = edit->addAction(QString::fromLatin1(item.title));
        action->setShortcut(item.key);
        const char* slot = item.slot;
        connect(action, &QAction::triggered, this, [slot] { sendToFocus(slot); });
    }

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.first());
    });
}

void TutorWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit willClose();
}

void TutorWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        emit didResignKey();
}
