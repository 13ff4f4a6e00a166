#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QAbstractScrollArea;
class QStyle;
class QWidget;

// The screens' colours and their one table of text styles.
namespace Theme {

QColor ink();         // 0x102342: text on light surfaces
QColor muted();       // 0xB8CDE5: secondary text on the dark background
QColor paper();       // 0xF7F9FD: the lesson page
QColor teal();        // 0x006763: accent inside the lesson page
QColor gold();        // 0xFFCB56: the accent Pel's palette shares
QColor ice();         // 0x72FFFF: the accent Pel's palette shares
QColor taskBox();     // 0xE1F3EF
QColor itemBorder();  // 0xDBE3EB
QColor sourceText();  // 0x455C74

// Small secondary text on a dark or a light screen: muted() or sourceText(),
// readable (4.5:1 or more) on either one's background and cards, where an
// inherited palette's placeholder colour may be too faint.
QColor secondaryText(bool dark);

// The focus ring's colours, one for each kind of surface a control sits on.
QColor focusRing();         // ice(): on the dark sky and dark cards; every control's default
QColor focusRingOnPage();   // teal(): inside the lesson page
QColor focusRingOnCard();   // 0x096475: on the practices' light cards and fields
QColor focusRingKitchen();  // 0xFFBC60: on the dinner-shift and rush screens
QColor focusRingOnFill();   // 0xFFFAF0: around the dinner shift's filled buttons

// `colour` at opacity `alpha`.
QColor alpha(const QColor& colour, double alpha);

// Every text of the window takes its face, size (in logical pixels) and
// weight from one row of this table.
enum class Text {
    base,          // the window's default text
    baseSemibold,  // navigation row, course-home button, Draft label
    baseBold,      // button titles, position label, origin label
    body,          // lesson paragraphs and answers in a list
    bodyMedium,    // the task box
    callout,       // the question bar's note line
    caption,       // the persona's caption
    switchLabel,   // the language switch
    headline,      // greeting, compact chooser heading, section headings
    title2,        // full chooser heading, answer card headings
    headerTitle,   // the header's title
    lessonTitle,   // a lesson page's title
    heroTitle,     // the welcome page's title
    largeTitle,    // the course-unavailable title
    instruction,   // the welcome page's instruction
    startButton,   // "Start lesson 1"
    answer,        // the answer card's answer
    cardFull,      // lesson cards on the welcome page
    cardCompact,   // lesson cards in the left column
    source,        // source lines, monospaced
    title,         // the dinner-shift header's sun symbol
    title3,        // the procedure card's title, the shift caption
};

struct TextStyle {
    int pixelSize;
    QFont::Weight weight;
    bool monospaced;
    int extraLineSpacing;  // pixels added between wrapped lines
};

const TextStyle& style(Text text);
QFont font(Text text);
QFont font(Text text, QFont::Weight weight);

// The height of a default-style button at the large control size.
constexpr int largeControlHeight = 32;

// The widest the welcome page's and the lesson layout's content grows; a
// wider window centres it, so that lines of text stay short enough to read.
constexpr int columnWidth = 970;

// Fusion, one instance for the controls the toolkit draws itself (field,
// push button, scroll bar, progress bar).
QStyle* fusion();

// Explicit palettes: the dark window and the light lesson page.
QPalette darkPalette();
QPalette lightPalette();

// The practice screens' slim scroll bars, drawn in `ink`, the text colour of
// the screen under them: a faint track and a handle that firms up on hover
// and press, so they read light on a dark screen and dark on a light one
// rather than in the platform's grey. Cheap to call again with the same ink.
void setScrollBarInk(QAbstractScrollArea* area, const QColor& ink);

}  // namespace Theme
