#pragma once

#include "drills/LateReplies.h"
#include "persona/PelQuestionAI.h"
#include "persona/PelRestatement.h"
#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QMetaObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class PelPane;

// My question at the late-replies debrief: the learner's own question, typed
// or dictated into the panel's field, is read as a restatement of the answer
// that was open, then by the keyword matcher, then, on request, by the
// on-device classifier; opening the proposal opens Pel's pane on it. Every
// result is tied to the exact text, scene and language it was found for.
// Main thread only.
class MyQuestion final : public Published {
    Q_OBJECT

public:
    MyQuestion(PartContext& context, DraftContext& draft, const std::optional<LateReplies>& game, PelPane& pane,
               std::shared_ptr<PelQuestionAI> questionAI);
    ~MyQuestion() override;

    // Published.
    const std::optional<int>& questionContext() const { return questionContext_; }
    const std::optional<PelRestatement>& suggestedRestatement() const { return suggestedRestatement_; }
    bool questionActive() const { return questionActive_; }
    const std::optional<int>& suggestion() const { return suggestion_; }
    bool noMatch() const { return noMatch_; }
    bool canTryQuestionAI() const { return aiPhase_ == AIPhase::offered; }
    bool questionAILoading() const { return aiPhase_ == AIPhase::loading; }
    bool questionAIFailed() const { return aiPhase_ == AIPhase::failed; }
    bool questionAIProposed() const { return aiPhase_ == AIPhase::proposed; }

    // Not published.
    TextTarget* questionEditor() const { return questionEditor_.get(); }
    bool searching() const { return search_ != nullptr; }

    void beginQuestion();
    void attachQuestion(TextTarget* view);
    void dictateQuestion();
    void findQuestion();
    void tryQuestionAI();
    void openQuestion();
    // Closes the panel and forgets its field and search.
    void endQuestion();

    // What the panel shows, in the practice's language.
    std::optional<QString> questionCue() const;
    std::optional<QString> suggestedQuestion() const;

private:
    enum class AIPhase { idle, offered, loading, failed, proposed };
    struct QuestionSearch;

    using Instant = std::chrono::steady_clock::time_point;

    QString t(const QString& english, const QString& vietnamese) const;
    // The practice's clock, which every deadline of a search reads.
    Instant now() const;
    bool atDebrief() const { return game_ && game_->step() == 2; }
    void resetSearch();
    void questionEdited();
    std::optional<int> matchQuestion() const;
    bool currentSearch(const QuestionSearch* search) const;
    std::optional<QString> pendingQuestion(const QuestionSearch* search) const;
    void finishSearch(QuestionSearch* search, std::optional<int> result);

    PartContext& context_;
    DraftContext& draft_;
    const std::optional<LateReplies>& game_;
    PelPane& pane_;
    std::optional<int> questionContext_;
    std::optional<PelRestatement> suggestedRestatement_;
    TextTargetRef questionEditor_;
    QMetaObject::Connection questionObserver_;
    bool questionActive_ = false;
    std::optional<int> suggestion_;
    bool noMatch_ = false;
    const std::shared_ptr<PelQuestionAI> questionAI_;
    AIPhase aiPhase_ = AIPhase::idle;
    std::unique_ptr<QuestionSearch> search_;
};
