#pragma once

// A menu exported over D-Bus (com.canonical.dbusmenu), read as a panel reads it.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

namespace velquin::testing {

/// One entry of an exported menu.
struct MenuNode {
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;

    QString label() const { return properties.value("label").toString(); }
    bool separator() const { return properties.value("type").toString() == "separator"; }
    bool enabled() const { return properties.value("enabled", true).toBool(); }
    bool hasIcon() const { return !properties.value("icon-data").toByteArray().isEmpty(); }
    bool visible() const { return properties.value("visible", true).toBool(); }
    /// The labels of the children a panel shows, separators as "-".
    QStringList labels() const {
        QStringList labels;
        for (const MenuNode& child : children) {
            if (child.visible())
                labels << (child.separator() ? QString("-") : child.label());
        }
        return labels;
    }
    const MenuNode* find(const QString& wanted) const {
        for (const MenuNode& child : children) {
            if (child.label() == wanted)
                return &child;
        }
        return nullptr;
    }
};

inline MenuNode readNode(const QDBusArgument& argument) {
    MenuNode node;
    argument.beginStructure();
    argument >> node.id;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString key;
        QDBusVariant value;
        argument.beginMapEntry();
        argument >> key >> value;
        argument.endMapEntry();
        node.properties.insert(key, value.variant());
    }
    argument.endMap();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children << readNode(qvariant_cast<QDBusArgument>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

/// Calls and waits at most 5 s for the answer, with the event loop running: Velquin may be asking
/// this process for the clipboard's text meanwhile. (A blocking call "with GUI" can miss its
/// answer and wait forever on a busy machine.)
inline QDBusMessage callAndWait(const QDBusMessage& call) {
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 5000);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 6000))
        return QDBusMessage::createError(QDBusError::Timeout, "no answer within 5 s");
    return pending.reply();
}

} // namespace velquin::testing
