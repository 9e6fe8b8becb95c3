/*
 * Holds the design's colours and the arithmetic that derives others from them. mix is the base of
 * the gradients and of the steps that darken or shift a colour; contrastRatio judges the result,
 * and over flattens a translucent colour first, because the ratio takes no account of alpha.
 * filledColors and readableOn use these to search for a legible pair. designSurfaces lists the
 * grounds text can stand on, and designPalette gives standard Qt widgets matching colours.
 */
#include "Palette.h"

#include <algorithm>
#include <cmath>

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

// Blends each channel in sRGB, alpha included, so mixing a translucent colour with an opaque one
// also makes it more opaque. An invalid colour counts as grey, and t is held to 0 to 1. For
// example, a channel of 0.5 mixed 0.14 of the way to white gives 0.57.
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

// Compares relative luminance, for which the sRGB channels are first made linear. The order of the
// arguments does not matter: equal colours give 1, black and white give 1.05 / 0.05 = 21. Alpha is
// ignored, so a translucent colour has to go through over first.
double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& color) {
        const QColor c = color.toRgb();
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives an opaque colour and treats the background as opaque, whatever its alpha. A channel of 1
// at alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4.
QColor over(const QColor& color, const QColor& background) {
    const QColor top = color.toRgb();
    const QColor bottom = background.toRgb();
    const double alpha = top.alphaF();
    const auto channel = [alpha](double x, double y) { return float(x * alpha + y * (1 - alpha)); };
    return QColor::fromRgbF(channel(top.redF(), bottom.redF()),
                            channel(top.greenF(), bottom.greenF()),
                            channel(top.blueF(), bottom.blueF()));
}

FilledColors filledColors(const QColor& tint) {
    const QColor white(Qt::white);
    const QColor base = tint.toRgb();
    // Deepened a step at a time toward black, hue kept, until the gradient's light end reads;
    // beyond a third of the way the tint would be another colour.
    QColor fill = base;
    // The light end of toneGradient is tested, as white text stands out least there; the 0.14 has
    // to match the one in that function. Each step keeps 0.96 of every channel, so twelve leave
    // about 0.61 of the tint.
    for (int step = 0; step < 12 && contrastRatio(white, mix(fill, white, 0.14)) < 4.5; ++step)
        fill = mix(fill, Qt::black, 0.04);
    // Tested again because the loop also ends when its steps run out.
    if (contrastRatio(white, mix(fill, white, 0.14)) >= 4.5)
        return {fill, white};
    // Falls back to the tint as given, not the darkened one, with near-black text. Pure yellow
    // ends here: after twelve steps white still reaches only about 2.5 on it.
    return {base, QColor(0x14, 0x14, 0x18)};
}

QColor readableOn(const QColor& color, const QList<QColor>& backgrounds, double ratio) {
    if (backgrounds.isEmpty())
        return color;
    double lightness = 0;
    for (const QColor& background : backgrounds)
        lightness += background.toRgb().lightnessF();
    // One direction is chosen for all backgrounds from their average: lightnesses of 0.9 and 0.3
    // average 0.6, so the colour moves toward black.
    const QColor target = lightness / double(backgrounds.size()) >= 0.5 ? Qt::black : Qt::white;
    const auto reads = [&](const QColor& candidate) {
        // Every background has to pass, each with the candidate laid over it, since a translucent
        // colour looks different on each.
        return std::all_of(backgrounds.cbegin(), backgrounds.cend(), [&](const QColor& background) {
            return contrastRatio(over(candidate, background), background) >= ratio;
        });
    };
    QColor result = color;
    // Each try is mixed from the original colour, so the steps are even twentieths and the first
    // that passes stays closest to it. The twentieth is plain black or white and is returned
    // without another test.
    for (int step = 1; step <= 20 && !reads(result); ++step)
        result = mix(color, target, step / 20.0);
    return result;
}

QColor glassFill(bool dark) {
    return dark ? QColor(42, 40, 60, 150) : QColor(255, 255, 255, 150);
}

QList<QColor> designSurfaces(bool dark) {
    QList<QColor> surfaces;
    // Each backdrop goes in twice, bare and under the glass fill, so the nine colours give
    // eighteen surfaces.
    for (const QColor& backdrop : auroraColors(dark))
        surfaces << backdrop << over(glassFill(dark), backdrop);
    return surfaces;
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

QPalette designPalette(bool dark) {
    // Window, base (lists, fields), button, text, and the same text dimmed where disabled.
    const QColor window = dark ? QColor(0x2a, 0x2a, 0x30) : QColor(0xf6, 0xf6, 0xf8);
    const QColor base = dark ? QColor(0x22, 0x22, 0x27) : QColor(0xff, 0xff, 0xff);
    const QColor button = dark ? QColor(0x36, 0x36, 0x3d) : QColor(0xec, 0xec, 0xf0);
    const QColor text = dark ? QColor(0xf2, 0xf2, 0xf5) : QColor(0x1c, 0x1c, 0x21);
    const QColor dimmed = dark ? QColor(0x9a, 0x9a, 0xa3) : QColor(0x6b, 0x6b, 0x73);
    const QColor highlight = dark ? QColor(0x3d, 0x7b, 0xe0) : QColor(0x1f, 0x5f, 0xc8);
    // The constructor derives a full palette from two colours; the loop then sets the roles below
    // for each group, so that disabled controls can differ.
    QPalette palette(button, window);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, base);
        // Halfway between list and window: in the dark look 0x22 and 0x2a give a red of 0x26.
        palette.setColor(group, QPalette::AlternateBase, mix(base, window, 0.5));
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::WindowText, disabled ? dimmed : text);
        palette.setColor(group, QPalette::Text, disabled ? dimmed : text);
        palette.setColor(group, QPalette::ButtonText, disabled ? dimmed : text);
        palette.setColor(group, QPalette::BrightText, dark ? QColor(Qt::white) : QColor(Qt::black));
        palette.setColor(group, QPalette::PlaceholderText, dimmed);
        // A disabled selection takes the button's colour with dimmed text, so it stays visible
        // without looking active.
        palette.setColor(group, QPalette::Highlight, disabled ? button : highlight);
        palette.setColor(group, QPalette::HighlightedText, disabled ? dimmed : QColor(Qt::white));
        palette.setColor(group, QPalette::ToolTipBase, window);
        palette.setColor(group, QPalette::ToolTipText, text);
        // A factor of 100 leaves the colour as it is, so only the dark look gets a brighter link.
        palette.setColor(group, QPalette::Link, highlight.lighter(dark ? 130 : 100));
        // From here to Dark the bevel shades run from lightest to darkest around the button
        // colour; styles that draw raised edges count on that order.
        palette.setColor(group, QPalette::Light, dark ? button.lighter(130) : QColor(Qt::white));
        palette.setColor(group, QPalette::Midlight,
                         dark ? button.lighter(115) : button.lighter(103));
        palette.setColor(group, QPalette::Mid, dark ? button.darker(130) : button.darker(120));
        palette.setColor(group, QPalette::Dark, dark ? button.darker(160) : button.darker(150));
        palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0, dark ? 200 : 120));
    }
    return palette;
}

} // namespace velquin
