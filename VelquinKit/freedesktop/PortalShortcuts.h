#pragma once

#include "freedesktop/PortalRequests.h"
#include "platform/HotkeyService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

namespace velquin {

/// One shortcut as the GlobalShortcuts portal passes it: an id and its properties
/// ("description", "preferred_trigger", "trigger_description").
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

/// Global shortcuts through the desktop portal's GlobalShortcuts interface (GNOME 48 and later,
/// KDE Plasma, Hyprland): Velquin asks for its shortcuts in one session, the desktop keeps them
/// with Velquin's application id, and the user chooses or confirms their keys in the desktop's
/// own dialog or settings.
///
/// The shortcuts the desktop already keeps for Velquin are listed first and not asked for again
/// (asking opens the desktop's dialog, or its settings, each time). The desktop's list of bound
/// shortcuts is trusted over its response code: some answer "failed" with every shortcut bound.
/// Registrations are accepted at once; the desktop's answer comes later, through the bound
/// handler.
class PortalShortcuts final : public QObject, public HotkeyService {
    Q_OBJECT
public:
    /// How a shortcut shows in the desktop's settings.
    struct Action {
        /// Stable name, never shown.
        QString id;
        /// Shown to the user.
        QString description;
    };

    PortalShortcuts(QDBusConnection bus, std::function<Action(HotkeyId)> describe,
                    QObject* parent = nullptr);
    ~PortalShortcuts() override;

    /// The GlobalShortcuts interface's version on `bus`, 0 when the portal offers none.
    static uint offeredVersion(const QDBusConnection& bus);
    /// Tells the portal Velquin's application id (its desktop file's name), which the desktop
    /// keeps the shortcuts and the consents with. It must come before any other call to the
    /// portal on the connection; the portal takes a connection's calls in order, so its answer
    /// need not be awaited. Portals without the registry (before 1.19) find the id themselves,
    /// or keep nothing.
    static void registerApplication(const QDBusConnection& bus, const QString& appId);
    /// A combination as the portal's shortcut triggers write it: "CTRL+ALT+v".
    static QString trigger(const Hotkey& hotkey);

    void setHandler(std::function<bool(HotkeyId)> handler) override;
    Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) override;
    void unregisterHotkey(Registration registration) override;
    Binding binding() const override { return Binding::desktop; }
    void setBoundHandler(std::function<void(HotkeyId, bool)> bound) override;

private slots:
    void handleActivated(const QDBusObjectPath& session, const QString& shortcut,
                         qulonglong timestamp, const QVariantMap& options);
    void handleChanged(const QDBusObjectPath& session,
                       const QList<velquin::PortalShortcut>& shortcuts);
    void handleClosed();

private:
    struct Wanted {
        Hotkey hotkey;
        HotkeyId id;
        Action action;
    };

    void scheduleSettle();
    void settle();
    /// The answer of the desktop to Velquin's request: `bound` have keys.
    void settled(const QSet<QString>& bound);
    void list();
    void bind();
    void showBound(const QSet<QString>& bound);
    void listen(bool on);
    void portalGone();

    PortalRequests requests_;
    std::function<Action(HotkeyId)> describe_;
    std::function<bool(HotkeyId)> handler_;
    std::function<void(HotkeyId, bool)> bound_;
    QMap<Registration, Wanted> wanted_;
    Registration last_ = 0;
    QString session_;
    /// Asking the desktop, which answers later.
    bool settling_ = false;
    /// Registrations the desktop has not been asked for yet.
    bool pending_ = false;
    bool queued_ = false;
    /// The ids of the shortcuts that have keys.
    QSet<QString> boundIds_;
    /// The registrations whose state was told.
    QHash<Registration, bool> told_;
};

} // namespace velquin

Q_DECLARE_METATYPE(velquin::PortalShortcut)
