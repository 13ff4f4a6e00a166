/*
 * Makes a QPlainTextEdit usable through the text-target interface. Document changes, typed or made
 * through a cursor, arrive in noteContents(), which compares texts and emits charactersChanged()
 * on a real difference. Text still being composed is mirrored in preedit_, which
 * inputMethodEvent() and compose() keep up to date.
 */
#include "checks/PlainTextView.h"

#include <QInputMethodEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// An empty callback becomes one that does nothing, so the stored ones can be called without a
// test.
TextTarget::Callback orNothing(TextTarget::Callback callback) {
    return callback ? std::move(callback) : TextTarget::Callback([] {});
}

}  // namespace

PlainTextView::PlainTextView(QWidget* parent) : QPlainTextEdit(parent), edited_([] {}), cancel_([] {}) {
    connect(document(), &QTextDocument::contentsChanged, this, &PlainTextView::noteContents);
}

QObject* PlainTextView::storage() {
    return document();
}

QWidget* PlainTextView::window() const {
    // Qt returns the widget itself when there is no parent, hence the explicit null.
    return parentWidget() != nullptr ? QWidget::window() : nullptr;
}

QString PlainTextView::text() const {
    QString raw = document()->toRawText();
    // One separator becomes one newline, so offsets in text() equal document positions, as
    // replace() needs.
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

void PlainTextView::setText(const QString& text) {
    discardMarkedText();
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
}

bool PlainTextView::replace(qsizetype start, qsizetype length, const QString& text) {
    const qsizetype size = this->text().size();
    // Comparing with size - start avoids overflow in start + length. With size 5 and start 3, a
    // length of 3 is refused.
    if (start < 0 || length < 0 || start > size || length > size - start)
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    cursor.insertText(text);
    return true;
}

void PlainTextView::append(const QString& text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void PlainTextView::selectEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool PlainTextView::hasMarkedText() const {
    return !preedit_.isEmpty();
}

void PlainTextView::unmarkText() {
    if (hasMarkedText())
        compose(preedit_, QString());
}

void PlainTextView::discardMarkedText() {
    if (hasMarkedText())
        compose(QString(), QString());
}

void PlainTextView::setEditable(bool editable) {
    // Marked text is committed first, while the editor still accepts input.
    if (!editable)
        unmarkText();
    setReadOnly(!editable);
}

void PlainTextView::setEdited(Callback callback) {
    edited_ = orNothing(std::move(callback));
}

void PlainTextView::setCancel(Callback callback) {
    cancel_ = orNothing(std::move(callback));
}

QMetaObject::Connection PlainTextView::watchText(QObject* context, Callback handler) {
    return connect(this, &PlainTextView::charactersChanged, context != nullptr ? context : this,
                   [handler = orNothing(std::move(handler))] { handler(); });
}

void PlainTextView::inputMethodEvent(QInputMethodEvent* event) {
    QPlainTextEdit::inputMethodEvent(event);
    preedit_ = event->preeditString();
}

void PlainTextView::noteContents() {
    QString now = text();
    if (now == known_)
        return;
    // Stored before the signal, so a handler that edits the text is compared with the new state;
    // pending_ is true just while handlers run.
    known_ = std::move(now);
    const QScopedValueRollback<bool> pending(pending_, true);
    emit charactersChanged();
}

void PlainTextView::compose(const QString& commit, const QString& preedit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QPlainTextEdit::inputMethodEvent(&event);
    preedit_ = preedit;
}
