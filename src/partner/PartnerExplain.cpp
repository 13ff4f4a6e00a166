// The handover recap's teach-back (two explanations, each coached) and the
// transfer cards that follow it.
#include "partner/PartnerSession.h"

#include "persona/PelExplain.h"

namespace {

// An empty string counts as blank, as does one of only spaces and line breaks.
bool blank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

}  // namespace

// `explainStep_` is unset before the teach-back, then 0 and 1 for the two explanations and 2 once
// both are coached. A second call finds it set and changes nothing.
void PartnerSession::beginExplain() {
    if (!handover_ || !handover_->recap() || explainStep_)
        return;
    if (closed_ || dictating() || !inForeground())
        return;
    // Comes after the checks, so a refused start interrupts nothing.
    interrupt();
    publish(draftNotice_, QString());
    publish(explainStep_, std::optional<int>(0));
}

// Accepts one editor at a time, during steps 0 and 1 only; while `explainEditor_` is set, another
// view is turned away.
void PartnerSession::attachExplain(TextTarget* view) {
    if (!explainStep_ || *explainStep_ > 1 || explainEditor_ || view == nullptr)
        return;
    QObject* storage = view->storage();
    if (storage == nullptr || editor_.is(view) || questionEditor_.is(view))
        return;
    TextTarget* draft = editor_.get();
    TextTarget* question = questionEditor_.get();
    // Two different views can share one storage. Emptying such a view below would wipe the draft
    // or the question, so the storages are compared as well as the views.
    if ((draft != nullptr && draft->storage() == storage) || (question != nullptr && question->storage() == storage))
        return;
    view->setText(QString());
    explainEditor_ = TextTargetRef(view);
    explainStorage_ = storage;
    // Nothing is derived from the explanation's text, so no watcher: an
    // edit only ends a dictation into it.
    const QPointer<PartnerSession> self(this);
    const QPointer<QObject> object(view->object());
    view->setEdited([self, object] {
        if (!self || object.isNull() || self->explainEditor_.object() != object.data())
            return;
        self->cancelDictation();
        self->publish(self->draftNotice_, QString());
    });
}

// False while a turn runs, since its text could still be on the way into the field.
bool PartnerSession::canCoachExplain() const {
    if (dictating())
        return false;
    TextTarget* field = responseField();
    return field != nullptr && !blank(field->text());
}

void PartnerSession::dictateExplain() {
    if (TextTarget* field = responseField(); field != nullptr && !dictating())
        startDictation(field, false);
}

// Each call moves one step on: the first explanation takes 0 to 1, the second 1 to 2. At 2
// attachExplain() accepts no more editors and beginTransfer() becomes possible.
void PartnerSession::coachExplain() {
    if (!canCoachExplain() || !inForeground())
        return;
    TextTarget* field = responseField();
    if (!explainStep_ || field == nullptr || !handover_)
        return;
    const int step = *explainStep_;
    // Read before the editor is emptied.
    const QString explanation = field->text();
    const QString route = PelExplain::route(explanation, handover_->round, vi());
    clearResponse();
    publish(explainRoute_, std::optional<QString>(route));
    publish(explainStep_, std::optional<int>(step + 1));
}

void PartnerSession::beginTransfer() {
    // An unset `explainStep_` also compares unequal to 2, so this covers a teach-back that never
    // began. `transfer_` being set stops a second start from resetting the cards.
    if (!handover_ || !handover_->recap() || explainStep_ != 2 || transfer_)
        return;
    if (closed_ || !inForeground() || dictating() || !listener_.released())
        return;
    // Made before anything is cleared: when the round yields no cards, the route and the step stay
    // as they were.
    std::optional<PelTransfer> cards = PelTransfer::make(handover_->round);
    if (!cards)
        return;
    clearResponse();
    publish(explainRoute_, std::optional<QString>());
    publish(transfer_, std::move(cards));
}

// The change is tried on a copy, and `transfer_` is replaced only if the copy differs. Callers can
// therefore pass on a pick or a next without first asking whether the cards allow it.
void PartnerSession::updateTransfer(const std::function<void(PelTransfer&)>& change) {
    if (!transfer_ || closed_ || !inForeground())
        return;
    PelTransfer next = *transfer_;
    change(next);
    // A refused pick or an early next cuts no speech.
    if (next == *transfer_)
        return;
    interrupt();
    publish(transfer_, std::optional<PelTransfer>(std::move(next)));
}

void PartnerSession::pickTransfer(int choice) {
    updateTransfer([choice](PelTransfer& cards) { cards.pick(choice); });
}

void PartnerSession::nextTransfer() {
    updateTransfer([](PelTransfer& cards) { cards.next(); });
}
