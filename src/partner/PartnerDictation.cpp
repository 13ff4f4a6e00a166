// Dictation turns: one spoken answer into one field (the private draft, the
// café reply, the explanation or the question), or one spoken request to Pel
// about the model answer. English goes through the session's listener,
// Vietnamese through a capture made for the turn.
#include "partner/PartnerDictation.h"

#include "course/LanguagePack.h"
#include "platform/Microphone.h"

#include <QCryptographicHash>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

const QString nothingAdded = u"Nothing added. Try again or type."_s;

}  // namespace

PartnerDictation::PartnerDictation(PartContext& context, DraftContext& draft, Fields& fields, bool qa)
    : context_(context),
      draft_(draft),
      fields_(fields),
      qa_(qa),
      listener_(true, context.environment().listener),
      turn_(context.environment().clock, {}, this) {
    // The phase is published by the turn; whoever watches the dictation
    // sees it move.
    connect(&turn_, &Published::willChange, this, &Published::willChange);
    connect(&turn_, &Published::changed, this, &Published::changed);
}

PartnerDictation::~PartnerDictation() {
    disconnect(editObserver_);
    // The turn's capture stops with the turn, silently.
    listener_.stop();
}

QString PartnerDictation::text(const QString& english) const {
    return context_.language()(english);
}

void PartnerDictation::cancelDictation() {
    if (!turn_.active())
        return;
    clearLiveText();
    responseDigest_.reset();
    if (editObserver_) {
        disconnect(editObserver_);
        editObserver_ = {};
    }
    listener_.stop();
    publish(askingCoach_, false);
    // A new token, no deadline and no capture.
    turn_.end();
}

void PartnerDictation::askCoach() {
    if (!fields_.coachAvailable())
        return;
    if (TextTarget* draft = draft_.draft())
        startDictation(draft, true);
}

void PartnerDictation::doneSpeaking() {
    if (!turn_.micActive())
        return;
    if (VietnameseTurn* capture = turn_.vietnamese())
        capture->doneSpeaking();
    else
        listener_.doneSpeaking();
}

QString PartnerDictation::coachRetry() const {
    return context_.language().text(u"Ask Pel · Try saying “Show me an example” or choose Example."_s,
                                    u"Hỏi Pel · Thử nói “Cho mình ví dụ” hoặc chọn Đơn giản hơn hay Ví dụ."_s);
}

void PartnerDictation::refuse() {
    // The notice depends on the kind of turn, so it is chosen before the
    // turn is reset.
    const QString notice = askingCoach_ ? coachRetry() : text(nothingAdded);
    cancelDictation();
    draft_.setNotice(notice);
}

void PartnerDictation::startDictation(TextTarget* target, bool forCoach) {
    if (context_.closed() || turn_.active() || target == nullptr || target->storage() == nullptr)
        return;
    if (!context_.inForeground())
        return;
    context_.interrupt();
    if (!fields_.audioFree() || (forCoach && !listener_.released())) {
        draft_.setNotice(forCoach ? context_.language().text(u"Wait for audio to stop, then press Ask Pel again."_s,
                                                             u"Chờ âm thanh dừng rồi bấm Hỏi Pel lần nữa."_s)
                                  : text(nothingAdded));
        return;
    }
    if (target->hasMarkedText() || (forCoach && target->editPending())) {
        draft_.setNotice(forCoach ? context_.language().text(u"Finish editing, then press Ask Pel again."_s,
                                                             u"Nhập xong rồi bấm Hỏi Pel lần nữa."_s)
                                  : text(nothingAdded));
        return;
    }

    draft_.setNotice(QString());
    publish(askingCoach_, forCoach);
    const QUuid id = turn_.begin();

    TurnContext context;
    context.turn = id;
    context.coach = forCoach;
    context.field = TextTargetRef(target);
    context.storage = target->storage();

    // Any change of the target's characters during the turn, typed or
    // pasted, ends it without a notice.
    const QPointer<PartnerDictation> self(this);
    const TextTargetRef field = context.field;
    editObserver_ = target->watchText(this, [self, id, field] {
        if (!self || self->turn_.token() != id)
            return;
        TextTarget* watched = field.get();
        if (watched == nullptr || watched->editPending())
            self->cancelDictation();
    });

    listenerTurn_.reset();
    listenerTurn_ = std::make_unique<EnglishTurn>(listener_, context_.language(), true, turnHandlers(context));

    if (fields_.guardsResponse())
        responseDigest_ = digest(target->text());
    else
        responseDigest_.reset();

    // Scripted turns wait in `preparing` for the checks' own audio.
    if (qa_)
        return;
    const LanguagePack& language = context_.language();
    if (language.isEnglish())
        listenerTurn_->start();
    else if (language.isVietnamese() && turn_.vietnameseAvailable())
        turn_.captureVietnamese(true, listenerTurn_->handlers()).start();
    else
        refuse();
}

