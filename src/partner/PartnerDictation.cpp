// Dictation turns: one spoken answer into one field (the private draft, the
// café reply, the explanation or the question), or one spoken request to Pel
// about the model answer. English goes through the session's listener,
// Vietnamese through a capture made for the turn.
#include "partner/PartnerSession.h"

#include "persona/PartnerCoaching.h"
#include "persona/PartnerFollowUp.h"
#include "platform/Microphone.h"
#include "platform/Process.h"
#include "voice/VietDecoder.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

const QString nothingAdded = u"Nothing added. Try again or type."_s;

}  // namespace

bool PartnerSession::deliberate(const std::optional<InputEvent>& event) {
    return ::deliberate(event);
}

void PartnerSession::dictate() {
    if (cafe_ || cardsOpen())
        return;
    if (TextTarget* draft = editor_.get())
        startDictation(draft, false);
}

void PartnerSession::askCoach() {
    if (!coachAvailable())
        return;
    if (TextTarget* draft = editor_.get())
        startDictation(draft, true);
}

void PartnerSession::doneSpeaking() {
    if (!micActive())
        return;
    if (localCapture_)
        localCapture_->doneSpeaking();
    else
        listener_.doneSpeaking();
}

std::optional<int> PartnerSession::remainingSeconds() const {
    if (!micActive() || !deadline_)
        return std::nullopt;
    const double seconds = std::chrono::duration<double>(*deadline_ - now()).count();
    return std::max(0, static_cast<int>(std::ceil(seconds)));
}

bool PartnerSession::audioFree() const {
    if (Voice::stopping() || speaking_ || voice_.playing())
        return false;
    // A missing conversation counts as free.
    const Voice* parent = host_.voice.get();
    return !(parent != nullptr && parent->playing()) && !host_.busy();
}

QString PartnerSession::coachRetry() const {
    return language_.text(u"Ask Pel · Try saying “Show me an example” or choose Example."_s,
                          u"Hỏi Pel · Thử nói “Cho mình ví dụ” hoặc chọn Đơn giản hơn hay Ví dụ."_s);
}

void PartnerSession::rejectDraft() {
    // The notice depends on the kind of turn, so it is chosen before the
    // turn is reset.
    const QString notice = askingCoach_ ? coachRetry() : text(nothingAdded);
    cancelDictation();
    publish(draftNotice_, notice);
}

TextTarget* PartnerSession::currentTarget() const {
    if (cafeReplyActive())
        return replyField();
    if (!cards_->explainStep())
        return cards_->questionActive() ? cards_->questionEditor() : editor_.get();
    return responseField();
}

void PartnerSession::startDictation(TextTarget* target, bool forCoach) {
    if (closed_ || dictating() || target == nullptr || target->storage() == nullptr)
        return;
    if (!inForeground())
        return;
    interrupt();
    if (!audioFree() || (forCoach && !listener_.released())) {
        publish(draftNotice_, forCoach ? language_.text(u"Wait for audio to stop, then press Ask Pel again."_s,
                                                        u"Chờ âm thanh dừng rồi bấm Hỏi Pel lần nữa."_s)
                                       : text(nothingAdded));
        return;
    }
    if (target->hasMarkedText() || (forCoach && target->editPending())) {
        publish(draftNotice_, forCoach ? language_.text(u"Finish editing, then press Ask Pel again."_s,
                                                        u"Nhập xong rồi bấm Hỏi Pel lần nữa."_s)
                                       : text(nothingAdded));
        return;
    }

    turn_ = QUuid::createUuid();
    publish(draftNotice_, QString());
    publish(askingCoach_, forCoach);
    publish(dictation_, DictationPhase::preparing);

    TurnContext context;
    context.turn = turn_;
    context.coach = forCoach;
    context.field = TextTargetRef(target);
    context.storage = target->storage();
    context.emptyCafeReply =
        language_.isVietnamese() && cafeReplyActive() && replyEditor_.is(target) && target->text().isEmpty();

    // Any change of the target's characters during the turn, typed or
    // pasted, ends it without a notice.
    const QPointer<PartnerSession> self(this);
    const QUuid id = turn_;
    const TextTargetRef field = context.field;
    editObserver_ = target->watchText(this, [self, id, field] {
        if (!self || self->turn_ != id)
            return;
        TextTarget* watched = field.get();
        if (watched == nullptr || watched->editPending())
            self->cancelDictation();
    });

    listenerTurn_.reset();
    listenerTurn_ = std::make_unique<EnglishTurn>(listener_, language_, true, turnHandlers(context));

    if (cards_->explainStep() || cafeReplyActive())
        responseDigest_ = digest(target->text());
    else
        responseDigest_.reset();

    // Scripted turns wait in `preparing` for the checks' own audio.
    if (qa_)
        return;
    if (language_.isEnglish())
        listenerTurn_->start();
    else if (language_.isVietnamese() && VietDecoder::installed())
        makeCapture().start();
    else
        rejectDraft();
}

