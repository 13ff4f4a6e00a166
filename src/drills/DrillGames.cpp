// The card games' shared rules and the explain dialogue's end.
#include "drills/DrillGames.h"

#include "persona/PelExplain.h"

DrillGames::DrillGames(DrillHost& host, std::shared_ptr<PelQuestionAI> questionAI)
    : host_(host),
      pane_(host, lateReplies_),
      question_(host, lateReplies_, pane_, std::move(questionAI)),
      teachBack_(host, handover_, question_),
      transfer_(host, handover_, teachBack_) {
    for (Published* part : std::initializer_list<Published*>{&pane_, &question_, &teachBack_, &transfer_}) {
        connect(part, &Published::willChange, this, &Published::willChange);
        connect(part, &Published::changed, this, &Published::changed);
    }
    // A topic of Pel's pane takes the place of My question.
    connect(&pane_, &PelPane::opening, &question_, &MyQuestion::endQuestion);
}

DrillGames::~DrillGames() = default;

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
    const std::optional<int>& step = teachBack_.explainStep();
    if (!handover_ || !handover_->recap() || !step)
        return std::nullopt;
    if (const std::optional<PelTransfer>& cards = transfer_.transfer())
        return cards->narration(host_.language());
    return PelExplain::prompt(handover_->round, *step, teachBack_.explainRoute(), host_.language().isVietnamese());
}

void DrillGames::endExplain() {
    if (!teachBack_.explainStep())
        return;
    teachBack_.clearResponse();
    transfer_.close();
    teachBack_.close();
}

// The late-replies game

void DrillGames::setLateReplies(std::optional<LateReplies> game) {
    const std::optional<LateReplies> before = lateReplies_;
    publish(lateReplies_, std::move(game));
    if (!LateReplies::keepsDebrief(before, lateReplies_)) {
        question_.endQuestion();
        pane_.dismissPel();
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
