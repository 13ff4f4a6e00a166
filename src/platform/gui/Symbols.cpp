/*
 * Turns a symbol name into one character of an icon font and draws it as text. glyph() is the step
 * from the table to the drawing: paint() asks it for the character, pixmap() runs paint() on a
 * transparent image, and icon() collects two such images. An unknown name becomes an empty string,
 * for which paint() draws nothing. Sizes are logical pixels; only pixmap() turns them into device
 * pixels.
 */
#include "platform/gui/Symbols.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include "platform/gui/Fonts.h"

namespace {

// Symbol name → code point in the Material Icons font.
const QHash<QString, char16_t>& table() {
    // Built on the first call and only read afterwards. Two names may share a code, as mic.slash
    // and mic.slash.fill share 0xe02b, but a name should appear once, since the hash keeps one
    // value per key.
    static const QHash<QString, char16_t> rows{
        {QStringLiteral("arrow.clockwise"), 0xe5d5},              // refresh
        {QStringLiteral("arrow.left"), 0xe5c4},                   // arrow_back
        {QStringLiteral("arrow.left.arrow.right"), 0xe8d4},       // swap_horiz
        {QStringLiteral("arrow.right"), 0xe5c8},                  // arrow_forward
        {QStringLiteral("arrow.up.right"), 0xf1e1},               // north_east
        {QStringLiteral("arrow.uturn.backward"), 0xe166},         // undo
        {QStringLiteral("arrow.uturn.backward.circle"), 0xe8ba},  // settings_backup_restore
        {QStringLiteral("barcode"), 0xe00a},                      // qr_code_2
        {QStringLiteral("bolt.fill"), 0xea0b},                    // bolt
        {QStringLiteral("book"), 0xe865},                         // book
        {QStringLiteral("book.closed"), 0xe86e},                  // class
        {QStringLiteral("bubble.left.fill"), 0xe0ca},             // chat_bubble
        {QStringLiteral("checkmark"), 0xe5ca},                    // check
        {QStringLiteral("checkmark.circle"), 0xe92d},             // check_circle_outline
        {QStringLiteral("checkmark.circle.fill"), 0xe86c},        // check_circle
        {QStringLiteral("checkmark.seal.fill"), 0xef76},          // verified
        {QStringLiteral("chevron.down"), 0xe5cf},                 // expand_more
        {QStringLiteral("chevron.left"), 0xe5cb},                 // chevron_left
        {QStringLiteral("chevron.right"), 0xe5cc},                // chevron_right
        {QStringLiteral("chevron.up"), 0xe5ce},                   // expand_less
        {QStringLiteral("clock"), 0xe8b5},                        // schedule
        {QStringLiteral("creditcard"), 0xe870},                   // credit_card
        {QStringLiteral("cup.and.saucer"), 0xe541},               // local_cafe
        {QStringLiteral("cursorarrow.click"), 0xe762},            // ads_click
        {QStringLiteral("hourglass"), 0xea5b},                    // hourglass_top
        {QStringLiteral("house"), 0xe88a},                        // home
        {QStringLiteral("lock"), 0xe899},                         // lock_outline
        {QStringLiteral("lock.fill"), 0xe897},                    // lock
        {QStringLiteral("magnifyingglass"), 0xe8b6},              // search
        {QStringLiteral("mic"), 0xe02a},                          // mic_none
        {QStringLiteral("mic.fill"), 0xe029},                     // mic
        {QStringLiteral("mic.slash"), 0xe02b},                    // mic_off
        {QStringLiteral("mic.slash.fill"), 0xe02b},               // mic_off
        {QStringLiteral("minus"), 0xe15b},                        // remove
        {QStringLiteral("minus.circle"), 0xe15d},                 // remove_circle_outline
        {QStringLiteral("paintpalette"), 0xe40a},                 // palette
        {QStringLiteral("play.fill"), 0xe037},                    // play_arrow
        {QStringLiteral("plus"), 0xe145},                         // add
        {QStringLiteral("plus.circle"), 0xe148},                  // add_circle_outline
        {QStringLiteral("questionmark.circle"), 0xe8fd},          // help_outline
        {QStringLiteral("rectangle.stack"), 0xe02f},              // library_books
        {QStringLiteral("sparkles"), 0xe65f},                     // auto_awesome
        {QStringLiteral("speaker.wave.2"), 0xe050},               // volume_up
        {QStringLiteral("speaker.wave.2.fill"), 0xe050},          // volume_up
        {QStringLiteral("square.and.pencil"), 0xe745},            // edit_note
        {QStringLiteral("stop.circle.fill"), 0xef71},             // stop_circle
        {QStringLiteral("stop.fill"), 0xe047},                    // stop
        {QStringLiteral("sun.max.fill"), 0xe430},                 // wb_sunny
        {QStringLiteral("waveform"), 0xe1b8},                     // graphic_eq
        {QStringLiteral("xmark.circle"), 0xe888},                 // highlight_off

        // The handover and late-replies screens.
        {QStringLiteral("arrow.counterclockwise.circle"), 0xe8ba},            // settings_backup_restore
        {QStringLiteral("bubble.left.and.bubble.right"), 0xe8af},             // question_answer
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), 0xe86f},  // code
        {QStringLiteral("circle"), 0xe836},                                   // radio_button_unchecked
        {QStringLiteral("largecircle.fill.circle"), 0xe837},                  // radio_button_checked
        {QStringLiteral("testtube.2"), 0xea4b},                               // science
    };
    return rows;
}

}  // namespace

