#pragma once

#include "drills/DrillVoice.h"
#include "drills/LateReplies.h"
#include "persona/PelFollowUp.h"
#include "persona/PelRestatement.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QString>
#include <optional>

// Pel's answer pane at the late-replies debrief: the topic whose prepared
// pair is open, its depth and how the answer is restated. It reads the game
// its owner holds and reads the answer aloud in its owner's voice. Main thread only.
class PelPane final : public Published {
    Q_OBJECT

public:
    PelPane(PartContext& context, const DraftContext& draft, DrillVoice& voice, const std::optional<LateReplies>& game);

    // Published.
    const std::optional<int>& pelTopic() const { return pelTopic_; }
    bool deeper() const { return deeper_; }
    PelRestatement restatement() const { return restatement_; }

    // The open answer's index among the scene's six prepared questions.
    std::optional<int> answerIndex() const;
    std::optional<QString> pelQuestion() const;
    std::optional<QString> pelAnswer() const;
    void restate(PelRestatement restatement);
    void askPel(int topic);
    void askDeeper();
    void readPel();
    // Closes the pane.
    void dismissPel();

signals:
    // A topic is about to open (the My-question panel goes).
    void opening();

private:
    std::optional<PelFollowUp> pelPair() const;
    bool atDebrief() const { return game_ && game_->step() == 2; }

    PartContext& context_;
    const DraftContext& draft_;
    DrillVoice& voice_;
    const std::optional<LateReplies>& game_;
    std::optional<int> pelTopic_;
    bool deeper_ = false;
    PelRestatement restatement_ = PelRestatement::original;
};
