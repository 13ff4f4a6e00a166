/*
 * Breaks text into lines for a given width, shrinks, cuts or balances it to fit, and paints the
 * result in a label whose text can be selected. The TextFit functions keep no state: they measure
 * with QTextLayout and return the font, lines and height to draw. FitLabel keeps the text and its
 * settings, and its height hints, painting and hit testing share the results cached by layout(). A
 * setter that affects the lines must therefore go through changed(). The selection is held as
 * offsets into the full text, which lineStarts() relates to the lines on show.
 */
#include "kit/gui/FitText.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <cmath>
#include <utility>

namespace {

// One line's range in the text that was laid out, including the spaces or the break at its end.
struct Span {
    int start;
    int length;
};

const QString ellipsis = QStringLiteral("\u2026");

QString prepared(const QString& text) {
    QString out = text;
    // QTextLayout breaks a line at a line separator but not at "\n". One character replaces one,
    // so offsets in the result are offsets in the original text too.
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}

// Fills each line as far as it goes and returns the ranges in order; an empty text has no lines at
// all, not one empty line. A word too wide for a line is broken inside.
QList<Span> spans(const QString& text, const QFont& font, qreal width) {
    QList<Span> out;
    if (text.isEmpty())
        return out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    for (;;) {
        // Lines can only be made between beginLayout() and endLayout(); an invalid one means the
        // text is used up.
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qMax<qreal>(1.0, width));
        out.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return out;
}

QString lineText(const QString& text, const Span& span) {
    QString line = text.mid(span.start, span.length);
    // Drops the blanks at a wrap and the separator of a hard break, which would otherwise be
    // measured and push centred or right-aligned lines to the left.
    while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator))
        line.chop(1);
    return line;
}

QFont sized(const QFont& font, int pixelSize) {
    QFont out = font;
    out.setPixelSize(qMax(1, pixelSize));
    return out;
}

TextFit::Result finish(const QFont& font, QStringList lines, int extra) {
    TextFit::Result result;
    result.font = font;
    const QFontMetricsF metrics(font);
    result.lineHeight = metrics.lineSpacing();
    const int count = int(lines.size());
    // The extra spacing goes between lines, not after the last: three lines of 20 with 4 extra
    // make 60 + 8 = 68. lineHeight leaves the extra out, so code that steps from line to line has
    // to add it.
    result.height = count == 0 ? 0 : count * result.lineHeight + (count - 1) * extra;
    result.lines = std::move(lines);
    return result;
}

// Grapheme boundaries of `text`, so that a cut never splits a letter from
// its marks.
QList<int> boundaries(const QString& text) {
    QList<int> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The list starts with 0 and ends with the text's length: "abc" gives 0, 1, 2, 3. The last
    // index thus stands for the empty rest, and an empty text gives just 0.
    out.append(0);
    while (finder.toNextBoundary() >= 0)
        out.append(int(finder.position()));
    return out;
}

// Keeps the first maxLines - 1 lines as they wrapped and squeezes everything after them into the
// last line, which is cut at its end. Expects maxLines to be at least 1.
QStringList cutTail(const QString& text, const QFont& font, qreal width, int maxLines) {
    const QList<Span> all = spans(text, font, width);
    QStringList lines;
    for (int i = 0; i < maxLines - 1 && i < all.size(); ++i)
        lines.append(lineText(text, all[i]));
    const int rest = maxLines - 1 < all.size() ? all[maxLines - 1].start : int(text.size());
    // Hard breaks in the rest become single spaces, since it has to stand on one line.
    const QString tail = text.mid(rest).simplified();
    const QFontMetricsF metrics(font);
    // The added ellipsis makes the rest longer than it was, and if the whole does not fit,
    // elidedText() drops the end and puts its own ellipsis there.
    lines.append(metrics.elidedText(tail + ellipsis, Qt::ElideRight, width));
    // elidedText keeps a text that fits, so make sure the cut shows.
    if (!lines.last().endsWith(ellipsis))
        lines.last() = lines.last() + ellipsis;
    return lines;
}

