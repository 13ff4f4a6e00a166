// The café role-play of workshop 12 and the private reply rehearsed
// before a pick.
#include "partner/PartnerSession.h"

#include <QCryptographicHash>

void PartnerSession::setCafe(std::optional<PelCafe> cafe) {
    // Every assignment ends an open reply first.
    cancelCafeReply();
    publish(cafe_, std::move(cafe));
}

std::optional<int> PartnerSession::cafeStep() const {
    if (!cafe_)
        return std::nullopt;
    return cafe_->step();
}

std::optional<QString> PartnerSession::cafeText() const {
    if (!cafe_)
        return std::nullopt;
    return cafe_->text();
}

QStringList PartnerSession::cafeOptions() const {
    return cafe_ ? cafe_->options() : QStringList();
}

TextTarget* PartnerSession::replyField() const {
    if (!cafeReplyActive() || closed_)
        return nullptr;
    TextTarget* reply = replyEditor_.get();
    if (reply == nullptr || replyStorage_.isNull() || reply->storage() != replyStorage_.data())
        return nullptr;
    if (TextTarget* draft = editor_.get(); draft != nullptr && draft->storage() == replyStorage_.data())
        return nullptr;
    if (reply->hasMarkedText())
        return nullptr;
    return reply;
}

void PartnerSession::beginCafe() {
    if (practice_.workshopNumber() != 12 || cafe_ || cardsOpen())
        return;
    if (closed_ || !inForeground() || dictating() || !listener_.released())
        return;
    interrupt();
    setCafe(PelCafe(practice_.level(), language_.isVietnamese()));
    publish(followUpIndex_, std::optional<int>());
    publish(coaching_, PelRestatement(PelRestatement::original));
}

void PartnerSession::chooseCafe(int index, int step) {
    if (!cafe_ || step != cafe_->step() || index < 0 || index >= cafe_->options().size())
        return;
    if (closed_ || !inForeground() || dictating())
        return;
    if (cafeReplyActive()) {
        // A rehearsed reply counts only as it was reviewed.
        TextTarget* reply = replyField();
        if (reply == nullptr || !reviewedReply_ || reply->editable() ||
            QCryptographicHash::hash(reply->text().toUtf8(), QCryptographicHash::Sha256) != *reviewedReply_)
            return;
    }
    interrupt();
    PelCafe next = *cafe_;
    next.choose(index);
    setCafe(std::move(next));
}

void PartnerSession::endCafe() {
    if (!cafe_)
        return;
    interrupt();
    setCafe(std::nullopt);
}

void PartnerSession::readCafe() {
    if (cafeReplyActive())
        return;
    const std::optional<QString> line = cafeText();
    if (!line || line->isEmpty())
        return;
    if (closed_ || !inForeground() || voices_.isEmpty() || dictating() || !listener_.released() || preparingVoice_ ||
        speaking_)
        return;
    publish(rehearsing_, false);
    voice_.say(*line, language_);
}

void PartnerSession::cancelCafeReply() {
    if (!cafeReplyActive())
        return;
    publish(cafeWord_, std::optional<CafeWord>());
    cancelDictation();
    if (replyObserver_) {
        disconnect(replyObserver_);
        replyObserver_ = {};
    }
    TextTarget* reply = replyEditor_.get();
    if (reply != nullptr)
        reply->setEdited({});
    TextTarget* draft = editor_.get();
    QObject* storage = replyStorage_.data();
    if (storage != nullptr && (draft == nullptr || draft->storage() != storage)) {
        // The storage is the reply editor's document: it is emptied through
        // the editor that shows it.
        if (reply != nullptr && reply->storage() == storage) {
            reply->unmarkText();
            reply->setText(QString());
        }
    }
    replyEditor_.reset();
    replyStorage_.clear();
    replyVersion_ = QUuid::createUuid();
    publish(reviewedReply_, std::optional<QByteArray>());
    publish(draftNotice_, QString());
    publish(cafeReplyID_, std::optional<QUuid>());
}
