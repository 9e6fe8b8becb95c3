#pragma once

#include "platform/LoginItems.h"

#include <QString>
#include <QStringList>

namespace velquin {

/// Start at login through an XDG autostart entry: $XDG_CONFIG_HOME/autostart/<app id>.desktop.
class AutostartLoginItems final : public LoginItems {
public:
    /// `command` is the program and its arguments as the entry's Exec line should run them.
    AutostartLoginItems(QString appId, QString appName, QStringList command);

    Status status() override;
    std::optional<LoginItemError> registerApp() override;
    std::optional<LoginItemError> unregisterApp() override;

    /// The entry in the user's own autostart folder.
    QString userEntryPath() const;
    /// One argument quoted for an Exec line of a desktop entry.
    static QString quoteExecArgument(const QString& argument);

private:
    QString systemEntryPath() const;
    std::optional<LoginItemError> writeUserEntry(bool hidden);

    QString appId_;
    QString appName_;
    QStringList command_;
};

} // namespace velquin