// Keeps the end of the text and puts an ellipsis where the beginning was, dropping as little as
// the line limit allows.
QStringList cutHead(const QString& text, const QFont& font, qreal width, int maxLines) {
    const QList<int> marks = boundaries(text);
    auto candidate = [&](int index) { return ellipsis + text.mid(marks[index]).trimmed(); };
    auto fits = [&](int index) { return spans(candidate(index), font, width).size() <= maxLines; };
    // The fewer letters kept, the fewer lines: find the first start that fits.
    int low = 1;
    // The search runs over indices into `marks`. It starts at 1 because the whole text is already
    // known not to fit, and the last index, which leaves just the ellipsis, is the fallback. With
    // marks 0 to 4, it tries 2; if that fits, it tries 1; if that does not, 2 is the start.
    int high = int(marks.size()) - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (fits(mid))
            high = mid;
        else
            low = mid + 1;
    }
    // An empty text has a single mark, so low is 1 while the only index is 0; the bound brings it
    // back.
    int start = qBound(0, low, int(marks.size()) - 1);
    // Mid-word: start at the next word when one follows, so no broken word
    // stands after the ellipsis.
    if (start > 0 && !text.at(marks[start] - 1).isSpace()) {
        // In "one two three", a start at the "n" moves past the next space to "two". The loop ends
        // before the last mark, which is the text's length and no character.
        for (int k = start; k < marks.size() - 1; ++k) {
            if (text.at(marks[k]).isSpace()) {
                // If the space is the last character there is no next word, and the broken word
                // stays rather than nothing.
                if (k + 1 < marks.size() - 1)
                    start = k + 1;
                break;
            }
        }
    }
    const QString kept = candidate(start);
    QStringList lines;
    for (const Span& span : spans(kept, font, width))
        lines.append(lineText(kept, span));
    while (lines.size() > maxLines)
        lines.removeFirst();
    return lines;
}

const QString separator = QStringLiteral(" \u00B7 ");

// `text` with a break left only after each separator: the spaces inside an
// item, and the one before its closing dot, no longer break. One character
// stands for each, so spans of the copy are spans of `text`.
QString itemsWhole(const QString& text) {
    QString out = text;
    // Separators are looked up in `text`, not in `out`, whose spaces change along the way.
    const int dots = int(text.count(separator));
    int from = 0;
    for (int i = 0; i <= dots; ++i) {
        const int end = i < dots ? int(text.indexOf(separator, from)) : int(text.size());
        for (int k = from; k < end; ++k)
            if (out.at(k) == QLatin1Char(' '))
                out[k] = QChar::Nbsp;
        // Only the separator's first space is replaced; its last one stays as the place to break.
        // "a b · c" can then break only before "c", and splitting at spaces gives the item with
        // its dot, then "c".
        if (i < dots)
            out[end] = QChar::Nbsp;
        from = end + int(separator.size());
    }
    return out;
}

}  // namespace

