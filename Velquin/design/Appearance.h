#pragma once

#include "platform/ColorScheme.h"

#include <QColor>
#include <QObject>
#include <QPointer>

namespace velquin {

/// Light or dark: what the desktop prefers (the portal's colour scheme) or, when it states no
/// preference, what the lightness of the palette's window colour says. Every designed window
/// reads it when it paints and repaints when it changes. Main thread only.
class Appearance : public QObject {
    Q_OBJECT
public:
    /// The process's appearance.
    static Appearance& shared();

    bool isDark() const { return dark_; }
    /// Follows `scheme` from now on (none: only the palette).
    void follow(ColorScheme* scheme);
    /// Forces an appearance, or (none) goes back to following the desktop.
    void setForced(std::optional<bool> dark);
    /// Gives the application Velquin's palette for the appearance in force, now and whenever it
    /// changes, so that what the toolkit draws (menus, popups, tool tips, dialogs) matches.
    void applyToApplication(bool apply = true);

    /// The colour of text and lines, at an opacity.
    QColor primary(double opacity = 1.0) const { return primaryFor(dark_, opacity); }
    /// Text that comes second (hints, subtitles): at least 4.5:1 against the window's surfaces.
    QColor secondary() const { return secondaryFor(dark_); }
    /// The same for the one appearance or the other, whichever is in force (for what follows
    /// another program's colours, such as a menu opened from its panel).
    static QColor primaryFor(bool dark, double opacity = 1.0);
    static QColor secondaryFor(bool dark) { return primaryFor(dark, dark ? 0.66 : 0.68); }
    /// Text that comes third (the version line), as readable.
    QColor tertiary() const { return primary(dark_ ? 0.58 : 0.64); }
    /// The edge of a control that is not filled (an off switch's track, a box, a field, a check
    /// box): at least 3:1 against the window's surfaces.
    QColor boundary() const;
    /// The ring around the control that has the keyboard focus, in the accent colour, as visible.
    QColor focusRing() const;
    /// Links, in blue, readable as text.
    QColor link() const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Appearance();
    void recompute();
    void applyPalette();

    QPointer<ColorScheme> scheme_;
    std::optional<bool> forced_;
    bool dark_ = false;
    bool appliesPalette_ = false;
};

} // namespace velquin
