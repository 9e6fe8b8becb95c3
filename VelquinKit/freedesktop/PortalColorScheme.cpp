/*
 * Keeps the last known preference and emits changed() when a different one arrives. Values come
 * from two sources, the reply to one Read call and the SettingChanged signals, and both pass
 * through fromValue() and then update(). Without a connected bus neither source is set up.
 */
#include "freedesktop/PortalColorScheme.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace velquin {

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

/// Portals wrap the value in one variant, or in two (the older Read).
QVariant unwrapped(QVariant value) {
    // A uint 1 inside two variants takes two rounds to come out; the bound of three keeps the
    // unwrapping finite.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    // A value not yet demarshalled comes as a QDBusArgument, and only one that holds a variant is
    // read out here.
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::VariantType) {
            QDBusVariant inner;
            argument >> inner;
            return inner.variant();
        }
    }
    return value;
}
} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent)
    : ColorScheme(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected())
        return;
    // Listening starts before the read is sent, so a change made while the read is under way is
    // not missed.
    bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << appearance << colorScheme;
    // An error, or no answer within 2000 ms, leaves the preference as it was.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            update(fromValue(reply.arguments().first()));
    });
}

// A value that is no number, such as the text "dark", gives none, as does an unknown number such
// as 3.
std::optional<ColorScheme::Preference> PortalColorScheme::fromValue(const QVariant& value) {
    bool ok = false;
    const uint number = unwrapped(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    switch (number) {
    case 0:
        return Preference::noPreference;
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return std::nullopt;
    }
}

void PortalColorScheme::settingChanged(const QDBusMessage& signal) {
    const QList<QVariant> arguments = signal.arguments();
    // The signal also tells of other settings, so namespace and key are both compared, after the
    // size check that makes the indexing valid.
    if (arguments.size() >= 3 && arguments[0].toString() == appearance &&
        arguments[1].toString() == colorScheme)
        update(fromValue(arguments[2]));
}

void PortalColorScheme::update(std::optional<Preference> preference) {
    // An unreadable value keeps the last good one, and a Read reply that repeats what a signal
    // already told emits nothing.
    if (!preference || preference == preference_)
        return;
    // Stored before the signal goes out, so that a listener calling preference() gets the new
    // value.
    preference_ = preference;
    emit changed(*preference);
}

} // namespace velquin
