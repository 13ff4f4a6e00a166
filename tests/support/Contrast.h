#pragma once

#include <QColor>
#include <QFont>
#include <algorithm>
#include <cmath>

// The WCAG contrast ratio of a text colour over the opaque colour behind it;
// a translucent text colour is first laid over the background, as it is drawn.
inline double contrastRatio(const QColor& text, const QColor& background) {
    const auto over = [&](double ink, double behind) { return ink * text.alphaF() + behind * (1.0 - text.alphaF()); };
    const auto luminance = [](double r, double g, double b) {
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const double ink = luminance(over(text.redF(), background.redF()), over(text.greenF(), background.greenF()),
                                 over(text.blueF(), background.blueF()));
    const double behind = luminance(background.redF(), background.greenF(), background.blueF());
    return (std::max(ink, behind) + 0.05) / (std::min(ink, behind) + 0.05);
}

// The least contrast WCAG asks of text in `font`: 3:1 for large text (24 px,
// or 18.66 px bold), else 4.5:1.
inline double leastContrast(const QFont& font) {
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    const bool large = pixels >= 24.0 || (font.weight() >= QFont::Bold && pixels >= 18.66);
    return large ? 3.0 : 4.5;
}
