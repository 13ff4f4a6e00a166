// The partner screen in a window of its own over a scripted session at
// workshop 12, for the X11 check (tests/x11/partner_screen_x11.sh). After
// every change it rewrites <folder>/state: "at <name> x y" for the centre of
// each visible "partner." control in window coordinates, then the state
// lines "dictation", "mic", "cafe", "reply", "replyText", "draftText" and "closed".
// A dictation that starts is driven as the draft checks arm theirs: a
// capture window, the started event and a tone.
#include <QApplication>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include "checks/Checks.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerView.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "voice/CaptureWindow.h"

namespace {

QString phase(PartnerSession::DictationPhase phase) {
    switch (phase) {
        case PartnerSession::DictationPhase::idle: return QStringLiteral("idle");
        case PartnerSession::DictationPhase::preparing: return QStringLiteral("preparing");
        case PartnerSession::DictationPhase::listening: return QStringLiteral("listening");
        case PartnerSession::DictationPhase::detected: return QStringLiteral("detected");
        case PartnerSession::DictationPhase::processing: return QStringLiteral("processing");
    }
    return {};
}

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    RecordingApplication application(argc, argv);
    if (argc != 3 || !PartnerPractice::embedded())
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    Fonts::install(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/../Resources/fonts"));

    PartnerSession session(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true, PracticeProbe(),
                           nullptr);
    session.selectWorkshop(12);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Partner screen probe"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new PartnerView(&session);
    layout->addWidget(view);

    QUuid driven;
    // Outside the session's own call that started the turn.
    const auto drive = [&] {
        if (session.closed() || session.dictation() != PartnerSession::DictationPhase::preparing)
            return;
        Listener& listener = session.turns().listener();
        listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(20), std::chrono::milliseconds(1150), true));
        listener.inputEvent(AnswerInputEvent::started);
        listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
    };
    const auto write = [&] {
        if (!session.closed() && session.dictation() == PartnerSession::DictationPhase::preparing &&
            session.turns().spoken().token() != driven) {
            driven = session.turns().spoken().token();
            QTimer::singleShot(0, &window, drive);
        }
        QString state;
        for (QWidget* widget : view->findChildren<QWidget*>()) {
            if (!widget->objectName().startsWith(QLatin1String("partner.")) || !widget->isVisibleTo(&window))
                continue;
            const QPoint centre = widget->mapTo(&window, widget->rect().center());
            state += QStringLiteral("at %1 %2 %3\n").arg(widget->objectName()).arg(centre.x()).arg(centre.y());
        }
        const TextTarget* reply = session.roleplay().replyEditor();
        const TextTarget* draft = session.editor();
        state += QStringLiteral("dictation ") + phase(session.dictation()) + QLatin1Char('\n');
        state += QStringLiteral("mic ") + QString::number(session.micActive() ? 1 : 0) + QLatin1Char('\n');
        state +=
            QStringLiteral("cafe ") + QString::number(session.roleplay().cafeStep().value_or(-1)) + QLatin1Char('\n');
        state += QStringLiteral("reply ") + QString::number(session.roleplay().cafeReplyActive() ? 1 : 0) +
                 QLatin1Char('\n');
        state +=
            QStringLiteral("replyText ") + (reply != nullptr ? oneLine(reply->text()) : QString()) + QLatin1Char('\n');
        state +=
            QStringLiteral("draftText ") + (draft != nullptr ? oneLine(draft->text()) : QString()) + QLatin1Char('\n');
        state += QStringLiteral("closed ") + QString::number(session.closed() ? 1 : 0) + QLatin1Char('\n');
        QSaveFile file(out + QStringLiteral("/state"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(state.toUtf8());
            file.commit();
        }
    };
    // The places once the layout has settled after a refresh; the state at
    // once on every change (the last one comes as the window closes).
    QObject::connect(view, &PartnerView::refreshed, &window, [&] { QTimer::singleShot(60, &window, write); });
    QObject::connect(&session, &PartnerSession::changed, &window, write);
    window.show();
    QTimer::singleShot(300, &window, write);
    return application.exec();
}
