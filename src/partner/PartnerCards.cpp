// The card games' shared rules, the explain dialogue's end, the
// My-question panel's end and Pel's answer pane.
#include "partner/PartnerSearch.h"

#include "persona/PelExplain.h"

bool PartnerSession::cardsOpen() const {
    return handover_ || lateReplies_;
}

// Replays a copy and hands it to setLateReplies(), which compares old and new state to decide
// whether the question and answer panes may stay. Handover simply starts from a fresh value.
void PartnerSession::restartCards() {
    std::optional<LateReplies> game = lateReplies_;
    if (game)
        game->replay();
    setLateReplies(std::move(game));
    if (handover_)
        publish(handover_, std::optional<Handover>(Handover()));
}

// Goes through setLateReplies() rather than publishing directly, so that open panes are closed
// along with the game.
void PartnerSession::closeCards() {
    publish(handover_, std::optional<Handover>());
    setLateReplies(std::nullopt);
}

bool PartnerSession::canOpenLateReplies() const {
    return !closed_ && !dictating() && !cardsOpen() && draftEmpty();
}

// The handover cards

void PartnerSession::openHandover() {
    // Once allowed, the follow-up, coaching and café states are cleared and speech is interrupted
    // before the cards are published.
    if (!canOpenHandover())
        return;
    publish(followUpIndex_, std::optional<int>());
    publish(coaching_, PelRestatement(PelRestatement::original));
    setCafe(std::nullopt);
    interrupt();
    publish(draftNotice_, QString());
    TextTarget* draft = editor_.get();
    // Remembers the window the draft was in, or null when there is no draft editor.
    cardWindow_ = draft != nullptr ? draft->window() : nullptr;
    publish(handover_, std::optional<Handover>(Handover()));
}

// Shared path for the handover moves: the change is made on a copy, and only a copy that differs
// from the current game is published.
void PartnerSession::updateHandover(const std::function<void(Handover&)>& change) {
    if (!handover_)
        return;
    Handover next = *handover_;
    change(next);
    // A refused move cuts no speech and keeps the explain dialogue.
    if (next == *handover_)
        return;
    // The explain dialogue is tied to the round being left, because explainPrompt() reads both; it
    // has to end before the new state replaces the old.
    endExplain();
    interrupt();
    publish(handover_, std::optional<Handover>(next));
}

void PartnerSession::pickHandover(int index) {
    updateHandover([index](Handover& game) { game.pick(index); });
}

void PartnerSession::nextHandover() {
    updateHandover([](Handover& game) { game.next(); });
}

void PartnerSession::restartHandover() {
    updateHandover([](Handover& game) { game.restart(); });
}

void PartnerSession::exitHandover() {
    if (!handover_)
        return;
    endExplain();
    interrupt();
    publish(handover_, std::optional<Handover>());
}

void PartnerSession::readHandover() {
    // Speaks only in the foreground with a voice available, the microphone released, and no speech
    // running or being prepared.
    if (!handover_ || closed_ || voices_.isEmpty() || !inForeground() || dictating() || !listener_.released() ||
        speaking_ || preparingVoice_)
        return;
    // An open explain dialogue takes the place of the card narration.
    const std::optional<QString> prompt = explainPrompt();
    voice_.say(prompt ? *prompt : handover_->narration(vi()), language_);
}

std::optional<QString> PartnerSession::explainPrompt() const {
    // Outside the recap, or without an explain step, there is no prompt and readHandover() falls
    // back to the narration.
    if (!handover_ || !handover_->recap() || !explainStep_)
        return std::nullopt;
    // A transfer takes precedence over the prompt of the current step.
    if (transfer_)
        return transfer_->narration(vi());
    return PelExplain::prompt(handover_->round, *explainStep_, explainRoute_, vi());
}

// explainStep_ marks the dialogue as open and is cleared last, after the answer editor and the
// transfer and route states.
void PartnerSession::endExplain() {
    if (!explainStep_)
        return;
    clearResponse();
    publish(transfer_, std::optional<PelTransfer>());
    publish(explainRoute_, std::optional<QString>());
    publish(explainStep_, std::optional<int>());
}

void PartnerSession::clearResponse() {
    interrupt();
    TextTarget* answer = explainEditor_.get();
    // Detached first so that emptying the answer below is not reported as an edit.
    if (answer != nullptr)
        answer->setEdited({});
    QObject* storage = explainStorage_.data();
    TextTarget* draft = editor_.get();
    TextTarget* question = questionEditor_.get();
    // If the draft or question editor shows the same document, its text is kept; only a document
    // belonging to the answer alone is emptied.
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
    publish(draftNotice_, QString());
}

// The late-replies game

void PartnerSession::setLateReplies(std::optional<LateReplies> game) {
    // Copied before publishing, because the comparison below needs the state that publish()
    // replaces.
    const std::optional<LateReplies> before = lateReplies_;
    publish(lateReplies_, std::move(game));
    // A change that does not keep the debrief closes the question panel and Pel's pane, which
    // belong to it. Assigning lateReplies_ elsewhere would skip this.
    if (!LateReplies::keepsDebrief(before, lateReplies_)) {
        endQuestion();
        dismissPel();
    }
}

