#include "UpdatesSettingsView.h"

#include "about/VersionText.h"
#include "design/Appearance.h"
#include "design/DesignLabel.h"
#include "design/FocusRing.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/HandCursor.h"
#include "design/Palette.h"
#include "design/PreferenceGroup.h"
#include "design/PreferenceToggle.h"
#include "design/RowDivider.h"
#include "design/Symbols.h"
#include "design/ValueBadge.h"
#include "i18n/Localization.h"
#include "platform/UrlOpener.h"
#include "preferences/Settings.h"
#include "updates/Updates.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace velquin {

namespace {

/// The product page's host name and an arrow, in blue; a link.
class PageLink : public QAbstractButton {
public:
    // The parameter is moved into url_ before the body runs, so the body has to read url_; url is
    // moved-from by then. The text shows just the host, while the tooltip and the accessible
    // description give the full address.
    PageLink(QUrl url, QWidget* parent) : QAbstractButton(parent), url_(std::move(url)) {
        setText(url_.host());
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(url_.toString());
        setAccessibleDescription(url_.toString());
        HandCursor::attach(this);
        FocusRing::attach(this);
    }
    // The width is the text, a gap of 3 and 12 for the arrow, rounded up, plus the padding on both
    // sides: a text 80.4 wide gives 95.4, then 96, then 102. paintEvent places its parts by the
    // same numbers, so the two must change together.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(uiFont(12, QFont::DemiBold));
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 3 + 12)) + 2 * padding,
                     int(std::ceil(metrics.height())) + 2 * padding);
    }
    QUrl url() const { return url_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont font = uiFont(12, QFont::DemiBold);
        painter.setFont(font);
        const QColor color = Appearance::shared().link();
        painter.setPen(color);
        const double width = QFontMetricsF(font).horizontalAdvance(text());
        // The extra 1 in the width keeps rounding in the text layout from cutting off the last
        // letter.
        painter.drawText(QRectF(padding, 0, width + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
        // The arrow is placed by its centre: 3 past the text for the gap, then 6, half of the 12
        // that sizeHint reserves.
        Symbols::paint(painter, QStringLiteral("north_east"),
                       QPointF(padding + width + 3 + 6, height() / 2.0), 11, color);
        FocusRing::paint(painter, this, QRectF(rect()), 5);
    }

private:
    // Room for the focus ring around the text.
    static constexpr int padding = 3;
    QUrl url_;
};

} // namespace

// Turns an absent time into the "never" text; otherwise converts it to local time before
// formatting, so the date shown is the user's own day.
QString UpdatesSettingsView::lastCheckText(const std::optional<QDateTime>& lastCheck) {
    if (!lastCheck)
        return text("updates.never");
    const QLocale locale = Settings::interfaceLocale();
    const QDateTime local = lastCheck->toLocalTime();
    // The date abbreviated ("4 Mar 2026", "Mar 4, 2026"): the language's long form without the
    // weekday, the month's name shortened.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Takes out the weekday with a comma or full stop and the spaces after it: "dddd, d MMMM yyyy"
    // becomes "d MMMM yyyy", and the next step makes that "d MMM yyyy". A weekday at the end
    // leaves a space before it, which trimmed() removes below.
    format.remove(QRegularExpression(QStringLiteral("dddd[,.]?\\s*")));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // Date and time are joined first, so together they fill a single placeholder of the translated
    // sentence.
    return text("updates.last")
        .arg(locale.toString(local.date(), format.trimmed()) + QStringLiteral(" ") +
             locale.toString(local.time(), QLocale::ShortFormat));
}

