/*
 * Shows the maker's credit as a glass capsule holding a short prefix and a link. The link is a
 * button that paints its own text, and a click opens the maker's website through the given
 * UrlOpener. Tooltip, accessible description and click take the address from `website`, so they
 * agree.
 */
#include "about/CreditsNorvale.h"

#include "AppInfo.h"
#include "design/Appearance.h"
#include "design/DesignLabel.h"
#include "design/FocusRing.h"
#include "design/GlassSurface.h"
#include "design/HandCursor.h"
#include "design/Palette.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"
#include "platform/UrlOpener.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace velquin {

namespace {

/// The maker's name, bold, painted with a blue-to-purple gradient; a link.
class MakerLink : public QAbstractButton {
public:
    explicit MakerLink(QWidget* parent) : QAbstractButton(parent) {
        setText(QStringLiteral("Norvale"));
        // Lets the link be reached with Tab as well as by a click, so it also works from the
        // keyboard.
        setFocusPolicy(Qt::StrongFocus);
        HandCursor::attach(this);
        FocusRing::attach(this);
        setToolTip(CreditsNorvale::website().host());
        setAccessibleName(QStringLiteral("Norvale"));
        setAccessibleDescription(CreditsNorvale::website().toString());
    }
    QSize sizeHint() const override {
        // The font must match the one in `paintEvent`, or the name would not fit. An advance of
        // 48.3 gives 49 + 1 + 6 = 56 pixels of width.
        const QFontMetricsF metrics(uiFont(12.5, QFont::Bold));
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 1 + 2 * padding,
                     int(std::ceil(metrics.height())) + 2 * padding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont font = uiFont(12.5, QFont::Bold);
        const QFontMetricsF metrics(font);
        QPainterPath path;
        // The point is the text's baseline, chosen to centre the line vertically: with height 22,
        // ascent 12 and descent 4 it lies at 15, and the text spans 3 to 19. As a path, the name
        // can be filled with the gradient.
        path.addText(QPointF(padding, (height() + metrics.ascent() - metrics.descent()) / 2), font,
                     text());
        // Both ends readable as text on the window's surfaces: the links' blue, and a purple
        // made as readable (once for each appearance).
        const bool dark = Appearance::shared().isDark();
        static const QColor purple[] = {readableOn(Palette::purple(), designSurfaces(false)),
                                        readableOn(Palette::purple(), designSurfaces(true))};
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, Appearance::shared().link());
        gradient.setColorAt(1, purple[dark ? 1 : 0]);
        painter.fillPath(path, gradient);
        FocusRing::paint(painter, this, QRectF(rect()), 5);
    }

private:
    // Room for the focus ring around the name.
    static constexpr int padding = 3;
};

} // namespace

QUrl CreditsNorvale::website() {
    return QUrl(QString::fromLatin1(appInfo::makerWebsite));
}

CreditsNorvale::CreditsNorvale(UrlOpener& opener, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    // Padding of 14 by 7, plus room for the capsule's shadow.
    layout->setContentsMargins(14 + 6, 7 + 4, 14 + 6, 7 + 6);
    layout->setSpacing(0);
    layout->addWidget(new DesignLabel(text("about.credits.prefix"), 12.5, QFont::Medium,
                                      DesignLabel::Tone::secondary));
    auto* link = new MakerLink(this);
    link_ = link;
    layout->addWidget(link);
    // The lambda keeps a reference, so the opener must outlive this widget.
    connect(link, &QAbstractButton::clicked, this, [&opener] { opener.open(website()); });
    // Holds the widget at its size hint, so the capsule fits its text and does not stretch with
    // the layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CreditsNorvale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    cache_.paint(painter, QRectF(rect()), QString::number(Appearance::shared().isDark()),
                 [this](QPainter& cached) {
                     // These insets equal the extra room in the layout margins, leaving 14 by 7
                     // inside the capsule. Half the height as radius makes the ends round: a
                     // widget 40 high gives a capsule of 30 and a radius of 15.
                     const QRectF capsule = QRectF(rect()).adjusted(6, 4, -6, -6);
                     paintGlassSurface(cached, capsule, capsule.height() / 2);
                 });
}

} // namespace velquin
