#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// The text view a model registers: a typed answer lives in its editor, and
// the model that owns the answer reads and writes it here, never keeping a
// copy of its own.
//
// Why an interface declared with Q_DECLARE_INTERFACE rather than a QObject:
// the editor is a widget and so already a QObject, and one object can carry
// only one QObject base. The widget inherits this class beside its Qt base
// and names it in Q_INTERFACES, so qobject_cast<TextTarget*>(object) finds
// it, while the model library stays on Qt Core and never sees a widget
// header. A model holds the editor weakly through its object
// (TextTargetRef, a QPointer underneath) and compares identity by object;
// a QPointer clears when its object dies, so a later object at the same
// address never passes for the old one.
//
// Positions and lengths count UTF-16 code units. Marked text is the input
// method's composition (preedit): it shows in the editor but is not part of
// text() until it is committed.
class TextTarget {
public:
    using Callback = std::function<void()>;

    virtual ~TextTarget() = default;

    // The object whose identity and lifetime the target is.
    virtual QObject* object() = 0;
    // The object that holds the characters (the editor's document); null
    // when there is none.
    virtual QObject* storage() = 0;

    // The identity of the top-level window that holds the target; null
    // when the target was never placed inside another widget.
    virtual QObject* window() const = 0;

    virtual QString text() const = 0;

    // The writes go to the characters directly: watchers hear of them,
    // `edited` does not run and nothing can undo them.

    // Replaces the whole text; an open composition is dropped.
    virtual void setText(const QString& text) = 0;
    // Replaces `length` units at `start`; refuses a range outside the text
    // and then changes nothing. Sets no selection.
    virtual bool replace(qsizetype start, qsizetype length, const QString& text) = 0;
    // Adds `text` at the end, wherever the selection is.
    virtual void append(const QString& text) = 0;
    // Collapses the selection to the end of the text and shows it.
    virtual void selectEnd() = 0;

    virtual bool hasMarkedText() const = 0;
    // Accepts the composition as typed: its characters join the text.
    virtual void unmarkText() = 0;
    // Throws the composition away; the text stays as it was.
    virtual void discardMarkedText() = 0;

    virtual bool editable() const = 0;
    virtual void setEditable(bool editable) = 0;

    // Runs after every change the learner makes to the text and before
    // every change of the composition. An empty callback does nothing.
    virtual Callback edited() const = 0;
    virtual void setEdited(Callback callback) = 0;
    // Runs on every press of the cancel key (Escape), repeats included.
    virtual Callback cancel() const = 0;
    virtual void setCancel(Callback callback) = 0;

    // Calls `handler` after every change of the characters, whoever made
    // it, until the connection is disconnected or `context` is destroyed.
    virtual QMetaObject::Connection watchText(QObject* context, Callback handler) = 0;
    // True while watchers are being told of a change of the characters.
    virtual bool editPending() const = 0;

    static TextTarget* from(QObject* object);
};

#define PellaxTextTarget_iid "org.pellax.TextTarget"
Q_DECLARE_INTERFACE(TextTarget, PellaxTextTarget_iid)

inline TextTarget* TextTarget::from(QObject* object) {
    return qobject_cast<TextTarget*>(object);
}

// A weak reference to a text target: null once its object is gone.
class TextTargetRef {
public:
    TextTargetRef() = default;
    TextTargetRef(TextTarget* target) : object_(target != nullptr ? target->object() : nullptr) {}

    TextTarget* get() const { return TextTarget::from(object_.data()); }
    TextTarget* operator->() const { return get(); }
    QObject* object() const { return object_.data(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity of live objects; a reference whose object died is equal to
    // nothing but an empty one.
    bool is(TextTarget* target) const {
        return object_ != nullptr && target != nullptr && object_.data() == target->object();
    }
    friend bool operator==(const TextTargetRef& a, const TextTargetRef& b) { return a.object() == b.object(); }

    void reset() { object_.clear(); }

private:
    QPointer<QObject> object_;
};
