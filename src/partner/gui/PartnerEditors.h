#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "kit/gui/DraftEditor.h"
class PartnerSession;

// The learner's private draft in the guide column: a partner DraftEditor
// named "partner.draft", registered with the session when it is made, once
// per screen. The text lives only while the view does: leaving the screen
// empties it with every callback already silenced.
class PrivateDraft : public QWidget {
    Q_OBJECT

public:
    PrivateDraft(PartnerSession* model, std::function<void()> cancel, QWidget* parent = nullptr);
    ~PrivateDraft() override;

    DraftEditor* editor() const { return editor_; }
    // Relabels the editor in the session's language and makes it read-only
    // exactly while `locked`.
    void update(bool locked);
    // Runs the last edit, silences the callbacks, empties the editor and
    // hands it to the event loop for deletion. Idempotent.
    void dismantle();

private:
    QPointer<PartnerSession> model_;
    QPointer<DraftEditor> editor_;
};
