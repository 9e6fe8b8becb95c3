/*
 * Settles on light or dark and derives the designed colours from it. A followed scheme, a forced
 * value and a palette event all end in recompute, the one place that changes dark_. On a real
 * change it sets the application palette, if asked to, and then emits changed.
 */
#include "Appearance.h"

#include "Palette.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace velquin {

Appearance& Appearance::shared() {
    static Appearance* appearance = new Appearance;
    return *appearance;
}

Appearance::Appearance() {
    // The filter is installed only here, so the first call of shared() belongs after the
    // application is created: without the filter, palette changes do not reach recompute.
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    recompute();
}

void Appearance::follow(ColorScheme* scheme) {
    if (scheme_)
        disconnect(scheme_, nullptr, this, nullptr);
    scheme_ = scheme;
    if (scheme_)
        connect(scheme_, &ColorScheme::changed, this, &Appearance::recompute);
    recompute();
}

void Appearance::setForced(std::optional<bool> dark) {
    forced_ = dark;
    recompute();
}

void Appearance::applyToApplication(bool apply) {
    appliesPalette_ = apply;
    applyPalette();
}

void Appearance::applyPalette() {
    if (!appliesPalette_ || !qGuiApp)
        return;
    // Set before the change is told: windows repaint with the palette of the new appearance.
    QGuiApplication::setPalette(designPalette(dark_));
}

QColor Appearance::primaryFor(bool dark, double opacity) {
    QColor color = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // The opacity is a share of a base below full strength: in the dark, 0.5 gives an alpha of
    // 0.46.
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * (dark ? 0.92 : 0.86)));
    return color;
}

QColor Appearance::boundary() const {
    static const QColor light = readableOn(QColor(0, 0, 0, 100), designSurfaces(false), 3.0);
    static const QColor dark = readableOn(QColor(255, 255, 255, 90), designSurfaces(true), 3.0);
    return dark_ ? dark : light;
}

QColor Appearance::focusRing() const {
    static const QColor light = readableOn(Palette::violet(), designSurfaces(false), 3.0);
    static const QColor dark =
        readableOn(mix(Palette::violet(), Qt::white, 0.4), designSurfaces(true), 3.0);
    return dark_ ? dark : light;
}

QColor Appearance::link() const {
    static const QColor light = readableOn(Palette::blue(), designSurfaces(false));
    static const QColor dark = readableOn(Palette::blue(), designSurfaces(true));
    return dark_ ? dark : light;
}

bool Appearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        recompute();
    return false;
}

void Appearance::recompute() {
    bool dark = false;
    const std::optional<ColorScheme::Preference> preference =
        scheme_ ? scheme_->preference() : std::nullopt;
    // A forced value wins over the desktop's preference; the palette decides only when neither
    // says anything. Without an application, the fallback is light.
    if (forced_) {
        dark = *forced_;
    } else if (preference && *preference != ColorScheme::Preference::noPreference) {
        dark = *preference == ColorScheme::Preference::dark;
    } else if (qGuiApp) {
        dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    }
    if (dark == dark_)
        return;
    // Stored before the palette is set: that can send ApplicationPaletteChange back through
    // eventFilter, and the nested recompute must compare with the new value.
    dark_ = dark;
    applyPalette();
    emit changed();
}

} // namespace velquin
