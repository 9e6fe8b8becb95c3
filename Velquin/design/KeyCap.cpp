/*
 * Draws a row of key caps from a list of names. capWidth measures each cap for both sizeHint and
 * draw, so the space asked for and the space painted agree. paintEvent keeps the row as a cached
 * picture until the look, the keys, the spacing or the size changes.
 */
#include "KeyCap.h"

#include "Appearance.h"
#include "DesignAccessibility.h"
#include "GlassSurface.h"
#include "Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace velquin {

KeyCap::KeyCap(QString key, QWidget* parent) : KeyCap(QStringList{std::move(key)}, 4, parent) {}

KeyCap::KeyCap(QStringList keys, int spacing, QWidget* parent)
    : QWidget(parent), keys_(std::move(keys)), spacing_(spacing) {
    installDesignAccessibility();
    setAccessibleName(keys_.join(QString()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

double KeyCap::capWidth(const QString& key) const {
    const QFontMetricsF metrics(uiFont(12, QFont::DemiBold));
    // Short names share a minimum width: an advance of 10 gives 24, one of 30 gives 38.
    return std::max(24.0, metrics.horizontalAdvance(key) + 8);
}

QSize KeyCap::sizeHint() const {
    double width = 0;
    for (const QString& key : keys_)
        width += capWidth(key);
    // Gaps lie between caps, so three keys have two; the lower bound keeps an empty list from
    // giving a negative width.
    width += spacing_ * std::max<qsizetype>(0, keys_.size() - 1);
    // Two more pixels below for the caps' lower edge.
    return QSize(int(std::ceil(width)), 22 + 2);
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool dark = Appearance::shared().isDark();
    // The null character between names keeps the keys "A", "B" apart from a single key "AB", which
    // would draw differently.
    cache_.paint(painter, QRectF(rect()),
                 QString::number(dark) + keys_.join(QChar(0)) + QString::number(spacing_),
                 [this](QPainter& cached) { draw(cached); });
}

void KeyCap::draw(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance& appearance = Appearance::shared();
    painter.setFont(uiFont(12, QFont::DemiBold));
    double x = 0;
    for (const QString& key : keys_) {
        const QRectF cap(x, 0, capWidth(key), 22);
        const QPainterPath shape = roundedRect(cap, 6);
        // An unblurred shadow 1.5 pixels down forms the lower edge; it ends at 23.5, within the
        // height of 24.
        paintShadow(painter, shape, QColor(0, 0, 0, 31), 0, QPointF(0, 1.5));
        painter.fillPath(shape,
                         appearance.isDark() ? QColor(255, 255, 255, 31) : QColor(Qt::white));
        strokeInside(painter, cap, 6, appearance.primary(0.12), 0.8);
        painter.setPen(appearance.primary());
        painter.drawText(cap, Qt::AlignCenter, key);
        x += cap.width() + spacing_;
    }
}

} // namespace velquin
