#include "Palette.h"

#include <algorithm>

namespace velquin {

namespace {
QColor rgb(double r, double g, double b) {
    return QColor::fromRgbF(float(r), float(g), float(b));
}
} // namespace

QColor Palette::violet() {
    static const QColor c = QColor(139, 61, 245);
    return c;
}
QColor Palette::indigo() {
    static const QColor c = QColor(79, 70, 229);
    return c;
}
QColor Palette::blue() {
    static const QColor c = rgb(0.23, 0.51, 0.96);
    return c;
}
QColor Palette::orange() {
    static const QColor c = rgb(1.0, 0.6, 0.12);
    return c;
}
QColor Palette::teal() {
    static const QColor c = rgb(0.08, 0.66, 0.70);
    return c;
}
QColor Palette::purple() {
    static const QColor c = rgb(0.62, 0.36, 0.94);
    return c;
}
QColor Palette::green() {
    static const QColor c = rgb(0.16, 0.72, 0.42);
    return c;
}
QColor Palette::red() {
    static const QColor c = rgb(0.93, 0.30, 0.32);
    return c;
}
QColor Palette::amber() {
    static const QColor c = rgb(0.98, 0.58, 0.13);
    return c;
}
QColor Palette::slate() {
    static const QColor c = rgb(0.50, 0.53, 0.60);
    return c;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    const auto srgb = [](const QColor& c) { return c.isValid() ? c.toRgb() : QColor(Qt::gray); };
    const QColor from = srgb(a);
    const QColor to = srgb(b);
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

QLinearGradient toneGradient(const QColor& color, const QRectF& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, mix(color, Qt::white, 0.14));
    gradient.setColorAt(1, mix(color, Qt::black, 0.14));
    return gradient;
}

std::array<QColor, 9> auroraColors(bool dark) {
    if (dark)
        return {rgb(0.10, 0.06, 0.20), rgb(0.08, 0.08, 0.24), rgb(0.05, 0.12, 0.20),
                rgb(0.09, 0.07, 0.22), rgb(0.10, 0.10, 0.28), rgb(0.04, 0.14, 0.20),
                rgb(0.07, 0.06, 0.16), rgb(0.06, 0.09, 0.20), rgb(0.04, 0.12, 0.16)};
    return {rgb(0.95, 0.92, 1.00), rgb(0.95, 0.95, 1.00), rgb(0.90, 0.97, 1.00),
            rgb(0.93, 0.91, 1.00), rgb(0.97, 0.97, 1.00), rgb(0.88, 0.97, 0.99),
            rgb(0.95, 0.94, 1.00), rgb(0.92, 0.94, 1.00), rgb(0.90, 0.98, 0.98)};
}

} // namespace velquin
