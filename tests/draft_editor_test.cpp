/*
 * Tests the draft editor in its two variants, plain and partner, often by running the same steps
 * on both. Events are sent straight to the widget, and a log of the callbacks shows what ran and
 * in which order: watchers hear of changes to the stored text, while edited hears of the user's
 * typing and composing but not of writes by the owning code. Other tests cover marked text,
 * locking, the clipboard, selection by key and mouse, and focus. The partner variant keeps its
 * text off the clipboard and handles cursor and mouse itself, so several tests use the plain one
 * as the control.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "kit/gui/DraftEditor.h"
#include "platform/TextTarget.h"

namespace {

// One editor in a shown window, so it has a layout and can take focus.
struct Shown {
    // The window owns the editor through Qt's parent link, so the raw pointer is valid as long as
    // window lives and must not be deleted. The wait uses EXPECT because an ASSERT contains a
    // return that does not compile in a constructor.
    explicit Shown(bool partner) : window(std::make_unique<QWidget>()) {
        auto* layout = new QVBoxLayout(window.get());
        editor = DraftEditor::make(partner, window.get());
        layout->addWidget(editor);
        window->resize(420, 240);
        window->show();
        window->activateWindow();
        editor->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<QWidget> window;
    DraftEditor* editor = nullptr;
};

// What the callbacks saw, in order.
struct Log {
    // Takes over the editor's edited and cancel callbacks and adds a watcher. The lambdas capture
    // this, so a Log must stay where it was built and be alive while the editor is being edited.
    explicit Log(DraftEditor* editor) : editor(editor) {
        editor->setEdited([this] {
            // An entry holds the text at the moment of the call plus flags: "edited:vi+marked"
            // means the text was "vi" and a composition was open. Reading the state inside the
            // callback is what lets the tests tell before from after.
            entries << QStringLiteral("edited:") + this->editor->text() +
                           (this->editor->hasMarkedText() ? QStringLiteral("+marked") : QString()) +
                           (this->editor->editPending() ? QStringLiteral("+pending") : QString());
        });
        editor->setCancel([this] { entries << QStringLiteral("cancel"); });
        // The editor serves as its own context object, so the watcher lasts as long as the editor
        // does. Its entries carry no mark for open compositions.
        editor->watchText(editor, [this] {
            entries << QStringLiteral("watch:") + this->editor->text() +
                           (this->editor->editPending() ? QStringLiteral("+pending") : QString());
        });
    }

    DraftEditor* editor;
    QStringList entries;
};

// Plays one step of an input method: preedit becomes the marked text and commit is inserted for
// good. With both empty the event cancels an open composition.
void compose(DraftEditor* editor, const QString& preedit, const QString& commit = QString()) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(editor, &event);
}

// Sends a press without text or release, which suits commands such as Backspace or Ctrl+C but
// types no letters; those go through QTest::keyClicks. Sent this way, the press is not offered to
// window shortcuts first.
void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(target, &press);
}

// Mouse events of a scrolling text widget arrive at its viewport, so that is the target here.
// button is the one that changed, none for a move, and held is the state afterwards, none for the
// release of the last button.
void mouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

// Turns a text position into a point in the viewport, at the middle of the caret standing before
// that character. The editor needs a layout for it, hence the shown window in the mouse tests.
QPoint pointAt(DraftEditor* editor, int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    return editor->cursorRect(cursor).center();
}

const char* variant(bool partner) {
    return partner ? "partner" : "plain";
}

}  // namespace

TEST(DraftEditor, BuildsEachVariantAsItsOwnTarget) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        EXPECT_EQ(editor->objectName(), partner ? QStringLiteral("partner.draft") : QString());
        EXPECT_TRUE(editor->editable());
        EXPECT_TRUE(editor->text().isEmpty());
        EXPECT_FALSE(editor->hasMarkedText());

        TextTarget* target = TextTarget::from(editor.get());
        // The cast matters because the TextTarget part of the object may lie at another address
        // than the editor itself.
        ASSERT_EQ(target, static_cast<TextTarget*>(editor.get()));
        EXPECT_EQ(target->object(), editor.get());
        EXPECT_EQ(target->storage(), editor->document());

        // Callbacks start as no-ops and an empty one stays harmless.
        editor->edited()();
        // The first pair of brackets fetches the stored callback and the second runs it, before
        // any has been set.
        editor->cancel()();
        // Hands over empty callbacks; the Escape and the typed letter after that take the paths
        // that would call them, and must still work.
        editor->setEdited({});
        editor->setCancel({});
        key(editor.get(), Qt::Key_Escape);
        QTest::keyClicks(editor.get(), QStringLiteral("a"));
        EXPECT_EQ(editor->text(), QStringLiteral("a"));
    }
}

TEST(DraftEditor, WeakReferenceForgetsAGoneEditorAndComparesByObject) {
    // Held as a raw pointer because the test deletes this editor midway to see what the references
    // do.
    auto* first = DraftEditor::make(true);
    std::unique_ptr<DraftEditor> second(DraftEditor::make(true));
    TextTargetRef held(first);
    const TextTargetRef same(first);
    EXPECT_TRUE(held);
    EXPECT_TRUE(held.is(first));
    EXPECT_FALSE(held.is(second.get()));
    EXPECT_TRUE(held == same);
    EXPECT_EQ(held.get(), static_cast<TextTarget*>(first));

    // Deleting the editor has to clear the reference by itself, as nobody tells held about it.
    delete first;
    EXPECT_FALSE(held);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(held.object(), nullptr);
    // A new editor, possibly at the same address, is not the old one.
    std::unique_ptr<DraftEditor> later(DraftEditor::make(true));
    // Memory may be reused at once, so comparing remembered addresses could take the new editor
    // for the old one. A cleared reference has to differ from it in both forms of comparison.
    EXPECT_FALSE(held.is(later.get()));
    EXPECT_FALSE(held == TextTargetRef(later.get()));
}

TEST(DraftEditor, TypingRunsEditedAfterEachChangeAndAfterTheWatchers) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        Log log(editor.get());
        QTest::keyClicks(editor.get(), QStringLiteral("ab"));
        key(editor.get(), Qt::Key_Backspace);
        // Each change gives two entries: first the watcher, while the edit still counts as
        // pending, then edited, when it no longer does. Typing "ab" and one Backspace therefore
        // make six.
        EXPECT_EQ(log.entries, (QStringList{"watch:a+pending", "edited:a", "watch:ab+pending", "edited:ab",
                                            "watch:a+pending", "edited:a"}));

        // Keys that change nothing report nothing.
        log.entries.clear();
        // Moving the caret or pressing Shift alone leaves the text as it is, so neither callback
        // may run.
        key(editor.get(), Qt::Key_Left);
        key(editor.get(), Qt::Key_Shift);
        EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(' ').toStdString();
        EXPECT_FALSE(editor->editPending());
    }
}

TEST(DraftEditor, OwnerWritesReachWatchersButNotEdited) {
    struct Case {
        const char* name;
        std::function<void(DraftEditor*)> write;
        QString text;
    };
    const std::vector<Case> cases = {
        {"set", [](DraftEditor* e) { e->setText(QStringLiteral("new")); }, QStringLiteral("new")},
        {"append", [](DraftEditor* e) { e->append(QStringLiteral(" more")); }, QStringLiteral("draft more")},
        {"replace", [](DraftEditor* e) { e->replace(0, 5, QStringLiteral("D")); }, QStringLiteral("D")},
        {"empty", [](DraftEditor* e) { e->setText(QString()); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
        // This first write comes before the Log is attached and so does not show up in the
        // entries.
        editor->setText(QStringLiteral("draft"));
        Log log(editor.get());
        c.write(editor.get());
        EXPECT_EQ(editor->text(), c.text);
        // Exactly one entry per write, from the watcher and with the edit pending. An edited entry
        // here would mean that the owner's own writes came back to it as if the user had typed
        // them.
        EXPECT_EQ(log.entries, QStringList{QStringLiteral("watch:") + c.text + QStringLiteral("+pending")});
    }

    // A watcher disconnected, or whose context is gone, hears nothing more.
    std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
    int heard = 0;
    // Without a context object the watcher stays until it is disconnected through the returned
    // connection, which the test does after the first append.
    const QMetaObject::Connection connection = editor->watchText(nullptr, [&heard] { ++heard; });
    auto context = std::make_unique<QObject>();
    int contextHeard = 0;
    editor->watchText(context.get(), [&contextHeard] { ++contextHeard; });
    editor->append(QStringLiteral("x"));
    QObject::disconnect(connection);
    // Destroying the context ends the second watcher. Both have then heard the "x" but not the
    // "y", so each counter stops at 1.
    context.reset();
    editor->append(QStringLiteral("y"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(contextHeard, 1);
}

TEST(DraftEditor, ReplaceRefusesARangeOutsideTheText) {
    struct Case {
        qsizetype start;
        qsizetype length;
        QString with;
        bool done;
        QString text;
    };
    // Offsets count UTF-16 units: "chào" starts at 4, the emoji fills 9 and 10, and the length is
    // 15. So (9, 2) swaps the whole emoji, and (4, 5) removes "chào" with the space after it.
    const QString start = QStringLiteral("xin chào 👋 bạn");  // the emoji is two UTF-16 units
    const std::vector<Case> cases = {
        {0, 3, QStringLiteral("Xin"), true, QStringLiteral("Xin chào 👋 bạn")},
        {9, 2, QStringLiteral("🙂"), true, QStringLiteral("xin chào 🙂 bạn")},
        {start.size(), 0, QStringLiteral("!"), true, start + QStringLiteral("!")},
        {4, 5, QString(), true, QStringLiteral("xin 👋 bạn")},
        {0, start.size(), QStringLiteral("all"), true, QStringLiteral("all")},
        {start.size() + 1, 0, QStringLiteral("!"), false, start},
        {-1, 1, QStringLiteral("!"), false, start},
        {2, -1, QStringLiteral("!"), false, start},
        {10, start.size(), QStringLiteral("!"), false, start},
    };
    // A start equal to the length is allowed and appends; one beyond it is refused. The last row
    // starts inside at 10 but would end at 25, past the 15 units, and must be refused whole
    // instead of being cut short.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
        editor->setText(start);
        int heard = 0;
        editor->watchText(nullptr, [&heard] { ++heard; });
        EXPECT_EQ(editor->replace(c.start, c.length, c.with), c.done);
        EXPECT_EQ(editor->text(), c.text);
        // The refused rows are those whose text stays at start. They must not wake the watcher,
        // while a successful replacement wakes it once, even though it both removes and inserts.
        EXPECT_EQ(heard, c.text == start ? 0 : 1);
    }
}

TEST(DraftEditor, AppendLeavesTheSelectionAndSelectEndCollapsesIt) {
    struct Case {
        QString before;
        QString added;
        QString text;
    };
    const std::vector<Case> cases = {
        {QString(), QStringLiteral("hello"), QStringLiteral("hello")},
        {QStringLiteral("one two"), QStringLiteral(" three"), QStringLiteral("one two three")},
        {QStringLiteral("line\n"), QStringLiteral("next"), QStringLiteral("line\nnext")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        Shown shown(true);
        DraftEditor* editor = shown.editor;
        editor->setText(c.before);
        QTextCursor selection = editor->textCursor();
        selection.setPosition(0);
        // Selects up to three characters from the front; for the empty text that comes to nothing
        // selected. In "one two" the selection 0 to 3 lies well before the place where the new
        // text goes in.
        selection.setPosition(qMin<int>(3, int(c.before.size())), QTextCursor::KeepAnchor);
        editor->setTextCursor(selection);

        editor->append(c.added);
        EXPECT_EQ(editor->text(), c.text);
        // Anchor and position are compared separately, so a selection that was turned round or
        // collapsed would show as well.
        EXPECT_EQ(editor->textCursor().anchor(), selection.anchor());
        EXPECT_EQ(editor->textCursor().position(), selection.position());

        editor->selectEnd();
        EXPECT_FALSE(editor->textCursor().hasSelection());
        EXPECT_EQ(editor->textCursor().position(), c.text.size());
    }
}

TEST(DraftEditor, TextReadsBackExactlyAsStored) {
    // No-break spaces, line separators and astral characters survive; only
    // paragraph breaks are spelled "\n".
    const QString stored = QStringLiteral("a\u00a0b\u2028c\n\U0001F44B\u0301 d\u200b");
    // Qt's toPlainText() turns no-break spaces into ordinary ones and line separators into "\n",
    // so text() has to read the document in another way to pass this. Both setText and append are
    // tried, since each may store the text by its own route.
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        editor->setText(stored);
        EXPECT_EQ(editor->text(), stored);
        editor->setText(QString());
        editor->append(stored);
        EXPECT_EQ(editor->text(), stored);
    }
}

// While marked text is changing, edited runs ahead of the change, so the owner still sees the old
// state. A commit calls it once more afterwards, when the new text is in place.
TEST(DraftEditor, CompositionRunsEditedBeforeEachChangeOfTheMarkedText) {
    struct Step {
        QString preedit;
        QString commit;
        QStringList log;  // what the callbacks saw during this step
        bool marked;
        QString text;
    };
    // Entries show the text and whether marked text was already there when
    // the callback ran.
    const std::vector<Step> steps = {
        {QStringLiteral("v"), QString(), {"edited:"}, true, QString()},
        {QStringLiteral("vi"), QString(), {"edited:+marked"}, true, QString()},
        {QStringLiteral("việ"), QString(), {"edited:+marked"}, true, QString()},
        {QString(),
         QStringLiteral("việt"),
         {"edited:+marked", "watch:việt+pending", "edited:việt"},
         false,
         QStringLiteral("việt")},
        {QStringLiteral("x"), QString(), {"edited:việt"}, true, QStringLiteral("việt")},
        {QString(), QString(), {"edited:việt+marked"}, false, QStringLiteral("việt")},
        {QString(),
         QStringLiteral(" nam"),
         {"watch:việt nam+pending", "edited:việt nam"},
         false,
         QStringLiteral("việt nam")},
    };
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        Log log(editor.get());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.preedit.toStdString() + "/" + step.commit.toStdString());
            // Only the entries are reset between steps; the editor keeps its text and any open
            // composition.
            log.entries.clear();
            compose(editor.get(), step.preedit, step.commit);
            EXPECT_EQ(log.entries, step.log);
            EXPECT_EQ(editor->hasMarkedText(), step.marked);
            EXPECT_EQ(editor->text(), step.text);
        }
    }
}

TEST(DraftEditor, MarkedTextIsAcceptedOrDiscardedByTheOwner) {
    struct Case {
        const char* name;
        std::function<void(DraftEditor*)> act;
        QString text;
        QStringList log;
        bool editable;
    };
    // Unmarking and locking keep the composed "ghi", discarding drops it, and setText replaces
    // everything. Where the stored text changes the watcher hears it once, and edited stays silent
    // because the owner acted, not the user.
    const std::vector<Case> cases = {
        {"unmark",
         [](DraftEditor* e) { e->unmarkText(); },
         QStringLiteral("draft ghi"),
         {"watch:draft ghi+pending"},
         true},
        {"discard", [](DraftEditor* e) { e->discardMarkedText(); }, QStringLiteral("draft "), {}, true},
        {"set text",
         [](DraftEditor* e) { e->setText(QStringLiteral("new")); },
         QStringLiteral("new"),
         {"watch:new+pending"},
         true},
        {"lock",
         [](DraftEditor* e) { e->setEditable(false); },
         QStringLiteral("draft ghi"),
         {"watch:draft ghi+pending"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
        editor->setText(QStringLiteral("draft "));
        // The composition starts at the caret, so it is moved behind "draft " first.
        editor->selectEnd();
        compose(editor.get(), QStringLiteral("ghi"));
        ASSERT_TRUE(editor->hasMarkedText());
        // Attached after the composition has begun, so the edited call caused by composing stays
        // out of the entries.
        Log log(editor.get());
        c.act(editor.get());
        EXPECT_FALSE(editor->hasMarkedText());
        EXPECT_EQ(editor->text(), c.text);
        EXPECT_EQ(log.entries, c.log);
        EXPECT_EQ(editor->editable(), c.editable);
        // Without marked text both are no-ops.
        log.entries.clear();
        // Repeats both calls after every case, including the one that left the editor locked, and
        // expects neither text nor log to move.
        editor->unmarkText();
        editor->discardMarkedText();
        EXPECT_TRUE(log.entries.isEmpty());
        EXPECT_EQ(editor->text(), c.text);
    }
}

TEST(DraftEditor, ALockedEditorTakesNoTypingNoCompositionAndNoPaste) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        // Fills the clipboard so that a paste slipping through would show up in the text.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        editor->setText(QStringLiteral("reviewed"));
        editor->setEditable(false);
        EXPECT_FALSE(editor->editable());
        Log log(editor.get());
        QTest::keyClicks(editor.get(), QStringLiteral("xy"));
        key(editor.get(), Qt::Key_Backspace);
        key(editor.get(), Qt::Key_V, Qt::ControlModifier);
        // Calls the slot by name, which goes round the key handling. Locking therefore has to hold
        // in the slot as well as for Ctrl+V.
        QMetaObject::invokeMethod(editor.get(), "paste");
        // One event would open a composition and the next would commit without one; a locked
        // editor has to refuse both kinds.
        compose(editor.get(), QStringLiteral("z"));
        compose(editor.get(), QString(), QStringLiteral("z"));
        EXPECT_EQ(editor->text(), QStringLiteral("reviewed"));
        EXPECT_FALSE(editor->hasMarkedText());
        EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(' ').toStdString();

        editor->setEditable(true);
        // The caret goes to the end first so that the "!" lands behind the text. It shows that
        // unlocking brings typing back.
        editor->selectEnd();
        QTest::keyClicks(editor.get(), QStringLiteral("!"));
        EXPECT_EQ(editor->text(), QStringLiteral("reviewed!"));
    }
}

TEST(DraftEditor, NeitherVariantCanUndo) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        QTest::keyClicks(editor.get(), QStringLiteral("abc"));
        // Locking, unlocking and replacing the whole text must not switch the undo history back
        // on, so they are done between the edits.
        editor->setEditable(false);
        editor->setEditable(true);
        // setPlainText puts the caret at the start, so the "d" lands in front and the appended "e"
        // at the end. That is how the expected "dabce" comes about.
        editor->setPlainText(QStringLiteral("abc"));
        QTest::keyClicks(editor.get(), QStringLiteral("d"));
        editor->append(QStringLiteral("e"));
        EXPECT_FALSE(editor->document()->isUndoAvailable());
        // Undo is tried by key, by slot and on the document itself; the text must survive all
        // three.
        key(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        QMetaObject::invokeMethod(editor.get(), "undo");
        editor->document()->undo();
        EXPECT_EQ(editor->text(), QStringLiteral("dabce"));
    }
}

TEST(DraftEditor, EscapeRunsCancelOnEveryPressAheadOfWindowShortcuts) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        Shown shown(partner);
        // Qt matches shortcuts for the active window, so without this wait the shortcut might stay
        // silent for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.window.get()));
        // Competes for the same key. QTest offers a press to shortcuts before the widget gets it,
        // so the editor has to claim Escape at that point or stolen would go up.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), shown.window.get());
        int stolen = 0;
        QObject::connect(shortcut, &QShortcut::activated, [&stolen] { ++stolen; });
        shown.editor->setText(QStringLiteral("keep"));
        Log log(shown.editor);

        QTest::keyClick(shown.editor, Qt::Key_Escape);
        QTest::keyPress(shown.editor, Qt::Key_Escape);
        // Stands for holding the key down. Together with the click and the separate press it makes
        // three cancels, and the releases add none.
        key(shown.editor, Qt::Key_Escape, Qt::NoModifier, true);  // auto-repeat
        QTest::keyRelease(shown.editor, Qt::Key_Escape);
        EXPECT_EQ(log.entries, (QStringList{"cancel", "cancel", "cancel"}));
        EXPECT_EQ(stolen, 0);
        EXPECT_EQ(shown.editor->text(), QStringLiteral("keep"));
    }
}

TEST(DraftEditor, PartnerCopyAndCutLeaveTheClipboardAndTheText) {
    struct Case {
        const char* name;
        std::function<void(DraftEditor*)> act;
        // The plain variant shows that each action really copies or cuts; otherwise an unchanged
        // clipboard in the partner variant would prove nothing.
        QString plainClipboard;  // what the plain variant leaves, as a control
        QString plainText;
    };
    const QString text = QStringLiteral("private words");
    const std::vector<Case> cases = {
        {"ctrl+c", [](DraftEditor* e) { key(e, Qt::Key_C, Qt::ControlModifier); }, text, text},
        {"ctrl+insert", [](DraftEditor* e) { key(e, Qt::Key_Insert, Qt::ControlModifier); }, text, text},
        {"ctrl+x", [](DraftEditor* e) { key(e, Qt::Key_X, Qt::ControlModifier); }, text, QString()},
        {"shift+delete", [](DraftEditor* e) { key(e, Qt::Key_Delete, Qt::ShiftModifier); }, text, QString()},
        {"copy slot", [](DraftEditor* e) { QMetaObject::invokeMethod(e, "copy"); }, text, text},
        {"cut slot", [](DraftEditor* e) { QMetaObject::invokeMethod(e, "cut"); }, text, QString()},
        {"copy slot, locked",
         [](DraftEditor* e) {
             // Copying also works in a locked plain editor, so the partner variant has to refuse
             // it in that state too.
             e->setEditable(false);
             QMetaObject::invokeMethod(e, "copy");
         },
         text, text},
    };
    for (const bool partner : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(variant(partner)) + " " + c.name);
            // A known value on the clipboard lets the test tell an untouched clipboard from one
            // that was emptied.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
            editor->setText(text);
            editor->selectAll();
            c.act(editor.get());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), partner ? QStringLiteral("before") : c.plainClipboard);
            // Cutting must do nothing at all in the partner variant. Removing the text without
            // filling the clipboard would lose it.
            EXPECT_EQ(editor->text(), partner ? text : c.plainText);
        }
    }
}

TEST(DraftEditor, PartnerPasteInsertsPlainText) {
    struct Case {
        const char* name;
        std::function<void(DraftEditor*)> act;
    };
    const std::vector<Case> cases = {
        {"ctrl+v", [](DraftEditor* e) { key(e, Qt::Key_V, Qt::ControlModifier); }},
        {"shift+insert", [](DraftEditor* e) { key(e, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"paste slot", [](DraftEditor* e) { QMetaObject::invokeMethod(e, "paste"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* data = new QMimeData;
        // Offers the same words as HTML and as plain text, so the editor has a formatted version
        // that it must pass over.
        data->setHtml(QStringLiteral("<b>bold</b> words"));
        data->setText(QStringLiteral("bold words"));
        // The clipboard takes ownership of the data, so there is nothing to delete here.
        QGuiApplication::clipboard()->setMimeData(data);
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
        editor->setText(QStringLiteral("my draft"));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(3);
        // Selects "draft", positions 3 to 8, which the pasted words must replace.
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        Log log(editor.get());
        c.act(editor.get());
        EXPECT_EQ(editor->text(), QStringLiteral("my bold words"));
        // Looks at the last entry alone and leaves open how many notifications the removal and
        // insertion cause on the way.
        EXPECT_EQ(log.entries.last(), QStringLiteral("edited:my bold words"));
        QTextCursor inside(editor->document());
        // charFormat() describes the character before the position, here the "o" of "bold". Had
        // the HTML been used, it would be bold.
        inside.setPosition(5);
        EXPECT_NE(inside.charFormat().fontWeight(), QFont::Bold);
    }
}

TEST(DraftEditor, OnlyThePlainVariantHasAContextMenu) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        Shown shown(partner);
        shown.editor->setText(QStringLiteral("words"));
        QWidget* viewport = shown.editor->viewport();
        const QPoint at(10, 10);
        // Sent to the viewport, where a real right click would arrive. The plain variant must
        // answer with a popup, the partner variant with none.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &event);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup != nullptr, !partner);
        // The plain variant's menu is closed again so that it does not stay open into later tests.
        if (popup != nullptr)
            popup->close();
    }
}

TEST(DraftEditor, KeyboardSelectionMatchesQtsOwnEditor) {
    // The partner variant moves the cursor itself; it must land where Qt's
    // editor, the plain variant, does.
    struct Case {
        const char* name;
        int start;
        int key;
        Qt::KeyboardModifiers modifiers;
        int anchor;    // -1: collapsed at the position
        int position;  // -1: wherever Qt's own editor puts it (it depends on the font)
    };
    const QString text = QStringLiteral("one two three\nfour five");
    // The first line has 13 characters, so 13 is both its end and the place of the line break;
    // "four" begins at 14 and the whole text is 23 long.
    const int lineEnd = 13;
    const std::vector<Case> cases = {
        {"shift+home", lineEnd, Qt::Key_Home, Qt::ShiftModifier, lineEnd, 0},
        {"shift+end", 4, Qt::Key_End, Qt::ShiftModifier, 4, lineEnd},
        {"shift+left", 4, Qt::Key_Left, Qt::ShiftModifier, 4, 3},
        {"shift+right", 4, Qt::Key_Right, Qt::ShiftModifier, 4, 5},
        {"ctrl+shift+right", 4, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, 4, 8},
        {"ctrl+shift+left", 8, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, 8, 4},
        {"shift+down", 4, Qt::Key_Down, Qt::ShiftModifier, 4, -1},
        {"shift+up on the first line", 4, Qt::Key_Up, Qt::ShiftModifier, 4, 0},
        {"shift+down on the last line", 16, Qt::Key_Down, Qt::ShiftModifier, 16, int(text.size())},
        {"ctrl+shift+end", 2, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier, 2, int(text.size())},
        {"ctrl+shift+home", 16, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier, 16, 0},
        {"home", 6, Qt::Key_Home, Qt::NoModifier, 0, 0},
        {"right", 6, Qt::Key_Right, Qt::NoModifier, 7, 7},
        {"down", 6, Qt::Key_Down, Qt::NoModifier, -1, -1},
        {"ctrl+a", 6, Qt::Key_A, Qt::ControlModifier, 0, int(text.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by the partner flag: ends[0] is the plain editor and ends[1] the partner one,
        // each as anchor and position.
        std::pair<int, int> ends[2];
        for (const bool partner : {false, true}) {
            // Up, Down, Home and End depend on how lines are laid out, so each run uses a shown
            // window of the same size.
            Shown shown(partner);
            shown.editor->setText(text);
            QTextCursor cursor = shown.editor->textCursor();
            cursor.setPosition(c.start);
            shown.editor->setTextCursor(cursor);
            key(shown.editor, c.key, c.modifiers);
            ends[partner] = {shown.editor->textCursor().anchor(), shown.editor->textCursor().position()};
            EXPECT_EQ(shown.editor->text(), text);
        }
        EXPECT_EQ(ends[true], ends[false]) << "the partner variant differs from Qt's editor";
        // Fixed rows are also compared with exact numbers, so both variants going wrong in the
        // same way would be noticed. Ctrl+Shift+Right from 4, for example, must end at 8, the
        // start of "three".
        if (c.position >= 0) {
            EXPECT_EQ(ends[true], std::pair(c.anchor, c.position));
        } else {
            // For Down the column depends on the font, so it is enough that the caret moved. The
            // anchor must be the given one, or, where it is -1, equal to the position, meaning
            // nothing is selected.
            EXPECT_NE(ends[true].second, c.start);
            EXPECT_EQ(ends[true].first, c.anchor >= 0 ? c.anchor : ends[true].second);
        }
    }
}

TEST(DraftEditor, PartnerKeysWorkOnTheSelectionTheyReplace) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        QString text;
    };
    // The selection 3 to 7 is " two" with its leading space. Typing X gives "oneX three", Return
    // puts the break in its place, and Ctrl+Z leaves everything as it was.
    const std::vector<Case> cases = {
        {"typing", [](QWidget* e) { QTest::keyClicks(e, QStringLiteral("X")); }, QStringLiteral("oneX three")},
        {"backspace", [](QWidget* e) { key(e, Qt::Key_Backspace); }, QStringLiteral("one three")},
        {"delete", [](QWidget* e) { key(e, Qt::Key_Delete); }, QStringLiteral("one three")},
        {"return", [](QWidget* e) { key(e, Qt::Key_Return); }, QStringLiteral("one\n three")},
        {"undo", [](QWidget* e) { key(e, Qt::Key_Z, Qt::ControlModifier); }, QStringLiteral("one two three")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
        editor->setText(QStringLiteral("one two three"));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        c.act(editor.get());
        EXPECT_EQ(editor->text(), c.text);
    }
}

TEST(DraftEditor, PartnerMouseSelectsWithoutEverStartingADrag) {
    Shown shown(true);
    DraftEditor* editor = shown.editor;
    QWidget* viewport = editor->viewport();
    const QString text = QStringLiteral("alpha beta gamma\nsecond line");
    editor->setText(text);
    // Returns the anchor first, so (8, 2) is a selection made backwards and differs from (2, 8).
    const auto selection = [editor] {
        return std::pair{editor->textCursor().anchor(), editor->textCursor().position()};
    };
    // Moves by way of the midpoint, as a real drag passes through points in between. The modifiers
    // apply to the press alone.
    const auto drag = [&](int from, int to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(viewport, QEvent::MouseButtonPress, pointAt(editor, from), Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(viewport, QEvent::MouseMove, pointAt(editor, (from + to) / 2), Qt::NoButton, Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, pointAt(editor, to), Qt::NoButton, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, pointAt(editor, to), Qt::LeftButton, Qt::NoButton);
    };

    drag(6, 16);
    // Positions 6 to 16 cover "beta gamma". The next drag begins at 8, inside this range, which is
    // what would make Qt's own editor start dragging the text.
    EXPECT_EQ(selection(), std::pair(6, 16));

    // A press inside the selection starts a new one rather than a drag; a
    // drag would block here in QDrag::exec.
    drag(8, 2);
    EXPECT_EQ(selection(), std::pair(8, 2));

    // Shift+click extends from the anchor.
    mouse(viewport, QEvent::MouseButtonPress, pointAt(editor, 14), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // The anchor is still at 8 from the backwards drag, so extending to 14 flips the selection to
    // the other side of it.
    mouse(viewport, QEvent::MouseButtonRelease, pointAt(editor, 14), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(selection(), std::pair(8, 14));

    // Double click takes the word, a third click the line.
    const QPoint word = pointAt(editor, 8);
    // Events sent directly are not turned into double clicks by Qt, so the double click is sent as
    // its own type after a first press and release at the same point.
    mouse(viewport, QEvent::MouseButtonPress, word, Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, word, Qt::LeftButton, Qt::NoButton);
    mouse(viewport, QEvent::MouseButtonDblClick, word, Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, word, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("beta"));
    // A press at the same spot right after the double click counts as the third click. The line is
    // taken without its line break.
    mouse(viewport, QEvent::MouseButtonPress, word, Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, word, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("alpha beta gamma"));

    // A plain click collapses the selection.
    mouse(viewport, QEvent::MouseButtonPress, pointAt(editor, 20), Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, pointAt(editor, 20), Qt::LeftButton, Qt::NoButton);
    // Position 20 lies in the second line, which starts at 17. Equal anchor and position mean that
    // no selection is left.
    EXPECT_EQ(selection(), std::pair(20, 20));

    // A click commits an open composition where it stands.
    editor->selectEnd();
    compose(editor, QStringLiteral("s"));
    mouse(viewport, QEvent::MouseButtonPress, pointAt(editor, 0), Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, pointAt(editor, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(editor->hasMarkedText());
    // The "s" stays at the end where it was composed, not at the clicked position 0. The plain
    // variant drops its composition in the same situation, as the next test shows.
    EXPECT_EQ(editor->text(), text + QStringLiteral("s"));
}

TEST(DraftEditor, ACompositionQtDropsOnAClickIsNoLongerMarked) {
    // Qt's own editor drops an uncommitted composition when the text is
    // clicked; the editor must not go on reporting marked text.
    Shown shown(false);
    shown.editor->setText(QStringLiteral("draft"));
    shown.editor->selectEnd();
    compose(shown.editor, QStringLiteral("x"));
    // Without an open composition at this point the check after the click would pass without
    // testing anything.
    ASSERT_TRUE(shown.editor->hasMarkedText());
    QWidget* viewport = shown.editor->viewport();
    mouse(viewport, QEvent::MouseButtonPress, pointAt(shown.editor, 0), Qt::LeftButton, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, pointAt(shown.editor, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(shown.editor->hasMarkedText());
    // The "x" is gone from the text as well, so hasMarkedText() and text() agree that the
    // composition was dropped and not committed.
    EXPECT_EQ(shown.editor->text(), QStringLiteral("draft"));
}

TEST(DraftEditor, TabTypesATabAndControlTabMovesTheFocusOnAndBack) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(partner ? "partner" : "plain");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QWidget(&window);
        // A bare QWidget takes no focus by default; this policy makes it a stop for the Tab key.
        // The three widgets are created in the order before, editor, after, and the tab order
        // follows that.
        before->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(before);
        DraftEditor* editor = DraftEditor::make(partner, &window);
        layout->addWidget(editor);
        auto* after = new QWidget(&window);
        after->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        editor->setFocus();
        // The focus is asserted because the checks below are about losing and keeping it.
        ASSERT_TRUE(editor->hasFocus());

        QTest::keyClick(editor, Qt::Key_Tab);
        // A plain Tab is input here and must not leave the editor, which is why Ctrl+Tab has to
        // serve for moving on.
        EXPECT_EQ(editor->text(), QStringLiteral("\t"));
        EXPECT_TRUE(editor->hasFocus());

        QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_TRUE(after->hasFocus());
        EXPECT_EQ(editor->text(), QStringLiteral("\t"));

        editor->setFocus();
        // Shift+Tab reaches Qt as Backtab, so going back is sent as that key with both modifiers.
        // Neither move may add another tab to the text.
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(before->hasFocus());
        EXPECT_EQ(editor->text(), QStringLiteral("\t"));
    }
}

TEST(DraftEditor, OnlyThePlainVariantHandsOutItsSelection) {
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(variant(partner));
        std::unique_ptr<DraftEditor> editor(DraftEditor::make(partner));
        editor->setText(QStringLiteral("private words"));
        // With everything selected there is something to hand out, so an empty list of formats in
        // the partner variant is a refusal and not just the lack of a selection.
        editor->selectAll();
        const QStringList formats = editor->writableFormats();
        if (partner)
            EXPECT_TRUE(formats.isEmpty()) << formats.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_TRUE(formats.contains(QStringLiteral("text/plain")));
    }
}
