#include "SettingsWindow.h"

#include "CaptureSettingsView.h"
#include "GeneralSettingsView.h"
#include "PermissionsView.h"
#include "SettingsWindowState.h"
#include "SidebarRow.h"
#include "TypingSettingsView.h"
#include "UpdatesSettingsView.h"
#include "about/VersionText.h"
#include "commands/Shortcuts.h"
#include "design/AppIconImage.h"
#include "design/Appearance.h"
#include "design/AuroraBackground.h"
#include "design/DesignLabel.h"
#include "design/GlassSurface.h"
#include "design/IconChip.h"
#include "design/Palette.h"
#include "design/SlimScrollBar.h"
#include "design/Spring.h"
#include "design/StatusPill.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

namespace velquin {

/// The selection's highlight that glides from row to row, over the sidebar's glass (which the
/// window draws with its backdrop: both stay still).
class SidebarPanel : public QWidget {
public:
    using QWidget::QWidget;
    QRectF highlight;
    QColor accent;
    /// Called once the panel's layout placed its rows at a new size.
    std::function<void()> resized;

    /// The sidebar's glass, in the sidebar's coordinates.
    static void paintGlass(QPainter& painter, const QRectF& area) {
        paintGlassSurface(painter, area.adjusted(0, 0, 0, -3), 22);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (highlight.isNull())
            return;
        QColor fill = accent;
        fill.setAlphaF(0.16f);
        painter.fillPath(roundedRect(highlight, 10), fill);
        QColor border = accent;
        border.setAlphaF(0.30f);
        strokeInside(painter, highlight, 10, border, 1);
    }
};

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

/// A scroll area that lets the backdrop show through.
QScrollArea* clearScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new SlimScrollBar(Qt::Vertical));
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace

SettingsWindow* SettingsWindow::make(Services services, SettingsWindowState& state) {
    return new SettingsWindow(std::move(services), state);
}

SettingsWindow::SettingsWindow(Services services, SettingsWindowState& state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      services_(std::move(services)), state_(state),
      accessibility_(services_.permissions.typingReady()),
      screenRecording_(services_.permissions.screenRecordingGranted()),
      typingConsent_(services_.permissions.typingConsent()),
      highlightSpring_(new SpringAnimation(0.34, 0.8, this)) {
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(text("settings.title"));
    setMinimumSize(minimumContentSize);
    resize(contentSize);
    auto* layout = new QHBoxLayout(this);
    // The window manager's frame holds the title bar: the sidebar needs no clearance above.
    layout->setContentsMargins(8, 12, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(makeSidebar());

    auto* detail = new QWidget(this);
    auto* detailColumn = new QVBoxLayout(detail);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(0);
    auto* header = new QWidget(detail);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(26 - IconChip::shadowMargin(46), 30 - IconChip::shadowMargin(46),
                                  26, 14 - IconChip::shadowMargin(46));
    headerRow->setSpacing(14 - IconChip::shadowMargin(46) > 0 ? 14 - IconChip::shadowMargin(46)
                                                              : 0);
    headerChip_ = new IconChip(settingsTab::symbol(state_.tab()), settingsTab::accent(state_.tab()),
                               46, header);
    headerRow->addWidget(headerChip_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    headerTitle_ = new DesignLabel(QString(), 22, QFont::Bold);
    headerSubtitle_ = new DesignLabel(QString(), 13, QFont::Medium, DesignLabel::Tone::secondary);
    headerSubtitle_->setWordWrap(true);
    titles->addWidget(headerTitle_);
    titles->addWidget(headerSubtitle_);
    headerRow->addLayout(titles, 1);
    detailColumn->addWidget(header);
    scroll_ = clearScrollArea(detail);
    detailColumn->addWidget(scroll_, 1);
    layout->addWidget(detail, 1);

    connect(highlightSpring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        sidebar_->highlight = v.toRectF();
        sidebar_->update();
    });
    connect(&state_, &SettingsWindowState::tabChanged, this,
            [this](SettingsTab tab) { showTab(tab, isVisible()); });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));

    // Ctrl+W closes the window, Ctrl+Q quits Velquin.
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &SettingsWindow::quitRequested);

    refresh_.setInterval(1000);
    connect(&refresh_, &QTimer::timeout, this, &SettingsWindow::refreshPermissions);
    // A shortcut lost or won, or given keys by the desktop: the permissions tab says so.
    connect(&services_.shortcuts, &Shortcuts::changed, this, [this] {
        if (state_.tab() == SettingsTab::permissions)
            showTab(SettingsTab::permissions, false);
    });
    refresh_.start();

    updateReadiness();
    showTab(state_.tab(), false);
}

