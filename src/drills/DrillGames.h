#pragma once

#include "drills/DrillHost.h"
#include "drills/Handover.h"
#include "drills/LateReplies.h"
#include "persona/PelFollowUp.h"
#include "persona/PelQuestionAI.h"
#include "persona/PelRestatement.h"
#include "persona/PelTransfer.h"
#include "platform/TextTarget.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The card games of partner practice: the handover cards with their
// teach-back and transfer cards, and the late-replies cards with Pel's
// answer pane and My question at the debrief. It holds the games' state and
// every rule and text the drill screens show; the screens render it and
// send it their presses. Owned by the partner session, whose speech and
// dictation it reaches through its DrillHost. Main thread only.
//
// Every published field announces itself with willChange() before it is
// assigned and changed() after, also for an equal value.
class DrillGames final : public QObject {
    Q_OBJECT

public:
    DrillGames(DrillHost& host, std::shared_ptr<PelQuestionAI> questionAI);
    ~DrillGames() override;

    // Published.
    const std::optional<Handover>& handover() const { return handover_; }
    const std::optional<int>& explainStep() const { return explainStep_; }
    const std::optional<PelTransfer>& transfer() const { return transfer_; }
    const std::optional<QString>& explainRoute() const { return explainRoute_; }
    const std::optional<LateReplies>& lateReplies() const { return lateReplies_; }
    // The checks write back a changed copy, or none to close the game;
    // every write runs the game's change rule.
    void setLateReplies(std::optional<LateReplies> game);
    const std::optional<int>& pelTopic() const { return pelTopic_; }
    bool deeper() const { return deeper_; }
    PelRestatement restatement() const { return restatement_; }
    const std::optional<int>& questionContext() const { return questionContext_; }
    const std::optional<PelRestatement>& suggestedRestatement() const { return suggestedRestatement_; }
    bool questionActive() const { return questionActive_; }
    const std::optional<int>& suggestion() const { return suggestion_; }
    bool noMatch() const { return noMatch_; }

    // Not published; read by the checks, the screens and the session.
    QObject* cardWindow() const { return cardWindow_.data(); }
    TextTarget* questionEditor() const { return questionEditor_.get(); }
    TextTarget* explainEditor() const { return explainEditor_.get(); }
    bool searching() const { return search_ != nullptr; }

    // A handover or late-replies game is open.
    bool cardsOpen() const { return handover_ || lateReplies_; }
    // The explanation field while the teach-back step takes an answer.
    TextTarget* responseField() const;
    // The language switch: an open late-replies game is replayed (and
    // written back in any case), an open handover game starts afresh and
    // its teach-back ends.
    void restartCards();
    // The session's close(): both games go, and the teach-back with them.
    void closeCards();

    // The handover cards.
    bool canOpenLateReplies() const;
    bool canOpenHandover() const { return canOpenLateReplies(); }
    void openHandover();
    void pickHandover(int index);
    void nextHandover();
    void restartHandover();
    void exitHandover();
    void readHandover();
    // The explain dialogue's or transfer practice's text at the recap.
    std::optional<QString> explainPrompt() const;
    // Closes the explain dialogue and the transfer practice of the handover recap.
    void endExplain();

    // Teach-back at the handover recap (twice), then the transfer cards.
    void beginExplain();
    void attachExplain(TextTarget* view);
    bool canCoachExplain() const;
    void dictateExplain();
    void coachExplain();
    void beginTransfer();
    void pickTransfer(int choice);
    void nextTransfer();

    // The late-replies cards. Each press reads the game as it is now,
    // applies one move and writes it back through setLateReplies().
    void openLateReplies();
    void selectLateScene(int scene);
    void pickLateReply(int choice);
    void nextLateCard();
    void replayLateScene();
    void exitLateReplies();
    // Closes the My-question panel and forgets its field and search.
    void endQuestion();
    // Closes Pel's answer pane.
    void dismissPel();
    // Pel's answer pane at the late-replies debrief.
    std::optional<QString> pelQuestion() const;
    std::optional<QString> pelAnswer() const;
    void restate(PelRestatement restatement);
    void askPel(int topic);
    void askDeeper();
    void readPel();
    bool canTryQuestionAI() const { return aiPhase_ == AIPhase::offered; }
    bool questionAILoading() const { return aiPhase_ == AIPhase::loading; }
    bool questionAIFailed() const { return aiPhase_ == AIPhase::failed; }
    bool questionAIProposed() const { return aiPhase_ == AIPhase::proposed; }

