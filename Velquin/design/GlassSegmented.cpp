/*
 * Lays out options as child buttons, keeps the chosen one checked, and paints the glass ground and
 * the moving highlight beneath them. A click or an arrow key ends in choose(), which moves the
 * checks, starts the glide and emits chosen; setSelection() sets the same state without glide or
 * signal. The spring writes each step into highlight_ and asks for a repaint, so painting follows
 * that rectangle, not the selected index. heightForWidth() and segmentRect() both ask stackedAt(),
 * so the height a layout reserves matches the rows shown.
 */
#include "GlassSegmented.h"

#include "Appearance.h"
#include "FocusRing.h"
#include "GlassSurface.h"
#include "HandCursor.h"
#include "Palette.h"
#include "Spring.h"
#include "Symbols.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace velquin {

namespace {

constexpr double padding = 3;
constexpr double spacing = 2;
constexpr double segmentHeight = 26;
constexpr int margin = 6; // room for the capsule's shadow

/// One segment: its label drawn by itself, its highlight by the control.
class Segment : public QAbstractButton {
public:
    Segment(const GlassSegmented::Option& option, QColor selectedLabel, QWidget* parent)
        : QAbstractButton(parent), icon_(option.icon), selectedLabel_(std::move(selectedLabel)) {
        setText(option.label);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        HandCursor::attach(this);
        FocusRing::attach(this);
    }
    // Measured in bold even while unselected, because the selected label is drawn bold: checking a
    // segment then never changes the width asked for. A label 50 wide with an icon needs 50 + 24 +
    // 16 = 90; the 16 is the 11 + 5 that paintEvent() sets aside for the icon.
    double naturalWidth() const {
        const QFontMetricsF metrics(uiFont(12.5, QFont::Bold));
        return metrics.horizontalAdvance(text()) + 24 + (icon_.isEmpty() ? 0 : 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const QColor color = selected ? selectedLabel_ : Appearance::shared().primary(0.75);
        const QFont font = uiFont(12.5, selected ? QFont::Bold : QFont::Medium);
        const QFontMetricsF metrics(font);
        const double textWidth = metrics.horizontalAdvance(text());
        const double iconWidth = icon_.isEmpty() ? 0 : 11 + 5;
        const QRectF area(rect());
        double x = area.center().x() - (textWidth + iconWidth) / 2;
        if (!icon_.isEmpty()) {
            Symbols::paint(painter, icon_, QPointF(x + 5.5, area.center().y()), 13, color);
            x += iconWidth;
        }
        painter.setFont(font);
        painter.setPen(color);
        // drawText takes the baseline. With an ascent of 12 and a descent of 4 it lies 4 below the
        // centre, and the text reaches 8 to either side.
        painter.drawText(QPointF(x, area.center().y() + (metrics.ascent() - metrics.descent()) / 2),
                         text());
    }
    bool hitButton(const QPoint& position) const override {
        return roundedRect(QRectF(rect()), height() / 2.0).contains(position);
    }

private:
    QString icon_;
    QColor selectedLabel_;
};

} // namespace

GlassSegmented::GlassSegmented(QList<Option> options, QColor tint, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), tint_(std::move(tint)),
      spring_(new SpringAnimation(0.32, 0.78, this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::NoFocus);
    for (qsizetype i = 0; i < options_.size(); ++i) {
        auto* segment = new Segment(options_[i], filledColors(tint_).label, this);
        segment->installEventFilter(this);
        connect(segment, &QAbstractButton::clicked, this, [this, i] { choose(int(i)); });
        segments_ << segment;
    }
    connect(spring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlight_ = value.toRectF();
        update();
    });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

QVariant GlassSegmented::selection() const {
    return selected_ >= 0 ? options_[selected_].value : QVariant();
}

// Of several options with an equal value the last one wins; with no match the index stays -1,
// which hides the highlight. The early return also lets a slot of chosen pass the same value back
// without cutting the glide short.
void GlassSegmented::setSelection(const QVariant& value) {
    int index = -1;
    for (qsizetype i = 0; i < options_.size(); ++i) {
        if (options_[i].value == value)
            index = int(i);
    }
    // Already there (perhaps gliding there): nothing to do.
    if (index == selected_ && !highlight_.isNull())
        return;
    selected_ = index;
    for (qsizetype i = 0; i < segments_.size(); ++i)
        segments_[i]->setChecked(i == selected_);
    placeHighlight(false);
}

void GlassSegmented::choose(int index) {
    const bool moved = index != selected_;
    selected_ = index;
    // A checkable button toggles itself before clicked arrives, so a click on the selected segment
    // has just unchecked it. This loop checks it again and must run even when the choice did not
    // move.
    for (qsizetype i = 0; i < segments_.size(); ++i)
        segments_[i]->setChecked(i == selected_);
    if (moved)
        placeHighlight(true);
    emit chosen(options_[index].value);
}

double GlassSegmented::widestLabel() const {
    double widest = 0;
    for (QAbstractButton* segment : segments_)
        widest = std::max(widest, static_cast<Segment*>(segment)->naturalWidth());
    return widest;
}

// Each segment gets the width of the widest. Three with a widest of 80 need 240 + 4 + 6 = 250,
// with the margins 262, by 26 + 6 + 12 = 44.
QSize GlassSegmented::sizeHint() const {
    const qsizetype count = segments_.size();
    const double width = widestLabel() * count + spacing * (count - 1) + 2 * padding;
    return QSize(int(std::ceil(width)) + 2 * margin, int(segmentHeight + 2 * padding) + 2 * margin);
}

QSize GlassSegmented::minimumSizeHint() const {
    return QSize(int(std::ceil(widestLabel() + 2 * padding)) + 2 * margin, heightForWidth(0));
}

// sizeHint() does not look at the present width, so the answer cannot flip back and forth during
// layout. In its example 262 is side by side and 261 stacked.
bool GlassSegmented::stackedAt(int width) const {
    return width < sizeHint().width();
}

bool GlassSegmented::hasHeightForWidth() const {
    return true;
}

// Three stacked segments take 78 + 4 + 6 + 12 = 100.
int GlassSegmented::heightForWidth(int width) const {
    const qsizetype rows = stackedAt(width) ? segments_.size() : 1;
    const double height = segmentHeight * rows + spacing * (rows - 1) + 2 * padding;
    return int(std::ceil(height)) + 2 * margin;
}

// The gaps are taken out before the width is shared. At a width of 262 three segments have 244
// inside, so each is (244 - 4) / 3 = 80 wide and the second starts at 9 + 82 = 91.
QRectF GlassSegmented::segmentRect(int index) const {
    const QRectF inner = QRectF(rect()).adjusted(margin + padding, margin + padding,
                                                 -margin - padding, -margin - padding);
    if (stackedAt(width()))
        return QRectF(inner.left(), inner.top() + index * (segmentHeight + spacing), inner.width(),
                      segmentHeight);
    const int count = int(segments_.size());
    const double width = count > 0 ? (inner.width() - spacing * (count - 1)) / count : 0;
    return QRectF(inner.left() + index * (width + spacing), inner.top(), width, segmentHeight);
}

// An animated move starts from the present highlight_, so a choice made in mid-glide goes on from
// there; without a highlight there is nothing to glide from and it appears in place. The other
// paths stop the spring first, or its next value would overwrite highlight_.
void GlassSegmented::placeHighlight(bool animated) {
    if (selected_ < 0) {
        spring_->stop();
        highlight_ = QRectF();
        update();
        return;
    }
    const QRectF target = segmentRect(selected_);
    if (animated && !highlight_.isNull()) {
        spring_->animateTo(highlight_, target);
    } else {
        spring_->stop();
        highlight_ = target;
        update();
    }
}

// A resize makes the target of a running glide out of date, so the highlight jumps to its new
// place. The buttons get whole-pixel rectangles enclosing the exact ones; the highlight keeps the
// fractions.
void GlassSegmented::resizeEvent(QResizeEvent*) {
    for (qsizetype i = 0; i < segments_.size(); ++i)
        segments_[i]->setGeometry(segmentRect(int(i)).toAlignedRect());
    placeHighlight(false);
}

void GlassSegmented::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

bool GlassSegmented::eventFilter(QObject* watched, QEvent* event) {
    // The focus ring is drawn here, around the segment, where the segment itself cannot draw.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
        event->type() == QEvent::MouseButtonPress)
        update();
    // The arrow keys move between segments, as in a radio group.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const qsizetype at = segments_.indexOf(static_cast<QAbstractButton*>(watched));
        const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
        const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
        if (at >= 0 && (forward || back)) {
            const qsizetype next = at + (forward ? 1 : -1);
            // There is no wrapping. At either end the key is still consumed, which keeps the
            // button's own arrow key handling from moving the focus. click() emits clicked and so
            // leads to choose().
            if (next >= 0 && next < segments_.size()) {
                segments_[next]->setFocus(Qt::TabFocusReason);
                segments_[next]->click();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GlassSegmented::paintEvent(QPaintEvent*) {
    QPainter widgetPainter(this);
    const auto drawFaded = [this](QPainter& painter) {
        paintFaded(painter, this, isEnabled() ? 1.0 : 0.6,
                   [this](QPainter& inner) { draw(inner); });
    };
    // Drawn once for its size, highlight and look while the highlight is still.
    const QString key = QStringLiteral("%1x%2 %3,%4 %5x%6 %7%8")
                            .arg(width())
                            .arg(height())
                            .arg(highlight_.x())
                            .arg(highlight_.y())
                            .arg(highlight_.width())
                            .arg(highlight_.height())
                            .arg(Appearance::shared().isDark())
                            .arg(isEnabled());
    // The key must hold all that changes the drawing, or an old picture would be shown. tint_ is
    // set only in the constructor and so is not in it.
    cache_.paintWhileStill(widgetPainter, QRectF(rect()), key, drawFaded,
                           spring_->state() == QAbstractAnimation::Running);
    // Focus is not part of the key, so the rings are painted outside the cached picture.
    for (QAbstractButton* segment : std::as_const(segments_)) {
        if (!FocusRing::shows(segment))
            continue;
        const double ring = 2.5;
        const QRectF around = QRectF(segment->geometry()).adjusted(-ring, -ring, ring, ring);
        FocusRing::paint(widgetPainter, segment, around, around.height() / 2);
    }
}

void GlassSegmented::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // A capsule side by side, a rounded box stacked.
    const double ground = segmentHeight / 2 + padding;
    // The radius, 26 / 2 + 3 = 16, is half the 32 of a single row. A stack keeps it, concentric
    // with the highlight's 13 at a distance of 3.
    paintGlassSurface(painter, capsule, ground, tint_, 0.08);
    strokeInside(painter, capsule, ground, Appearance::shared().boundary(), 1);
    if (highlight_.isNull())
        return;
    const double radius = highlight_.height() / 2;
    const QPainterPath shape = roundedRect(highlight_, radius);
    QColor shadow = tint_;
    shadow.setAlphaF(0.4f);
    paintShadow(painter, highlight_, radius, shadow, 5, QPointF(0, 2));
    painter.fillPath(shape, toneGradient(filledColors(tint_).fill, highlight_));
    // The gloss fades to nothing at mid-height and stays clear below. Plus adds its light to the
    // tone beneath.
    QLinearGradient gloss(highlight_.topLeft(),
                          QPointF(highlight_.left(), highlight_.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 89));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(shape, gloss);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace velquin
