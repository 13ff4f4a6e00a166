/*
 * Provides a plain-text editor whose owner reads and writes the document directly, and a partner
 * variant that does its own selecting. Changes of the document arrive at noteContents(), which
 * compares characters with known_, tells the watchers first and then calls edited_, unless a
 * Writing scope marks the change as the owner's. Text still being composed is not in the document,
 * so preedit_ and the block layouts track it, and compose() ends it. Keys pass through event()
 * before keyPressEvent(), where the partner variant sorts out which ones Qt's control may see.
 * Editors are built and configured by make().
 */
#include "kit/gui/DraftEditor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>
#include <utility>

#include "kit/gui/Theme.h"

namespace {

void nothing() {}

// Puts a do-nothing function in place of an empty callback, so that edited_, cancel_ and the
// watchers' handlers can be called without a test.
TextTarget::Callback orNothing(TextTarget::Callback callback) {
    return callback ? std::move(callback) : TextTarget::Callback(nothing);
}

}  // namespace

// Marks the owner's own writes, which watchers hear of but `edited` does not.
class DraftEditor::Writing {
public:
    // A count rather than a flag, so that scopes may nest: if a watcher calls append() while
    // setText() is still writing, writing_ goes 1, 2, 1, and the rest of the outer write still
    // counts as the owner's.
    explicit Writing(DraftEditor& editor) : editor_(editor) { ++editor_.writing_; }
    ~Writing() { --editor_.writing_; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    DraftEditor& editor_;
};

DraftEditor::DraftEditor(QWidget* parent) : QPlainTextEdit(parent), edited_(nothing), cancel_(nothing) {
    // The slot runs inside the edit itself, while a Writing scope around it is still open; a
    // queued connection would see writing_ back at zero and report the owner's writes as edits.
    connect(document(), &QTextDocument::contentsChanged, this, &DraftEditor::noteContents);
}

QObject* DraftEditor::storage() {
    return document();
}

QWidget* DraftEditor::window() const {
    return parentWidget() != nullptr ? QWidget::window() : nullptr;
}

QString DraftEditor::text() const {
    // toPlainText() would also turn no-break spaces into spaces; digests of
    // the text need the characters exactly as stored.
    QString raw = document()->toRawText();
    // One character stands for one, so an offset in text() is also a cursor position in the
    // document. replace() depends on this.
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

void DraftEditor::setText(const QString& text) {
    // The composition goes first, without its text, so that it cannot be committed later into the
    // new text.
    discardMarkedText();
    const Writing writing(*this);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    // Inserting over the selection is a single edit block: noteContents() hears of the old text
    // becoming the new one, not of an empty text in between. An empty `text` just removes the
    // selection.
    cursor.insertText(text);
}

bool DraftEditor::replace(qsizetype start, qsizetype length, const QString& text) {
    const qsizetype size = this->text().size();
    // Compares with size - start rather than adding start and length, which could overflow. With
    // size 10 and start 8, a length of 2 reaches the end and passes, while 3 is refused and
    // nothing is written.
    if (start < 0 || length < 0 || start > size || length > size - start)
        return false;
    const Writing writing(*this);
    QTextCursor cursor(document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    cursor.insertText(text);
    return true;
}

void DraftEditor::append(const QString& text) {
    const Writing writing(*this);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void DraftEditor::selectEnd() {
    QTextCursor cursor = textCursor();
    // Moves the anchor along with the cursor, so an existing selection collapses to the end of the
    // text.
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool DraftEditor::hasMarkedText() const {
    // Both records must agree. An empty preedit_ settles the question without a walk over the
    // blocks; a filled one counts only while some block's layout still shows a composition.
    if (preedit_.isEmpty())
        return false;
    // Qt drops a composition by itself in places (a click while no input
    // method commits it), so ask the layout that shows it too.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.layout() != nullptr && !block.layout()->preeditAreaText().isEmpty())
            return true;
    }
    return false;
}

void DraftEditor::unmarkText() {
    if (!hasMarkedText())
        return;
    // Turns the composed text into ordinary characters. The watchers hear of it, but edited_ does
    // not, because compose() counts as the owner's write.
    compose(preedit_, QString());
    resetInputMethod();
}

void DraftEditor::discardMarkedText() {
    if (!hasMarkedText())
        return;
    compose(QString(), QString());
    // Comes after compose(), when preedit_ is already empty, so that an empty event sent back by
    // the input method is not taken for another change of the composition.
    resetInputMethod();
}

bool DraftEditor::editable() const {
    return !isReadOnly();
}

void DraftEditor::setEditable(bool editable) {
    if (!editable)
        unmarkText();
    setReadOnly(!editable);
}

void DraftEditor::setEdited(Callback callback) {
    edited_ = orNothing(std::move(callback));
}

void DraftEditor::setCancel(Callback callback) {
    cancel_ = orNothing(std::move(callback));
}

// Calls the handler after each change of the characters, the owner's writes included, and before
// edited_. The connection ends with the editor or with `context`, whichever goes first; a null
// context leaves it to last as long as the editor.
QMetaObject::Connection DraftEditor::watchText(QObject* context, Callback handler) {
    return connect(this, &DraftEditor::charactersChanged, context != nullptr ? context : this,
                   [handler = orNothing(std::move(handler))] { handler(); });
}

QStringList DraftEditor::writableFormats() const {
    // The caller owns the data this virtual call returns, hence the unique_ptr. The partner
    // variant answers with an empty object, which gives an empty list.
    const std::unique_ptr<QMimeData> data(createMimeDataFromSelection());
    return data ? data->formats() : QStringList();
}

bool DraftEditor::event(QEvent* event) {
    // The focused editor takes Escape before any window shortcut can.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press, which
        // keyPressEvent() then turns into the cancel callback.
        event->accept();
        return true;
    }
    // Tab types a tab here, so Ctrl+Tab and Ctrl+Shift+Tab are the keyboard's
    // way out of the editor, on and back.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        if (control && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier, so either
            // one means back. Plain Ctrl+Tab gives back == false and moves the focus on.
            const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            // QPlainTextEdit refuses to move on while Tab types a tab.
            QWidget::focusNextPrevChild(!back);
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void DraftEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted before the callback runs, because the callback may close or delete the editor;
        // neither the event nor a member is touched after it.
        event->accept();
        const Callback callback = cancel_;  // the callback may replace itself
        callback();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DraftEditor::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // True when a composition opens, changes or ends. Its text is not yet part of the document, so
    // noteContents() would stay silent about it; edited_ is therefore called here, before the base
    // class applies the event. A commit with no composition open skips this and is reported by
    // noteContents() alone.
    if (!event->preeditString().isEmpty() || hasMarkedText()) {
        const QPointer<DraftEditor> alive(this);
        const Callback callback = edited_;
        callback();
        if (alive.isNull())
            return;
    }
    QPlainTextEdit::inputMethodEvent(event);
    // An event that only commits carries an empty preedit string, so this also closes the record
    // of a finished composition.
    preedit_ = event->preeditString();
}

void DraftEditor::noteContents() {
    // Qt reports changes of formats alike; only characters count here.
    QString now = text();
    if (now == known_)
        return;
    // Updated before anyone is told, so that a handler which writes to the editor has its change
    // compared with the present text, and the nested call reports just that change.
    known_ = std::move(now);
    const QPointer<DraftEditor> alive(this);
    {
        // editPending() answers true while the watchers run. The rollback restores the former
        // value rather than false, so after a nested change the remaining outer handlers still see
        // it as true.
        const QScopedValueRollback<bool> pending(pending_, true);
        emit charactersChanged();
    }
    // A typed letter reaches the watchers and then edited_; a setText() or append() stops here,
    // after the watchers.
    if (alive.isNull() || writing_ > 0)
        return;
    const Callback callback = edited_;
    callback();
}

// Feeds Qt's control an input method event made up here. With a commit string the composition
// becomes text; with two empty strings it vanishes.
void DraftEditor::compose(const QString& commit, const QString& preedit) {
    const Writing writing(*this);
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    // Calls the base class directly, since this class's own inputMethodEvent() would call edited_
    // and refuse the event when read-only.
    QPlainTextEdit::inputMethodEvent(&event);
    // Must come last: unmarkText() passes preedit_ itself as `commit`, so clearing it any earlier
    // would empty the text about to be committed.
    preedit_ = preedit;
}

void DraftEditor::resetInputMethod() {
    // The platform's input method would otherwise go on composing.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

namespace {

// One key and the cursor movement it stands for. `mode` tells a plain move from one that extends
// the selection; `page` repeats the operation for as many lines as fit the viewport.
struct Move {
    QKeySequence::StandardKey key;
    QTextCursor::MoveOperation operation;
    QTextCursor::MoveMode mode;
    bool page;
};

constexpr QTextCursor::MoveMode anchor = QTextCursor::MoveAnchor;
constexpr QTextCursor::MoveMode keep = QTextCursor::KeepAnchor;

// Every key that moves the cursor or the selection's end, in the order Qt's
// own editor tries them.
constexpr Move moves[] = {
    {QKeySequence::MoveToNextChar, QTextCursor::Right, anchor, false},
    {QKeySequence::MoveToPreviousChar, QTextCursor::Left, anchor, false},
    {QKeySequence::SelectNextChar, QTextCursor::Right, keep, false},
    {QKeySequence::SelectPreviousChar, QTextCursor::Left, keep, false},
    {QKeySequence::SelectNextWord, QTextCursor::WordRight, keep, false},
    {QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, keep, false},
    {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine, keep, false},
    {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine, keep, false},
    {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfBlock, keep, false},
    {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfBlock, keep, false},
    {QKeySequence::SelectStartOfDocument, QTextCursor::Start, keep, false},
    {QKeySequence::SelectEndOfDocument, QTextCursor::End, keep, false},
    {QKeySequence::SelectPreviousLine, QTextCursor::Up, keep, false},
    {QKeySequence::SelectNextLine, QTextCursor::Down, keep, false},
    {QKeySequence::SelectPreviousPage, QTextCursor::Up, keep, true},
    {QKeySequence::SelectNextPage, QTextCursor::Down, keep, true},
    {QKeySequence::MoveToNextWord, QTextCursor::WordRight, anchor, false},
    {QKeySequence::MoveToPreviousWord, QTextCursor::WordLeft, anchor, false},
    {QKeySequence::MoveToEndOfBlock, QTextCursor::EndOfBlock, anchor, false},
    {QKeySequence::MoveToStartOfBlock, QTextCursor::StartOfBlock, anchor, false},
    {QKeySequence::MoveToNextLine, QTextCursor::Down, anchor, false},
    {QKeySequence::MoveToPreviousLine, QTextCursor::Up, anchor, false},
    {QKeySequence::MoveToPreviousPage, QTextCursor::Up, anchor, true},
    {QKeySequence::MoveToNextPage, QTextCursor::Down, anchor, true},
    {QKeySequence::MoveToStartOfLine, QTextCursor::StartOfLine, anchor, false},
    {QKeySequence::MoveToEndOfLine, QTextCursor::EndOfLine, anchor, false},
    {QKeySequence::MoveToStartOfDocument, QTextCursor::Start, anchor, false},
    {QKeySequence::MoveToEndOfDocument, QTextCursor::End, anchor, false},
};

// Keys that, with a selection, replace or remove it, and so end it.
constexpr QKeySequence::StandardKey edits[] = {
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

// Tells whether a key would replace or remove the selection, which decides if the partner variant
// may pass it to Qt's control while something is selected.
bool endsSelection(const QKeyEvent* event) {
    for (const QKeySequence::StandardKey key : edits) {
        if (event->matches(key))
            return true;
    }
    // Backspace counts with whatever modifiers, also where no standard key matches the
    // combination.
    if (event->key() == Qt::Key_Backspace)
        return true;
    const QString typed = event->text();
    // A letter or a space replaces the selection, and so does a tab although it is a control
    // character. Other control characters, such as those some platforms send for Ctrl with a
    // letter, do not.
    return !typed.isEmpty() && (typed.front() == QLatin1Char('\t') || typed.front().category() != QChar::Other_Control);
}

QTextLine lineOf(const QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    if (!block.isValid() || block.layout() == nullptr)
        return {};
    // The layout counts from the start of its block: in a block that begins at 20, a cursor at 23
    // asks for position 3. A block not laid out yet gives an invalid line, which callers must
    // check for.
    return block.layout()->lineForTextPosition(cursor.position() - block.position());
}

bool onFirstLine(const QTextCursor& cursor) {
    const QTextLine line = lineOf(cursor);
    // A wrapped paragraph has several layout lines, so being in the first block is not enough.
    return !cursor.block().previous().isValid() && line.isValid() && line.lineNumber() == 0;
}

bool onLastLine(const QTextCursor& cursor) {
    const QTextLine line = lineOf(cursor);
    const QTextBlock block = cursor.block();
    return !block.next().isValid() && line.isValid() && line.lineNumber() == block.layout()->lineCount() - 1;
}

}  // namespace

// The partner variant. Qt's text control hands the selection to the X11
// primary selection at the end of most mouse and key handling whenever a
// selection exists, and its copy paths all write the clipboard, so this
// variant does its own selecting and never lets the control see a key that
// could end in a selection handed out.
class PartnerDraftEditor final : public DraftEditor {
    Q_OBJECT

public:
    explicit PartnerDraftEditor(QWidget* parent) : DraftEditor(parent) {
        setContextMenuPolicy(Qt::PreventContextMenu);
        // Mouse events land on the viewport, so it needs the policy as well as the editor.
        // PreventContextMenu also keeps the request from being handed on to the parent.
        viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    }

public slots:
    // The Edit menu reaches the focused widget through these names.
    void copy() {}
    // Qt's copy() and cut() are not virtual. Declaring these as slots works because a call by name
    // searches the most derived class first.
    void cut() {}

protected:
    // The data for a copy, a cut or a drag of the selection is asked for here, so an empty object
    // leaves such a route nothing to carry.
    QMimeData* createMimeDataFromSelection() const override { return new QMimeData; }

    void contextMenuEvent(QContextMenuEvent* event) override { event->accept(); }

    // The order matters: copy, cut, select all, paste and cursor moves are settled here first.
    // What remains reaches Qt's control only if nothing is selected or the key will end the
    // selection.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            DraftEditor::keyPressEvent(event);
            return;
        }
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::SelectAll)) {
            // Calls the slot instead of passing the key on, since the control's key handling would
            // then finish with a selection in place.
            selectAll();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            if (isReadOnly()) {
                event->ignore();
                return;
            }
            paste();
            event->accept();
            return;
        }
        if (moveCursorFor(event))
            return;
        // With a selection, typing "a" in an editable editor passes, because it replaces the
        // selection. A function key, or any remaining key while read-only, is ignored and left to
        // the parent.
        if (textCursor().hasSelection() && !(editable() && endsSelection(event))) {
            event->ignore();
            return;
        }
        DraftEditor::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            DraftEditor::mousePressEvent(event);
            return;
        }
        event->accept();
        // Comes before the hit test: committing the composition adds characters to the document,
        // and a position taken earlier could be off by their number.
        unmarkText();
        const QPoint point = event->position().toPoint();
        QTextCursor cursor = textCursor();
        const int hit = cursorForPosition(point).position();
        // A third press soon after a double click and close to it selects the whole paragraph,
        // without the break that ends it.
        if (tripleClick_.isValid() && tripleClick_.elapsed() < QApplication::doubleClickInterval() &&
            (point - triplePoint_).manhattanLength() < QApplication::startDragDistance()) {
            cursor.setPosition(hit);
            cursor.movePosition(QTextCursor::StartOfBlock);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        } else {
            // Shift keeps the old anchor: with the anchor at 5, a Shift click at 12 selects 5 to
            // 12. Without Shift both ends move to the hit.
            cursor.setPosition(
                hit, event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        }
        // Any left press uses up the double click, so one double click leads to at most one
        // paragraph selection.
        tripleClick_.invalidate();
        setTextCursor(cursor);
        selecting_ = true;
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) {
            DraftEditor::mouseMoveEvent(event);
            return;
        }
        // A press inside the selection never starts a drag: it moves the
        // selection's end like any other.
        event->accept();
        // The button can be down without a left press having begun a selection here; such a move
        // is swallowed and changes nothing.
        if (!selecting_)
            return;
        QTextCursor cursor = textCursor();
        cursor.setPosition(cursorForPosition(event->position().toPoint()).position(), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        ensureCursorVisible();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            DraftEditor::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        selecting_ = false;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            DraftEditor::mouseDoubleClickEvent(event);
            return;
        }
        event->accept();
        unmarkText();
        QTextCursor cursor = cursorForPosition(event->position().toPoint());
        cursor.select(QTextCursor::WordUnderCursor);
        setTextCursor(cursor);
        // Qt sends the double click in place of a second press, so dragging on has to be allowed
        // here too.
        selecting_ = true;
        tripleClick_.start();
        triplePoint_ = event->position().toPoint();
    }

private:
    // Carries out the first movement in the table that the key matches and reports whether there
    // was one. A matched key is consumed even if the cursor is already as far as it can go.
    bool moveCursorFor(QKeyEvent* event) {
        for (const Move& step : moves) {
            if (!event->matches(step.key))
                continue;
            QTextCursor cursor = textCursor();
            QTextCursor::MoveOperation operation = step.operation;
            // Extending upwards from the first line goes to the start of the text, and downwards
            // from the last line to its end, where Up or Down alone would find no line to go to.
            if (step.mode == keep && !step.page) {
                if (operation == QTextCursor::Up && onFirstLine(cursor))
                    operation = QTextCursor::Start;
                else if (operation == QTextCursor::Down && onLastLine(cursor))
                    operation = QTextCursor::End;
            }
            // A viewport 300 high with lines of 20 moves 15 lines. The inner qMax avoids a
            // division by zero, the outer one makes even a tiny viewport move one line.
            const int count = step.page ? qMax(1, viewport()->height() / qMax(1, fontMetrics().lineSpacing())) : 1;
            // Makes the move skip hidden paragraphs. Switched off again afterwards so that the
            // cursor given to the editor has the usual setting.
            cursor.setVisualNavigation(true);
            cursor.movePosition(operation, step.mode, count);
            cursor.setVisualNavigation(false);
            // A plain move leaves no selection, even where the cursor had nowhere to go.
            if (step.mode == anchor)
                cursor.clearSelection();
            setTextCursor(cursor);
            ensureCursorVisible();
            event->accept();
            return true;
        }
        return false;
    }

