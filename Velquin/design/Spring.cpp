/*
 * Plays a damped spring's path as a timed animation. The constructor sets the duration from the
 * settling time and keeps the easing linear, so that interpolated() receives plain elapsed time,
 * turns it into seconds and asks position() for the spring's place.
 */
#include "Spring.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velquin {

// Both values are divisors later on: the lower bounds keep the frequency and the settling time
// finite.
SpringAnimation::SpringAnimation(double response, double dampingFraction, QObject* parent)
    : QVariantAnimation(parent), response_(std::max(0.01, response)),
      damping_(std::clamp(dampingFraction, 0.05, 1.0)) {
    setDuration(settleMilliseconds(response_, damping_));
    setEasingCurve(QEasingCurve::Linear);
}

double SpringAnimation::position(double t, double response, double dampingFraction) {
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = dampingFraction;
    if (zeta >= 1.0) // critically damped
        return 1.0 - std::exp(-omega * t) * (1.0 + omega * t);
    // Damping below 1 is required here, as at 1 this frequency is zero and the next step divides
    // by it.
    const double omegaD = omega * std::sqrt(1.0 - zeta * zeta);
    return 1.0 - std::exp(-zeta * omega * t) *
                     (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
}

// Response 0.5 with damping 1 gives ln(1000) / 12.57 * 1.4 = 0.77 s, so 770 ms.
int SpringAnimation::settleMilliseconds(double response, double dampingFraction) {
    const double omega = 2 * std::numbers::pi / response;
    const double decay = std::min(1.0, dampingFraction) * omega;
    // The envelope falls below a thousandth (a little longer when critically damped).
    const double seconds = std::log(1000.0) / decay * (dampingFraction >= 1.0 ? 1.4 : 1.0);
    return std::max(1, int(std::lround(seconds * 1000)));
}

void SpringAnimation::animateTo(const QVariant& from, const QVariant& to) {
    // Read before the restart resets it. The place carries over but the speed does not: the new
    // run starts from rest.
    const QVariant origin = state() == Running ? currentValue() : from;
    stop();
    setStartValue(origin);
    setEndValue(to);
    start();
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to,
                                       qreal progress) const {
    if (progress >= 1.0)
        return to;
    const double eased = position(progress * duration() / 1000.0, response_, damping_);
    // Below damping 1 this can exceed 1, which carries numeric values past the target and back.
    return QVariantAnimation::interpolated(from, to, eased);
}

} // namespace velquin
