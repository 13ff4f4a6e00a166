// The handover recap's teach-back: two explanations, each coached.
#include "drills/TeachBack.h"

#include "course/LanguagePack.h"
#include "drills/DraftField.h"
#include "drills/MyQuestion.h"
#include "persona/PelExplain.h"
#include "platform/Text.h"

TeachBack::TeachBack(PartContext& context, DraftContext& draft, const std::optional<Handover>& game,
                     const MyQuestion& question)
    : context_(context), draft_(draft), game_(game), question_(question) {}

void TeachBack::beginExplain() {
    // A dialogue already under way is not restarted, and neither is one that has reached step 2.
    if (!game_ || !game_->recap() || explainStep_)
        return;
    if (context_.closed() || draft_.dictating() || !context_.inForeground())
        return;
    context_.interrupt();
    draft_.setNotice(QString());
    publish(explainStep_, std::optional<int>(0));
}

void TeachBack::attachExplain(TextTarget* view) {
    if (!explainStep_ || *explainStep_ > 1 || explainEditor_ || view == nullptr)
        return;
    QObject* storage = view->storage();
    // These refusals must come before the text is cleared below, or attaching a field that shows
    // the draft or the question would wipe it. Documents are compared as well as editors.
    if (storage == nullptr || isDraftField(draft_, view, storage) ||
        TextTargetRef(question_.questionEditor()).is(view) || shownElsewhere(storage))
        return;
    view->setText(QString());
    explainEditor_ = TextTargetRef(view);
    explainStorage_ = storage;
    // Nothing is derived from the explanation's text, so no watcher: an
    // edit only ends a dictation into it.
    const QPointer<TeachBack> self(this);
    const QPointer<QObject> object(view->object());
    view->setEdited([self, object] {
        // The callback can stay on an editor that is no longer the explanation's, so it acts only
        // while its own object is still the attached one. The null test keeps a destroyed object
        // from matching an empty explainEditor_.
        if (!self || object.isNull() || self->explainEditor_.object() != object.data())
            return;
        self->draft_.cancelDictation();
        self->draft_.setNotice(QString());
    });
}

bool TeachBack::canCoachExplain() const {
    if (draft_.dictating())
        return false;
    TextTarget* field = responseField();
    return field != nullptr && !Text::isWhiteSpace(field->text());
}

void TeachBack::dictateExplain() {
    if (TextTarget* field = responseField(); field != nullptr && !draft_.dictating())
        draft_.dictateInto(field);
}

void TeachBack::coachExplain() {
    if (!canCoachExplain() || !context_.inForeground())
        return;
    TextTarget* field = responseField();
    if (!explainStep_ || field == nullptr || !game_)
        return;
    const int step = *explainStep_;
    // Read before the editor is emptied.
    const QString explanation = field->text();
    const QString route = PelExplain::route(explanation, game_->round, context_.language().isVietnamese());
    // This also detaches the editor, so the second explanation needs a new attachExplain(). Step 0
    // becomes 1 and takes another answer; step 1 becomes 2, for which responseField() returns
    // null.
    clearResponse();
    publish(explainRoute_, std::optional<QString>(route));
    publish(explainStep_, std::optional<int>(step + 1));
}

void TeachBack::clearResponse() {
    context_.interrupt();
    TextTarget* answer = explainEditor_.get();
    // The callback goes first, so that emptying the text below does not count as an edit.
    if (answer != nullptr)
        answer->setEdited({});
    QObject* storage = explainStorage_.data();
    // A document that the draft or the question shows by now keeps its text; the explanation only
    // lets go of it.
    if (storage != nullptr && !shownElsewhere(storage)) {
        // The storage is the answer editor's document: it is emptied through
        // the editor that shows it.
        if (answer != nullptr && answer->storage() == storage) {
            // Any composition is ended before the text is replaced, so none is left open over an
            // emptied field.
            answer->unmarkText();
            answer->setText(QString());
        }
    }
    explainEditor_.reset();
    explainStorage_.clear();
    draft_.setNotice(QString());
}

void TeachBack::forgetRoute() {
    publish(explainRoute_, std::optional<QString>());
}

void TeachBack::close() {
    publish(explainRoute_, std::optional<QString>());
    publish(explainStep_, std::optional<int>());
}

TextTarget* TeachBack::responseField() const {
    if (!explainStep_ || (*explainStep_ != 0 && *explainStep_ != 1) || context_.closed() || !game_ || !game_->recap())
        return nullptr;
    TextTarget* field = explainEditor_.get();
    // The editor may have been destroyed or given another document since it was attached; only the
    // document taken then counts as the answer.
    if (field == nullptr || explainStorage_.isNull() || field->storage() != explainStorage_.data())
        return nullptr;
    // Marked text is still being composed, so there is no field to coach or dictate into until the
    // composition ends.
    if (shownElsewhere(explainStorage_.data()) || field->hasMarkedText())
        return nullptr;
    return field;
}

// Compares documents, not editors, because two editors can show the same one.
bool TeachBack::shownElsewhere(const QObject* storage) const {
    TextTarget* draft = draft_.draft();
    TextTarget* question = question_.questionEditor();
    return (draft != nullptr && draft->storage() == storage) || (question != nullptr && question->storage() == storage);
}
