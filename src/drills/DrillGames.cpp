// The card games' shared rules and the explain dialogue's end.
#include "drills/DrillGames.h"

#include "course/LanguagePack.h"
#include "persona/PelExplain.h"

// Holds the two card games as optional values and changes them by whole writes that are announced
// through cardsChanged(). Handover moves go through updateHandover(), which drops refused moves
// and ends the teach-back before it writes; late-replies writes go through setLateReplies(), which
// closes the question and Pel's pane unless the debrief is kept. The constructor builds the parts
// over the same two values, passes their change signals on as its own, and lets an opening part
// end the one it replaces. While the transfer cards are open the teach-back step stays set, and
// endExplain() relies on that.
DrillGames::DrillGames(PartContext& context, DraftContext& draft, DrillVoice& voice,
                       std::shared_ptr<PelQuestionAI> questionAI)
    : context_(context),
      draft_(draft),
      voice_(voice),
      pane_(context, draft, voice, lateReplies_),
      question_(context, draft, lateReplies_, pane_, std::move(questionAI)),
      teachBack_(context, draft, handover_, question_),
      transfer_(context, draft, handover_, teachBack_) {
    for (Published* part : std::initializer_list<Published*>{&pane_, &question_, &teachBack_, &transfer_}) {
        connect(part, &Published::willChange, this, &Published::willChange);
        connect(part, &Published::changed, this, &Published::changed);
    }
    // A topic of Pel's pane takes the place of My question.
    connect(&pane_, &PelPane::opening, &question_, &MyQuestion::endQuestion);
    // The transfer cards take the place of the explanation and its route.
    connect(&transfer_, &TransferPractice::opening, this, [this] {
        teachBack_.clearResponse();
        teachBack_.forgetRoute();
    });
}

DrillGames::~DrillGames() = default;

QString DrillGames::t(const QString& english, const QString& vietnamese) const {
    return context_.language().text(english, vietnamese);
}

bool DrillGames::draftEmpty() const {
    TextTarget* draft = draft_.draft();
    // Marked text counts as content: a draft whose first word is still being composed keeps the
    // games from opening.
    return draft == nullptr || (draft->text().isEmpty() && !draft->hasMarkedText());
}

void DrillGames::restartCards() {
    // The teach-back belongs to the recap that goes here.
    endExplain();
    std::optional<LateReplies> game = lateReplies_;
    if (game)
        game->replay();
    setLateReplies(std::move(game));
    if (handover_)
        publish(handover_, std::optional<Handover>(Handover()), &DrillGames::cardsChanged);
}

void DrillGames::closeCards() {
    // Goes first, so that whoever hears of the closed handover game finds no teach-back left
    // without its recap.
    endExplain();
    publish(handover_, std::optional<Handover>(), &DrillGames::cardsChanged);
    setLateReplies(std::nullopt);
}

bool DrillGames::canOpenLateReplies() const {
    // cardsOpen() covers both games, so neither can open while the other is there.
    return !context_.closed() && !draft_.dictating() && !cardsOpen() && draftEmpty();
}

// The handover cards

void DrillGames::openHandover() {
    if (!canOpenHandover())
        return;
    // Sent before the draft is looked up, since a directly connected receiver runs to its end here
    // and may change what the next lines read.
    emit opening();
    TextTarget* draft = draft_.draft();
    // A missing draft counts as empty, so a game can open with no window to record.
    cardWindow_ = draft != nullptr ? draft->window() : nullptr;
    publish(handover_, std::optional<Handover>(Handover()), &DrillGames::cardsChanged);
}

void DrillGames::updateHandover(const std::function<void(Handover&)>& change) {
    if (!handover_)
        return;
    // The move is tried on a copy because the comparison needs the old value, and listeners must
    // not see a change before it is announced.
    Handover next = *handover_;
    change(next);
    // A refused move cuts no speech and keeps the explain dialogue.
    if (next == *handover_)
        return;
    // An accepted move may leave the recap, so the teach-back closes while handover_ still holds
    // the old game.
    endExplain();
    context_.interrupt();
    publish(handover_, std::optional<Handover>(next), &DrillGames::cardsChanged);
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
    context_.interrupt();
    publish(handover_, std::optional<Handover>(), &DrillGames::cardsChanged);
}

void DrillGames::readHandover() {
    // The end of a dictation is not enough: the listener must also have let the microphone go, and
    // no other speech may be running or in preparation.
    if (!handover_ || context_.closed() || !context_.inForeground() || draft_.dictating() ||
        !draft_.listenerReleased() || !voice_.voiceIdle())
        return;
    const std::optional<QString> prompt = explainPrompt();
    voice_.say(prompt ? *prompt : handover_->narration(context_.language()));
}

std::optional<QString> DrillGames::explainPrompt() const {
    const std::optional<int>& step = teachBack_.explainStep();
    if (!handover_ || !handover_->recap() || !step)
        return std::nullopt;
    // Asked before the explanation's prompt, because the step is still set under the transfer
    // cards and would otherwise win.
    if (const std::optional<PelTransfer>& cards = transfer_.transfer())
        return cards->narration(context_.language());
    return PelExplain::prompt(handover_->round, *step, teachBack_.explainRoute(), context_.language().isVietnamese());
}

void DrillGames::endExplain() {
    // The step stands for the whole dialogue, transfer cards included; clearing it earlier would
    // make this return with the cards still open.
    if (!teachBack_.explainStep())
        return;
    teachBack_.clearResponse();
    transfer_.close();
    teachBack_.close();
}

// The late-replies game

void DrillGames::setLateReplies(std::optional<LateReplies> game) {
    // Copied before the write, which replaces the old game; keepsDebrief() needs both values to
    // tell whether the debrief on show goes on.
    const std::optional<LateReplies> before = lateReplies_;
    publish(lateReplies_, std::move(game), &DrillGames::cardsChanged);
    if (!LateReplies::keepsDebrief(before, lateReplies_)) {
        question_.endQuestion();
        pane_.dismissPel();
    }
}

void DrillGames::openLateReplies() {
    if (!canOpenLateReplies())
        return;
    emit opening();
    TextTarget* draft = draft_.draft();
    cardWindow_ = draft != nullptr ? draft->window() : nullptr;
    setLateReplies(LateReplies());
}
