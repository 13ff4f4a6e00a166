// Shows the partner screen in a real window for the X11 check that drives its
// handover and late-replies screens with real input
// (tests/x11/drill_screens_x11.sh). A started dictation is brought to
// listening as the self-checks do. After every
// change OUT/state is rewritten: "key value" lines (page, drill, step,
// explain step, question panel, dictation phase, editors' text, session
// closed) and "at NAME X Y" per shown named control.
//
// drill-screens-probe OUT MACOS_DIR [recap]: "recap" opens the handover at
// the recap of round 0.
#include <QApplication>
#include <QPointer>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "drills/DrillGames.h"
#include "partner/gui/PartnerView.h"
#include "platform/AppState.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "support/DrillScreens.h"

using namespace DrillScreens;

// Builds a scripted partner session, shows its view in a framed window and mirrors the state of
// both into a text file for an outside driver to read. Session changes, focus changes and a steady
// tick restart one short timer, and its timeout writes the snapshot. Each write first hands a
// newly preparing dictation to the listening helper, so the driver needs no microphone. The
// lambdas share main's locals by reference, which is sound because those locals outlive the event
// loop.
int main(int argc, char** argv) {
    RecordingApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    Fonts::install(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/../Resources/fonts"));
    const bool recap = argc > 3 && QByteArray(argv[3]) == "recap";
    // Closing the window does not end the event loop, so the state file is still rewritten
    // afterwards. The process then runs until something else ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    AppState::setActiveProbe({});

    // Declared before the frame and therefore destroyed after it; the view is given a bare pointer
    // to this session.
    const std::unique_ptr<PartnerSession> session = scripted();
    if (recap)
        handoverRecap(*session);

    Frame frame;
    frame.host.setWindowFlag(Qt::FramelessWindowHint, false);
    frame.host.setWindowTitle(QStringLiteral("Drill screens probe"));
    frame.layout->setContentsMargins(0, 0, 0, 0);
    // Dismissing leaves the window up, so the state can still be read.
    auto* view = new PartnerView(session.get(), [] {});
    frame.hold(view);
    QStackedWidget* pages = view->pages();
    // Page 0 counts as the workshop, and whichever other page is current counts as a drill.
    QWidget* workshop = pages->widget(0);

    // Token of the last turn passed to listen. Writes repeat while a turn is still preparing, and
    // this keeps the same turn from being driven twice.
    QUuid armed;
    const auto drillKind = [&] {
        if (pages->currentWidget() == workshop)
            return QStringLiteral("none");
        return view->drillPage()->findChild<HandoverView*>() != nullptr ? QStringLiteral("handover")
                                                                        : QStringLiteral("late");
    };
    const auto follow = [&] {
        if (session->dictation() == PartnerSession::DictationPhase::preparing &&
            armed != session->turns().spoken().token()) {
            armed = session->turns().spoken().token();
            listen(*session);
        }
    };

    QTimer writer;
    // Each start restarts the countdown, so a burst becomes one write: changes at 0, 20 and 40 ms
    // give a single write at about 100 ms. The interval must stay below the 250 ms tick, or the
    // tick would keep putting the write off.
    writer.setSingleShot(true);
    writer.setInterval(60);
    const auto write = [&] {
        follow();
        QString state;
        const auto line = [&state](const QString& key, const QString& value) {
            state += key + QLatin1Char(' ') + value + QLatin1Char('\n');
        };
        // The page comes from the widgets and the drill line below from the session, so a reader
        // can tell when the two disagree.
        line(QStringLiteral("page"), pages->currentWidget() == workshop ? QStringLiteral("workshop") : drillKind());
        line(QStringLiteral("drill"), session->cards().handover()      ? QStringLiteral("handover")
                                      : session->cards().lateReplies() ? QStringLiteral("late")
                                                                       : QStringLiteral("none"));
        line(QStringLiteral("closed"), QString::number(session->closed()));
        // With neither game open there is no step line at all, so a reader must accept its
        // absence.
        if (const std::optional<Handover>& game = session->cards().handover())
            line(QStringLiteral("step"), QString::number(game->step));
        else if (const std::optional<LateReplies>& game = session->cards().lateReplies())
            line(QStringLiteral("step"), QString::number(game->step()));
        line(QStringLiteral("explainStep"), session->cards().teachBack().explainStep()
                                                ? QString::number(*session->cards().teachBack().explainStep())
                                                : QStringLiteral("none"));
        line(QStringLiteral("questionActive"), QString::number(session->cards().myQuestion().questionActive()));
        line(QStringLiteral("dictation"), QString::number(int(session->dictation())));
        line(QStringLiteral("mic"), QString::number(session->micActive()));
        line(QStringLiteral("suggestion"),
             session->cards().myQuestion().suggestedQuestion().value_or(QStringLiteral("none")));
        if (auto* drill = view->drillPage()->findChild<HandoverView*>(); drill != nullptr && drill->explanation())
            line(QStringLiteral("explanation"), drill->explanation()->text());
        if (auto* drill = view->drillPage()->findChild<LateRepliesView*>(); drill != nullptr && drill->questionEditor())
            line(QStringLiteral("question"), drill->questionEditor()->text());
        QWidget* focus = QApplication::focusWidget();
        line(QStringLiteral("focus"),
             focus != nullptr && !focus->objectName().isEmpty() ? focus->objectName() : QStringLiteral("-"));
        // Points are relative to the host window: a 100 by 40 control at 20,30 has its centre at
        // 49,19 and is written as 69 49.
        for (QWidget* widget : frame.host.findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || !widget->isVisibleTo(&frame.host))
                continue;
            const QPoint at = widget->mapTo(&frame.host, widget->rect().center());
            line(QStringLiteral("at ") + widget->objectName(), QStringLiteral("%1 %2").arg(at.x()).arg(at.y()));
        }
        // The text goes to a temporary file that replaces the old one on commit, so a reader
        // polling the path does not meet half a snapshot.
        QSaveFile file(out + QStringLiteral("/state"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(state.toUtf8());
            file.commit();
        }
    };
    QObject::connect(&writer, &QTimer::timeout, write);
    const auto later = [&] { writer.start(); };
    QObject::connect(session.get(), &PartnerSession::changed, later);
    QObject::connect(&application, &QApplication::focusChanged, later);
    // The editors' text is no published field of the session.
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, later);
    tick.start();
    follow();
    frame.host.show();
    const int status = QApplication::exec();
    // The event loop has ended, so a change raised by this close is no longer written.
    session->close();
    return status;
}
