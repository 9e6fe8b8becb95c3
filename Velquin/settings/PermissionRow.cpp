/*
 * Builds one permission row from a chip, two stacked texts, a badge and, while the access is
 * missing, a button that runs the given request. Everything is decided in the constructor: the row
 * cannot turn from missing to granted later, so the settings window shows a change by building the
 * page anew.
 */
#include "PermissionRow.h"

#include "design/DesignLabel.h"
#include "design/GlossyButton.h"
#include "design/Palette.h"
#include "design/ValueBadge.h"
#include "i18n/Localization.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velquin {

PermissionRow::PermissionRow(const QString& title, const QString& detail, const QString& icon,
                             const QColor& color, bool granted, std::function<void()> request,
                             const QString& requestLabel, QWidget* parent)
    : ChipRow(icon, color, 30, 12, parent) {
    row()->setContentsMargins(row()->contentsMargins().left(), 2, 0, 2);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new DesignLabel(title, 13.5, QFont::DemiBold));
    detail_ = new DesignLabel(detail, 11.5, QFont::Normal, DesignLabel::Tone::secondary);
    detail_->setWordWrap(true);
    texts->addWidget(detail_);
    row()->addLayout(texts, 1);
    row()->addSpacing(8);
    badge_ = new ValueBadge(text(granted ? "permissions.granted" : "permissions.missing"),
                            granted ? Palette::green() : Palette::amber(), this);
    row()->addWidget(badge_);
    // Without this block button_ stays null, so users of requestButton() must expect null on a
    // granted row.
    if (!granted) {
        button_ =
            new GlossyButton(requestLabel.isEmpty() ? text("permissions.allow") : requestLabel,
                             Palette::orange(), 28, 12.5, this);
        // Several rows may carry the same button text; the row's title tells a screen reader which
        // access this one asks for.
        button_->setAccessibleDescription(title);
        connect(button_, &QAbstractButton::clicked, this, [request = std::move(request)] {
            // An empty function is accepted: the click then does nothing.
            if (request)
                request();
        });
        row()->addWidget(button_);
    }
}

QString PermissionRow::detail() const {
    return detail_->text();
}

} // namespace velquin
