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
    QString lastCheckLine() const;

private:
    void reload();

    Updates& updates_;
    PreferenceToggle* automatic_;
    GlossyButton* checkNow_;
    QLabel* lastCheck_;
};

} // namespace velquin
