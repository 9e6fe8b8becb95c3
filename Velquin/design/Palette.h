#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <array>

namespace velquin {

/// The ten accent colours of Velquin's look.
struct Palette {
    static QColor violet();
    static QColor indigo();
    static QColor blue();
    static QColor orange();
    static QColor teal();
    static QColor purple();
    static QColor green();
    static QColor red();
    static QColor amber();
    static QColor slate();
};

/// `a` moved toward `b` by `t` (clamped to 0…1), red, green, blue and alpha alike, in sRGB. A
/// colour that has no sRGB form counts as gray.
QColor mix(const QColor& a, const QColor& b, double t);

/// The soft diagonal gradient chips, dots, selected segments and buttons are painted with: from
/// `color` lightened 14 % at the top-left corner of `rect` to darkened 14 % at its bottom-right.
QLinearGradient toneGradient(const QColor& color, const QRectF& rect);

/// WCAG's contrast ratio of two colours, taken as opaque: 1 for the same, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

/// `color`, with its opacity, laid over the opaque `background`.
QColor over(const QColor& color, const QColor& background);

/// The fill and the label of a control filled with `tint` (buttons, selected segments, badges):
/// white on the tint, deepened where white would not read at 4.5:1 (the light end of its tone
/// gradient counts), or, for a tint so light that it would have to turn another colour (orange,
/// amber), dark text on the tint as it is.
struct FilledColors {
    QColor fill;
    QColor label;
};
FilledColors filledColors(const QColor& tint);

/// `color` moved toward black (over light surfaces) or toward white (over dark ones) until it
/// reads at `ratio` against each of `backgrounds`.
QColor readableOn(const QColor& color, const QList<QColor>& backgrounds, double ratio = 4.5);

/// The translucent fill of glass surfaces (cards, groups) over the backdrop.
QColor glassFill(bool dark);

/// What designed windows put text and controls on, for the dark or the light appearance: each
/// colour of the backdrop, bare and under a glass surface.
QList<QColor> designSurfaces(bool dark);

/// Velquin's palette for what the toolkit draws (menus, popups, tool tips, dialogs), for the dark
/// or the light appearance: a desktop that prefers dark without a dark Qt palette would otherwise
/// draw them light around Velquin's light text.
QPalette designPalette(bool dark);

/// The nine colours of the backdrop, for the dark or the light appearance.
std::array<QColor, 9> auroraColors(bool dark);

} // namespace velquin