UpdatesSettingsView::UpdatesSettingsView(Updates& updates, UrlOpener& opener, QWidget* parent)
    : QWidget(parent), updates_(updates) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* card = new PreferenceGroup(text("updates.title"), "arrow_circle_down", Palette::green());
    auto* intro =
        new DesignLabel(text("updates.text"), 12.5, QFont::Normal, DesignLabel::Tone::secondary);
    intro->setWordWrap(true);
    card->addIndented(intro, 38);
    auto* introDivider = card->add(new RowDivider);
    automatic_ = card->add(new PreferenceToggle(text("updates.auto"), "update", Palette::green()));
    // clicked, unlike toggled, is not emitted by setChecked, so reload can set the switch without
    // writing the value back to Updates.
    connect(automatic_->toggle(), &QAbstractButton::clicked, this,
            [this](bool on) { updates_.setAutomaticChecks(on); });
    auto* divider = card->add(new RowDivider);
    auto* checkRow = new QWidget(card);
    auto* check = new QHBoxLayout(checkRow);
    check->setContentsMargins(0, 0, 0, 0);
    check->setSpacing(12);
    checkNow_ = new GlossyButton(text("updates.now"), Palette::green(), 30, 12.5);
    checkNow_->setSymbol(QStringLiteral("sync"));
    // The button changes nothing here itself; its enabled state and the line beside it follow when
    // Updates reports a change.
    connect(checkNow_, &QAbstractButton::clicked, this, [this] { updates_.checkNow(); });
    check->addWidget(checkNow_);
    lastCheck_ = new DesignLabel(QString(), 11.5, QFont::Medium, DesignLabel::Tone::secondary);
    lastCheck_->setWordWrap(true);
    check->addWidget(lastCheck_, 1);
    card->addIndented(checkRow, 32 - 8);
    // A build without a feed (a distribution's package): its updates come with the system's, and
    // the controls that could not act are not shown.
    fromPackages_ = new DesignLabel(text("updates.fromPackages"), 12.5, QFont::Normal,
                                    DesignLabel::Tone::secondary);
    fromPackages_->setWordWrap(true);
    card->addIndented(fromPackages_, 38);
    // Read once: reload does not touch visibility, so a feed appearing later would not change the
    // page.
    const bool feed = updates_.hasFeed();
    // Each indented row sits in a holder of its own: the holder shows or goes.
    for (QWidget* widget : std::initializer_list<QWidget*>{intro->parentWidget(), introDivider,
                                                           static_cast<QWidget*>(automatic_),
                                                           divider, checkRow->parentWidget()})
        widget->setVisible(feed);
    // The holder is hidden, not just the label, so that the two explanations swap places as whole
    // rows. The dividers above go with the controls for the same reason.
    fromPackages_->parentWidget()->setVisible(!feed);
    column->addWidget(card);

    auto* notes = new PreferenceGroup(text("updates.notes.title"), "description", Palette::blue());
    auto* installed = new QWidget(notes);
    auto* installedRow = new QHBoxLayout(installed);
    installedRow->setContentsMargins(0, 0, 0, 0);
    installedRow->setSpacing(10);
    installedRow->addWidget(new DesignLabel(text("updates.installed"), 12.5, QFont::Medium));
    installedRow->addWidget(new ValueBadge(versionText(), Palette::indigo()));
    installedRow->addStretch(1);
    notes->addIndented(installed, 38);
    auto* page = new QWidget(notes);
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->setSpacing(6);
    pageRow->addWidget(
        new DesignLabel(text("updates.page"), 12, QFont::Normal, DesignLabel::Tone::secondary));
    auto* link = new PageLink(Updates::productPageURL(), page);
    // The opener is captured by reference and used at click time, long after the constructor has
    // returned. The link pointer is valid there because the link is the sender.
    connect(link, &QAbstractButton::clicked, this, [&opener, link] { opener.open(link->url()); });
    pageRow->addWidget(link);
    pageRow->addStretch(1);
    notes->addIndented(page, 38);
    productPage_ = page;
    // The row is built in either case and merely hidden without a product page, so productPage()
    // never returns null.
    page->setVisible(Updates::hasProductPage());
    column->addWidget(notes);

    // The first reload must follow the creation of the switch, the button and the label, all of
    // which it dereferences.
    connect(&updates_, &Updates::changed, this, &UpdatesSettingsView::reload);
    reload();
}

// Reads the label, so it gives the line as of the last reload and does not ask Updates again.
QString UpdatesSettingsView::lastCheckLine() const {
    return lastCheck_->text();
}

// Takes all three values afresh from Updates, so it can run at any change without knowing what
// changed.
void UpdatesSettingsView::reload() {
    automatic_->toggle()->setChecked(updates_.automaticChecks());
    checkNow_->setEnabled(updates_.canCheck());
    lastCheck_->setText(lastCheckText(updates_.lastCheck()));
}

} // namespace velquin
