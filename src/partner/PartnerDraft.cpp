// The private draft: attaching its editor, emptying it, and the dictation
// turns that write into it or ask Pel about the model answer.
#include "partner/PartnerSession.h"

#include "drills/DrillGames.h"
#include "partner/PartnerCafe.h"
#include "persona/PartnerCoaching.h"
#include "persona/PartnerFollowUp.h"

using namespace Qt::Literals::StringLiterals;

// Takes over `view` as the draft's editor. A null view, the editor already held and a view the
// café holds are refused, so attaching the same view twice neither empties it nor sets a second
// callback.
void PartnerSession::attach(TextTarget* view) {
    if (view == nullptr || editor_.is(view) || cafe_->holds(view))
        return;
    // Must run before `editor_` is reassigned: clearDraft() empties whatever `editor_` points to,
    // so this clears the old editor and leaves the text of the new one alone.
    if (editor_)
        clearDraft();
    editor_ = TextTargetRef(view);
    // The view keeps this callback, so it holds the session and the view's object weakly and
    // checks both before use.
    const QPointer<PartnerSession> self(this);
    const QPointer<QObject> object(view->object());
    view->setEdited([self, object] {
        if (!self || object.isNull())
            return;
        PartnerSession& session = *self;
        // An editor that a later attach() replaced no longer matches `editor_`, so its late edits
        // neither announce anything nor end a turn running elsewhere.
        if (session.editor_.object() != object.data() || session.cardsOpen())
            return;
        // What the screen derives from the draft's text is read again.
        session.announce();
        emit session.fieldsChanged();
        session.cancelDictation();
    });
}

// Studio, turn and notice are reset even when no editor is attached; only the emptying needs one.
// Text still being composed is unmarked before the characters are replaced.
void PartnerSession::clearDraft() {
    playback_->stopStudio(false);
    cancelDictation();
    write(draftNotice_, QString());
    if (TextTarget* draft = editor_.get()) {
        draft->unmarkText();
        draft->setText(QString());
    }
}

void PartnerSession::cancelDictation() {
    turns_->cancelDictation();
}

// The leading `::` picks the free function; without it the member would call itself without end.
bool PartnerSession::deliberate(const std::optional<InputEvent>& event) {
    return ::deliberate(event);
}

// Passing false makes this a draft turn, so its final text is appended to the editor and not read
// as a request to Pel.
void PartnerSession::dictate() {
    if (cafe_->cafe() || cardsOpen())
        return;
    if (TextTarget* draft = editor_.get())
        turns_->startDictation(draft, false);
}

// Dictation asks this before a turn begins and again when its text arrives, so sound that starts
// in between makes the turn's text be refused.
bool PartnerSession::audioFree() const {
    if (Voice::stopping() || speaking_ || voice_.playing())
        return false;
    // A missing conversation counts as free.
    const Voice* parent = host_.voice.get();
    return !(parent != nullptr && parent->playing()) && !host_.busy();
}

// The first match wins: café reply, explanation, question, then the draft. finishDraft() compares
// this with the field its turn began in, so text heard for a field the learner has left is not
// written. The result may be null.
TextTarget* PartnerSession::currentTarget() const {
    if (cafe_->cafeReplyActive())
        return cafe_->replyField();
    if (!cards_->teachBack().explainStep())
        return cards_->myQuestion().questionActive() ? cards_->myQuestion().questionEditor() : editor_.get();
    return cards_->teachBack().responseField();
}

// Runs while the coach turn is still active, so each path has to end it. A match with a follow-up
// question is tried first, then a request for a style of answer.
void PartnerSession::finishCoach(const QString& text) {
    const QString& id = practice_.current().id;
    if (const std::optional<int> index = PartnerFollowUp::match(text, id, language_.isVietnamese())) {
        cancelDictation();
        chooseFollowUp(*index);
        write(draftNotice_, language_.text(u"Ask Pel · Check that the question matches what you meant."_s,
                                           u"Hỏi Pel · Kiểm tra xem câu hỏi có đúng ý bạn không."_s));
        return;
    }
    const std::optional<PelRestatement> style = PartnerCoaching::request(text, language_.isVietnamese());
    if (!style) {
        // refuse() picks its notice from the turn's coach flag, which cancelDictation() clears, so
        // the turn must not be cancelled before this call.
        turns_->refuse();
        return;
    }
    cancelDictation();
    coach(*style);
    switch (style->style()) {
        case PelRestatement::example:
            write(draftNotice_, language_.text(u"Ask Pel · Heard a request for an example."_s,
                                               u"Hỏi Pel · Đã nghe yêu cầu xem ví dụ."_s));
            break;
        case PelRestatement::simpler:
            write(draftNotice_, language_.text(u"Ask Pel · Heard a request for a simpler answer."_s,
                                               u"Hỏi Pel · Đã nghe yêu cầu giải thích đơn giản hơn."_s));
            break;
        case PelRestatement::why:
            write(draftNotice_, language_.text(u"Ask Pel · Heard a request for the reason."_s,
                                               u"Hỏi Pel · Đã nghe câu hỏi về lý do."_s));
            break;
        case PelRestatement::original: break;
    }
}
