#pragma once

// The handover and late-replies screens over scripted partner sessions, in
// the partner screen's 820 × 636 frame, for the view tests and the pictures.

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "checks/Checks.h"
#include "course/LanguagePack.h"
#include "drills/gui/DrillStyles.h"
#include "drills/gui/HandoverView.h"
#include "drills/gui/LateRepliesView.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerDrillHost.h"
#include "persona/PelQuestionAI.h"
#include "persona/gui/PelDraw.h"
#include "voice/CaptureWindow.h"

namespace DrillScreens {

// The partner screen's light look: white cards on 0xEFF4F7.
inline QPalette lightPalette() {
    QPalette palette = Theme::lightPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, rgb(0xEFF4F7));
    return palette;
}

inline std::unique_ptr<PartnerSession> scripted(const LanguagePack& language = LanguagePack::english(),
                                                std::shared_ptr<PelQuestionAI> ai = nullptr) {
    return std::make_unique<PartnerSession>(*PartnerPractice::embedded(), language, QString(), true, PracticeProbe(),
                                            std::move(ai));
}

// The frame: 820 × 636, padding 18, the window background.
struct Frame {
    explicit Frame(const QPalette& palette = lightPalette()) {
        host.setWindowFlag(Qt::FramelessWindowHint);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        host.setFixedSize(820, 636);
        layout = new QVBoxLayout(&host);
        layout->setContentsMargins(18, 18, 18, 18);
    }
    void hold(QWidget* view) {
        layout->addWidget(view);
        host.show();
        QApplication::processEvents();
    }
    QWidget host;
    QVBoxLayout* layout = nullptr;
};

// A learner's committed text, as the input method delivers it.
inline void commit(QWidget* editor, const QString& text) {
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

// A started dictation brought to listening: a capture window, the turn
// started, one loud buffer.
inline void listen(PartnerSession& session) {
    Listener& listener = session.listener();
    listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(20), std::chrono::milliseconds(1150), true));
    listener.inputEvent(AnswerInputEvent::started);
    listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
}

// The handover played to the recap of round 0, all four titles right.
inline void handoverRecap(PartnerSession& session) {
    if (!session.cards().handover())
        session.cards().openHandover();
    for (int pick : {0, 1, 1, 0}) {
        session.cards().pickHandover(pick);
        session.cards().nextHandover();
    }
}

// The late-replies game at the debrief of `scene`.
inline void lateDebrief(PartnerSession& session, int scene) {
    if (!session.cards().lateReplies())
        session.cards().openLateReplies();
    std::optional<LateReplies> game = session.cards().lateReplies();
    game->select(scene);
    for (int step = 0; step < 2; ++step) {
        game->pick(scene == 2 ? 2 : step);
        game->next();
    }
    session.cards().setLateReplies(game);
}

// What the layout rules find wrong in `view` inside `frame`: a text that is
// cut or taller than its box (only the voice caption may cut), two shown
// siblings that overlap, or anything outside the content area.
inline QStringList layoutFaults(QWidget* frame, QWidget* view, const QRect& content = QRect(18, 18, 784, 600)) {
    QStringList faults;
    const auto name = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    const QList<QWidget*> all = view->findChildren<QWidget*>();
    for (QWidget* widget : all + QList<QWidget*>{view}) {
        // A screen reader's notification takes no room by design.
        if (!widget->isVisibleTo(frame) || widget->width() <= 0 || qobject_cast<Announcer*>(widget) != nullptr)
            continue;
        // An editor's or a menu's own parts are theirs; a pane that scrolls
        // may reach past the frame, since the learner scrolls to it.
        bool editorPart = false;
        bool scrolled = false;
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != view; up = up->parentWidget()) {
            editorPart = editorPart || qobject_cast<QPlainTextEdit*>(up) != nullptr ||
                         qobject_cast<QComboBox*>(up) != nullptr || qobject_cast<QScrollBar*>(up) != nullptr;
            scrolled = scrolled || qobject_cast<QScrollArea*>(up) != nullptr;
        }
        if (editorPart)
            continue;
        const QRect box(widget->mapTo(frame, QPoint(0, 0)), widget->size());
        if (!scrolled && !content.contains(box))
            faults << QStringLiteral("%1 leaves the content area").arg(name(widget));
        if (auto* label = qobject_cast<FitLabel*>(widget)) {
            const TextFit::Result fit = label->layout(label->width());
            if (fit.cut && label->objectName() != QLatin1String("handover.caption"))
                faults << QStringLiteral("%1 is cut").arg(name(widget));
            if (fit.height > label->height() + 1)
                faults << QStringLiteral("%1 is taller than its box (%2 > %3)")
                              .arg(name(widget))
                              .arg(fit.height)
                              .arg(label->height());
        }
        if (auto* button = qobject_cast<DrillButton*>(widget)) {
            if (button->sizeHint().width() > button->width() + 1 && qobject_cast<TitleChoice*>(button) == nullptr &&
                qobject_cast<ChoiceStyle*>(button) == nullptr && qobject_cast<TopicStyle*>(button) == nullptr)
                faults << QStringLiteral("%1 is narrower than its title").arg(name(widget));
            if (button->hasHeightForWidth() && button->heightForWidth(button->width()) > button->height() + 1)
                faults << QStringLiteral("%1 is shorter than its text").arg(name(widget));
        }
        if (qobject_cast<QAbstractScrollArea*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr)
            continue;
        if (qobject_cast<QScrollArea*>(widget->parentWidget()) != nullptr)
            continue;
        QList<QWidget*> shown;
        for (QObject* child : widget->children())
            if (auto* w = qobject_cast<QWidget*>(child);
                w != nullptr && w->isVisibleTo(frame) && !w->isWindow() && qobject_cast<Announcer*>(w) == nullptr)
                shown << w;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    faults << QStringLiteral("%1 overlaps %2").arg(name(shown[i]), name(shown[j]));
    }
    return faults;
}

}  // namespace DrillScreens
