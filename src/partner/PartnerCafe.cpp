// The café role-play of workshop 12 and the private reply rehearsed
// before a pick.
#include "partner/PartnerCafe.h"

#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"

#include <QCryptographicHash>

PartnerCafe::PartnerCafe(PartContext& context, DraftContext& draft, Stage& stage)
    : context_(context), draft_(draft), stage_(stage) {}

PartnerCafe::~PartnerCafe() {
    disconnect(replyObserver_);
}

// The null test keeps a view without a document from matching when no reply storage is set.
bool PartnerCafe::holds(TextTarget* view) const {
    return replyEditor_.is(view) || (!replyStorage_.isNull() && replyStorage_.data() == view->storage());
}

void PartnerCafe::setCafe(std::optional<PelCafe> cafe) {
    // Every assignment ends an open reply first.
    cancelCafeReply();
    publish(cafe_, std::move(cafe));
}

std::optional<int> PartnerCafe::cafeStep() const {
    if (!cafe_)
        return std::nullopt;
    return cafe_->step();
}

std::optional<QString> PartnerCafe::cafeText() const {
    if (!cafe_)
        return std::nullopt;
    return cafe_->text();
}

QStringList PartnerCafe::cafeOptions() const {
    return cafe_ ? cafe_->options() : QStringList();
}

// Gives the editor only while it still shows the document it was attached with and that document
// is not the draft's. It does not look at editable(), so callers that write must check that
// themselves.
TextTarget* PartnerCafe::replyField() const {
    if (!cafeReplyActive() || context_.closed())
        return nullptr;
    TextTarget* reply = replyEditor_.get();
    if (reply == nullptr || replyStorage_.isNull() || reply->storage() != replyStorage_.data())
        return nullptr;
    if (TextTarget* draft = draft_.draft(); draft != nullptr && draft->storage() == replyStorage_.data())
        return nullptr;
    // Marked text is an input method's unfinished composition, not yet settled characters.
    if (reply->hasMarkedText())
        return nullptr;
    return reply;
}

void PartnerCafe::beginCafe() {
    if (stage_.practice().workshopNumber() != 12 || cafe_ || stage_.cardsOpen())
        return;
    if (context_.closed() || !context_.inForeground() || draft_.dictating() || !draft_.listenerReleased())
        return;
    context_.interrupt();
    setCafe(PelCafe(stage_.practice().level(), context_.language().isVietnamese()));
    emit opened();
}

// `step` is the step the pressed option belonged to; a press left over from an earlier step no
// longer equals the current one and is dropped.
void PartnerCafe::chooseCafe(int index, int step) {
    if (!cafe_ || step != cafe_->step() || index < 0 || index >= cafe_->options().size())
        return;
    if (context_.closed() || !context_.inForeground() || draft_.dictating())
        return;
    if (cafeReplyActive()) {
        // A rehearsed reply counts only as it was reviewed.
        TextTarget* reply = replyField();
        // The reply must be reviewed, still locked and hash to the reviewed digest, so a change
        // since the review blocks the pick.
        if (reply == nullptr || !reviewedReply_ || reply->editable() ||
            QCryptographicHash::hash(reply->text().toUtf8(), QCryptographicHash::Sha256) != *reviewedReply_)
            return;
    }
    context_.interrupt();
    // Works on a copy because setCafe() closes the reply and publishes the new state as a whole.
    PelCafe next = *cafe_;
    next.choose(index);
    setCafe(std::move(next));
}

void PartnerCafe::endCafe() {
    if (!cafe_)
        return;
    context_.interrupt();
    setCafe(std::nullopt);
}

// Stays silent while a reply is open.
void PartnerCafe::readCafe() {
    if (cafeReplyActive())
        return;
    const std::optional<QString> line = cafeText();
    if (!line || line->isEmpty())
        return;
    emit lineRequested(*line);
}

void PartnerCafe::cancelCafeReply() {
    if (!cafeReplyActive())
        return;
    publish(cafeWord_, std::optional<CafeWord>());
    draft_.cancelDictation();
    // The watcher and the edited callback go before the text is emptied; otherwise clearing it
    // would run replyChanged() in the middle of the teardown.
    if (replyObserver_) {
        disconnect(replyObserver_);
        replyObserver_ = {};
    }
    TextTarget* reply = replyEditor_.get();
    if (reply != nullptr)
        reply->setEdited({});
    TextTarget* draft = draft_.draft();
    QObject* storage = replyStorage_.data();
    // A document that the draft shows as well is left alone, since emptying it would erase the
    // draft.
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
    draft_.setNotice(QString());
    // Cleared last: cafeReplyActive() reads it, so the reply counts as open until its editor,
    // storage and review are gone.
    publish(cafeReplyID_, std::optional<QUuid>());
}
