#pragma once

#include <optional>

// The late-replies cards: three scenes (0 Restaurant, 1 Trivia, 2 Memories),
// each two cards, A and B, then a debrief (step 2). On a card the learner
// predicts what to do with a late reply: 0 ignore the outdated reply, 1 show
// only the current proposal or question, 2 stay paused. A wrong prediction
// may be replaced; the right one locks the card. It holds numbers only; its
// texts are in LateRepliesText. No equality; the card games react to every
// write through keepsDebrief().
class LateReplies {
public:
    int scene() const { return scenario_; }
    int step() const { return stage_; }
    // Always nothing at the debrief.
    const std::optional<int>& choice() const { return prediction_; }

    // The prediction is the right one for this card; false at the debrief.
    bool correct() const;

    // Scene 0...2 from card A, even the scene already open.
    void select(int scene);
    // The current scene from card A.
    void replay();
    // A prediction 0...2; refused on a locked card and at the debrief.
    void pick(int choice);
    // To the next card once the prediction is right.
    void next();

    // Whether an open question panel and Pel's answer survive writing `after`
    // over `before`: only while the game stays at the debrief of the same
    // scene. Nothing counts as a scene of its own.
    static bool keepsDebrief(const std::optional<LateReplies>& before, const std::optional<LateReplies>& after);

private:
    int scenario_ = 0;
    int stage_ = 0;
    std::optional<int> prediction_;
};