namespace Symbols {

QString glyph(const QString& name) {
    const auto found = table().constFind(name);
    if (found == table().constEnd())
        return {};
    // One QChar is enough because the table's values are 16 bits wide; a code point above 0xffff
    // would need a surrogate pair and a wider value type.
    return QString(QChar(found.value()));
}

bool has(const QString& name) {
    return table().contains(name);
}

QStringList names() {
    QStringList all = table().keys();
    // A hash gives its keys in no fixed order, so sorting is what keeps the list the same from run
    // to run.
    all.sort();
    return all;
}

// Only the centre of rect counts: for a rect of 40 by 20 at the origin and pixelSize 16, the box
// starts at (12, 2). The symbol is not scaled to rect.
void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, int pixelSize) {
    const QString text = glyph(name);
    // Returns before the painter is touched, so an unknown name or a size of zero leaves it as it
    // was.
    if (text.isEmpty() || pixelSize <= 0)
        return;
    // Comes before the font is set, so a caller that never ran prepare() still has the faces
    // installed.
    Fonts::installBundled();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(Fonts::symbols(pixelSize));
    painter.setPen(color);
    // The font's em square is the icon's box, so centring the box centres
    // the drawing.
    const QRectF box(rect.center().x() - pixelSize / 2.0, rect.center().y() - pixelSize / 2.0, pixelSize, pixelSize);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// The measured width is thrown away; measuring is the point. The name must stay in the table,
// since a missing one would give an empty string and no glyph to measure.
void prepare() {
    Fonts::installBundled();
    // A glyph's advance runs the face's own programs, which a first glyph
    // would run in the frame.
    QFontMetricsF(Fonts::symbols(16)).horizontalAdvance(glyph(QStringLiteral("sparkles")));
}

QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio) {
    // A size of zero or less becomes 1, so paint() below does not return early on the size.
    const int side = qMax(1, pixelSize);
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap image(qRound(side * ratio), qRound(side * ratio));
    // Set before the painter opens, so that paint() works in logical units: at side 16 and ratio
    // 1.5 it draws in 0 to 16 while the image has 24 device pixels a side.
    image.setDevicePixelRatio(ratio);
    // A new pixmap's pixels are undefined until filled, and the glyph covers only some of them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, side, side), name, color, side);
    // Ends painting before the image is handed back, as the painter still refers to it.
    painter.end();
    return image;
}

QIcon icon(const QString& name, const QColor& color, int pixelSize) {
    QIcon result;
    result.addPixmap(pixmap(name, color, pixelSize, 1.0));
    // At pixelSize 16 this image has 32 device pixels a side, which QIcon can pick for a
    // high-density screen.
    result.addPixmap(pixmap(name, color, pixelSize, 2.0));
    return result;
}

}  // namespace Symbols
