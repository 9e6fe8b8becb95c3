#include "Sidebar.h"

#include "SidebarRow.h"
#include "about/VersionText.h"
#include "commands/Shortcuts.h"
#include "design/AppIconImage.h"
#include "design/Appearance.h"
#include "design/DesignLabel.h"
#include "design/GlassSurface.h"
#include "design/Palette.h"
#include "design/Spring.h"
#include "design/StatusPill.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace velquin {

namespace {

/// The brand: Velquin's icon, its name and what it is.
class BrandHeader : public QWidget {
public:
    explicit BrandHeader(QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6 + 42 + 11, 0, 6, 0);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new DesignLabel(QStringLiteral("Velquin"), 16.5, QFont::Bold));
        // Wraps at a word where a language needs more room than one line.
        auto* subtitle = new DesignLabel(text("settings.sidebar.subtitle"), 11.5, QFont::Medium,
                                         DesignLabel::Tone::secondary);
        subtitle->setWordWrap(true);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        setMinimumHeight(42 + 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        AppIconImage::paint(painter, QRectF(6, (height() - 42) / 2.0, 42, 42));
    }
};

/// A shortcut in the footer: a dot, what it does, and small key caps. What it does wraps to a
/// second line where a language needs the room.
class ShortcutLine : public QWidget {
public:
    ShortcutLine(const QString& label, QColor color, QStringList keys, QWidget* parent)
        : QWidget(parent), color_(std::move(color)), keys_(std::move(keys)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(dotWidth, 1, int(std::ceil(capsWidth())) + 4, 1);
        auto* text = new DesignLabel(label, 11.5, QFont::Medium);
        text->setWordWrap(true);
        row->addWidget(text);
        setMinimumHeight(18);
        setAccessibleName(label + QStringLiteral(" ") + keys_.join(QString()));
        connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance& appearance = Appearance::shared();
        // The dot beside the first line, the caps in the middle.
        const QRectF dot(0, 9 - 3.5, 7, 7);
        QPainterPath circle;
        circle.addEllipse(dot);
        painter.fillPath(circle, toneGradient(color_, dot));
        const double middle = height() / 2.0;
        const QFontMetricsF capMetrics(capFont());
        double x = width() - capsWidth();
        painter.setFont(capFont());
        for (const QString& key : keys_) {
            const QRectF cap(x, middle - 8, capWidth(capMetrics, key), 16);
            painter.fillPath(roundedRect(cap, 4), appearance.primary(0.07));
            painter.setPen(appearance.primary());
            painter.drawText(cap, Qt::AlignCenter, key);
            x += cap.width() + capSpacing;
        }
    }

private:
    static constexpr int dotWidth = 7 + 6;
    static constexpr double capSpacing = 2;

    static QFont capFont() { return uiFont(10.5, QFont::DemiBold); }
    static double capWidth(const QFontMetricsF& metrics, const QString& key) {
        return std::max(16.0, metrics.horizontalAdvance(key) + 6);
    }
    double capsWidth() const {
        const QFontMetricsF metrics(capFont());
        double width = capSpacing * double(std::max<qsizetype>(0, keys_.size() - 1));
        for (const QString& key : keys_)
            width += capWidth(metrics, key);
        return width;
    }

    QColor color_;
    QStringList keys_;
};

/// The footer's faint card.
class FooterCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedRect(QRectF(rect()), 14), Appearance::shared().primary(0.04));
    }
};

} // namespace

Sidebar::Sidebar(QWidget* parent)
    : QWidget(parent), highlightSpring_(new SpringAnimation(0.34, 0.8, this)) {
    setFixedWidth(width);
    // As short as the window: the footer makes way where the tabs need the room.
    setMinimumHeight(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 12);
    column->setSpacing(0);
    column->addWidget(new BrandHeader(this));
    column->addSpacing(12);
    pill_ = new StatusPill(QString(), Palette::green(), QString(), this);
    auto* pillRow = new QHBoxLayout;
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->addWidget(pill_);
    pillRow->addStretch(1);
    column->addLayout(pillRow);
    column->addSpacing(16);
    for (const SettingsTab tab : settingsTab::all) {
        auto* row = new SidebarRow(tab, this);
        connect(row, &QAbstractButton::clicked, this, [this, tab] { emit tabChosen(tab); });
        rows_ << row;
        column->addWidget(row);
        column->addSpacing(2);
    }
    column->addStretch(1);
    column->addSpacing(8);
    auto* footer = new FooterCard(this);
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(10, 10, 10, 10);
    footerColumn->setSpacing(7);
    footerColumn->addWidget(new ShortcutLine(text("menu.type"), Palette::violet(),
                                             Shortcuts::keyCaps(Shortcuts::Command::typeClipboard),
                                             footer));
    footerColumn->addWidget(new ShortcutLine(text("menu.capture"), Palette::teal(),
                                             Shortcuts::keyCaps(Shortcuts::Command::captureText),
                                             footer));
    auto* version =
        new DesignLabel(versionText(), 10.5, QFont::Medium, DesignLabel::Tone::tertiary);
    version->setContentsMargins(0, 2, 0, 0);
    footerColumn->addWidget(version);
    column->addWidget(footer);
    footer_ = footer;

    connect(highlightSpring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        highlight_ = v.toRectF();
        update();
    });
}

SidebarRow* Sidebar::row(SettingsTab tab) const {
    for (SidebarRow* row : rows_) {
        if (row->tab() == tab)
            return row;
    }
    return nullptr;
}

void Sidebar::select(SettingsTab tab, bool animated) {
    selected_ = tab;
    for (SidebarRow* row : std::as_const(rows_))
        row->setSelected(row->tab() == tab);
    moveHighlight(animated);
}

void Sidebar::placeHighlight() {
    moveHighlight(false);
}

void Sidebar::setReadiness(bool ready, bool attention) {
    pill_->setStatus(text(ready ? "menu.status.ready" : "menu.status.needsAccess"),
                     ready ? Palette::green() : Palette::amber(),
                     text(ready ? "menu.header.ready" : "menu.header.needsAccess"));
    row(SettingsTab::permissions)->setBadge(attention);
}

void Sidebar::moveHighlight(bool animated) {
    SidebarRow* selected = row(selected_);
    if (!selected)
        return;
    accent_ = settingsTab::accent(selected->tab());
    const QRectF target = QRectF(selected->geometry());
    if (animated && !highlight_.isNull()) {
        highlightSpring_->animateTo(highlight_, target);
    } else {
        highlightSpring_->stop();
        highlight_ = target;
        update();
    }
}

void Sidebar::fitFooter() {
    const QMargins margins = layout()->contentsMargins();
    const int available = QWidget::width() - margins.left() - margins.right();
    const int footer = footer_->hasHeightForWidth() ? footer_->heightForWidth(available)
                                                    : footer_->sizeHint().height();
    const int needed = rows_.last()->geometry().bottom() + 1 + 8 + footer + margins.bottom();
    footer_->setVisible(height() >= needed);
}

void Sidebar::paintGlass(QPainter& painter, const QRectF& area) {
    paintGlassSurface(painter, area.adjusted(0, 0, 0, -3), 22);
}

void Sidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitFooter();
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (highlight_.isNull())
        return;
    QColor fill = accent_;
    fill.setAlphaF(0.16f);
    painter.fillPath(roundedRect(highlight_, 10), fill);
    QColor border = accent_;
    border.setAlphaF(0.30f);
    strokeInside(painter, highlight_, 10, border, 1);
}

} // namespace velquin
