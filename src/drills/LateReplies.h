#pragma once

#include <QString>
#include <optional>

class LanguagePack;

// The late-replies cards: three scenes (0 Restaurant, 1 Trivia, 2 Memories),
// each two cards, A and B, then a debrief (step 2). On a card the learner
// predicts what to do with a late reply: 0 ignore the outdated reply, 1 show
// only the current proposal or question, 2 stay paused. A wrong prediction
// may be replaced; the right one locks the card. Its texts, in English or
// Vietnamese, are what the late-replies screen shows of it. No equality; the
// card games react to every write through keepsDebrief().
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

    // The scene row, the predictions and the Ask-Pel topics.
    static QString sceneName(int scene, const LanguagePack& language);
    static QString prediction(int index, const LanguagePack& language);
    static QString topicName(int topic, const LanguagePack& language);
    // "Card A", "Card B" or "Debrief"; the card's letter.
    QString stageName(const LanguagePack& language) const;
    QString letter() const;
    // The scene's situation and the incoming card.
    QString context(const LanguagePack& language) const;
    QString card(const LanguagePack& language) const;
    // The verdict on the prediction and the advance's title.
    QString verdict(const LanguagePack& language) const;
    QString nextTitle(const LanguagePack& language) const;
    // The coach column's line for the current card and prediction.
    QString coaching(const LanguagePack& language) const;
    // The debrief: the developer rule, its code line and the advanced test.
    QString rule(const LanguagePack& language) const;
    QString code() const;
    QString test(const LanguagePack& language) const;
    // Pel's question of a topic in this scene, or its deeper one.
    QString topicQuestion(int topic, bool deeper, const LanguagePack& language) const;

private:
    int scenario_ = 0;
    int stage_ = 0;
    std::optional<int> prediction_;
};
