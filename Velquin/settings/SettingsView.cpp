#include "SettingsView.h"

#include "CaptureSettingsView.h"
#include "GeneralSettingsView.h"
#include "PermissionsView.h"
#include "SettingsWindowState.h"
#include "Sidebar.h"
#include "SidebarRow.h"
#include "TypingSettingsView.h"
#include "UpdatesSettingsView.h"
#include "commands/Shortcuts.h"
#include "design/Appearance.h"
#include "design/AuroraBackground.h"
#include "design/DesignLabel.h"
#include "design/GlassSurface.h"
#include "design/HintText.h"
#include "design/IconChip.h"
#include "design/Palette.h"
#include "design/SlimScrollBar.h"
#include "design/Spring.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"
#include "preferences/Settings.h"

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

namespace {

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

SettingsView* SettingsView::make(Services services, SettingsWindowState& state) {
    return new SettingsView(std::move(services), state);
}

SettingsView::SettingsView(Services services, SettingsWindowState& state)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      services_(std::move(services)), state_(state),
      typingAccess_(services_.permissions.typingReady()),
      screenAccess_(services_.permissions.screenAccessGranted()),
      typingConsent_(services_.permissions.typingConsent()) {
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(text("settings.title"));
    setMinimumSize(minimumContentSize);
    resize(contentSize);
    auto* layout = new QHBoxLayout(this);
    // The window manager's frame holds the title bar: the sidebar needs no clearance above.
    layout->setContentsMargins(8, 12, 0, 8);
    layout->setSpacing(0);
    sidebar_ = new Sidebar(this);
    connect(sidebar_, &Sidebar::tabChosen, this, &SettingsView::selectTab);
    layout->addWidget(sidebar_);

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
    // While changes do not reach the file, the window says so, above every tab.
    saveWarning_ =
        new HintText(QString(), QStringLiteral("warning"), Palette::orange(), 26 - 6, detail);
    saveWarning_->setContentsMargins(0, 0, 26, 10);
    detailColumn->addWidget(saveWarning_);
    showSaveState();
    connect(&services_.settings, &Settings::saveStateChanged, this, &SettingsView::showSaveState);
    scroll_ = clearScrollArea(detail);
    detailColumn->addWidget(scroll_, 1);
    layout->addWidget(detail, 1);

    connect(&state_, &SettingsWindowState::tabChanged, this,
            [this](SettingsTab tab) { showTab(tab, isVisible()); });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));

    // Ctrl+W closes the window, Ctrl+Q quits Velquin.
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &SettingsView::quitRequested);

    refresh_.setInterval(1000);
    connect(&refresh_, &QTimer::timeout, this, &SettingsView::refreshPermissions);
    // A shortcut lost or won, or given keys by the desktop: the permissions tab says so.
    connect(&services_.shortcuts, &Shortcuts::changed, this, [this] {
        if (state_.tab() == SettingsTab::permissions)
            showTab(SettingsTab::permissions, false);
    });
    refresh_.start();

    updateReadiness();
    showTab(state_.tab(), false);
}

SidebarRow* SettingsView::row(SettingsTab tab) const {
    return sidebar_->row(tab);
}

StatusPill* SettingsView::pill() const {
    return sidebar_->pill();
}

void SettingsView::showSaveState() {
    const std::optional<settingsFile::SaveFailure> failure = services_.settings.saveFailure();
    saveWarning_->setVisible(failure.has_value());
    if (failure)
        saveWarning_->setText(text("settings.notSaved.title") + QStringLiteral(". ") +
                              settingsFile::describe(*failure));
}

void SettingsView::selectTab(SettingsTab tab) {
    state_.setTab(tab);
}

void SettingsView::refreshPermissions() {
    const bool typingAccess = services_.permissions.typingReady();
    const bool screen = services_.permissions.screenAccessGranted();
    const SessionAccess::Consent consent = services_.permissions.typingConsent();
    const bool consentChanged = consent != typingConsent_;
    typingConsent_ = consent;
    if (typingAccess == typingAccess_ && screen == screenAccess_) {
        // What the typing row says may change all the same.
        if (consentChanged && state_.tab() == SettingsTab::permissions)
            showTab(SettingsTab::permissions, false);
        return;
    }
    if (typingAccess != typingAccess_) {
        typingAccess_ = typingAccess;
        ++flagWrites_;
    }
    if (screen != screenAccess_) {
        screenAccess_ = screen;
        ++flagWrites_;
    }
    updateReadiness();
    if (state_.tab() == SettingsTab::permissions)
        showTab(SettingsTab::permissions, false);
}

void SettingsView::updateReadiness() {
    // Only input injection decides readiness; the screen counts for the attention dot.
    sidebar_->setReadiness(typingAccess_, !(typingAccess_ && screenAccess_));
}

QWidget* SettingsView::makeTabView(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general: {
        auto* view = new GeneralSettingsView(services_.settings, services_.shortcuts,
                                             services_.notifier, services_.relaunch);
        connect(view, &GeneralSettingsView::quitRequested, this, &SettingsView::quitRequested);
        return view;
    }
    case SettingsTab::typing:
        return new TypingSettingsView(services_.settings, services_.focusedWindow);
    case SettingsTab::capture:
        return new CaptureSettingsView(services_.settings, services_.supportedLanguages());
    case SettingsTab::permissions:
        return new PermissionsView(typingAccess_, screenAccess_, services_.permissions,
                                   services_.shortcuts,
                                   [this] { selectTab(SettingsTab::general); });
    case SettingsTab::updates:
        return new UpdatesSettingsView(services_.updates, services_.opener);
    }
    return new QWidget;
}

void SettingsView::showTab(SettingsTab tab, bool animated) {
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
    sidebar_->select(tab, animated);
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

void SettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The rows have their places now.
    sidebar_->placeHighlight();
}

void SettingsView::paintEvent(QPaintEvent*) {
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
            Sidebar::paintGlass(cached, QRectF(QPointF(0, 0), QSizeF(sidebar.size())));
            cached.restore();
        },
        PaintCache::Ground::opaque);
}

} // namespace velquin
