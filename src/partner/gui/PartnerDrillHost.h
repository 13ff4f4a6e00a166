#pragma once

#include "drills/DrillScreenHost.h"
#include "partner/PartnerSession.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

// The partner session as the drill screens see it, held weakly: once the
// session is gone every query answers as for an idle one. The session says
// every change of its own and of its parts; each follower here is told only
// of a change of what it shows, the language and voice or the dictation.
class PartnerDrillHost final : public DrillScreenHost {
public:
    explicit PartnerDrillHost(PartnerSession* session) : session_(session) {}

    QMetaObject::Connection followVoice(QObject* receiver, std::function<void()> onChange) override {
        return followSession(receiver, std::move(onChange), [](const PartnerSession* session) {
            return std::make_pair(languageOf(session).id(), voiceOf(session));
        });
    }
    const LanguagePack& language() const override { return languageOf(session_); }
    void selectLanguage(const QString& id) override {
        if (session_ != nullptr)
            session_->selectLanguage(id);
    }
    Voice voice() const override { return voiceOf(session_); }
    void interrupt() override {
        if (session_ != nullptr)
            session_->interrupt();
    }

    QMetaObject::Connection followDictation(QObject* receiver, std::function<void()> onChange) override {
        return followSession(receiver, std::move(onChange), [](const PartnerSession* session) {
            return std::make_pair(phaseOf(session), session != nullptr ? session->draftNotice() : QString());
        });
    }
    Phase dictation() const override { return phaseOf(session_); }
    std::optional<int> remainingSeconds() const override {
        return session_ != nullptr ? session_->remainingSeconds() : std::nullopt;
    }
    QString notice() const override { return session_ != nullptr ? session_->draftNotice() : QString(); }
    void doneSpeaking() override {
        if (session_ != nullptr)
            session_->doneSpeaking();
    }
    void cancelDictation() override {
        if (session_ != nullptr)
            session_->cancelDictation();
    }

private:
    static const LanguagePack& languageOf(const PartnerSession* session) {
        return session != nullptr ? session->language() : LanguagePack::english();
    }
    static Voice voiceOf(const PartnerSession* session) {
        if (session == nullptr)
            return {};
        return {!session->voices().isEmpty(),
                session->preparingVoice(),
                session->speaking(),
                session->caption(),
                session->cue(),
                session->pose()};
    }
    static Phase phaseOf(const PartnerSession* session) {
        return session != nullptr ? session->dictation() : Phase::idle;
    }

    // Runs `onChange` after a change of the session that changes `shown`.
    template <typename Shown>
    QMetaObject::Connection followSession(QObject* receiver, std::function<void()> onChange, Shown shown) {
        if (session_ == nullptr)
            return {};
        const QPointer<PartnerSession> session = session_;
        return QObject::connect(
            session_, &PartnerSession::changed, receiver,
            [session, shown, last = shown(session_.data()), onChange = std::move(onChange)]() mutable {
                auto now = shown(session.data());
                if (now == last)
                    return;
                last = std::move(now);
                onChange();
            });
    }

    QPointer<PartnerSession> session_;
};

// A drill screen (HandoverView, LateRepliesView) over the session's card
// games.
template <typename Screen>
Screen* partnerDrillScreen(PartnerSession* session, QWidget* parent = nullptr) {
    return new Screen(session->cards(), std::make_unique<PartnerDrillHost>(session), parent);
}
