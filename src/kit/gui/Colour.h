#pragma once

#include <QColor>

// An opaque sRGB colour from 0xRRGGBB; the screens and Pel's drawing write
// their colours with it.
QColor rgb(quint32 hex);
