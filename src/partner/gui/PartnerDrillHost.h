#pragma once

#include "drills/DrillScreenHost.h"
#include "partner/PartnerSession.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The partner session as the drill screens see it, held weakly: once the
// session is gone every query answers as for an idle one.
class PartnerDrillHost final : public DrillScreenHost {
public:
    explicit PartnerDrillHost(PartnerSession* session) : session_(session) {}

    QMetaObject::Connection follow(QObject* receiver, std::function<void()> onChange) override {
        if (session_ == nullptr)
            return {};
        return QObject::connect(session_, &PartnerSession::changed, receiver, std::move(onChange));
    }
    const LanguagePack& language() const override {
        return session_ != nullptr ? session_->language() : LanguagePack::english();
    }
    void selectLanguage(const QString& id) override {
        if (session_ != nullptr)
            session_->selectLanguage(id);
    }
    bool hasVoices() const override { return session_ != nullptr && !session_->voices().isEmpty(); }
    bool preparingVoice() const override { return session_ != nullptr && session_->preparingVoice(); }
    bool speaking() const override { return session_ != nullptr && session_->speaking(); }
    QString caption() const override { return session_ != nullptr ? session_->caption() : QString(); }
    PelPose pose() const override { return session_ != nullptr ? session_->pose() : PelPose::idle; }
    QString cue() const override { return session_ != nullptr ? session_->cue() : QString(); }
    void interrupt() override {
        if (session_ != nullptr)
            session_->interrupt();
    }
    bool dictating() const override { return session_ != nullptr && session_->dictating(); }
    bool micActive() const override { return session_ != nullptr && session_->micActive(); }
    bool voiceDetected() const override {
        return session_ != nullptr && session_->dictation() == PartnerSession::DictationPhase::detected;
    }
    bool finishingDictation() const override {
        return session_ != nullptr && session_->dictation() == PartnerSession::DictationPhase::processing;
    }
    std::optional<int> remainingSeconds() const override {
        return session_ != nullptr ? session_->remainingSeconds() : std::nullopt;
    }
    QString draftNotice() const override { return session_ != nullptr ? session_->draftNotice() : QString(); }
    void doneSpeaking() override {
        if (session_ != nullptr)
            session_->doneSpeaking();
    }
    void cancelDictation() override {
        if (session_ != nullptr)
            session_->cancelDictation();
    }

private:
    QPointer<PartnerSession> session_;
};

// A drill screen (HandoverView, LateRepliesView) over the session's card
// games.
template <typename Screen>
Screen* partnerDrillScreen(PartnerSession* session, QWidget* parent = nullptr) {
    return new Screen(session->cards(), std::make_unique<PartnerDrillHost>(session), parent);
}
