/*
 * Draws and animates one sidebar row and describes it to assistive technologies. Pointer and
 * selection changes meet in `settle()`, which picks the spring's target; each spring value updates
 * the hover fill and chip scale and asks for a repaint, and painting only reads that state.
 */
#include "SidebarRow.h"

#include "design/Appearance.h"
#include "design/FocusRing.h"
#include "design/GlassSurface.h"
#include "design/HandCursor.h"
#include "design/IconChip.h"
#include "design/Palette.h"
#include "design/Spring.h"
#include "design/Symbols.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velquin {

namespace {
// The title's room: after the chip, before the edge and the badge's dot.
constexpr double textLeft = 8 + 24 + 10;
constexpr double textRight = 8;
// Added to `textRight` this keeps 22 pixels free: 8 at the edge, 8 for the dot, and 6 between dot
// and title.
constexpr double badgeRoom = 8 + 6;

/// A page tab, selected or not, that a screen reader can press.
class AccessibleSidebarRow : public QAccessibleWidget {
public:
    explicit AccessibleSidebarRow(SidebarRow* row) : QAccessibleWidget(row, QAccessible::PageTab) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<SidebarRow*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = static_cast<SidebarRow*>(widget())->isSelected();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Goes through the button's own click, so listeners get the same signal as from a mouse
        // press.
        if (action == pressAction())
            static_cast<SidebarRow*>(widget())->click();
    }
};

// The name must match the meta-object's, namespace included. Null leaves other objects to Qt's
// remaining factories.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("velquin::SidebarRow") && object && object->isWidgetType())
        return new AccessibleSidebarRow(static_cast<SidebarRow*>(object));
    return nullptr;
}

} // namespace

SidebarRow::SidebarRow(SettingsTab tab, QWidget* parent)
    : QAbstractButton(parent), tab_(tab), spring_(new SpringAnimation(0.25, 0.7, this)) {
    // A static local is initialized once, so the first row installs the factory and later rows
    // don't add it again.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
    setText(settingsTab::title(tab));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(34);
    HandCursor::attach(this);
    FocusRing::attach(this);
    // One value drives both effects: at 0.5 the fill has half its strength and the chip is drawn
    // at 1.04 times its size.
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double amount = value.toDouble();
        hoverFill_ = amount;
        chipScale_ = 1.0 + 0.08 * amount;
        update();
    });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void SidebarRow::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    settle();
    // The event says which state changed, not its new value; a reader asks `state()` for that, so
    // `selected_` must already be set.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

void SidebarRow::setBadge(bool badge) {
    if (badge == badge_)
        return;
    badge_ = badge;
    update();
}

void SidebarRow::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    settle();
    QAbstractButton::enterEvent(event);
}

void SidebarRow::leaveEvent(QEvent* event) {
    hovering_ = false;
    settle();
    QAbstractButton::leaveEvent(event);
}

// Starts from the present fill, so a pointer leaving halfway through the growth turns the motion
// around without a jump.
void SidebarRow::settle() {
    // The selected row neither grows nor gets the hover fill.
    spring_->animateTo(hoverFill_, hovering_ && !selected_ ? 1.0 : 0.0);
}

QSize SidebarRow::sizeHint() const {
    // With a title 100 wide the sum is 42 + 100 + 8 = 150, so 212 wins; at 170 with a badge it is
    // 234.
    const QFontMetricsF metrics(uiFont(13, QFont::DemiBold));
    const double needed =
        textLeft + metrics.horizontalAdvance(text()) + textRight + (badge_ ? badgeRoom : 0);
    return {std::max(212, int(std::ceil(needed))), 34};
}

void SidebarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance& appearance = Appearance::shared();
    const QRectF area(rect());
    // Selection hides the fill at once, even while the spring is still running down.
    if (hoverFill_ > 0.001 && !selected_)
        painter.fillPath(roundedRect(area, 10), appearance.primary(0.05 * hoverFill_));
    const QPointF chipCenter(8 + 12, area.center().y());
    painter.save();
    // The origin moves to the chip's center so that scaling grows it evenly around its middle;
    // restoring afterwards keeps the title unscaled.
    painter.translate(chipCenter);
    painter.scale(chipScale_, chipScale_);
    IconChip::paint(painter, QRectF(-12, -12, 24, 24), settingsTab::symbol(tab_),
                    settingsTab::accent(tab_));
    painter.restore();
    const QFont font = uiFont(13, selected_ ? QFont::DemiBold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(appearance.primary());
    FocusRing::paint(painter, this, area, 10);
    // In a row 212 wide the title may run from 42 to 204, or to 190 with a badge; longer text is
    // elided.
    const double right = area.right() - textRight - (badge_ ? badgeRoom : 0);
    painter.drawText(QRectF(textLeft, 0, right - textLeft, area.height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, right - textLeft));
    if (badge_) {
        const QRectF dot(area.right() - 8 - 8, area.center().y() - 4, 8, 8);
        QPainterPath circle;
        circle.addEllipse(dot);
        QColor glow = Palette::amber();
        glow.setAlphaF(0.7f);
        // The glow is painted first, so the dot covers its middle.
        paintShadow(painter, dot, dot.width() / 2, glow, 3, QPointF(0, 0));
        painter.fillPath(circle, toneGradient(Palette::amber(), dot));
    }
}

} // namespace velquin
