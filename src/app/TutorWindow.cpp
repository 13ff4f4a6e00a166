#include "app/TutorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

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
    setMinimumSize(minimumContentWidth, minimumContentHeight + menus);
    resize(contentWidth, contentHeight + menus);
    // Shown once the window is (see setVisible).
    menuBar()->hide();
}

TutorWindow::TutorWindow(QWidget* content) : TutorWindow() {
    setContent(content);
}

void TutorWindow::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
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

void TutorWindow::setContent(QWidget* content) {
    content->setMinimumSize(minimumContentWidth, minimumContentHeight);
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
