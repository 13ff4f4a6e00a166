// The card games' shared rules, the explain dialogue's end, the
// My-question panel's end and Pel's answer pane.
#include "drills/DrillSearch.h"

#include "persona/PelExplain.h"

DrillGames::DrillGames(DrillHost& host, std::shared_ptr<PelQuestionAI> questionAI)
    : host_(host), questionAI_(std::move(questionAI)) {}

DrillGames::~DrillGames() {
    disconnect(questionObserver_);
    search_.reset();
}

void DrillGames::restartCards() {
    // The teach-back belongs to the recap that goes here.
    endExplain();
    std::optional<LateReplies> game = lateReplies_;
    if (game)
        game->replay();
    setLateReplies(std::move(game));
    if (handover_)
        publish(handover_, std::optional<Handover>(Handover()));
}

void DrillGames::closeCards() {
    endExplain();
    publish(handover_, std::optional<Handover>());
    setLateReplies(std::nullopt);
}

bool DrillGames::canOpenLateReplies() const {
    return !host_.closed() && !host_.dictating() && !cardsOpen() && host_.draftEmpty();
}

bool DrillGames::isDraft(TextTarget* view, QObject* storage) const {
    TextTarget* draft = host_.draft();
    return TextTargetRef(draft).is(view) || (draft != nullptr && draft->storage() == storage);
}

// The handover cards

void DrillGames::openHandover() {
    if (!canOpenHandover())
        return;
    host_.leaveWorkshop();
    TextTarget* draft = host_.draft();
    cardWindow_ = draft != nullptr ? draft->window() : nullptr;
    publish(handover_, std::optional<Handover>(Handover()));
}

void DrillGames::updateHandover(const std::function<void(Handover&)>& change) {
    if (!handover_)
        return;
    Handover next = *handover_;
    change(next);
    // A refused move cuts no speech and keeps the explain dialogue.
    if (next == *handover_)
        return;
    endExplain();
    host_.interrupt();
    publish(handover_, std::optional<Handover>(next));
}

void DrillGames::pickHandover(int index) {
    updateHandover([index](Handover& game) { game.pick(index); });
}

void DrillGames::nextHandover() {
    updateHandover([](Handover& game) { game.next(); });
}

void DrillGames::restartHandover() {
    updateHandover([](Handover& game) { game.restart(); });
}

void DrillGames::exitHandover() {
    if (!handover_)
        return;
    endExplain();
    host_.interrupt();
    publish(handover_, std::optional<Handover>());
}

void DrillGames::readHandover() {
    if (!handover_ || host_.closed() || !host_.inForeground() || host_.dictating() || !host_.listenerReleased() ||
        !host_.voiceIdle())
        return;
    const std::optional<QString> prompt = explainPrompt();
    host_.say(prompt ? *prompt : handover_->narration(host_.language()));
}

std::optional<QString> DrillGames::explainPrompt() const {
    if (!handover_ || !handover_->recap() || !explainStep_)
        return std::nullopt;
    if (transfer_)
        return transfer_->narration(host_.language());
    return PelExplain::prompt(handover_->round, *explainStep_, explainRoute_, host_.language().isVietnamese());
}

void DrillGames::endExplain() {
    if (!explainStep_)
        return;
    clearResponse();
    publish(transfer_, std::optional<PelTransfer>());
    publish(explainRoute_, std::optional<QString>());
    publish(explainStep_, std::optional<int>());
}

void DrillGames::clearResponse() {
    host_.interrupt();
    TextTarget* answer = explainEditor_.get();
    if (answer != nullptr)
        answer->setEdited({});
    QObject* storage = explainStorage_.data();
    TextTarget* draft = host_.draft();
    TextTarget* question = questionEditor_.get();
    if (storage != nullptr && (draft == nullptr || draft->storage() != storage) &&
        (question == nullptr || question->storage() != storage)) {
        // The storage is the answer editor's document: it is emptied through
        // the editor that shows it.
        if (answer != nullptr && answer->storage() == storage) {
            answer->unmarkText();
            answer->setText(QString());
        }
    }
    explainEditor_.reset();
    explainStorage_.clear();
    host_.clearNotice();
}

// The late-replies game

