#include "PlainTarget.h"

#include <utility>

PlainTarget::PlainTarget(QObject* window, PlainTarget* borrowed)
    : owner_(borrowed != nullptr ? borrowed->owner_ : this), window_(window) {}

void PlainTarget::setText(const QString& text) {
    owner_->marked_.clear();
    write(text);
}

bool PlainTarget::replace(qsizetype start, qsizetype length, const QString& text) {
    const QString& current = owner_->text_;
    if (start < 0 || length < 0 || start > current.size() || length > current.size() - start)
        return false;
    write(QString(current).replace(start, length, text));
    return true;
}

void PlainTarget::append(const QString& text) {
    write(owner_->text_ + text);
}

void PlainTarget::unmarkText() {
    if (owner_->marked_.isEmpty())
        return;
    write(owner_->text_ + std::exchange(owner_->marked_, QString()));
}

void PlainTarget::compose(const QString& marked) {
    edited_();
    owner_->marked_ = marked;
}

void PlainTarget::setEdited(Callback callback) {
    edited_ = callback ? std::move(callback) : [] {};
}

void PlainTarget::setCancel(Callback callback) {
    cancel_ = callback ? std::move(callback) : [] {};
}

QMetaObject::Connection PlainTarget::watchText(QObject* context, Callback handler) {
    return connect(owner_, &PlainTarget::charactersChanged, context != nullptr ? context : this,
                   [handler = std::move(handler)] {
                       if (handler)
                           handler();
                   });
}

void PlainTarget::type(const QString& text) {
    write(owner_->text_ + text);
    edited_();
}

void PlainTarget::write(const QString& text) {
    if (text == owner_->text_)
        return;
    owner_->text_ = text;
    owner_->pending_ = true;
    emit owner_->charactersChanged();
    owner_->pending_ = false;
}
