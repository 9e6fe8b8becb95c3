/*
 * Runs a checkable capsule switch whose knob position, knob_, is kept apart from the checked
 * state. A click or Space comes in through nextCheckState and a value set in code through
 * checkStateSet; both end in moveKnob, which springs knob_ to its target or jumps there. Each tick
 * of the spring stores knob_ and asks for a repaint. paintEvent draws directly while the spring
 * runs and reuses a cached picture once it rests, so any changing state that draw reads has to be
 * part of the cache key.
 */
#include "GlossySwitch.h"

#include "Appearance.h"
#include "DesignAccessibility.h"
#include "FocusRing.h"
#include "GlassSurface.h"
#include "HandCursor.h"
#include "Palette.h"
#include "Spring.h"

#include <QPainter>

namespace velquin {

namespace {
// Room around the track for the glow.
constexpr int margin = 5;
} // namespace

GlossySwitch::GlossySwitch(QColor tint, QWidget* parent)
    : QAbstractButton(parent), tint_(std::move(tint)),
      spring_(new SpringAnimation(0.3, 0.7, this)) {
    installDesignAccessibility();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    HandCursor::attach(this);
    FocusRing::attach(this);
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        knob_ = value.toDouble();
        update();
    });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

QSize GlossySwitch::sizeHint() const {
    // The 42 by 24 track with 5 pixels on each side gives 52 by 34; draw relies on this room,
    // since the glow falls outside the track.
    return trackSize + QSize(2 * margin, 2 * margin);
}

QRectF GlossySwitch::trackRect() const {
    const QPointF center = QRectF(rect()).center();
    return QRectF(center.x() - trackSize.width() / 2.0, center.y() - trackSize.height() / 2.0,
                  trackSize.width(), trackSize.height());
}

// Narrows the click target from the whole widget to the capsule: a press in the glow margin or in
// the cut-off corners of the track does nothing.
bool GlossySwitch::hitButton(const QPoint& position) const {
    return roundedRect(trackRect(), trackSize.height() / 2.0).contains(position);
}

void GlossySwitch::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GlossySwitch::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GlossySwitch::checkStateSet() {
    // A value set from outside (a binding re-read) jumps there.
    moveKnob(false);
}

void GlossySwitch::nextCheckState() {
    // A click or Space springs the knob over.
    QAbstractButton::nextCheckState();
    // Must follow the base call, which flips the state that moveKnob reads as its target.
    moveKnob(true);
}

void GlossySwitch::moveKnob(bool animated) {
    const double target = isChecked() ? 1.0 : 0.0;
    // Already on the way there (a click, then the value read back): let it spring on.
    if (spring_->state() == QAbstractAnimation::Running && spring_->endValue().toDouble() == target)
        return;
    if (!animated) {
        // Stopped before knob_ is written, or the next tick would overwrite the jump with a
        // position on the old path.
        spring_->stop();
        knob_ = target;
        update();
        return;
    }
    // Starts from where the knob stands now, so a second click at 0.6 turns it back from 0.6
    // without a leap to the end.
    spring_->animateTo(knob_, target);
}

void GlossySwitch::paintEvent(QPaintEvent*) {
    QPainter widgetPainter(this);
    const auto drawFaded = [this](QPainter& painter) {
        paintFaded(painter, this, isEnabled() ? 1.0 : 0.5,
                   [this](QPainter& inner) { draw(inner); });
    };
    // Drawn once for its size, state and look while the knob is still.
    const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6%7")
                            .arg(width())
                            .arg(height())
                            .arg(knob_)
                            .arg(isChecked())
                            .arg(hovering_)
                            .arg(Appearance::shared().isDark())
                            .arg(isEnabled());
    // tint_ is not in the key because it is set in the constructor and not changed after; a setter
    // for it would have to add it.
    cache_.paintWhileStill(widgetPainter, QRectF(rect()), key, drawFaded,
                           spring_->state() == QAbstractAnimation::Running);
    // Painted outside the cache, so a focus change needs no new picture. The ring's radius grows
    // with its distance, 12 + 3 = 15, which keeps it parallel to the capsule.
    const double ring = 3;
    FocusRing::paint(widgetPainter, this, trackRect().adjusted(-ring, -ring, ring, ring),
                     trackSize.height() / 2.0 + ring);
}

void GlossySwitch::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const double radius = track.height() / 2;
    const QPainterPath capsule = roundedRect(track, radius);
    const bool on = isChecked();
    if (on) {
        QColor glow = tint_;
        glow.setAlphaF(hovering_ ? 0.45f : 0.25f);
        paintShadow(painter, track, radius, glow, 6, QPointF(0, 2));
    }
    if (on) {
        painter.fillPath(capsule, toneGradient(tint_, track));
    } else {
        // As dark as an edge: the track reads against its card, the knob against the track.
        painter.fillPath(capsule, Appearance::shared().boundary());
    }
    QLinearGradient gloss(track.topLeft(), QPointF(track.left(), track.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 89));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    // Plus adds the white to the tone below and so brightens it; the mode is put back before the
    // rim, which is meant to blend normally.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(capsule, gloss);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    strokeInside(painter, track, radius, QColor(255, 255, 255, 89), 0.8);

    const double diameter = track.height() - 5;
    // The knob keeps 2.5 pixels from each end: its diameter is 24 - 5 = 19 and its travel 42 - 5 -
    // 19 = 18, so its left edge goes from 2.5 at off to 20.5 at on.
    const double travel = track.width() - 5 - diameter;
    const QRectF knob(track.left() + 2.5 + travel * knob_, track.top() + 2.5, diameter, diameter);
    QPainterPath circle;
    circle.addEllipse(knob);
    paintShadow(painter, knob, knob.width() / 2, QColor(0, 0, 0, 64), 2, QPointF(0, 1));
    QLinearGradient white(knob.topLeft(), knob.bottomLeft());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor::fromRgbF(0.93f, 0.93f, 0.93f));
    painter.fillPath(circle, white);
}

} // namespace velquin
