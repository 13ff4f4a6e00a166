// Pel's answer pane: a prepared pair of the scene, its deeper pair and the
// answer restated.
#include "drills/PelPane.h"

#include "course/LanguagePack.h"

// game_ refers to the owner's own optional, so later calls see a game begin, move on or end
// without being told; the owner must outlive the pane.
PelPane::PelPane(PartContext& context, const DraftContext& draft, DrillVoice& voice,
                 const std::optional<LateReplies>& game)
    : context_(context), draft_(draft), voice_(voice), game_(game) {}

void PelPane::dismissPel() {
    if (!pelTopic_)
        return;
    context_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>());
    publish(deeper_, false);
}

// Also the gate for restate() and askDeeper(): without a pair both do nothing. atDebrief() proves
// that game_ holds a value before scene() is read.
std::optional<PelFollowUp> PelPane::pelPair() const {
    if (context_.closed() || !atDebrief() || !pelTopic_)
        return std::nullopt;
    return PelFollowUp::pair(context_.language().isVietnamese(), game_->scene(), *pelTopic_, deeper_);
}

std::optional<int> PelPane::answerIndex() const {
    if (!pelTopic_)
        return std::nullopt;
    // Topic 0 gives 0 or 1 and topic 2 gives 4 or 5; askPel() admits topics 0 to 2 only, which
    // keeps the index within 0 to 5.
    return *pelTopic_ * 2 + (deeper_ ? 1 : 0);
}

std::optional<QString> PelPane::pelQuestion() const {
    if (const auto title = restatement_.title(context_.language().isVietnamese()))
        return title;
    if (const auto pair = pelPair())
        return pair->question;
    return std::nullopt;
}

std::optional<QString> PelPane::pelAnswer() const {
    const std::optional<int> index = answerIndex();
    if (!index || !atDebrief() || context_.closed())
        return std::nullopt;
    if (const auto restated = restatement_.answer(game_->scene(), *index, context_.language().isVietnamese()))
        return restated;
    if (const auto pair = pelPair())
        return pair->answer;
    return std::nullopt;
}

void PelPane::restate(PelRestatement restatement) {
    // Asking for the restatement already shown stops here, before the interrupt that would cut
    // speech.
    if (restatement == PelRestatement::why || !pelPair() || restatement == restatement_)
        return;
    context_.interrupt();
    publish(restatement_, restatement);
}

void PelPane::askPel(int topic) {
    if (context_.closed() || !atDebrief() || topic < 0 || topic > 2)
        return;
    emit opening();
    context_.interrupt();
    // Asking again, even for the same topic, starts over at the first pair in its original
    // wording.
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>(topic));
    publish(deeper_, false);
}

void PelPane::askDeeper() {
    if (!pelPair() || deeper_)
        return;
    context_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(deeper_, true);
}

void PelPane::readPel() {
    const std::optional<QString> answer = pelAnswer();
    if (!answer)
        return;
    // The end of dictation is not enough: the listener must also have been released and the voice
    // be idle.
    if (draft_.dictating() || !draft_.listenerReleased() || !context_.inForeground() || !voice_.voiceIdle())
        return;
    voice_.say(*answer);
}
