// The café reply: the learner's own words rehearsed in a private editor
// before a reply option is picked, with the fix of one misheard Vietnamese
// word and a review that freezes the exact text it hashed.
#include "partner/PartnerSession.h"
#include "platform/Text.h"

#include <QCryptographicHash>

void PartnerSession::beginCafeReply() {
    if (!cafe_ || cafe_->options().isEmpty())
        return;
    if (cafeReplyActive() || closed_ || !inForeground())
        return;
    if (TextTarget* draft = editor_.get(); draft != nullptr && draft->hasMarkedText())
        return;
    if (dictating() || !listener_.released())
        return;
    interrupt();
    publish(draftNotice_, QString());
    replyVersion_ = QUuid::createUuid();
    publish(cafeReplyID_, std::optional<QUuid>(replyVersion_));
}

void PartnerSession::attachCafeReply(TextTarget* view) {
    if (!cafeReplyActive() || replyEditor_ || replyObserver_ || view == nullptr)
        return;
    QObject* storage = view->storage();
    TextTarget* draft = editor_.get();
    if (editor_.is(view) || storage == nullptr || (draft != nullptr && draft->storage() == storage))
        return;
    // Emptied before anything watches it, so this is no edit.
    view->setText(QString());
    replyEditor_ = TextTargetRef(view);
    replyStorage_ = storage;

    const QPointer<PartnerSession> self(this);
    const QPointer<QObject> object(view->object());
    view->setEdited([self, object] {
        if (self && !object.isNull() && self->replyEditor_.object() == object.data())
            self->replyChanged();
    });
    const QPointer<QObject> watched(storage);
    replyObserver_ = view->watchText(this, [self, watched] {
        if (self && !watched.isNull() && self->replyStorage_.data() == watched.data())
            self->replyChanged();
    });
}

// A typed character usually arrives twice (the watcher, then `edited`);
// running this twice changes nothing more.
void PartnerSession::replyChanged() {
    publish(cafeWord_, std::optional<CafeWord>());
    cancelDictation();
    editCafeReply();
    publish(draftNotice_, QString());
}

void PartnerSession::applyCafeWord(const QUuid& id) {
    if (!cafeWord_ || cafeWord_->id != id)
        return;
    CafeWord proposal = *cafeWord_;
    // Withdrawn whatever follows: a proposal that cannot be applied now is
    // not offered again.
    publish(cafeWord_, std::optional<CafeWord>());
    if (!language_.isVietnamese() || dictating() || cafeReviewing() || !inForeground())
        return;
    TextTarget* field = replyField();
    if (field == nullptr || !field->editable() || replyStorage_.isNull() || field->editPending())
        return;
    if (!proposal.valid(field->text()))
        return;
    const QString form = proposal.replacement();
    const CafeWord::Range range = proposal.range();
    // Straight to the characters: no selection, nothing to undo but the
    // proposal's own other direction. The watchers run replyChanged().
    if (!field->replace(range.location, range.length, form))
        return;
    if (replyField() == field && !dictating() && !cafeReviewing() && proposal.valid(field->text()))
        publish(cafeWord_, std::optional<CafeWord>(proposal));
}

void PartnerSession::editCafeReply() {
    if (!cafeReviewing())
        return;
    replyVersion_ = QUuid::createUuid();
    publish(reviewedReply_, std::optional<QByteArray>());
    if (TextTarget* reply = replyEditor_.get())
        reply->setEditable(true);
}

void PartnerSession::dictateCafeReply() {
    if (cafeReviewing())
        return;
    TextTarget* field = replyField();
    if (field == nullptr || !field->editable())
        return;
    publish(cafeWord_, std::optional<CafeWord>());
    startDictation(field, false);
}

bool PartnerSession::canReviewCafeReply() const {
    if (dictating() || cafeReviewing())
        return false;
    TextTarget* field = replyField();
    return field != nullptr && !Text::isWhiteSpace(field->text());
}

void PartnerSession::reviewCafeReply() {
    if (!inForeground() || !canReviewCafeReply())
        return;
    TextTarget* field = replyField();
    if (field == nullptr)
        return;
    publish(cafeWord_, std::optional<CafeWord>());
    field->setEditable(false);
    replyVersion_ = QUuid::createUuid();
    // The exact characters as held: no trimming, folding or normalising.
    publish(reviewedReply_,
            std::optional<QByteArray>(QCryptographicHash::hash(field->text().toUtf8(), QCryptographicHash::Sha256)));
}
