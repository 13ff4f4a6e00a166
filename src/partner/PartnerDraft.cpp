// The private draft: attaching its editor, emptying it and cancelling a
// dictation turn.
#include "partner/PartnerSession.h"

void PartnerSession::attach(TextTarget* view) {
    if (view == nullptr || editor_.is(view) || replyEditor_.is(view))
        return;
    if (!replyStorage_.isNull() && replyStorage_.data() == view->storage())
        return;
    if (editor_)
        clearDraft();
    editor_ = TextTargetRef(view);
    const QPointer<PartnerSession> self(this);
    const QPointer<QObject> object(view->object());
    view->setEdited([self, object] {
        if (!self || object.isNull())
            return;
        PartnerSession& session = *self;
        if (session.editor_.object() != object.data() || session.cardsOpen())
            return;
        // What the screen derives from the draft's text is read again.
        session.announce();
        session.cancelDictation();
    });
}

void PartnerSession::clearDraft() {
    stopStudio(false);
    cancelDictation();
    publish(draftNotice_, QString());
    if (TextTarget* draft = editor_.get()) {
        draft->unmarkText();
        draft->setText(QString());
    }
}

void PartnerSession::cancelDictation() {
    if (dictation_ == DictationPhase::idle)
        return;
    clearLiveText();
    turn_ = QUuid::createUuid();
    responseDigest_.reset();
    if (editObserver_) {
        disconnect(editObserver_);
        editObserver_ = {};
    }
    deadline_.reset();
    if (localCapture_) {
        localCapture_->stop();
        localCapture_.reset();
    }
    listener_.stop();
    publish(askingCoach_, false);
    publish(dictation_, DictationPhase::idle);
}

void PartnerSession::clearLiveText() {
    if (localCapture_)
        localCapture_->setPreview({});
    listener_.setWaitPreview({});
    if (preview_)
        publish(preview_, std::optional<Preview>());
}
