#include "drills/gui/DrillScreen.h"

#include "course/LanguagePack.h"
#include "partner/PartnerSession.h"

DrillScreen::DrillScreen(PartnerSession* session, QWidget* parent) : QWidget(parent), session_(session) {
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
}

void DrillScreen::follow() {
    if (session_ != nullptr)
        connect(session_, &PartnerSession::changed, this, &DrillScreen::scheduleRefresh);
}

bool DrillScreen::vi() const {
    return session_ != nullptr && session_->language().id() == LanguagePack::vietnamese().id();
}

QString DrillScreen::t(const QString& english, const QString& vietnamese) const {
    return vi() ? vietnamese : english;
}

QString DrillScreen::pack(const QString& english) const {
    return session_ != nullptr ? session_->language()(english) : english;
}

void DrillScreen::scheduleRefresh() {
    if (!refreshTimer_.isActive())
        refreshTimer_.start();
}
