// Pel's answer pane: a prepared pair of the scene, its deeper pair and the
// answer restated.
#include "drills/PelPane.h"

PelPane::PelPane(DrillHost& host, const std::optional<LateReplies>& game) : host_(host), game_(game) {}

void PelPane::dismissPel() {
    if (!pelTopic_)
        return;
    host_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>());
    publish(deeper_, false);
}

std::optional<PelFollowUp> PelPane::pelPair() const {
    if (host_.closed() || !atDebrief() || !pelTopic_)
        return std::nullopt;
    return PelFollowUp::pair(host_.language().isVietnamese(), game_->scene(), *pelTopic_, deeper_);
}

std::optional<int> PelPane::answerIndex() const {
    if (!pelTopic_)
        return std::nullopt;
    return *pelTopic_ * 2 + (deeper_ ? 1 : 0);
}

std::optional<QString> PelPane::pelQuestion() const {
    if (const auto title = restatement_.title(host_.language().isVietnamese()))
        return title;
    if (const auto pair = pelPair())
        return pair->question;
    return std::nullopt;
}

std::optional<QString> PelPane::pelAnswer() const {
    const std::optional<int> index = answerIndex();
    if (!index || !atDebrief() || host_.closed())
        return std::nullopt;
    if (const auto restated = restatement_.answer(game_->scene(), *index, host_.language().isVietnamese()))
        return restated;
    if (const auto pair = pelPair())
        return pair->answer;
    return std::nullopt;
}

void PelPane::restate(PelRestatement restatement) {
    if (restatement == PelRestatement::why || !pelPair() || restatement == restatement_)
        return;
    host_.interrupt();
    publish(restatement_, restatement);
}

void PelPane::askPel(int topic) {
    if (host_.closed() || !atDebrief() || topic < 0 || topic > 2)
        return;
    emit opening();
    host_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>(topic));
    publish(deeper_, false);
}

void PelPane::askDeeper() {
    if (!pelPair() || deeper_)
        return;
    host_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(deeper_, true);
}

void PelPane::readPel() {
    const std::optional<QString> answer = pelAnswer();
    if (!answer)
        return;
    if (host_.dictating() || !host_.listenerReleased() || !host_.inForeground() || !host_.voiceIdle())
        return;
    host_.say(*answer);
}
