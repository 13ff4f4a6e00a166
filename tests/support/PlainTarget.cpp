/*
 * Holds the text in memory and funnels each change of characters through write(), which signals
 * watchers only when the text differs; type() then runs `edited_` as well.
 */
#include "PlainTarget.h"

#include <utility>

void PlainTarget::setText(const QString& text) {
    marked_.clear();
    write(text);
}

bool PlainTarget::replace(qsizetype start, qsizetype length, const QString& text) {
    // Subtracting avoids overflow in `start + length`: with 5 characters, start 3 allows a length
    // up to 2.
    if (start < 0 || length < 0 || start > text_.size() || length > text_.size() - start)
        return false;
    write(QString(text_).replace(start, length, text));
    return true;
}

void PlainTarget::append(const QString& text) {
    write(text_ + text);
}

void PlainTarget::unmarkText() {
    if (marked_.isEmpty())
        return;
    // The exchange empties `marked_` before write() signals, so watchers find the composition
    // already part of the text.
    write(text_ + std::exchange(marked_, QString()));
}

void PlainTarget::compose(const QString& marked) {
    edited_();
    marked_ = marked;
}

void PlainTarget::setEdited(Callback callback) {
    // An empty callback becomes a no-op, so callers need no check.
    edited_ = callback ? std::move(callback) : [] {};
}

void PlainTarget::setCancel(Callback callback) {
    cancel_ = callback ? std::move(callback) : [] {};
}

QMetaObject::Connection PlainTarget::watchText(QObject* context, Callback handler) {
    return connect(this, &PlainTarget::charactersChanged, context != nullptr ? context : this,
                   [handler = std::move(handler)] {
                       if (handler)
                           handler();
                   });
}

void PlainTarget::type(const QString& text) {
    write(text_ + text);
    edited_();
}

void PlainTarget::write(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    // Handlers called directly by the signal see editPending() true.
    pending_ = true;
    emit charactersChanged();
    pending_ = false;
}
