/*
 * Runs a checkable row with a painted box and a name that can wrap. checkScale_ goes from 0 to 1
 * and drives both the fading outline and the growing chip; a click springs it from its current
 * value, while a state set in code jumps. The size methods and paintEvent use the same text
 * insets, so the name is painted in the width its height was measured for.
 */
#include "design/LanguageCheckRow.h"

#include "design/Appearance.h"
#include "design/FocusRing.h"
#include "design/GlassSurface.h"
#include "design/HandCursor.h"
#include "design/IconChip.h"
#include "design/Palette.h"
#include "design/Spring.h"
#include "design/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace velquin {

namespace {
// Before the text: the row's inset, the check box and a gap; after it, the row's inset.
constexpr double textLeft = 6 + 17 + 9;
constexpr double textRight = 6;
// Above and below the text, and between the row and the next.
constexpr double verticalRoom = 6 + 4;

QFont nameFont(bool checked) {
    return uiFont(12.5, checked ? QFont::DemiBold : QFont::Normal);
}

/// The height the name takes at `width`, in the heavier of its weights, wrapped at words.
double textHeight(const QString& text, double width) {
    // Measured in the heavier weight even while unchecked, so that ticking the row cannot make the
    // name need another line and change the layout. The width is held to at least 1 because a very
    // narrow row leaves less than nothing after its insets.
    const QFontMetricsF metrics(nameFont(true));
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text)
        .height();
}
} // namespace

LanguageCheckRow::LanguageCheckRow(QString identifier, const QString& name, QWidget* parent)
    : QAbstractButton(parent), identifier_(std::move(identifier)),
      spring_(new SpringAnimation(0.25, 0.7, this)) {
    setText(name);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // A long name wraps onto a second line where the row is narrow.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    HandCursor::attach(this);
    FocusRing::attach(this);
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        checkScale_ = value.toDouble();
        update();
    });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

QSize LanguageCheckRow::sizeHint() const {
    const QFontMetricsF metrics(nameFont(true));
    // The size for the name on one line. The check box sets the least height: text 15 high gives
    // 17 + 10 = 27.
    return QSize(int(std::ceil(textLeft + metrics.horizontalAdvance(text()) + textRight)),
                 int(std::ceil(std::max(17.0, metrics.height()) + verticalRoom)));
}

QSize LanguageCheckRow::minimumSizeHint() const {
    // The longest word, whole.
    const QFontMetricsF metrics(nameFont(true));
    double widest = 0;
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // Lets a layout narrow the row down to its longest word; the extra lines are then asked for
    // through heightForWidth.
    return QSize(int(std::ceil(textLeft + widest + textRight)), sizeHint().height());
}

bool LanguageCheckRow::hasHeightForWidth() const {
    return true;
}

int LanguageCheckRow::heightForWidth(int width) const {
    // A row 200 wide leaves 200 - 32 - 6 = 162 for the name.
    const double text = textHeight(this->text(), width - textLeft - textRight);
    return int(std::ceil(std::max(17.0, text) + verticalRoom));
}

void LanguageCheckRow::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LanguageCheckRow::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void LanguageCheckRow::checkStateSet() {
    // Set from outside: jump, unless already on the way there.
    const double target = isChecked() ? 1.0 : 0.0;
    if (spring_->state() == QAbstractAnimation::Running && spring_->endValue().toDouble() == target)
        return;
    // The spring has to stop first, or its next tick would replace the value set here.
    spring_->stop();
    checkScale_ = target;
    update();
}

void LanguageCheckRow::nextCheckState() {
    // The base call flips the state, which the next line reads as the spring's target.
    QAbstractButton::nextCheckState();
    spring_->animateTo(checkScale_, isChecked() ? 1.0 : 0.0);
}

void LanguageCheckRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance& appearance = Appearance::shared();
    // Two pixels are left out above and below, which makes the gap of 4 between neighbouring rows
    // that verticalRoom counts.
    const QRectF area = QRectF(rect()).adjusted(0, 2, 0, -2);
    if (hovering_)
        painter.fillPath(roundedRect(area, 7), appearance.primary(0.05));
    const QRectF box(area.left() + 6, area.center().y() - 8.5, 17, 17);
    // Outline and chip cross-fade: at 0.25 the outline has opacity 0.75, and the chip has 0.25 at
    // a quarter of its size. The clamp keeps opacity in range if the spring passes its end, while
    // the scale below follows the spring unclamped.
    const double boxOpacity = 1.0 - std::clamp(checkScale_, 0.0, 1.0);
    if (boxOpacity > 0.001) {
        painter.save();
        painter.setOpacity(boxOpacity);
        strokeInside(painter, box, 5, appearance.boundary(), 1);
        painter.restore();
    }
    // Skips the chip near zero, where it would be invisible and the scaling would collapse to
    // nothing.
    if (checkScale_ > 0.001) {
        painter.save();
        painter.setOpacity(std::clamp(checkScale_, 0.0, 1.0));
        painter.translate(box.center());
        painter.scale(checkScale_, checkScale_);
        IconChip::paint(painter, QRectF(-8.5, -8.5, 17, 17), QStringLiteral("check"),
                        Palette::teal());
        painter.restore();
    }
    FocusRing::paint(painter, this, area, 7);
    // The weight follows the checked state at once, without waiting for the spring.
    painter.setFont(nameFont(isChecked()));
    painter.setPen(appearance.primary());
    const QRectF textArea(textLeft, area.top(), area.width() - textLeft - textRight, area.height());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

} // namespace velquin
