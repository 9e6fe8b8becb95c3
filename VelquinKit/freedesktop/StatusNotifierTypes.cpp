/*
 * Lets Qt D-Bus carry the tray item's and its menu's structures, with a writer and a reader for
 * each and their registration in registerTypes(). A pair must go through the same fields in the
 * same order, since D-Bus structures carry no field names and the order and types written make up
 * the signature. The operators build on one another: a tool tip's images go through Image's, and a
 * menu layout's children through its own. Registration has to come before such values are sent or
 * methods taking them are exported.
 */
#include "StatusNotifierTypes.h"

#include <QDBusMetaType>

namespace velquin::sni {

namespace {

/// Registers `T` with Qt D-Bus, and under the name a method's signature spells it with:
/// Qt D-Bus finds the types of an exported method's parameters by their names, and skips a
/// method with a name it does not know (a list's alias, such as "velquin::sni::MenuEventList",
/// is not the name of the list's own type). A typedef is registered by its name, as the
/// documentation of qRegisterMetaType (https://doc.qt.io/qt-6/qmetatype.html) asks.
template <typename T> void registerAs(const char* name) {
    qDBusRegisterMetaType<T>();
    qRegisterMetaType<T>(name);
}

} // namespace

// Repeated calls do nothing, as the static is initialized once. A list's element type is
// registered along with the list, because the list's signature is built from it.
void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<Image>();
        registerAs<ImageList>("velquin::sni::ImageList");
        qDBusRegisterMetaType<ToolTip>();
        qDBusRegisterMetaType<MenuLayout>();
        qDBusRegisterMetaType<MenuItem>();
        registerAs<MenuItemList>("velquin::sni::MenuItemList");
        qDBusRegisterMetaType<MenuItemKeys>();
        registerAs<MenuItemKeysList>("velquin::sni::MenuItemKeysList");
        qDBusRegisterMetaType<MenuEvent>();
        registerAs<MenuEventList>("velquin::sni::MenuEventList");
        // Its elements are string lists, which Qt D-Bus already knows, so no element type is
        // registered for it.
        registerAs<MenuShortcut>("velquin::sni::MenuShortcut");
        return true;
    }();
    Q_UNUSED(registered);
}

QDBusArgument& operator<<(QDBusArgument& argument, const Image& image) {
    argument.beginStructure();
    argument << image.width << image.height << image.bytes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Image& image) {
    argument.beginStructure();
    argument >> image.width >> image.height >> image.bytes;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip) {
    argument.beginStructure();
    // With no images an empty array is still written, so the structure keeps its four fields.
    argument << tip.iconName << tip.images << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.images >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& layout) {
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // The element type is named so that an item without children still writes an array of
    // variants. D-Bus signatures cannot be recursive, so each child travels in a variant, and
    // writing it calls this operator again, one level down.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const MenuLayout& child : layout.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& layout) {
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    argument.beginArray();
    // Children are appended below, so those of a reused `layout` would otherwise remain.
    layout.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The variant holds the child still undecoded; the cast runs this operator on it, and so
        // on down to items whose array is empty.
        layout.children << qdbus_cast<MenuLayout>(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

// Here the properties are names alone, without values, and go out as an array of strings rather
// than a map.
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemKeys& keys) {
    argument.beginStructure();
    argument << keys.id << keys.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemKeys& keys) {
    argument.beginStructure();
    argument >> keys.id >> keys.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event) {
    argument.beginStructure();
    // The data is a QDBusVariant, which is written as a variant whatever it holds, so the
    // signature is the same for every kind of event.
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event) {
    argument.beginStructure();
    // The data stays wrapped after reading; its value is taken with variant().
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

} // namespace velquin::sni