QWidget* SettingsWindow::makeSidebar() {
    sidebar_ = new SidebarPanel(this);
    sidebar_->setFixedWidth(236);
    // As short as the window: the footer makes way where the tabs need the room.
    sidebar_->setMinimumHeight(1);
    sidebar_->resized = [this] { fitSidebarFooter(); };
    auto* column = new QVBoxLayout(sidebar_);
    column->setContentsMargins(12, 14, 12, 12);
    column->setSpacing(0);
    column->addWidget(new BrandHeader(sidebar_));
    column->addSpacing(12);
    pill_ = new StatusPill(QString(), Palette::green(), QString(), sidebar_);
    auto* pillRow = new QHBoxLayout;
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->addWidget(pill_);
    pillRow->addStretch(1);
    column->addLayout(pillRow);
    column->addSpacing(16);
    for (const SettingsTab tab : settingsTab::allCases()) {
        auto* row = new SidebarRow(tab, sidebar_);
        connect(row, &QAbstractButton::clicked, this, [this, tab] { selectTab(tab); });
        rows_ << row;
        column->addWidget(row);
        column->addSpacing(2);
    }
    column->addStretch(1);
    column->addSpacing(8);
    auto* footer = new FooterCard(sidebar_);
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
    sidebarFooter_ = footer;
    return sidebar_;
}

SidebarRow* SettingsWindow::row(SettingsTab tab) const {
    for (SidebarRow* row : rows_) {
        if (row->tab() == tab)
            return row;
    }
    return nullptr;
}

void SettingsWindow::selectTab(SettingsTab tab) {
    state_.setTab(tab);
}

void SettingsWindow::refreshPermissions() {
    const bool accessibility = services_.permissions.typingReady();
    const bool screen = services_.permissions.screenRecordingGranted();
    const SessionAccess::Consent consent = services_.permissions.typingConsent();
    const bool consentChanged = consent != typingConsent_;
    typingConsent_ = consent;
    if (accessibility == accessibility_ && screen == screenRecording_) {
        // What the typing row says may change all the same.
        if (consentChanged && state_.tab() == SettingsTab::permissions)
            showTab(SettingsTab::permissions, false);
        return;
    }
    if (accessibility != accessibility_) {
        accessibility_ = accessibility;
        ++flagWrites_;
    }
    if (screen != screenRecording_) {
        screenRecording_ = screen;
        ++flagWrites_;
    }
    updateReadiness();
    if (state_.tab() == SettingsTab::permissions)
        showTab(SettingsTab::permissions, false);
}

void SettingsWindow::updateReadiness() {
    // Only input injection decides readiness; the screen counts for the attention dot.
    pill_->setStatus(text(accessibility_ ? "menu.status.ready" : "menu.status.needsAccess"),
                     accessibility_ ? Palette::green() : Palette::amber(),
                     text(accessibility_ ? "menu.header.ready" : "menu.header.needsAccess"));
    row(SettingsTab::permissions)->setBadge(!(accessibility_ && screenRecording_));
}

QWidget* SettingsWindow::makeTabView(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general: {
        auto* view =
            new GeneralSettingsView(services_.settings, services_.shortcuts, services_.notifier);
        connect(view, &GeneralSettingsView::quitRequested, this, &SettingsWindow::quitRequested);
        return view;
    }
    case SettingsTab::typing:
        return new TypingSettingsView(services_.settings, services_.focusedWindow);
    case SettingsTab::capture:
        return new CaptureSettingsView(services_.settings, services_.supportedLanguages());
    case SettingsTab::permissions:
        return new PermissionsView(accessibility_, screenRecording_, services_.permissions,
                                   services_.shortcuts,
                                   [this] { selectTab(SettingsTab::general); });
    case SettingsTab::updates:
        return new UpdatesSettingsView(services_.updates, services_.opener);
    }
    return new QWidget;
}

