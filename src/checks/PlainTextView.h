#pragma once

#include "platform/TextTarget.h"

#include <QPlainTextEdit>
#include <QString>

class QInputMethodEvent;

// A plain text view for the checks: a QPlainTextEdit that a model registers
// as a text target. It reads, writes and watches its characters as the
// private draft editor does, but never runs `edited` or `cancel`, whatever
// is typed into it.
class PlainTextView final : public QPlainTextEdit, public TextTarget {
    Q_OBJECT
    Q_INTERFACES(TextTarget)

public:
    explicit PlainTextView(QWidget* parent = nullptr);

    QObject* object() override { return this; }
    QObject* storage() override;
    // Null while the view has no parent widget.
    QWidget* window() const override;

    QString text() const override;
    void setText(const QString& text) override;
    bool replace(qsizetype start, qsizetype length, const QString& text) override;
    void append(const QString& text) override;
    void selectEnd() override;

    bool hasMarkedText() const override;
    void unmarkText() override;
    void discardMarkedText() override;

    bool editable() const override { return !isReadOnly(); }
    void setEditable(bool editable) override;

    Callback edited() const override { return edited_; }
    void setEdited(Callback callback) override;
    Callback cancel() const override { return cancel_; }
    void setCancel(Callback callback) override;

    QMetaObject::Connection watchText(QObject* context, Callback handler) override;
    bool editPending() const override { return pending_; }

signals:
    void charactersChanged();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void noteContents();
    void compose(const QString& commit, const QString& preedit);

    Callback edited_;
    Callback cancel_;
    QString known_;
    QString preedit_;
    bool pending_ = false;
};
