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

    /// The colour of text and lines, at an opacity.
    QColor primary(double opacity = 1.0) const;
    /// Text that comes second (hints, subtitles).
    QColor secondary() const { return primary(dark_ ? 0.6 : 0.55); }
    /// Text that comes third (the version line).
    QColor tertiary() const { return primary(dark_ ? 0.38 : 0.32); }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Appearance();
    void recompute();

    QPointer<ColorScheme> scheme_;
    std::optional<bool> forced_;
    bool dark_ = false;
};

} // namespace velquin