    // Set by a left press or double click and cleared by the left release; mouse moves extend the
    // selection only in between.
    bool selecting_ = false;
    // Valid only from a double click until the next left press, which compares its own time and
    // place with this and triplePoint_.
    QElapsedTimer tripleClick_;
    QPoint triplePoint_;
};

DraftEditor* DraftEditor::make(bool partner, QWidget* parent) {
    // Both variants get the same set-up below; a parent, if given, owns the editor.
    DraftEditor* editor = partner ? new PartnerDraftEditor(parent) : new DraftEditor(parent);
    if (partner)
        editor->setObjectName(QStringLiteral("partner.draft"));
    editor->setUndoRedoEnabled(false);
    // Qt's editor offers no spelling or completion; ask input methods for
    // no prediction either.
    editor->setInputMethodHints(Qt::ImhNoPredictiveText);
    editor->setTabChangesFocus(false);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the editor breaks inside itself; with no horizontal scroll bar its end
    // would otherwise be out of reach.
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text inset: 6 at the left and right, 8 at the top and bottom, on the
    // editor's own background.
    editor->document()->setDocumentMargin(0);
    editor->setViewportMargins(6, 8, 6, 8);
    // The margins lie outside the viewport, so the editor itself has to fill them with the colour
    // of the text area.
    editor->setBackgroundRole(QPalette::Base);
    editor->setAutoFillBackground(true);
    editor->setFont(Theme::font(Theme::Text::body));
    return editor;
}

#include "DraftEditor.moc"