void SettingsWindow::placeHighlight(bool animated) {
    SidebarRow* selected = row(state_.tab());
    if (!selected)
        return;
    sidebar_->accent = settingsTab::accent(selected->tab());
    const QRectF target = QRectF(selected->geometry());
    if (animated && !sidebar_->highlight.isNull()) {
        highlightSpring_->animateTo(sidebar_->highlight, target);
    } else {
        highlightSpring_->stop();
        sidebar_->highlight = target;
        sidebar_->update();
    }
}

void SettingsWindow::showTab(SettingsTab tab, bool animated) {
    for (SidebarRow* row : std::as_const(rows_))
        row->setSelected(row->tab() == tab);
    headerChip_->setSymbol(settingsTab::symbol(tab), settingsTab::accent(tab));
    headerTitle_->setText(settingsTab::title(tab));
    headerSubtitle_->setText(settingsTab::subtitle(tab));

    // A fresh view, scrolled to the top.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(26, 4, 26, 22);
    column->setSpacing(16);
    QWidget* view = makeTabView(tab);
    column->addWidget(view);
    column->addStretch(1);
    delete scroll_->takeWidget();
    scroll_->setWidget(page);
    // The scroll area fills what it holds; the backdrop is to show through.
    page->setAutoFillBackground(false);
    content_ = view;

    if (layout())
        layout()->activate();
    placeHighlight(animated);
    if (!animated)
        return;
    // The chip grows in from 0.7 and fades in; the content rises 12 points as it fades in.
    auto* chipSpring = new SpringAnimation(0.34, 0.8, headerChip_);
    connect(chipSpring, &QVariantAnimation::valueChanged, headerChip_,
            [chip = headerChip_](const QVariant& v) { chip->setScale(0.7 + 0.3 * v.toDouble()); });
    chipSpring->animateTo(0.0, 1.0);
    connect(chipSpring, &QAbstractAnimation::finished, chipSpring, &QObject::deleteLater);
    // Drawn once before the first frame: what the controls keep of their drawing, and the
    // glyphs of the new texts, are ready when the fade begins.
    page->grab();
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0);
    page->setGraphicsEffect(effect);
    // The page moves as a whole, laid out once: its picture, kept by the effect, is only drawn
    // again at another place and opacity, not painted anew at every frame.
    auto* rise = new SpringAnimation(0.34, 0.8, page);
    connect(rise, &QVariantAnimation::valueChanged, page, [page, effect](const QVariant& v) {
        const double progress = v.toDouble();
        effect->setOpacity(std::clamp(progress, 0.0, 1.0));
        page->move(page->x(), int(std::lround(12 * (1 - progress))));
    });
    connect(rise, &QAbstractAnimation::finished, page, [this, page] {
        page->setGraphicsEffect(nullptr);
        page->move(page->x(), -scroll_->verticalScrollBar()->value());
    });
    rise->animateTo(0.0, 1.0);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The rows have their places now.
    placeHighlight(false);
}

void SettingsWindow::fitSidebarFooter() {
    const QMargins margins = sidebar_->layout()->contentsMargins();
    const int width = sidebar_->width() - margins.left() - margins.right();
    const int footer = sidebarFooter_->hasHeightForWidth() ? sidebarFooter_->heightForWidth(width)
                                                           : sidebarFooter_->sizeHint().height();
    const int needed = rows_.last()->geometry().bottom() + 1 + 8 + footer + margins.bottom();
    sidebarFooter_->setVisible(sidebar_->height() >= needed);
}

void SettingsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool dark = Appearance::shared().isDark();
    // The backdrop and the sidebar's glass, opaque together: a repaint copies them.
    const QRect sidebar = sidebar_->geometry();
    const QString key = QStringLiteral("%1 %2,%3 %4x%5")
                            .arg(dark)
                            .arg(sidebar.x())
                            .arg(sidebar.y())
                            .arg(sidebar.width())
                            .arg(sidebar.height());
    backdrop_.paint(
        painter, QRectF(rect()), key,
        [this, dark, sidebar](QPainter& cached) {
            AuroraBackground::paint(cached, QRectF(rect()), dark);
            cached.save();
            cached.translate(sidebar.topLeft());
            SidebarPanel::paintGlass(cached, QRectF(QPointF(0, 0), QSizeF(sidebar.size())));
            cached.restore();
        },
        PaintCache::Ground::opaque);
}

} // namespace velquin
