#pragma once

#include "freedesktop/StatusNotifierTypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAction;
class QMenu;

namespace velquin {

/// Offers a QMenu on the session bus in the dbusmenu protocol, for panels to draw in their own
/// look: its items with their labels, icons, check marks, shortcuts and submenus, kept up to date
/// as the menu changes; a click in the panel triggers the item.
///
/// Panels read the keys of shortcuts with their toolkit's parser: GTK's knows punctuation by its
/// X keysym name ("comma"), Qt's by the character itself (","), so the names follow the panel's
/// toolkit.
class DBusMenuExporter : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    enum class KeyNames { gtk, qt };

    DBusMenuExporter(QMenu* menu, QDBusConnection bus, QString path,
                     KeyNames keyNames = KeyNames::gtk, QObject* parent = nullptr);
    /// The key names the panels of the desktop in `currentDesktop` (XDG_CURRENT_DESKTOP) read:
    /// Qt's for KDE Plasma and LXQt, GTK's elsewhere.
    static KeyNames keyNamesFor(const QString& currentDesktop);
    ~DBusMenuExporter() override;

    QString path() const { return path_; }
    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    /// The dbusmenu properties of `action`, as offered.
    static QVariantMap properties(const QAction* action, KeyNames keyNames = KeyNames::gtk);
    /// A key combination as dbusmenu names it ("Control", "Alt", then the key).
    static sni::MenuShortcut shortcutNames(const QKeySequence& sequence, KeyNames keyNames);

public slots:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                velquin::sni::MenuLayout& layout);
    Q_SCRIPTABLE velquin::sni::MenuItemList GetGroupProperties(const QList<int>& ids,
                                                               const QStringList& propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data,
                            uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const velquin::sni::MenuEventList& events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    Q_SCRIPTABLE void ItemsPropertiesUpdated(const velquin::sni::MenuItemList& updatedProps,
                                             const velquin::sni::MenuItemKeysList& removedProps);
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int idOf(QAction* action);
    /// The item of `id`: the root menu's for 0, or none.
    QAction* actionOf(int id) const;
    QMenu* menuOf(int id) const;
    sni::MenuLayout layoutOf(int id, QMenu* menu, int depth, const QStringList& names);
    /// About the bytes `layout` takes in a message.
    static qsizetype sizeOf(const sni::MenuLayout& layout);
    void watch(QMenu* menu);
    void changed();
    bool handleEvent(int id, const QString& eventId);

    QPointer<QMenu> menu_;
    QDBusConnection bus_;
    QString path_;
    KeyNames keyNames_;
    QHash<const QAction*, int> ids_;
    QHash<int, QPointer<QAction>> actions_;
    /// Each item's properties as the panel last read them, to tell it what changed since.
    QHash<int, QVariantMap> sent_;
    QSet<QAction*> changedActions_;
    bool layoutChanged_ = false;
    int nextId_ = 1;
    uint revision_ = 1;
    bool changePending_ = false;
};

} // namespace velquin
