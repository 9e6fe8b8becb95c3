#pragma once

#include <QVariantAnimation>

namespace velquin {

/// A damped spring from one value to another, as a Qt animation: `response` is the period of the
/// undamped spring in seconds, `dampingFraction` how much it is damped (1: no overshoot). It runs
/// until the spring has settled to within a thousandth, then stops on the end value exactly.
class SpringAnimation : public QVariantAnimation {
    Q_OBJECT
public:
    SpringAnimation(double response, double dampingFraction, QObject* parent = nullptr);

    /// Where the spring stands at `seconds` on the way from 0 to 1.
    static double position(double seconds, double response, double dampingFraction);
    /// How long the spring takes to settle, in milliseconds.
    static int settleMilliseconds(double response, double dampingFraction);

    /// Starts from where the value is now (or `from` when not running) toward `to`.
    void animateTo(const QVariant& from, const QVariant& to);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    double response_;
    double damping_;
};

} // namespace velquin