    // My question at the late-replies debrief.
    void beginQuestion();
    void attachQuestion(TextTarget* view);
    void dictateQuestion();
    void findQuestion();
    void tryQuestionAI();
    void openQuestion();
    std::optional<QString> questionCue() const;
    std::optional<QString> suggestedQuestion() const;

    // ---- What the drill screens show, in the session's language, beyond
    // the texts of the games' values: for the game they draw and the teach-
    // back, transfer cards and My question as they are now ----

    // The handover guide's line, and whether it is the verdict on a pick.
    struct GuideLine {
        QString text;
        bool feedback = false;
    };
    GuideLine handoverMessage(const Handover& game) const;
    // The note under the guide's line during the transfer cards; empty otherwise.
    QString transferNote() const;
    // "Round 1 / 2  ·  H-017", or the transfer practice's name.
    QString handoverPosition(const Handover& game) const;
    // "Explain · 1 / 2", or "Compare with Pel" after both explanations.
    QString explainHeader() const;
    // The teach-back's status line when no dictation runs.
    QString explainNote() const;
    // What the My-question panel shows under its controls, first match.
    enum class Result { none, suggestion, loading, failed, noMatch, notice };
    Result questionResult() const;
    QString resultCaption() const;

signals:
    void willChange();
    void changed();

private:
    enum class AIPhase { idle, offered, loading, failed, proposed };
    struct QuestionSearch;

    template <typename T>
    void publish(T& field, T value) {
        emit willChange();
        field = std::move(value);
        emit changed();
    }
    // The text in the host's language.
    QString t(const QString& english, const QString& vietnamese) const {
        return host_.language().text(english, vietnamese);
    }

    // The one path by which the open handover game changes.
    void updateHandover(const std::function<void(Handover&)>& change);
    void updateTransfer(const std::function<void(PelTransfer&)>& change);
    // Applies `move` to the open late-replies game and writes it back.
    void writeLate(const std::function<void(LateReplies&)>& move);
    void clearResponse();
    void resetSearch();
    void questionEdited();
    std::optional<PelFollowUp> pelPair() const;
    std::optional<int> answerIndex() const;
    bool atDebrief() const { return lateReplies_ && lateReplies_->step() == 2; }
    std::optional<int> matchQuestion() const;
    bool currentSearch(const QuestionSearch* search) const;
    std::optional<QString> pendingQuestion(const QuestionSearch* search) const;
    void finishSearch(QuestionSearch* search, std::optional<int> result);
    // The field is the draft's editor or shows the draft's text.
    bool isDraft(TextTarget* view, QObject* storage) const;

    DrillHost& host_;
    std::optional<Handover> handover_;
    std::optional<int> explainStep_;
    std::optional<PelTransfer> transfer_;
    std::optional<QString> explainRoute_;
    TextTargetRef explainEditor_;
    QPointer<QObject> explainStorage_;
    std::optional<LateReplies> lateReplies_;
    std::optional<int> pelTopic_;
    bool deeper_ = false;
    PelRestatement restatement_ = PelRestatement::original;
    std::optional<int> questionContext_;
    std::optional<PelRestatement> suggestedRestatement_;
    QPointer<QObject> cardWindow_;
    TextTargetRef questionEditor_;
    QMetaObject::Connection questionObserver_;
    bool questionActive_ = false;
    std::optional<int> suggestion_;
    bool noMatch_ = false;
    const std::shared_ptr<PelQuestionAI> questionAI_;
    AIPhase aiPhase_ = AIPhase::idle;
    std::unique_ptr<QuestionSearch> search_;
};
