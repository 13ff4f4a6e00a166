#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include "platform/TextTarget.h"

class QEvent;
class QInputMethodEvent;
class QKeyEvent;

// The private editor every typed practice answer is written in: plain text,
// no undo history, no completion or spelling, with two callbacks through
// which its owner hears of edits and of the cancel key. The model that owns
// the answer registers the editor (weakly, as a TextTarget) and reads and
// writes its text directly; the editor keeps no text model of its own.
//
// make(true) builds the partner variant, which lets no text leave: copy and
// cut do nothing, a drag of the selection carries nothing away, there is no
// context menu and selecting leaves the X11 primary selection alone.
class DraftEditor : public QPlainTextEdit, public TextTarget {
    Q_OBJECT
    Q_INTERFACES(TextTarget)

public:
    // The only way to build an editor: configured, with no-op callbacks. The
    // editor is its own scroll area; place it where it is to be seen.
    static DraftEditor* make(bool partner = false, QWidget* parent = nullptr);

    QObject* object() override { return this; }
    QObject* storage() override;
    // Hides QWidget::window(): null while the editor has no parent widget,
    // where Qt's would name the editor itself.
    QWidget* window() const override;

    // Line breaks read back as "\n"; every other character as stored.
    QString text() const override;
    void setText(const QString& text) override;
    bool replace(qsizetype start, qsizetype length, const QString& text) override;
    void append(const QString& text) override;
    void selectEnd() override;

    bool hasMarkedText() const override;
    void unmarkText() override;
    void discardMarkedText() override;

    bool editable() const override;
    // Locking the editor accepts an open composition first, so none is left
    // hanging where nothing can type.
    void setEditable(bool editable) override;

    Callback edited() const override { return edited_; }
    void setEdited(Callback callback) override;
    Callback cancel() const override { return cancel_; }
    void setCancel(Callback callback) override;

    QMetaObject::Connection watchText(QObject* context, Callback handler) override;
    bool editPending() const override { return pending_; }

    // The formats the editor would put on the clipboard for its selection;
    // none for the partner variant.
    QStringList writableFormats() const;

signals:
    // After every change of the characters, whoever made it.
    void charactersChanged();

protected:
    explicit DraftEditor(QWidget* parent = nullptr);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    class Writing;

    void noteContents();
    void compose(const QString& commit, const QString& preedit);
    void resetInputMethod();

    Callback edited_;
    Callback cancel_;
    QString known_;    // the characters as last reported
    QString preedit_;  // the composition as the input method last sent it
    int writing_ = 0;  // the owner's own writes under way
    bool pending_ = false;
};
