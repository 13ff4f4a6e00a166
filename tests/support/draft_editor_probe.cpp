// The course window with its real Edit menu around a partner draft editor
// holding known text, and a plain draft editor below it, for the X11 check
// (tests/x11/draft_editor_x11.sh). Writes into the folder it is given:
//   partner.txt, sink.txt  each editor's text, after every change
//   selected.txt           the partner editor's selected text, after every change
//   points                 "name x y" lines in window coordinates, once laid out
#include <QApplication>
#include <QMenuBar>
#include <QSaveFile>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "app/TutorWindow.h"
#include "kit/gui/DraftEditor.h"

namespace {

void save(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

QPoint at(DraftEditor* editor, QWidget* window, int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    return editor->viewport()->mapTo(window, editor->cursorRect(cursor).center());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString text = QStringLiteral("private draft words");

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    DraftEditor* partner = DraftEditor::make(true);
    DraftEditor* sink = DraftEditor::make(false);
    sink->setObjectName(QStringLiteral("sink"));
    layout->addWidget(partner);
    layout->addWidget(sink);
    partner->setText(text);
    TutorWindow window(content);

    const auto saveTexts = [&] {
        save(folder + QStringLiteral("partner.txt"), partner->text());
        save(folder + QStringLiteral("sink.txt"), sink->text());
    };
    partner->watchText(&window, saveTexts);
    sink->watchText(&window, saveTexts);
    QObject::connect(partner, &QPlainTextEdit::selectionChanged, &window, [&] {
        save(folder + QStringLiteral("selected.txt"),
             partner->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    });
    saveTexts();
    save(folder + QStringLiteral("selected.txt"), QString());

    window.show();
    QTimer::singleShot(500, &window, [&] {
        QString points;
        const auto add = [&points](const char* name, QPoint point) {
            points += QStringLiteral("%1 %2 %3\n").arg(QLatin1String(name)).arg(point.x()).arg(point.y());
        };
        add("partner-start", at(partner, &window, 0));
        add("partner-word", at(partner, &window, 10));
        add("partner-end", at(partner, &window, int(text.size())));
        add("sink", sink->mapTo(&window, sink->rect().center()));
        for (QAction* action : window.menuBar()->actions()) {
            if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Edit"))
                add("edit-menu", window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(action).center()));
        }
        save(folder + QStringLiteral("points"), points);
    });
    return application.exec();
}
