#include "tray/MenuHeaderView.h"

#include "design/Appearance.h"
#include "design/Artwork.h"
#include "design/GlassSurface.h"
#include "design/Palette.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velquin {

MenuHeaderView::MenuHeaderView(bool ready, QWidget* parent) : QWidget(parent), ready_(ready) {
    setMinimumSize(sizeHint());
    setAccessibleName(headerText(ready_));
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

QString MenuHeaderView::headerText(bool ready) {
    return text(ready ? "menu.header.ready" : "menu.header.needsAccess");
}

// The early return spares a repaint when nothing changed. The accessible name is renewed here
// because painted text is invisible to screen readers.
void MenuHeaderView::setReady(bool ready) {
    if (ready == ready_)
        return;
    ready_ = ready;
    setAccessibleName(headerText(ready_));
    update();
}

void MenuHeaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(14, 6, -12, -6);
    const double middle = area.center().y();

    paintAppIcon(painter, QRectF(area.left(), middle - 15, 30, 30));

    // The status badge, at the trailing edge.
    const FilledColors status = filledColors(ready_ ? Palette::green() : Palette::amber());
    const QString badgeText = text(ready_ ? "menu.status.ready" : "menu.status.needsAccess");
    const QFont badgeFont = uiFont(11, QFont::Bold);
    const QFontMetricsF badgeMetrics(badgeFont);
    const double badgeHeight = badgeMetrics.height() + 7;
    const double badgeWidth = 9 + 6 + 5 + badgeMetrics.horizontalAdvance(badgeText) + 9;
    const QRectF badge(area.right() - badgeWidth, middle - badgeHeight / 2, badgeWidth,
                       badgeHeight);
    const QPainterPath capsule = roundedRect(badge, badgeHeight / 2);
    QColor shadow = status.fill;
    shadow.setAlphaF(0.45f);
    paintShadow(painter, badge, badgeHeight / 2, shadow, 4, QPointF(0, 1));
    painter.fillPath(capsule, toneGradient(status.fill, badge));
    QLinearGradient gloss(badge.topLeft(), QPointF(badge.left(), badge.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 97));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(capsule, gloss);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(255, 255, 255, 115), 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(capsule);
    const QPointF dot(badge.left() + 9 + 3, middle);
    QPainterPath dotShape;
    dotShape.addEllipse(dot, 3, 3);
    QColor halo = status.label;
    halo.setAlphaF(0.8f);
    paintShadow(painter, QRectF(dot - QPointF(3, 3), QSizeF(6, 6)), 3, halo, 2, QPointF(0, 0));
    painter.fillPath(dotShape, status.label);
    painter.setFont(badgeFont);
    painter.setPen(status.label);
    painter.drawText(QRectF(dot.x() + 3 + 5, badge.top(), badgeWidth, badge.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, badgeText);

    // Name and state, one line each, between the icon and the badge.
    const double textLeft = area.left() + 30 + 10;
    const double textWidth = std::max(0.0, badge.left() - 12 - textLeft);
    const QFont nameFont = uiFont(13, QFont::Bold);
    const QFont stateFont = uiFont(11, QFont::Medium);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF stateMetrics(stateFont);
    const double blockHeight = nameMetrics.height() + 1 + stateMetrics.height();
    const double top = middle - blockHeight / 2;
    painter.setFont(nameFont);
    // In the menu's colours, which follow the panel it opens from.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    painter.setPen(Appearance::primaryFor(dark));
    painter.drawText(QPointF(textLeft, top + nameMetrics.ascent()), QStringLiteral("Velquin"));
    painter.setFont(stateFont);
    painter.setPen(Appearance::secondaryFor(dark));
    painter.drawText(QPointF(textLeft, top + nameMetrics.height() + 1 + stateMetrics.ascent()),
                     stateMetrics.elidedText(headerText(ready_), Qt::ElideRight, textWidth));
}

} // namespace velquin
