// The card games' shared rules, the explain dialogue's end, the
// My-question panel's end and Pel's answer pane.
#include "partner/PartnerSearch.h"

bool PartnerSession::cardsOpen() const {
    // No card game can be opened yet.
    return false;
}

void PartnerSession::restartCards() {}

void PartnerSession::closeCards() {}

bool PartnerSession::canOpenLateReplies() const {
    return !closed_ && !dictating() && !cardsOpen() && draftEmpty();
}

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
    if (answer != nullptr)
        answer->setEdited({});
    QObject* storage = explainStorage_.data();
    TextTarget* draft = editor_.get();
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
    publish(draftNotice_, QString());
}

void PartnerSession::resetSearch() {
    publish(suggestedRestatement_, std::optional<PelRestatement>());
    // Dropping the record drops its request and deadline unreported.
    search_.reset();
    publish(aiPhase_, AIPhase::idle);
}

void PartnerSession::endQuestion() {
    if (!questionActive_)
        return;
    resetSearch();
    interrupt();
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
    publish(draftNotice_, QString());
    publish(questionContext_, std::optional<int>());
    publish(questionActive_, false);
}

void PartnerSession::dismissPel() {
    if (!pelTopic_)
        return;
    interrupt();
    publish(restatement_, PelRestatement(PelRestatement::original));
    publish(pelTopic_, std::optional<int>());
    publish(deeper_, false);
}
