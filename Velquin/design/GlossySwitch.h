#pragma once

#include "PaintCache.h"

#include <QAbstractButton>
#include <QColor>

namespace velquin {

class SpringAnimation;

/// An on/off switch: a capsule track in the tint's tone gradient when on (the grey of control edges
/// when off), a gloss and a rim, a white knob that springs to the other end, a glow when on. It is
/// a checkable button for the keyboard (Space) and for assistive technologies.
class GlossySwitch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr QSize trackSize{42, 24};

    explicit GlossySwitch(QColor tint, QWidget* parent = nullptr);

    QColor tint() const { return tint_; }
    /// Where the knob stands, from 0 (off) to 1 (on); between while it moves.
    double knobPosition() const { return knob_; }
    bool isHovered() const { return hovering_; }

    QSize sizeHint() const override;
    /// The track itself, within the widget.
    QRectF trackRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void moveKnob(bool animated);
    void draw(QPainter& painter);

    QColor tint_;
    double knob_ = 0;
    bool hovering_ = false;
    SpringAnimation* spring_;
    PaintCache cache_;
};

} // namespace velquin
