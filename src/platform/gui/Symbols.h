#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

// The screens' symbol images by the names the screens use ("mic.fill",
// "chevron.right", ...), each drawn from one glyph of the bundled symbol
// font. One table serves every screen.
namespace Symbols {

// The glyph that stands for `name`; empty when the table has no such name.
QString glyph(const QString& name);
bool has(const QString& name);
QStringList names();

// The symbol centred in a square of `pixelSize`, in one colour. An unknown
// name gives a transparent square, so a layout never jumps.
QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& name, const QColor& color, int pixelSize);

// Draws the symbol centred in `rect` at `pixelSize`.
void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, int pixelSize);

// Loads the symbol face for this thread now, so that the first frame that
// draws a symbol finds it loaded.
void prepare();

}  // namespace Symbols
