/*
 * Splits 0xRRGGBB into its bytes: 0xFF8000 gives 255, 128, 0.
 */
#include "kit/gui/Colour.h"

QColor rgb(quint32 hex) {
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
}
