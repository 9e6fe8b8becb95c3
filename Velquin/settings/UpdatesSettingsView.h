#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;

namespace velquin {

class GlossyButton;
class PreferenceToggle;
class Updates;
class UrlOpener;

/// The updates tab: automatic checks, a check now, when the last check was, the installed
/// version and the product page.
class UpdatesSettingsView : public QWidget {
    Q_OBJECT
public:
    UpdatesSettingsView(Updates& updates, UrlOpener& opener, QWidget* parent = nullptr);

    /// "updates.never", or "updates.last" with the date and time in the interface language.
    static QString lastCheckText(const std::optional<QDateTime>& lastCheck);

    PreferenceToggle* automatic() const { return automatic_; }
    GlossyButton* checkNow() const { return checkNow_; }
    /// What says that the system's packages bring the updates, shown in a build without a feed.
    QLabel* fromPackages() const { return fromPackages_; }
    /// The product page's line, shown when the build has a product site.
    QWidget* productPage() const { return productPage_; }
    QString lastCheckLine() const;

private:
    void reload();

    Updates& updates_;
    PreferenceToggle* automatic_;
    GlossyButton* checkNow_;
    QLabel* lastCheck_;
    QLabel* fromPackages_;
    QWidget* productPage_;
};

} // namespace velquin
