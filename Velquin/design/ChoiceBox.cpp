/*
 * Paints a push button as a rounded box with an icon, the current text and a chevron, and leaves
 * opening the menu to QPushButton. Entering and leaving drive a spring whose value lands in
 * hover_, which tints the edge and switches the shadow. The box is inset by a margin on all sides,
 * and size hint, menu width and painting have to agree on it.
 */
#include "ChoiceBox.h"

#include "Appearance.h"
#include "FocusRing.h"
#include "GlassSurface.h"
#include "HandCursor.h"
#include "Palette.h"
#include "Spring.h"
#include "Symbols.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace velquin {

namespace {
constexpr int margin = 5; // room for the shadow
} // namespace

ChoiceBox::ChoiceBox(QString icon, QColor color, QWidget* parent)
    : QPushButton(parent), icon_(std::move(icon)), color_(std::move(color)),
      spring_(new SpringAnimation(0.25, 0.7, this)) {
    setFlat(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    HandCursor::attach(this);
    FocusRing::attach(this);
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hover_ = value.toDouble();
        update();
    });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

// Replaces any earlier menu, which is deleted once control is back in the event loop. The new menu
// must not be null.
void ChoiceBox::setChoices(QMenu* menu) {
    if (QMenu* old = this->menu())
        old->deleteLater();
    // The flags are passed along because setParent without them would clear the popup type and
    // embed the menu in the box.
    menu->setParent(this, menu->windowFlags());
    // The list opens as wide as the box at least.
    connect(menu, &QMenu::aboutToShow, this,
            [this, menu] { menu->setMinimumWidth(width() - 2 * margin); });
    setMenu(menu);
}

QSize ChoiceBox::sizeHint() const {
    const QFontMetricsF metrics(uiFont(13, QFont::Medium));
    // Inset, icon, gap, text, gaps, chevron, inset, matching the positions in draw. A text 80 wide
    // gives 154, and with both margins the hint is 164 by 42.
    const double width = 11 + 18 + 9 + metrics.horizontalAdvance(text()) + 9 + 4 + 12 + 11;
    return QSize(int(std::ceil(width)) + 2 * margin, 32 + 2 * margin);
}

void ChoiceBox::enterEvent(QEnterEvent* event) {
    // Starts from the current hover_, so a pointer that turns back midway causes no jump.
    spring_->animateTo(hover_, 1.0);
    QPushButton::enterEvent(event);
}

void ChoiceBox::leaveEvent(QEvent* event) {
    spring_->animateTo(hover_, 0.0);
    QPushButton::leaveEvent(event);
}

void ChoiceBox::paintEvent(QPaintEvent*) {
    QPainter widgetPainter(this);
    paintFaded(widgetPainter, this, isEnabled() ? 1.0 : 0.6,
               [this](QPainter& painter) { draw(painter); });
    // The ring lies 3 outside the box, 2 from the widget's edge, and its radius grows by the same
    // 3 to stay parallel to the corner. It is drawn after the faded content, at full strength.
    const double ring = 3;
    FocusRing::paint(
        widgetPainter, this,
        QRectF(rect()).adjusted(margin - ring, margin - ring, ring - margin, ring - margin),
        10 + ring);
}

void ChoiceBox::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const Appearance& appearance = Appearance::shared();
    const QRectF box = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const QPainterPath shape = roundedRect(box, 10);
    // A disabled box ignores the spring. The edge blends gradually with this value, while the
    // shadow switches at one half.
    const double hover = enabled ? hover_ : 0;
    QColor shadow = hover > 0.5 ? color_ : QColor(Qt::black);
    shadow.setAlphaF(hover > 0.5 ? 0.25f : 0.08f);
    paintShadow(painter, box, 10, shadow, hover > 0.5 ? 8 : 4, QPointF(0, 2));
    painter.fillPath(shape,
                     appearance.isDark() ? QColor(255, 255, 255, 26) : QColor(255, 255, 255, 235));
    // An edge that reads against the card, taking the accent under the pointer.
    QColor accent = color_;
    accent.setAlphaF(0.75f);
    strokeInside(painter, box, 10, mix(appearance.boundary(), accent, hover), 1);

    double x = box.left() + 11;
    Symbols::paint(painter, icon_, QPointF(x + 9, box.center().y()), 15, color_);
    x += 18 + 9;
    const QFont font = uiFont(13, QFont::Medium);
    const QFontMetricsF metrics(font);
    // The chevron's centre; the text must end 10 before it. At width 164 that is 142, and text
    // starting at 43 has 89 to use. The lower bound of 0 covers a box too narrow for any text.
    const double chevronX = box.right() - 11 - 6;
    const QString shown =
        metrics.elidedText(text(), Qt::ElideRight, std::max(0.0, chevronX - 10 - x));
    painter.setFont(font);
    painter.setPen(appearance.primary());
    // drawText takes the baseline: ascent 12 and descent 4 put it 4 below the middle.
    painter.drawText(QPointF(x, box.center().y() + (metrics.ascent() - metrics.descent()) / 2),
                     shown);
    Symbols::paint(painter, QStringLiteral("unfold_more"), QPointF(chevronX, box.center().y()), 13,
                   appearance.secondary());
}

} // namespace velquin