namespace TextFit {

// Wraps at the font's own size, with neither a line limit nor a cut.
QStringList wrap(const QString& text, const QFont& font, qreal width) {
    const QString source = prepared(text);
    QStringList lines;
    for (const Span& span : spans(source, font, width))
        lines.append(lineText(source, span));
    return lines;
}

// Makes the lines of a wrapped text more even by narrowing the width until one step less would
// need another line. The font size stays and nothing is cut.
Result balance(const QString& rawText, const QFont& font, qreal width, int extraLineSpacing) {
    const QString text = prepared(rawText);
    // A font set in points has no pixel size, so it is converted at 96 dots per inch: 12 points
    // become 16 pixels.
    const int base = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    const QFont face = sized(font, base);
    // The number of lines at the full width is the limit that both the whole items and the
    // narrower width must keep to.
    const int lines = int(spans(text, face, width).size());
    QString source = text;
    if (lines > 1 && text.contains(separator)) {
        // Whole items, when every one fits a line and they need no more lines.
        const QString whole = itemsWhole(text);
        const QFontMetricsF metrics(face);
        bool fits = true;
        for (const QString& item : whole.split(QLatin1Char(' ')))
            fits = fits && metrics.horizontalAdvance(item) <= width;
        if (fits && spans(whole, face, width).size() <= lines)
            source = whole;
    }
    // The narrowest width that needs no more lines.
    int low = 1;
    int high = qMax(1, int(std::floor(width)));
    // Halves the range, on the rule that a wider line never needs more lines, and `high` stays a
    // width that fits. From 1 to 300, if 150 needs too many lines the range becomes 151 to 300 and
    // 225 is next. A single line skips the search and keeps the full width.
    while (lines > 1 && low < high) {
        const int mid = (low + high) / 2;
        if (spans(source, face, mid).size() <= lines)
            high = mid;
        else
            low = mid + 1;
    }
    QStringList out;
    // The ranges are measured on `source` but cut out of `text`, which has the same length, so the
    // no-break spaces put in for measuring do not reach the result.
    for (const Span& span : spans(source, face, lines > 1 ? high : width))
        out.append(lineText(text, span));
    return finish(face, out, extraLineSpacing);
}

// Tries the full size first, then smaller sizes, and cuts only when the smallest allowed size
// still needs too many lines.
Result fit(const QString& rawText, const QFont& font, qreal width, int maxLines, qreal minScale, Cut cut,
           int extraLineSpacing) {
    const QString text = prepared(rawText);
    const int base = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    // Without a line limit there is nothing to fit: the text keeps its full size and takes the
    // lines it needs.
    if (maxLines <= 0) {
        const QFont face = sized(font, base);
        return finish(face, wrap(text, face, width), extraLineSpacing);
    }
    // The scale is held between 0.1 and 1 and the size rounded up: 20 at 0.72 gives 14.4, so 15.
    // The small subtraction keeps a product that is a hair above 14 through rounding from becoming
    // 15.
    const int smallest = qMin(base, int(std::ceil(base * qBound(0.1, minScale, 1.0) - 1e-6)));
    // Goes down one pixel at a time, so the first size that fits is also the largest. An empty
    // text has no lines and returns at once at full size.
    for (int size = base; size >= smallest; --size) {
        const QFont face = sized(font, size);
        const QList<Span> all = spans(text, face, width);
        if (all.size() <= maxLines) {
            QStringList lines;
            for (const Span& span : all)
                lines.append(lineText(text, span));
            Result result = finish(face, lines, extraLineSpacing);
            result.shrunk = size != base;
            return result;
        }
    }
    const QFont face = sized(font, smallest);
    Result result =
        finish(face, cut == Cut::head ? cutHead(text, face, width, maxLines) : cutTail(text, face, width, maxLines),
               extraLineSpacing);
    // A scale of 1 leaves smallest equal to base; the text is then cut but not shrunk.
    result.shrunk = smallest != base;
    result.cut = true;
    return result;
}

}  // namespace TextFit

// Only the parts of the look that are given are applied; the rest keep the label's defaults.
FitLabel* FitLabel::make(QWidget* parent, const QFont& font, const Look& look) {
    auto* text = new FitLabel(parent);
    text->setTextFont(font);
    if (look.color)
        text->setColor(*look.color);
    if (look.maxLines)
        text->setMaxLines(*look.maxLines);
    if (!look.name.isEmpty())
        text->setObjectName(look.name);
    return text;
}

FitLabel::FitLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The layout has to ask heightForWidth(), because the number of lines depends on the width;
    // Maximum keeps the label from being stretched beyond its hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Clicks go through to the widget below until setSelectable() turns this off.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Drops both cached layouts, with -1 marking a slot as empty, and asks for a new size. Needed
// after a change of text, font or fitting; colour and alignment do not enter a TextFit::Result, so
// their setters only repaint.
void FitLabel::changed() {
    cachedWidth_ = -1;
    previousWidth_ = -1;
    updateGeometry();
    update();
}

void FitLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    // The offsets belong to the old text and might lie beyond the end of the new one.
    selectionStart_ = selectionEnd_ = anchor_ = 0;
    // Assistive tools get the whole text, even when the label shows it cut.
    setAccessibleName(text);
    changed();
}

void FitLabel::setTextFont(const QFont& font) {
    if (font == font_ && font.pixelSize() == font_.pixelSize())
        return;
    font_ = font;
    changed();
}

void FitLabel::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void FitLabel::setMaxLines(int lines) {
    if (lines == maxLines_)
        return;
    // Zero means no limit, and a negative number is taken as zero.
    maxLines_ = qMax(0, lines);
    changed();
}

void FitLabel::setMinScale(qreal scale) {
    if (qFuzzyCompare(scale, minScale_))
        return;
    minScale_ = scale;
    changed();
}

void FitLabel::setCut(TextFit::Cut cut) {
    if (cut == cut_)
        return;
    cut_ = cut;
    changed();
}

