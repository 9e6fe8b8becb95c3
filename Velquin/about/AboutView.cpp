/*
 * Builds the About content as one centred column and plays its entrance. The first show starts the
 * spring; each of its values goes through `step`, which sets the opacity and the icon's size and
 * angle and asks for a repaint. `paintEvent` then draws the cached backdrop and the icon over it,
 * beneath the child widgets. When the spring settles, the opacity effect is removed.
 */
#include "about/AboutView.h"

#include "about/CreditsNorvale.h"
#include "about/VersionText.h"
#include "design/AppIconImage.h"
#include "design/Appearance.h"
#include "design/AuroraBackground.h"
#include "design/DesignLabel.h"
#include "design/Palette.h"
#include "design/Spring.h"
#include "design/Symbols.h"
#include "design/ValueBadge.h"
#include "i18n/Localization.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace velquin {

namespace {

/// A small symbol before a text.
class SymbolBadge : public QWidget {
public:
    SymbolBadge(QString symbol, QColor color, double size, QWidget* parent)
        : QWidget(parent), symbol_(std::move(symbol)), color_(std::move(color)), size_(size) {
        // Leaves 2 pixels around the symbol: size 13 gives a 17 by 17 widget.
        setFixedSize(int(size + 4), int(size + 4));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, symbol_, QRectF(rect()).center(), size_, color_);
    }

private:
    QString symbol_;
    QColor color_;
    double size_;
};

} // namespace

AboutView::AboutView(UrlOpener& opener, QWidget* parent)
    : QWidget(parent), spring_(new SpringAnimation(0.5, 0.72, this)) {
    setFixedSize(contentSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 0, 26, 22);
    column->setSpacing(0);
    // This stretch and the one before the credit share spare height equally, which keeps the block
    // near the middle.
    column->addStretch(1);
    column->addSpacing(30);

    iconSlot_ = new QWidget(this);
    iconSlot_->setFixedSize(108, 108);
    // The slot only reserves space. Presses pass through it to the view, so the window can be
    // dragged by the icon too.
    iconSlot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(iconSlot_, 0, Qt::AlignHCenter);

    auto* name = new DesignLabel(QStringLiteral("Velquin"), 26, QFont::Bold);
    name->setAlignment(Qt::AlignCenter);
    column->addSpacing(12);
    column->addWidget(name);

    auto* version = new ValueBadge(versionText(), Palette::indigo(), this);
    column->addSpacing(8 - 6);
    column->addWidget(version, 0, Qt::AlignHCenter);

    auto* tagline = new DesignLabel(text("about.tagline"), 13.5, QFont::DemiBold);
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setWordWrap(true);
    column->addSpacing(12 - 6);
    column->addWidget(tagline);

    auto* description =
        new DesignLabel(text("about.description"), 12, QFont::Normal, DesignLabel::Tone::secondary);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    column->addSpacing(6);
    column->addWidget(description);

    auto* privacy = new QWidget(this);
    auto* privacyRow = new QHBoxLayout(privacy);
    privacyRow->setContentsMargins(0, 0, 0, 0);
    privacyRow->setSpacing(4);
    privacyRow->addStretch(1);
    privacyRow->addWidget(new SymbolBadge(QStringLiteral("lock"), Palette::green(), 13, privacy));
    privacyRow->addWidget(
        new DesignLabel(text("about.privacy"), 11, QFont::Medium, DesignLabel::Tone::secondary));
    privacyRow->addStretch(1);
    column->addSpacing(8);
    column->addWidget(privacy);

    column->addStretch(1);
    column->addSpacing(14);
    column->addWidget(new CreditsNorvale(opener, this), 0, Qt::AlignHCenter);

    connect(spring_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { step(value.toDouble()); });
    connect(spring_, &QAbstractAnimation::finished, this, [this] {
        // Settled: no effect left that would cost every later paint.
        setGraphicsEffect(nullptr);
        // The widget has just deleted the effect it owned; with the old pointer, `step` would
        // write to a dead object.
        fade_ = nullptr;
    });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));

    // Until it appears: transparent, the icon smaller and turned.
    fade_ = new QGraphicsOpacityEffect(this);
    fade_->setOpacity(0);
    setGraphicsEffect(fade_);
    // Sets the starting pose, scale 0.82 and -6 degrees, before the first paint.
    step(0);
}

bool AboutView::animating() const {
    return spring_->state() == QAbstractAnimation::Running;
}

// Maps 0 to the starting pose and 1 to the upright icon at full size; 0.5 gives scale 0.91 and -3
// degrees. Only the opacity is clamped, so a value of 1.05 would show the icon at 1.009 and turned
// 0.3 degrees the other way.
void AboutView::step(double progress) {
    if (fade_)
        fade_->setOpacity(std::clamp(progress, 0.0, 1.0));
    iconScale_ = 0.82 + (1.0 - 0.82) * progress;
    iconDegrees_ = -6.0 * (1.0 - progress);
    // The repainted area reaches 40 pixels past the slot, because the turned icon and its shadow
    // are drawn beyond it.
    update(iconSlot_->geometry().adjusted(-40, -40, 40, 40));
}

void AboutView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again when a hidden window returns; the entrance plays once for each view.
    if (appeared_)
        return;
    appeared_ = true;
    spring_->animateTo(0.0, 1.0);
}

void AboutView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool dark = Appearance::shared().isDark();
    // The key holds the appearance, so a switch between light and dark draws a new backdrop. The
    // icon stays outside the cache because it changes at each step.
    backdrop_.paint(painter, QRectF(rect()), QString::number(dark), [this, dark](QPainter& cached) {
        AuroraBackground::paint(cached, QRectF(rect()), dark);
    });
    AppIconImage::paint(painter, QRectF(iconSlot_->geometry()), iconScale_, iconDegrees_);
}

void AboutView::mousePressEvent(QMouseEvent* event) {
    // The window moves when its background is dragged.
    if (event->button() == Qt::LeftButton) {
        // There is no window handle until the native window exists. From here the window system
        // carries out the move.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
    }
    QWidget::mousePressEvent(event);
}

} // namespace velquin