VoiceTurn::Handlers PartnerSession::turnHandlers(const TurnContext& context) {
    const QPointer<PartnerSession> self(this);
    VoiceTurn::Handlers handlers;
    // Each handler has its own copy of the context; none reads another
    // turn's fields.
    const auto current = [self](const TurnContext& turn) -> PartnerSession* {
        return self && self->turn_ == turn.turn ? self.data() : nullptr;
    };
    handlers.input = [current, context](AnswerInputEvent event) {
        PartnerSession* session = current(context);
        if (session == nullptr)
            return;
        switch (event) {
            case AnswerInputEvent::started: {
                if (session->dictation_ != DictationPhase::preparing)
                    return;
                std::optional<Instant> until;
                if (session->localCapture_)
                    until = session->localCapture_->deadline();
                if (!until)
                    until = session->listener_.deadline();
                session->deadline_ = until;
                session->publish(session->dictation_, DictationPhase::listening);
                break;
            }
            case AnswerInputEvent::voice:
                if (session->dictation_ == DictationPhase::listening)
                    session->publish(session->dictation_, DictationPhase::detected);
                break;
            case AnswerInputEvent::finishing:
                if (!session->micActive())
                    return;
                // The final text never shows as live text.
                session->clearLiveText();
                session->publish(session->dictation_, DictationPhase::processing);
                break;
        }
    };
    handlers.unavailable = [current, context](const QString&) {
        // The capture's own message is not shown.
        if (PartnerSession* session = current(context))
            session->rejectDraft();
    };
    handlers.final = [current, context](const QString& text) {
        PartnerSession* session = current(context);
        if (session == nullptr)
            return;
        if (context.coach)
            session->finishCoachTurn(context, text);
        else
            session->finishDraft(context, text);
    };
    return handlers;
}

void PartnerSession::finishDraft(const TurnContext& context, const QString& text) {
    TextTarget* field = context.field.get();
    const bool accepted = field != nullptr && field == currentTarget() &&
                          (!responseDigest_ || *responseDigest_ == digest(field->text())) &&
                          field->storage() != nullptr && dictation_ == DictationPhase::processing && deadline_ &&
                          now() < *deadline_ && !closed_ && inForeground() && audioFree() && !field->hasMarkedText() &&
                          !text.trimmed().isEmpty();
    if (!accepted) {
        rejectDraft();
        return;
    }
    const bool reply = cafeReplyActive();
    // The turn ends before anything is written.
    cancelDictation();
    const QString before = field->text();
    const QString separator = !before.isEmpty() && !before.back().isSpace() ? u" "_s : QString();
    // Straight into the characters: no undo step, and `edited` does not run.
    field->append(separator + text);
    field->selectEnd();
    if (context.emptyCafeReply && replyField() == field && field->text().toUtf8() == text.toUtf8())
        publish(cafeWord_, CafeWord::make(text));
    if (cardsOpen())
        publish(draftNotice_, this->text(u"Check technical terms, names, numbers and negation."_s));
    else if (reply)
        publish(draftNotice_, language_.text(u"Added to your reply. Check the text."_s,
                                             u"Đã nhập vào ô trả lời. Hãy kiểm tra lại."_s));
    else
        publish(draftNotice_, language_.text(u"Added to your draft. Check the text."_s,
                                             u"Đã thêm vào bản nháp. Hãy kiểm tra lại."_s));
}

void PartnerSession::finishCoachTurn(const TurnContext& context, const QString& text) {
    TextTarget* field = context.field.get();
    const bool accepted = askingCoach_ && coachAvailable() && dictation_ == DictationPhase::processing && deadline_ &&
                          now() < *deadline_ && !closed_ && inForeground() && audioFree() && field != nullptr &&
                          editor_.is(field) && !context.storage.isNull() &&
                          field->storage() == context.storage.data() && !field->hasMarkedText() &&
                          !field->editPending();
    if (accepted)
        finishCoach(text);
    else
        cancelDictation();
}

void PartnerSession::finishCoach(const QString& text) {
    const QString& id = practice_.current().id;
    if (const std::optional<int> index = PartnerFollowUp::match(text, id, language_.isVietnamese())) {
        cancelDictation();
        chooseFollowUp(*index);
        publish(draftNotice_, language_.text(u"Ask Pel · Check that the question matches what you meant."_s,
                                             u"Hỏi Pel · Kiểm tra xem câu hỏi có đúng ý bạn không."_s));
        return;
    }
    const std::optional<PelRestatement> style = PartnerCoaching::request(text, language_.isVietnamese());
    cancelDictation();
    if (!style) {
        publish(draftNotice_, coachRetry());
        return;
    }
    coach(*style);
    switch (style->style()) {
        case PelRestatement::example:
            publish(draftNotice_, language_.text(u"Ask Pel · Heard a request for an example."_s,
                                                 u"Hỏi Pel · Đã nghe yêu cầu xem ví dụ."_s));
            break;
        case PelRestatement::simpler:
            publish(draftNotice_, language_.text(u"Ask Pel · Heard a request for a simpler answer."_s,
                                                 u"Hỏi Pel · Đã nghe yêu cầu giải thích đơn giản hơn."_s));
            break;
        case PelRestatement::why:
            publish(draftNotice_, language_.text(u"Ask Pel · Heard a request for the reason."_s,
                                                 u"Hỏi Pel · Đã nghe câu hỏi về lý do."_s));
            break;
        case PelRestatement::original: break;
    }
}

VietnameseTurn& PartnerSession::makeCapture() {
    // The capture reaches the turn only through this turn's handlers, which
    // carry the turn's identity. Releasing an earlier capture cancels it
    // silently, so it cannot end this turn.
    localCapture_ = std::make_unique<VietnameseTurn>(
        true, listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(), std::make_unique<Microphone>(1024));
    return *localCapture_;
}

void PartnerSession::syntheticVI(const PcmBuffer& buffer) {
    if (!qa_ || dictation_ != DictationPhase::preparing || !language_.isVietnamese() || !VietDecoder::installed())
        return;
    makeCapture().capture().synthetic(buffer);
}

VietCapture::Feed PartnerSession::syntheticVIStream(double rate) {
    if (!qa_ || !Process::selfTestRun() || dictation_ != DictationPhase::preparing || !language_.isVietnamese() ||
        localCapture_ || !VietDecoder::installed() || !(rate >= 8000 && rate <= 192000))
        return {};
    return makeCapture().capture().syntheticStream(rate);
}
