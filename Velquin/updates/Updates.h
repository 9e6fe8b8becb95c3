#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

namespace velquin {

class Notifier;
class UpdateChecker;
class UpdateDialogs;
class UrlOpener;

/// What the settings and the menus know of updates: whether a check can start, when the last
/// one was, whether checks run on their own. Before `start` nothing can be checked. Announces
/// each change before it happens.
class Updates : public QObject {
    Q_OBJECT
public:
    Updates(UpdateChecker& checker, Notifier& notifier, UrlOpener& opener,
            QObject* parent = nullptr);
    ~Updates() override;

    /// Whether a check can start now: what enables the menus' "check for updates".
    bool canCheck() const { return canCheck_; }
    /// Whether this build reads a release feed at all; without one, it is updated with the
    /// system's packages.
    bool hasFeed() const;
    std::optional<QDateTime> lastCheck() const { return lastCheck_; }
    bool automaticChecks() const { return automaticChecks_; }
    /// Stores the choice and passes it on to the checker when it differs from the checker's.
    void setAutomaticChecks(bool enabled);

    /// Connects the checker and mirrors its values from now on.
    void start();
    bool started() const { return started_; }
    /// A check the user asked for, with its own small windows; nothing before `start`.
    void checkNow();

    /// The product page, in the interface language.
    static QUrl productPageURL();
    /// Whether the build was given a real product site (none, or a reserved example domain, is
    /// not one).
    static bool hasProductPage();
    /// Whether `address` is a product site: an HTTPS address outside the names reserved for
    /// examples and tests.
    static bool isProductSite(const QString& address);
    /// The same, for a language and a base address.
    static QUrl productPageURL(const QString& language, const QString& base);

    UpdateDialogs* dialogs() const { return dialogs_; }

signals:
    void aboutToChange();
    void changed();

private:
    void setCanCheck(bool value);
    void setLastCheck(const std::optional<QDateTime>& value);

    UpdateChecker& checker_;
    Notifier& notifier_;
    UrlOpener& opener_;
    UpdateDialogs* dialogs_;
    bool started_ = false;
    bool canCheck_ = false;
    std::optional<QDateTime> lastCheck_;
    bool automaticChecks_ = true;
};

} // namespace velquin
