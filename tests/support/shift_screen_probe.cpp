// Shows the dinner-shift screen over a self-check shift session in a real
// window, for the X11 check that drives it with real input
// (tests/x11/shift_screen_x11.sh). After every change it rewrites OUT/state:
// "key value" lines of the session's state, the exit calls, the focused
// control, the tabs typed into the draft, and one "at NAME X Y" line per
// shown named control (window coordinates) and "tab NAME" per control the
// keyboard can reach.
#include <QApplication>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "kit/gui/DraftEditor.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "shift/ShiftSession.h"
#include "shift/gui/ShiftView.h"

// Shows the shift screen in a real window and writes a text snapshot of session, focus and
// controls for an outside driver. Session changes, focus changes and a steady tick restart one
// short timer, and its timeout rebuilds the whole file, so a snapshot does not depend on the one
// before. Session, window and counter are locals of main that the lambdas use by reference while
// the event loop runs.
int main(int argc, char** argv) {
    RecordingApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    Fonts::install(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/../Resources/fonts"));
    QApplication::setQuitOnLastWindowClosed(false);

    ShiftSession session(LanguagePack::english(), QString(), true);
    // The view's exit callback just counts here. The window stays up, so the driver can read how
    // many times exit was asked for.
    int exits = 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Shift screen probe"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new ShiftView(&session, [&exits] { ++exits; });
    layout->addWidget(view);
    window.resize(960, 710);

    QTimer writer;
    writer.setSingleShot(true);
    // Further changes within 60 ms restart the wait and share one write. The tick below is slower
    // than this, so it cannot hold the write back for good.
    writer.setInterval(60);
    const auto write = [&] {
        QString state;
        const auto line = [&state](const QString& key, const QString& value) {
            state += key + QLatin1Char(' ') + value + QLatin1Char('\n');
        };
        // The scene is written as its enum number, so reordering the scenes changes what a reader
        // of the file sees.
        line(QStringLiteral("scene"), QString::number(int(session.state().scene)));
        line(QStringLiteral("mistakes"), QString::number(session.state().mistakes));
        line(QStringLiteral("closed"), QString::number(session.closed()));
        line(QStringLiteral("answer"), QString::number(session.answerOpen()));
        line(QStringLiteral("procedure"), QString::number(session.procedureOpen()));
        line(QStringLiteral("proposal"), QString::number(session.proposal().has_value()));
        line(QStringLiteral("exits"), QString::number(exits));
        const std::optional<RushChallenge>& rush = session.rush();
        line(QStringLiteral("rush"), QString::number(rush.has_value()));
        // Token and index appear just while a rush exists, and the order's two lines just while it
        // has a current order. An order not yet answered gives "none" for both.
        if (rush) {
            line(QStringLiteral("token"), rush->token().toString(QUuid::WithoutBraces));
            line(QStringLiteral("index"), QString::number(rush->index()));
            if (const std::optional<RushChallenge::Order> order = rush->current()) {
                line(QStringLiteral("evidence"),
                     order->evidence ? RushChallenge::toString(*order->evidence) : QStringLiteral("none"));
                line(QStringLiteral("action"),
                     order->action ? RushChallenge::toString(*order->action) : QStringLiteral("none"));
            }
        }
        QWidget* focus = QApplication::focusWidget();
        line(QStringLiteral("focus"),
             focus != nullptr && !focus->objectName().isEmpty() ? focus->objectName() : QStringLiteral("-"));
        // The line is left out when the view has no draft editor. A draft holding two tab
        // characters gives "drafttabs 2", which shows whether Tab was typed or moved the focus.
        if (auto* draft = view->findChild<DraftEditor*>(QStringLiteral("shift.draft")))
            line(QStringLiteral("drafttabs"), QString::number(draft->text().count(QLatin1Char('\t'))));
        for (QWidget* widget : view->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || !widget->isVisibleTo(&window))
                continue;
            const QPoint at = widget->mapTo(&window, widget->rect().center());
            line(QStringLiteral("at ") + widget->objectName(), QStringLiteral("%1 %2").arg(at.x()).arg(at.y()));
            // Testing the bit also accepts policies that combine Tab with clicking. These lines
            // follow the order of the child search, not the order in which Tab visits the
            // controls.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled())
                line(QStringLiteral("tab"), widget->objectName());
        }
        QSaveFile file(out + QStringLiteral("/state"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(state.toUtf8());
            file.commit();
        }
    };
    QObject::connect(&writer, &QTimer::timeout, write);
    const auto later = [&writer] { writer.start(); };
    QObject::connect(&session, &ShiftSession::changed, later);
    QObject::connect(&application, &QApplication::focusChanged, later);
    // The draft's text is no published field of the session.
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, later);
    tick.start();

    window.show();
    return QApplication::exec();
}
