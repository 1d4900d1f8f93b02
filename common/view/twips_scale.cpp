/*
 * Holds one process-wide scale, chosen lazily from the application font or set explicitly, and
 * converts twips to whole pixels and back through it. pixels() rounds, clamps and maps NaN to 0.
 */
#include "view/twips_scale.h"

#include <QApplication>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "controls/control.h"

namespace korvel::view {

namespace {
constexpr double designAverageWidth = 6.0;
constexpr double designLineHeight = 13.0;
// Qt's widget coordinates end at 2^24 pixels (QWIDGETSIZE_MAX).
constexpr double pixelLimit = 16777215;
double scale = 0;  // 0 until chosen
}  // namespace

double twipsPerPixelFor(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double average = metrics.horizontalAdvance(letters) / static_cast<double>(letters.size());
    // Growth is the larger of the width and height ratios and never below 1. A font averaging 7.5
    // pixels wide gives 1.25, so 15 / 1.25 = 12 twips a pixel.
    const double growth =
        std::max({1.0, average / designAverageWidth, metrics.height() / designLineHeight});
    return ui::twipsPerPixel / growth;
}

double twipsPerPixel() {
    if (scale <= 0)
        scale = qApp ? twipsPerPixelFor(QApplication::font()) : ui::twipsPerPixel;
    return scale;
}

void setTwipsPerPixel(double value) {
    if (value > 0 && std::isfinite(value))
        scale = value;
}

int pixels(double twips) {
    const double exact = twips / twipsPerPixel();
    if (std::isnan(exact))
        return 0;
    return static_cast<int>(std::round(std::clamp(exact, -pixelLimit, pixelLimit)));
}

double twips(int pixels) {
    return pixels * twipsPerPixel();
}

}  // namespace korvel::view