void FitLabel::setExtraLineSpacing(int pixels) {
    if (pixels == extraLineSpacing_)
        return;
    extraLineSpacing_ = pixels;
    changed();
}

void FitLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void FitLabel::setBalanced(bool balanced) {
    if (balanced == balanced_)
        return;
    balanced_ = balanced;
    changed();
}

// Zero or more fixes the height whatever the text needs; a negative height lets it follow the text
// and the width again.
void FitLabel::setFixedTextHeight(int height) {
    if (height == fixedHeight_)
        return;
    fixedHeight_ = height;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(height < 0);
    policy.setVerticalPolicy(height < 0 ? QSizePolicy::Maximum : QSizePolicy::Fixed);
    setSizePolicy(policy);
    if (height >= 0)
        setFixedHeight(height);
    changed();
}

void FitLabel::setHeading(bool heading) {
    heading_ = heading;
}

TextFit::Result FitLabel::layout(int width) const {
    if (width == cachedWidth_)
        return cached_;
    // A layout asks at the width it guesses and at the one it gives, in
    // turn: both are kept, so that neither is worked out again.
    std::swap(cached_, previous_);
    std::swap(cachedWidth_, previousWidth_);
    if (width != cachedWidth_) {
        cached_ = balanced_ ? TextFit::balance(text_, font_, width, extraLineSpacing_)
                            : TextFit::fit(text_, font_, width, maxLines_, minScale_, cut_, extraLineSpacing_);
        cachedWidth_ = width;
    }
    return cached_;
}

TextFit::Result FitLabel::layout() const {
    return layout(contentsRect().width());
}

// Text of height 30 in a box of 50 starts 10 below the top when centred. Text taller than its box
// gives a start above the box, so it sticks out evenly at both ends.
qreal FitLabel::textTop(const TextFit::Result& fitted) const {
    const QRect box = contentsRect();
    if (alignment_ & Qt::AlignVCenter)
        return box.top() + (box.height() - fitted.height) / 2.0;
    if (alignment_ & Qt::AlignBottom)
        return box.top() + box.height() - fitted.height;
    return box.top();
}

int FitLabel::firstBaseline() const {
    const TextFit::Result fitted = layout();
    // Text is drawn on whole pixels: the baseline rounds as the painter does.
    return qRound(textTop(fitted) + QFontMetricsF(fitted.font).ascent());
}

QSize FitLabel::sizeHint() const {
    const QFontMetricsF metrics(font_);
    // Rounded up with a pixel to spare, so that a label given just this width does not wrap or
    // shrink for a fraction of a pixel.
    const int natural = int(std::ceil(metrics.horizontalAdvance(text_))) + 1;
    const QMargins margins = contentsMargins();
    // A label limited to one line asks for its whole width; others ask for 420 at most, before
    // margins, and wrap beyond that.
    const int width = (maxLines_ == 1 ? natural : qMin(natural, 420)) + margins.left() + margins.right();
    // A layout lets a label that may not grow stand no taller than this
    // height, so once the label has a width it is the height of its text
    // there, not at the guessed width: a narrower label needs more lines.
    hintedHeight_ = heightForWidth(testAttribute(Qt::WA_Resized) && this->width() > 0 ? this->width() : width);
    // The height is also kept in hintedHeight_, so that resizeEvent() can tell whether the hint
    // still holds.
    return {width, hintedHeight_};
}

QSize FitLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font_);
    const QMargins margins = contentsMargins();
    // Room for four wide letters, so that a layout may squeeze the label far below its natural
    // width and leave the text to wrap, shrink or be cut.
    const int width =
        int(std::ceil(metrics.horizontalAdvance(QStringLiteral("MMMM")))) + margins.left() + margins.right();
    // Layouts ask heightForWidth for the real height; the minimum is a line.
    const int line = text_.isEmpty() ? 0 : int(std::ceil(metrics.lineSpacing())) + margins.top() + margins.bottom();
    return {width, fixedHeight_ >= 0 ? fixedHeight_ : line};
}

bool FitLabel::hasHeightForWidth() const {
    return fixedHeight_ < 0;
}

int FitLabel::heightForWidth(int width) const {
    if (fixedHeight_ >= 0)
        return fixedHeight_;
    if (text_.isEmpty())
        return 0;
    const QMargins margins = contentsMargins();
    // `width` includes the margins, but the text is laid out without them: at 200 with margins of
    // 10 on each side the text gets 180. The height is rounded up so the last line is not clipped.
    return int(std::ceil(layout(width - margins.left() - margins.right()).height)) + margins.top() + margins.bottom();
}

