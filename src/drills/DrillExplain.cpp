// The handover recap's teach-back (two explanations, each coached) and the
// transfer cards that follow it.
#include "drills/DrillGames.h"

#include "persona/PelExplain.h"
#include "platform/Text.h"

// Runs the teach-back at a handover recap as a counter: explainStep_ goes from empty to 0, 1 and
// 2, and each coachExplain() turns the text in the editor into a route and moves the counter on by
// one. Dictation and coaching take the editor from responseField(), which checks again at each use
// that it still belongs to the dialogue. At step 2 the transfer cards may open, with explainStep_
// still set beneath them. Card moves are made on a copy and published only when the copy differs.
void DrillGames::beginExplain() {
    if (!handover_ || !handover_->recap() || explainStep_)
        return;
    if (host_.closed() || host_.dictating() || !host_.inForeground())
        return;
    host_.interrupt();
    host_.clearNotice();
    publish(explainStep_, std::optional<int>(0));
}

void DrillGames::attachExplain(TextTarget* view) {
    // The first editor to attach is kept until it goes or is cleared; step 2 takes no explanation,
    // so it takes no editor either.
    if (!explainStep_ || *explainStep_ > 1 || explainEditor_ || view == nullptr)
        return;
    QObject* storage = view->storage();
    // Storage is compared as well as the view, because two editors can show one text and the
    // setText() below would then empty the draft.
    if (storage == nullptr || isDraft(view, storage) || questionEditor_.is(view))
        return;
    TextTarget* question = questionEditor_.get();
    if (question != nullptr && question->storage() == storage)
        return;
    view->setText(QString());
    explainEditor_ = TextTargetRef(view);
    explainStorage_ = storage;
    // Nothing is derived from the explanation's text, so no watcher: an
    // edit only ends a dictation into it.
    const QPointer<DrillGames> self(this);
    const QPointer<QObject> object(view->object());
    // Both guarded pointers are checked because the editor may outlive this object or be replaced;
    // an edit in a former editor must not cancel the dictation of the present one.
    view->setEdited([self, object] {
        if (!self || object.isNull() || self->explainEditor_.object() != object.data())
            return;
        self->host_.cancelDictation();
        self->host_.clearNotice();
    });
}

bool DrillGames::canCoachExplain() const {
    if (host_.dictating())
        return false;
    TextTarget* field = responseField();
    return field != nullptr && !Text::isWhiteSpace(field->text());
}

void DrillGames::dictateExplain() {
    if (TextTarget* field = responseField(); field != nullptr && !host_.dictating())
        host_.dictateInto(field);
}

void DrillGames::coachExplain() {
    if (!canCoachExplain() || !host_.inForeground())
        return;
    TextTarget* field = responseField();
    if (!explainStep_ || field == nullptr || !handover_)
        return;
    const int step = *explainStep_;
    // Read before the editor is emptied.
    const QString explanation = field->text();
    const QString route = PelExplain::route(explanation, handover_->round, host_.language().isVietnamese());
    clearResponse();
    publish(explainRoute_, std::optional<QString>(route));
    // From 0 this asks for the second explanation; from 1 it gives 2, where responseField()
    // returns null and coaching ends.
    publish(explainStep_, std::optional<int>(step + 1));
}

void DrillGames::beginTransfer() {
    // An empty explainStep_ also compares unequal to 2, so this refuses a teach-back that never
    // began.
    if (!handover_ || !handover_->recap() || explainStep_ != 2 || transfer_)
        return;
    if (host_.closed() || !host_.inForeground() || host_.dictating() || !host_.listenerReleased())
        return;
    // Made before anything is cleared, so that a round without cards leaves the route on show.
    std::optional<PelTransfer> cards = PelTransfer::make(handover_->round);
    if (!cards)
        return;
    clearResponse();
    publish(explainRoute_, std::optional<QString>());
    publish(transfer_, std::move(cards));
}

void DrillGames::updateTransfer(const std::function<void(PelTransfer&)>& change) {
    if (!transfer_ || host_.closed() || !host_.inForeground())
        return;
    PelTransfer next = *transfer_;
    change(next);
    // A refused pick or an early next cuts no speech.
    if (next == *transfer_)
        return;
    host_.interrupt();
    publish(transfer_, std::optional<PelTransfer>(std::move(next)));
}

void DrillGames::pickTransfer(int choice) {
    updateTransfer([choice](PelTransfer& cards) { cards.pick(choice); });
}

void DrillGames::nextTransfer() {
    updateTransfer([](PelTransfer& cards) { cards.next(); });
}

TextTarget* DrillGames::responseField() const {
    if (!explainStep_ || (*explainStep_ != 0 && *explainStep_ != 1) || host_.closed() || !handover_ ||
        !handover_->recap())
        return nullptr;
    TextTarget* field = explainEditor_.get();
    // The editor can be given another storage after it was attached, so the one recorded then must
    // still match.
    if (field == nullptr || explainStorage_.isNull() || field->storage() != explainStorage_.data())
        return nullptr;
    QObject* storage = explainStorage_.data();
    if (TextTarget* draft = host_.draft(); draft != nullptr && draft->storage() == storage)
        return nullptr;
    if (TextTarget* question = questionEditor_.get(); question != nullptr && question->storage() == storage)
        return nullptr;
    // Marked text is input still being composed, so the field's text is not final yet.
    if (field->hasMarkedText())
        return nullptr;
    return field;
}
