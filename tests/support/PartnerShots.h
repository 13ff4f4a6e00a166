#pragma once

// The partner screen's states that the self-check run does not draw, as one
// table: each row scripts a session (and the screen over it) into its state.
// partner-shots draws every row in both languages; the layout test checks
// every row.

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "checks/PartnerDraftChecks.h"
#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerView.h"
#include "window/Theme.h"

namespace PartnerShots {

// A screen over a scripted session in a frameless window of its own size,
// laid out and painted but never on screen.
struct Screen {
    std::unique_ptr<PartnerSession> session;
    std::unique_ptr<QWidget> window;
    PartnerView* view = nullptr;

    explicit Screen(const LanguagePack& pack, bool dark = false) {
        session = std::make_unique<PartnerSession>(*PartnerPractice::embedded(), pack, QString(), true, nullptr,
                                                   nullptr);
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->setAttribute(Qt::WA_DontShowOnScreen);
        if (dark)
            window->setPalette(Theme::darkPalette());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new PartnerView(session.get(), [] {});
        layout->addWidget(view);
        window->setFixedSize(PartnerView::screenWidth, PartnerView::screenHeight);
        window->show();
        settle();
    }

    // The refresh, the layout and whatever they queued.
    void settle() {
        QApplication::processEvents();
        view->refreshNow();
        window->layout()->activate();
        QApplication::processEvents();
        window->layout()->activate();
    }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        return view->findChild<T*>(name);
    }
};

struct Shot {
    const char* name;
    bool dark;
    std::function<void(Screen&)> script;
};

inline void workshop7FollowUp(Screen& s) {
    s.session->selectWorkshop(7);
    s.session->reveal();
    s.session->reveal();
    s.settle();
    s.session->chooseFollowUp(1);
}

inline void listeningLive(Screen& s) {
    s.session->selectWorkshop(7);
    s.session->reveal();
    s.settle();
    PartnerDraftChecks::arm(*s.session);
    if (s.session->supportsLiveText() && !s.session->liveTextEnabled())
        s.session->toggleLiveText();
    QTest::qWait(2);
    const bool vi = s.session->language().id() == QLatin1String("vi-VN");
    s.session->listener().transcript(
        vi ? QStringLiteral("tôi sẽ kiểm tra lại bản lưu trong kho mã trước khi báo cho khách hàng rằng mọi thứ đã xong")
           : QStringLiteral("I will check the saved copy in the repository again before I tell the client that "
                            "everything is done"),
        false, s.session->listener().generation);
}

inline const std::vector<Shot>& table() {
    static const std::vector<Shot> shots{
        {"idle", false, [](Screen&) {}},
        {"workshop07-followup", false, workshop7FollowUp},
        {"dictation-live", false, listeningLive},
        {"idle-dark", true, [](Screen&) {}},
    };
    return shots;
}

}  // namespace PartnerShots