void FitLabel::resizeEvent(QResizeEvent* event) {
    // The layout is asked again only if the width changed and the text's height there differs from
    // the hint. Asking after each resize would start needless rounds of layout.
    QWidget::resizeEvent(event);
    // The height hinted at the old width no longer holds: the layout asks again.
    if (event->size().width() != event->oldSize().width() && fixedHeight_ < 0 && hintedHeight_ >= 0 &&
        heightForWidth(width()) != hintedHeight_)
        updateGeometry();
    update();
}

namespace {

// One painted line as a text layout, for the places between its letters.
struct LineLayout {
    LineLayout(const QString& line, const QFont& font) : layout(line, font) {
        // Without the cache, QTextLayout may drop its glyph data at endLayout(), and the position
        // queries come after that.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        row = layout.createLine();
        // The line has been broken already; the huge width keeps it from wrapping a second time.
        if (row.isValid())
            row.setLineWidth(1e6);
        layout.endLayout();
    }
    qreal x(int position) const { return row.isValid() ? row.cursorToX(position) : 0; }
    int position(qreal x) const { return row.isValid() ? row.xToCursor(x, QTextLine::CursorBetweenCharacters) : 0; }

    QTextLayout layout;
    // Refers to data inside `layout`, so it is usable only as long as that member lives.
    QTextLine row;
};

}  // namespace

qreal FitLabel::lineLeft(const QString& line, const QFontMetricsF& metrics) const {
    // Measured only when it places the line: measuring shapes the text.
    const QRect box = contentsRect();
    qreal x = box.left();
    if (alignment_ & Qt::AlignHCenter)
        x += (box.width() - metrics.horizontalAdvance(line)) / 2.0;
    else if (alignment_ & Qt::AlignRight)
        x += box.width() - metrics.horizontalAdvance(line);
    return x;
}

// Finds where each shown line begins in the full text. A line that is not found there, such as one
// with an added ellipsis, ends the list, so it can be shorter than fitted.lines, or empty when the
// head was cut.
QList<int> FitLabel::lineStarts(const TextFit::Result& fitted) const {
    const QString source = prepared(text_);
    QList<int> starts;
    int from = 0;
    for (const QString& line : fitted.lines) {
        const int at = int(source.indexOf(line, from));
        if (at < 0)
            break;
        starts.append(at);
        // Searching on from the end of the previous line tells repeated lines apart: "ab ab" on
        // two lines gives 0 and 3, not 0 twice.
        from = at + int(line.size());
    }
    return starts;
}

void FitLabel::setSelectable(bool selectable) {
    if (selectable == selectable_)
        return;
    selectable_ = selectable;
    // A label that passes mouse events through would not get the presses and moves that make a
    // selection.
    setAttribute(Qt::WA_TransparentForMouseEvents, !selectable);
    if (selectable) {
        setCursor(Qt::IBeamCursor);
    } else {
        unsetCursor();
        clearSelection();
    }
}

// Turns a point in the label into an offset into the full text. Points above the text give 0.
int FitLabel::positionAt(const QPointF& point) const {
    const TextFit::Result fitted = layout();
    const QList<int> starts = lineStarts(fitted);
    if (starts.isEmpty())
        return 0;
    const qreal step = fitted.lineHeight + extraLineSpacing_;
    const qreal top = textTop(fitted);
    if (point.y() < top)
        return 0;
    // With a top of 10 and a step of 24, y = 60 gives 50 / 24, so index 2, the third line. The
    // extra spacing below a line counts as part of it.
    const int index = step > 0 ? int((point.y() - top) / step) : 0;
    // Below the last line the answer is the end of the text. If some shown lines have no known
    // place in it, it is the end of the last line that has one.
    if (index >= starts.size())
        return starts.size() < fitted.lines.size() ? starts.last() + int(fitted.lines[starts.size() - 1].size())
                                                   : int(text_.size());
    const QString& line = fitted.lines[index];
    const QFontMetricsF metrics(fitted.font);
    const LineLayout row(line, fitted.font);
    return starts[index] + row.position(point.x() - lineLeft(line, metrics));
}

