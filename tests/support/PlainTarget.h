#pragma once

#include "platform/TextTarget.h"

#include <QObject>
#include <QString>

// A text target with no widget behind it, for model tests: its characters,
// a composition, the two callbacks and the window identity it is placed in.
// Made over another target (`borrowed`), it shows that target's characters
// and document, as a second view of one text does. The model's writes tell
// the watchers and never run `edited`; type() is the learner's edit and
// runs it.
class PlainTarget final : public QObject, public TextTarget {
    Q_OBJECT
    Q_INTERFACES(TextTarget)

public:
    explicit PlainTarget(QObject* window = nullptr, PlainTarget* borrowed = nullptr);

    QObject* object() override { return this; }
    QObject* storage() override { return &owner_->storage_; }
    QObject* window() const override { return window_; }
    void placeIn(QObject* window) { window_ = window; }

    QString text() const override { return owner_->text_; }
    void setText(const QString& text) override;
    bool replace(qsizetype start, qsizetype length, const QString& text) override;
    void append(const QString& text) override;
    void selectEnd() override {}

    bool hasMarkedText() const override { return !owner_->marked_.isEmpty(); }
    void unmarkText() override;
    void discardMarkedText() override { owner_->marked_.clear(); }
    // The input method's composition, as the learner types it.
    void compose(const QString& marked);

    bool editable() const override { return editable_; }
    void setEditable(bool editable) override { editable_ = editable; }

    Callback edited() const override { return edited_; }
    void setEdited(Callback callback) override;
    Callback cancel() const override { return cancel_; }
    void setCancel(Callback callback) override;

    QMetaObject::Connection watchText(QObject* context, Callback handler) override;
    bool editPending() const override { return owner_->pending_; }

    // The learner types: the characters change, then `edited` runs.
    void type(const QString& text);

signals:
    void charactersChanged();

private:
    void write(const QString& text);

    PlainTarget* const owner_;
    QObject* window_ = nullptr;
    QObject storage_;
    QString text_;
    QString marked_;
    bool editable_ = true;
    bool pending_ = false;
    Callback edited_ = [] {};
    Callback cancel_ = [] {};
};
