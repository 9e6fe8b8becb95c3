#pragma once

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace velquin {

/// KDE Plasma's shortcut service (kglobalaccel, run by KWin), over D-Bus. An action is named by
/// four strings: its component's unique and shown names, and its own (`actionId`). Each call
/// waits at most `timeoutMilliseconds` for the answer.
class KGlobalAccel {
public:
    /// setShortcut's flags.
    enum Flag : uint {
        isDefault = 1,     ///< the keys given are the action's default ones
        setPresent = 2,    ///< the action exists now: its keys are grabbed
        noAutoloading = 4, ///< the keys given win over those stored for the action
    };

    static constexpr int timeoutMilliseconds = 2000;

    explicit KGlobalAccel(QDBusConnection bus) : bus_(std::move(bus)) {}

    /// Whether the service runs on the bus.
    bool offered() const;
    static QStringList actionId(const QString& component, const QString& componentName,
                                const QString& action, const QString& actionName) {
        return {component, action, componentName, actionName};
    }

    bool doRegister(const QStringList& actionId) const;
    /// The keys the action has now (Qt's codes); none, or only zeros, when another holds them.
    QList<int> setShortcut(const QStringList& actionId, const QList<int>& keys, uint flags) const;
    /// The action's keys go back to the focused window.
    void setInactive(const QStringList& actionId) const;
    /// Calls `slot` of `receiver` (QString component, QString action, qlonglong timestamp) for
    /// each press of one of `component`'s actions.
    bool connectPressed(const QString& component, QObject* receiver, const char* slot);

private:
    QDBusConnection bus_;
};

} // namespace velquin