// The two ends may come in either order and are held within the text, so dragging backwards works
// like dragging forwards.
void FitLabel::select(int anchor, int position) {
    anchor = qBound(0, anchor, int(text_.size()));
    position = qBound(0, position, int(text_.size()));
    const int start = qMin(anchor, position);
    const int end = qMax(anchor, position);
    // Mouse moves that stay between the same letters end here, without another write to the
    // clipboard.
    if (start == selectionStart_ && end == selectionEnd_)
        return;
    selectionStart_ = start;
    selectionEnd_ = end;
    // On X11 a selection is also what the middle button pastes.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard != nullptr && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    update();
}

void FitLabel::clearSelection() {
    if (!hasSelection())
        return;
    selectionStart_ = selectionEnd_ = 0;
    update();
}

QString FitLabel::selectedText() const {
    // Taken from the full text rather than the shown lines, so hard breaks come out as they were
    // set and wraps add none.
    return text_.mid(selectionStart_, selectionEnd_ - selectionStart_);
}

void FitLabel::copy() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard != nullptr)
        clipboard->setText(selectedText());
}

bool FitLabel::event(QEvent* event) {
    // Ctrl+C copies the selection here before a window's shortcut takes it.
    if (event->type() == QEvent::ShortcutOverride && selectable_ && hasSelection() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Once accepted, the key comes back as an ordinary press, and keyPressEvent() does the
        // copying.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void FitLabel::keyPressEvent(QKeyEvent* event) {
    if (selectable_ && event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FitLabel::mousePressEvent(QMouseEvent* event) {
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    anchor_ = positionAt(event->position());
    // Leaves anchor_ alone, so the place just pressed remains the fixed end for the moves that
    // follow.
    clearSelection();
    // Key presses go to the focused widget, so Ctrl+C reaches the label only after this.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void FitLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!selectable_ || (event->buttons() & Qt::LeftButton) == 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    select(anchor_, positionAt(event->position()));
    event->accept();
}

void FitLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!selectable_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

void FitLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty())
        return;
    const TextFit::Result fitted = layout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fitted.font);
    painter.setPen(color_);
    const QFontMetricsF metrics(fitted.font);
    // Finding the line starts means searching the text, so it is done only when there is a
    // selection to show.
    const QList<int> starts = hasSelection() ? lineStarts(fitted) : QList<int>();
    qreal y = textTop(fitted);
    for (int i = 0; i < fitted.lines.size(); ++i) {
        const QString& line = fitted.lines[i];
        const qreal x = lineLeft(line, metrics);
        const QPointF baseline(x, y + metrics.ascent());
        painter.drawText(baseline, line);
        // Lines without a known place in the text are drawn plain, as are all lines while nothing
        // is selected.
        if (i < starts.size()) {
            // The selected part again, in the highlight's colours.
            const int from = qMax(selectionStart_, starts[i]) - starts[i];
            // Both ends are counted from the line's start. For a line at 10 with 8 characters and
            // a selection from 12 to 30, they are 2 and 8, and the selection goes on into the next
            // line.
            const int to = qMin(selectionEnd_, starts[i] + int(line.size())) - starts[i];
            // Selected on into the next line: the break between them too.
            const bool onward = selectionEnd_ > starts[i] + line.size() && i + 1 < fitted.lines.size();
            // The second case is a selection that takes in just the break, on an empty line or
            // from the very end of one: no letter is selected, but a band one space wide shows it.
            // A selection that begins further down fails both tests.
            if (from < to || (onward && from <= line.size())) {
                const LineLayout row(line, fitted.font);
                const qreal left = x + row.x(qMax(0, from));
                const qreal right =
                    x + row.x(qMax(from, to)) + (onward ? metrics.horizontalAdvance(QLatin1Char(' ')) : 0);
                // On into the next line, the band fills the gap between them.
                const QRectF band(left, y, right - left, fitted.lineHeight + (onward ? extraLineSpacing_ : 0));
                painter.save();
                painter.fillRect(band, palette().color(QPalette::Highlight));
                // The whole line is drawn again and clipped to the band, so the selected letters
                // keep the exact places they have in the plain line.
                painter.setClipRect(band);
                painter.setPen(palette().color(QPalette::HighlightedText));
                painter.drawText(baseline, line);
                painter.restore();
            }
        }
        y += fitted.lineHeight + extraLineSpacing_;
    }
}