void DrillGames::setLateReplies(std::optional<LateReplies> game) {
    const std::optional<LateReplies> before = lateReplies_;
    publish(lateReplies_, std::move(game));
    if (!LateReplies::keepsDebrief(before, lateReplies_)) {
        endQuestion();
        dismissPel();
    }
}

void DrillGames::openLateReplies() {
    if (!canOpenLateReplies())
        return;
    host_.leaveWorkshop();
    TextTarget* draft = host_.draft();
    cardWindow_ = draft != nullptr ? draft->window() : nullptr;
    setLateReplies(LateReplies());
}

void DrillGames::writeLate(const std::function<void(LateReplies&)>& move) {
    std::optional<LateReplies> game = lateReplies_;
    if (game)
        move(*game);
    setLateReplies(std::move(game));
}

void DrillGames::selectLateScene(int scene) {
    writeLate([scene](LateReplies& game) { game.select(scene); });
}

void DrillGames::pickLateReply(int choice) {
    writeLate([choice](LateReplies& game) { game.pick(choice); });
}

void DrillGames::nextLateCard() {
    writeLate([](LateReplies& game) { game.next(); });
}

void DrillGames::replayLateScene() {
    writeLate([](LateReplies& game) { game.replay(); });
}

void DrillGames::exitLateReplies() {
    setLateReplies(std::nullopt);
}

void DrillGames::resetSearch() {
    publish(suggestedRestatement_, std::optional<PelRestatement>());
    // Dropping the record drops its request and deadline unreported.
    search_.reset();
    publish(aiPhase_, AIPhase::idle);
}

void DrillGames::endQuestion() {
    if (!questionActive_)
        return;
    resetSearch();
    host_.interrupt();
    if (questionObserver_) {
        disconnect(questionObserver_);
        questionObserver_ = {};
    }
    if (TextTarget* field = questionEditor_.get()) {
        field->setEdited({});
        field->unmarkText();
        field->setText(QString());
    }
    questionEditor_.reset();
    publish(suggestion_, std::optional<int>());
    publish(noMatch_, false);
    host_.clearNotice();
    publish(questionContext_, std::optional<int>());
    publish(questionActive_, false);
}

void DrillGames::dismissPel() {
    if (!pelTopic_)
        return;
    host_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>());
    publish(deeper_, false);
}

// Pel's answer pane

std::optional<PelFollowUp> DrillGames::pelPair() const {
    if (host_.closed() || !atDebrief() || !pelTopic_)
        return std::nullopt;
    return PelFollowUp::pair(host_.language().isVietnamese(), lateReplies_->scene(), *pelTopic_, deeper_);
}

std::optional<int> DrillGames::answerIndex() const {
    if (!pelTopic_)
        return std::nullopt;
    return *pelTopic_ * 2 + (deeper_ ? 1 : 0);
}

std::optional<QString> DrillGames::pelQuestion() const {
    if (const auto title = restatement_.title(host_.language().isVietnamese()))
        return title;
    if (const auto pair = pelPair())
        return pair->question;
    return std::nullopt;
}

std::optional<QString> DrillGames::pelAnswer() const {
    const std::optional<int> index = answerIndex();
    if (!index || !atDebrief() || host_.closed())
        return std::nullopt;
    if (const auto restated = restatement_.answer(lateReplies_->scene(), *index, host_.language().isVietnamese()))
        return restated;
    if (const auto pair = pelPair())
        return pair->answer;
    return std::nullopt;
}

void DrillGames::restate(PelRestatement restatement) {
    if (restatement == PelRestatement::why || !pelPair() || restatement == restatement_)
        return;
    host_.interrupt();
    publish(restatement_, restatement);
}

void DrillGames::askPel(int topic) {
    if (host_.closed() || !atDebrief() || topic < 0 || topic > 2)
        return;
    endQuestion();
    host_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>(topic));
    publish(deeper_, false);
}

void DrillGames::askDeeper() {
    if (!pelPair() || deeper_)
        return;
    host_.interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(deeper_, true);
}

void DrillGames::readPel() {
    const std::optional<QString> answer = pelAnswer();
    if (!answer)
        return;
    if (host_.dictating() || !host_.listenerReleased() || !host_.inForeground() || !host_.voiceIdle())
        return;
    host_.say(*answer);
}
