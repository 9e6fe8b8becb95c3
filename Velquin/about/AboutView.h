#pragma once

#include "design/PaintCache.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace velquin {

class SpringAnimation;
class UrlOpener;

/// The About window's content: icon, name, version, tagline, description, privacy note and the
/// maker's credit, over the backdrop. It fades in while the icon grows and turns upright, each
/// time a new view is shown.
class AboutView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize contentSize{360, 494};

    AboutView(UrlOpener& opener, QWidget* parent = nullptr);

    /// Whether the entrance has begun.
    bool appeared() const { return appeared_; }
    /// Whether the entrance is still moving.
    bool animating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void step(double progress);

    /// Where the icon goes; the view paints it there, so that its shadow may spread freely.
    QWidget* iconSlot_;
    double iconScale_ = 1.0;
    double iconDegrees_ = 0;
    /// The backdrop, drawn once per size and appearance.
    PaintCache backdrop_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    SpringAnimation* spring_;
    bool appeared_ = false;
};

} // namespace velquin