VoiceTurn::Handlers PartnerDictation::turnHandlers(const TurnContext& context) {
    const QPointer<PartnerDictation> self(this);
    VoiceTurn::Handlers handlers;
    // Each handler has its own copy of the context; none reads another
    // turn's fields.
    const auto current = [self](const TurnContext& turn) -> PartnerDictation* {
        return self && self->turn_.token() == turn.turn ? self.data() : nullptr;
    };
    handlers.input = [current, context](AnswerInputEvent event) {
        PartnerDictation* session = current(context);
        if (session == nullptr)
            return;
        switch (event) {
            case AnswerInputEvent::started: {
                // Until the capture's deadline, or the listener's.
                session->turn_.start(context.turn, session->listener_.deadline());
                break;
            }
            case AnswerInputEvent::voice: session->turn_.hear(context.turn); break;
            case AnswerInputEvent::finishing:
                if (!session->turn_.micActive())
                    return;
                // The final text never shows as live text.
                session->clearLiveText();
                session->turn_.finish(context.turn);
                break;
        }
    };
    handlers.unavailable = [current, context](const QString&) {
        // The capture's own message is not shown.
        if (PartnerDictation* session = current(context))
            session->refuse();
    };
    handlers.final = [current, context](const QString& text) {
        PartnerDictation* session = current(context);
        if (session == nullptr)
            return;
        if (context.coach)
            session->finishCoachTurn(context, text);
        else
            session->finishDraft(context, text);
    };
    return handlers;
}

void PartnerDictation::finishDraft(const TurnContext& context, const QString& text) {
    TextTarget* field = context.field.get();
    const bool accepted = field != nullptr && field == fields_.currentTarget() &&
                          (!responseDigest_ || *responseDigest_ == digest(field->text())) &&
                          field->storage() != nullptr && turn_.processing() && turn_.inTime() && !context_.closed() &&
                          context_.inForeground() && fields_.audioFree() && !field->hasMarkedText() &&
                          !text.trimmed().isEmpty();
    if (!accepted) {
        refuse();
        return;
    }
    // The turn ends before anything is written.
    cancelDictation();
    const QString before = field->text();
    const QString separator = !before.isEmpty() && !before.back().isSpace() ? u" "_s : QString();
    // Straight into the characters: no undo step, and `edited` does not run.
    field->append(separator + text);
    field->selectEnd();
    emit drafted(field, text);
}

void PartnerDictation::finishCoachTurn(const TurnContext& context, const QString& text) {
    TextTarget* field = context.field.get();
    const bool accepted = askingCoach_ && fields_.coachAvailable() && turn_.processing() && turn_.inTime() &&
                          !context_.closed() && context_.inForeground() && fields_.audioFree() && field != nullptr &&
                          field == draft_.draft() && !context.storage.isNull() &&
                          field->storage() == context.storage.data() && !field->hasMarkedText() &&
                          !field->editPending();
    if (accepted)
        emit coachHeard(text);
    else
        cancelDictation();
}

void PartnerDictation::syntheticVI(const PcmBuffer& buffer) {
    if (qa_ && context_.language().isVietnamese())
        turn_.syntheticVI(buffer, true, listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers());
}
