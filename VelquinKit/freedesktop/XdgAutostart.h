#pragma once

#include "platform/Autostart.h"

#include <QString>
#include <QStringList>

namespace velquin {

/// Start at login through an XDG autostart entry: $XDG_CONFIG_HOME/autostart/<app id>.desktop.
class XdgAutostart final : public Autostart {
public:
    /// `command` is the program and its arguments as the entry's Exec line should run them.
    XdgAutostart(QString appId, QString appName, QStringList command);

    State state() override;
    std::optional<AutostartError> enable() override;
    std::optional<AutostartError> disable() override;

    /// The entry in the user's own autostart folder.
    QString userEntryPath() const;
    /// One argument quoted for an Exec line of a desktop entry.
    static QString quoteExecArgument(const QString& argument);

private:
    QString systemEntryPath() const;
    std::optional<AutostartError> writeUserEntry(bool hidden);

    QString appId_;
    QString appName_;
    QStringList command_;
};

} // namespace velquin
