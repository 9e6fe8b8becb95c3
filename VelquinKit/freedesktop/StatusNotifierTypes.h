#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velquin::sni {

/// An image as StatusNotifierItem hosts take it: (iiay), ARGB32 in network byte order.
struct Image {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
using ImageList = QList<Image>;

/// A tool tip: (sa(iiay)ss).
struct ToolTip {
    QString iconName;
    ImageList images;
    QString title;
    QString text;
};

/// A menu item and the items under it, as the dbusmenu protocol lays them out: (ia{sv}av).
struct MenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<MenuLayout> children;
};

/// A menu item's properties: (ia{sv}).
struct MenuItem {
    int id = 0;
    QVariantMap properties;
};
using MenuItemList = QList<MenuItem>;

/// The properties an item no longer has: (ias).
struct MenuItemKeys {
    int id = 0;
    QStringList properties;
};
using MenuItemKeysList = QList<MenuItemKeys>;

/// One event of a group a host sends: (isvu).
struct MenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using MenuEventList = QList<MenuEvent>;

/// Key combinations: aas, each a list of modifier names and a key name.
using MenuShortcut = QList<QStringList>;

/// Makes these types known to Qt D-Bus; once per process, from the main thread.
void registerTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const Image& image);
const QDBusArgument& operator>>(const QDBusArgument& argument, Image& image);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemKeys& keys);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemKeys& keys);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event);

} // namespace velquin::sni

Q_DECLARE_METATYPE(velquin::sni::Image)
Q_DECLARE_METATYPE(velquin::sni::ToolTip)
Q_DECLARE_METATYPE(velquin::sni::MenuLayout)
Q_DECLARE_METATYPE(velquin::sni::MenuItem)
Q_DECLARE_METATYPE(velquin::sni::MenuItemKeys)
Q_DECLARE_METATYPE(velquin::sni::MenuEvent)
