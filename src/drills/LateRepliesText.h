#pragma once

#include "drills/LateReplies.h"

#include <QString>

class LanguagePack;

// What the late-replies screen shows of a game, in the given language: a
// table of texts over the game's numbers.
namespace LateRepliesText {

// The scene row, the predictions and the Ask-Pel topics.
QString sceneName(int scene, const LanguagePack& language);
QString prediction(int index, const LanguagePack& language);
QString topicName(int topic, const LanguagePack& language);
// "Card A", "Card B" or "Debrief"; the card's letter.
QString stageName(const LateReplies& game, const LanguagePack& language);
QString letter(const LateReplies& game);
// The scene's situation and the incoming card.
QString context(const LateReplies& game, const LanguagePack& language);
QString card(const LateReplies& game, const LanguagePack& language);
// The verdict on the prediction and the advance's title.
QString verdict(const LateReplies& game, const LanguagePack& language);
QString nextTitle(const LateReplies& game, const LanguagePack& language);
// The coach column's line for the current card and prediction.
QString coaching(const LateReplies& game, const LanguagePack& language);
// The debrief: the developer rule, its code line and the advanced test.
QString rule(const LateReplies& game, const LanguagePack& language);
QString code(const LateReplies& game);
QString test(const LateReplies& game, const LanguagePack& language);
// Pel's question of a topic in this scene, or its deeper one.
QString topicQuestion(const LateReplies& game, int topic, bool deeper, const LanguagePack& language);

}  // namespace LateRepliesText
