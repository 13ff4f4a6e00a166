#pragma once

#include "platform/TextTarget.h"

#include <QObject>
#include <QString>
#include <utility>

// A text target with no widget behind it, for model tests: its characters,
// a composition, the two callbacks and the window identity it is placed in.
// The model's writes tell the watchers and never run `edited`; type() is
// the learner's edit and runs it.
class PlainTarget final : public QObject, public TextTarget {
    Q_OBJECT
    Q_INTERFACES(TextTarget)

public:
    explicit PlainTarget(QObject* window = nullptr) : window_(window) {}

    QObject* object() override { return this; }
    QObject* storage() override { return &storage_; }
    QObject* window() const override { return window_; }
    void placeIn(QObject* window) { window_ = window; }

    QString text() const override { return text_; }
    void setText(const QString& text) override;
    bool replace(qsizetype start, qsizetype length, const QString& text) override;
    void append(const QString& text) override;
    void selectEnd() override {}

    bool hasMarkedText() const override { return !marked_.isEmpty(); }
    void unmarkText() override;
    void discardMarkedText() override { marked_.clear(); }
    // The input method's composition, as the learner types it.
    void compose(const QString& marked);

    bool editable() const override { return editable_; }
    void setEditable(bool editable) override { editable_ = editable; }

    Callback edited() const override { return edited_; }
    void setEdited(Callback callback) override;
    Callback cancel() const override { return cancel_; }
    void setCancel(Callback callback) override;

    QMetaObject::Connection watchText(QObject* context, Callback handler) override;
    bool editPending() const override { return pending_; }

    // The learner types: the characters change, then `edited` runs.
    void type(const QString& text);

signals:
    void charactersChanged();

private:
    void write(const QString& text);

    QObject* window_ = nullptr;
    QObject storage_;
    QString text_;
    QString marked_;
    bool editable_ = true;
    bool pending_ = false;
    Callback edited_ = [] {};
    Callback cancel_ = [] {};
};

// A text target that shows another target's characters in that target's
// window: the storage is borrowed, so a model must refuse it wherever it
// refuses the other. Its own callbacks are its own.
class BorrowedTarget final : public QObject, public TextTarget {
    Q_OBJECT
    Q_INTERFACES(TextTarget)

public:
    explicit BorrowedTarget(TextTarget& owner) : owner_(owner) {}

    QObject* object() override { return this; }
    QObject* storage() override { return owner_.storage(); }
    QObject* window() const override { return owner_.window(); }
    QString text() const override { return owner_.text(); }
    void setText(const QString& text) override { owner_.setText(text); }
    bool replace(qsizetype start, qsizetype length, const QString& text) override {
        return owner_.replace(start, length, text);
    }
    void append(const QString& text) override { owner_.append(text); }
    void selectEnd() override {}
    bool hasMarkedText() const override { return owner_.hasMarkedText(); }
    void unmarkText() override { owner_.unmarkText(); }
    void discardMarkedText() override { owner_.discardMarkedText(); }
    bool editable() const override { return owner_.editable(); }
    void setEditable(bool editable) override { owner_.setEditable(editable); }
    Callback edited() const override { return edited_; }
    void setEdited(Callback callback) override { edited_ = std::move(callback); }
    Callback cancel() const override { return {}; }
    void setCancel(Callback) override {}
    QMetaObject::Connection watchText(QObject* context, Callback handler) override {
        return owner_.watchText(context, std::move(handler));
    }
    bool editPending() const override { return owner_.editPending(); }

private:
    TextTarget& owner_;
    Callback edited_;
};