void PartnerSession::openLateReplies() {
    if (!canOpenLateReplies())
        return;
    publish(followUpIndex_, std::optional<int>());
    publish(coaching_, PelRestatement(PelRestatement::original));
    setCafe(std::nullopt);
    interrupt();
    publish(draftNotice_, QString());
    TextTarget* draft = editor_.get();
    cardWindow_ = draft != nullptr ? draft->window() : nullptr;
    // Set last, after the other panes are cleared and speech is interrupted.
    setLateReplies(LateReplies());
}

void PartnerSession::resetSearch() {
    publish(suggestedRestatement_, std::optional<PelRestatement>());
    // Dropping the record drops its request and deadline unreported.
    search_.reset();
    publish(aiPhase_, AIPhase::idle);
}

// Does nothing when no question is open, so callers need not check. The search is dropped first,
// so no result can arrive for a panel that is closing.
void PartnerSession::endQuestion() {
    if (!questionActive_)
        return;
    resetSearch();
    interrupt();
    // The observer and the edited callback are removed before the field is emptied, so the
    // clearing does not look like typing.
    if (questionObserver_) {
        disconnect(questionObserver_);
        questionObserver_ = {};
    }
    if (TextTarget* field = questionEditor_.get()) {
        field->setEdited({});
        // Ends an unfinished input method composition before the text is replaced.
        field->unmarkText();
        field->setText(QString());
    }
    questionEditor_.reset();
    publish(suggestion_, std::optional<int>());
    publish(noMatch_, false);
    publish(draftNotice_, QString());
    publish(questionContext_, std::optional<int>());
    // Cleared last, since it is the flag that the early return above tests.
    publish(questionActive_, false);
}

// Puts the restatement and depth back to their starting values, so the next topic does not inherit
// them.
void PartnerSession::dismissPel() {
    if (!pelTopic_)
        return;
    interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>());
    publish(deeper_, false);
}

// Pel's answer pane

std::optional<PelFollowUp> PartnerSession::pelPair() const {
    // lateReplies_ is read below without a test of its own, so atDebrief() must hold only while a
    // game exists.
    if (closed_ || !atDebrief() || !pelTopic_)
        return std::nullopt;
    return PelFollowUp::pair(vi(), lateReplies_->scene(), *pelTopic_, deeper_);
}

std::optional<int> PartnerSession::answerIndex() const {
    if (!pelTopic_)
        return std::nullopt;
    // Two answers per topic, the plain one and the deeper one: topic 1 gives 2, or 3 when deeper.
    // With topics 0 to 2 the index runs from 0 to 5.
    return *pelTopic_ * 2 + (deeper_ ? 1 : 0);
}

std::optional<QString> PartnerSession::pelQuestion() const {
    // A restatement with its own title replaces the pair's question.
    if (const auto title = restatement_.title(vi()))
        return title;
    if (const auto pair = pelPair())
        return pair->question;
    return std::nullopt;
}

std::optional<QString> PartnerSession::pelAnswer() const {
    const std::optional<int> index = answerIndex();
    if (!index || !atDebrief() || closed_)
        return std::nullopt;
    // The restated answer comes first; the pair's answer is used when the restatement supplies
    // none.
    if (const auto restated = restatement_.answer(lateReplies_->scene(), *index, vi()))
        return restated;
    if (const auto pair = pelPair())
        return pair->answer;
    return std::nullopt;
}

void PartnerSession::restate(PelRestatement restatement) {
    // Choosing the restatement already shown returns here, so it does not cut off speech. `why` is
    // not accepted through this path.
    if (restatement == PelRestatement::why || !pelPair() || restatement == restatement_)
        return;
    interrupt();
    publish(restatement_, restatement);
}

void PartnerSession::askPel(int topic) {
    // The limit of 0 to 2 keeps answerIndex() within its six values.
    if (closed_ || !atDebrief() || topic < 0 || topic > 2)
        return;
    // The question panel closes before an answer opens. Each topic starts with the original
    // wording at the first depth, even when it is asked again.
    endQuestion();
    interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>(topic));
    publish(deeper_, false);
}

void PartnerSession::askDeeper() {
    // One level only: once deeper_ is set, further calls do nothing until askPel() or dismissPel()
    // resets it.
    if (!pelPair() || deeper_)
        return;
    interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(deeper_, true);
}

void PartnerSession::readPel() {
    const std::optional<QString> answer = pelAnswer();
    if (!answer)
        return;
    // The same conditions as in readHandover(), so an answer does not start over running speech or
    // an open microphone.
    if (voices_.isEmpty() || dictating() || !listener_.released() || !inForeground() || speaking_ || preparingVoice_)
        return;
    voice_.say(*answer, language_);
}
