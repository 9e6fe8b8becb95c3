#pragma once

#include <QColor>
#include <QLinearGradient>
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

/// Velquin's palette for what the toolkit draws (menus, popups, tool tips, dialogs), for the dark
/// or the light appearance: a desktop that prefers dark without a dark Qt palette would otherwise
/// draw them light around Velquin's light text.
QPalette designPalette(bool dark);

/// The nine colours of the backdrop, for the dark or the light appearance.
std::array<QColor, 9> auroraColors(bool dark);

} // namespace velquin
