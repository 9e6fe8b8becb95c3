#pragma once

#include "platform/ColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

namespace velquin {

/// The color-scheme setting of the freedesktop portal (org.freedesktop.appearance), read once
/// without waiting and followed through the portal's SettingChanged signal.
class PortalColorScheme final : public ColorScheme {
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus, QObject* parent = nullptr);

    std::optional<Preference> preference() override { return preference_; }

    /// The portal's number for a preference (0 none, 1 dark, 2 light); none for anything else.
    static std::optional<Preference> fromValue(const QVariant& value);

public slots:
    /// The portal's signal of a changed setting.
    void settingChanged(const QDBusMessage& signal);

private:
    void update(std::optional<Preference> preference);

    QDBusConnection bus_;
    std::optional<Preference> preference_;
};

} // namespace velquin
