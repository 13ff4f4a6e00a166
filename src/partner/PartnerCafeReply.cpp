// The café reply: the learner's own words rehearsed in a private editor
// before a reply option is picked, with the fix of one misheard Vietnamese
// word and a review that freezes the exact text it hashed.
#include "partner/PartnerCafe.h"

#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "platform/Text.h"

#include <QCryptographicHash>

void PartnerCafe::beginCafeReply() {
    if (!cafe_ || cafe_->options().isEmpty())
        return;
    if (cafeReplyActive() || context_.closed() || !context_.inForeground())
        return;
    if (TextTarget* draft = draft_.draft(); draft != nullptr && draft->hasMarkedText())
        return;
    if (draft_.dictating() || !draft_.listenerReleased())
        return;
    context_.interrupt();
    draft_.setNotice(QString());
    replyVersion_ = QUuid::createUuid();
    publish(cafeReplyID_, std::optional<QUuid>(replyVersion_));
}

void PartnerCafe::attachCafeReply(TextTarget* view) {
    if (!cafeReplyActive() || replyEditor_ || replyObserver_ || view == nullptr)
        return;
    QObject* storage = view->storage();
    TextTarget* draft = draft_.draft();
    if ((draft != nullptr && draft->object() == view->object()) || storage == nullptr ||
        (draft != nullptr && draft->storage() == storage))
        return;
    // Emptied before anything watches it, so this is no edit.
    view->setText(QString());
    replyEditor_ = TextTargetRef(view);
    replyStorage_ = storage;

    const QPointer<PartnerCafe> self(this);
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
void PartnerCafe::replyChanged() {
    publish(cafeWord_, std::optional<CafeWord>());
    draft_.cancelDictation();
    editCafeReply();
    draft_.setNotice(QString());
}

void PartnerCafe::applyCafeWord(const QUuid& id) {
    if (!cafeWord_ || cafeWord_->id != id)
        return;
    CafeWord proposal = *cafeWord_;
    // Withdrawn whatever follows: a proposal that cannot be applied now is
    // not offered again.
    publish(cafeWord_, std::optional<CafeWord>());
    if (!context_.language().isVietnamese() || draft_.dictating() || cafeReviewing() || !context_.inForeground())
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
    if (replyField() == field && !draft_.dictating() && !cafeReviewing() && proposal.valid(field->text()))
        publish(cafeWord_, std::optional<CafeWord>(proposal));
}

void PartnerCafe::editCafeReply() {
    if (!cafeReviewing())
        return;
    replyVersion_ = QUuid::createUuid();
    publish(reviewedReply_, std::optional<QByteArray>());
    if (TextTarget* reply = replyEditor_.get())
        reply->setEditable(true);
}

void PartnerCafe::dictateCafeReply() {
    if (cafeReviewing())
        return;
    TextTarget* field = replyField();
    if (field == nullptr || !field->editable())
        return;
    publish(cafeWord_, std::optional<CafeWord>());
    draft_.dictateInto(field);
}

bool PartnerCafe::canReviewCafeReply() const {
    if (draft_.dictating() || cafeReviewing())
        return false;
    TextTarget* field = replyField();
    return field != nullptr && !Text::isWhiteSpace(field->text());
}

void PartnerCafe::reviewCafeReply() {
    if (!context_.inForeground() || !canReviewCafeReply())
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

void PartnerCafe::offerWord(TextTarget* field, const QString& text) {
    // The field holds exactly the dictated text only when it was empty
    // before the turn.
    if (context_.language().isVietnamese() && field != nullptr && replyField() == field &&
        field->text().toUtf8() == text.toUtf8())
        publish(cafeWord_, CafeWord::make(text));
}
