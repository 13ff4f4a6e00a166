/*
 * Hosts the draft editor inside a plain widget and controls how it ends. The wrapper attaches the
 * editor to the session when made, update() follows language and lock, and dismantle() takes the
 * text away before the editor is deleted.
 */
#include "partner/gui/PartnerEditors.h"

#include <QVBoxLayout>

#include "kit/gui/DraftEditor.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerSession.h"

namespace {

void host(QWidget* wrapper, DraftEditor* editor) {
    auto* layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setFont(Theme::font(Theme::Text::body));
    // Focus given to the wrapper goes on to the editor.
    wrapper->setFocusProxy(editor);
}

// The editor leaves the screen at once but is deleted by the event loop,
// never inside one of its own handlers.
void release(DraftEditor* editor) {
    editor->hide();
    editor->setParent(nullptr);
    editor->deleteLater();
}

}  // namespace

PrivateDraft::PrivateDraft(PartnerSession* model, std::function<void()> cancel, QWidget* parent)
    : QWidget(parent), model_(model), editor_(DraftEditor::make(true, this)) {
    host(this, editor_);
    editor_->setCancel(std::move(cancel));
    if (model_) {
        editor_->setAccessibleName(model_->language()(QStringLiteral("Private draft")));
        model_->attach(editor_);
    }
}

PrivateDraft::~PrivateDraft() {
    dismantle();
}

void PrivateDraft::update(bool locked) {
    if (!editor_)
        return;
    if (model_)
        editor_->setAccessibleName(model_->language()(QStringLiteral("Private draft")));
    // Equal flags mean the editor is in the wrong state, e.g. editable while locked; otherwise it
    // is left alone.
    if (editor_->editable() == locked)
        editor_->setEditable(!locked);
}

void PrivateDraft::dismantle() {
    if (!editor_)
        return;
    DraftEditor* editor = editor_;
    // Cleared first, so a dismantle() reached from the last edit below returns at once.
    editor_.clear();
    if (const auto last = editor->edited())
        last();
    // Must come before the text is emptied, or the emptying would be reported as an edit.
    editor->setEdited({});
    editor->setCancel({});
    editor->setText(QString());
    release(editor);
}
