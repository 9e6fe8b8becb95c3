#pragma once

#include "kde/KGlobalAccel.h"
#include "platform/HotkeyService.h"
#include "platform/KeyMonitor.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velquin {

/// Global shortcuts on KDE Plasma, through its shortcut service: each is an action of Velquin's
/// own component, listed in System Settings where the user can change its keys; the keys chosen
/// there are kept over the ones asked for. A combination another program holds is refused, as on
/// X11.
class KGlobalAccelShortcuts final : public QObject, public HotkeyService {
    Q_OBJECT
public:
    /// How an action shows in System Settings.
    struct Action {
        /// Stable name, never shown.
        QString unique;
        /// Shown to the user.
        QString friendly;
    };

    /// `component` names Velquin's component (its desktop file's id) and `friendlyName` shows it;
    /// `describe` names the action of each shortcut.
    KGlobalAccelShortcuts(QDBusConnection bus, QString component, QString friendlyName,
                          std::function<Action(HotkeyId)> describe, QObject* parent = nullptr);

    /// The service's code for a combination (Qt's: modifier bits and the key's code).
    static int keyCode(const Hotkey& hotkey);

    void setHandler(std::function<bool(HotkeyId)> handler) override;
    Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) override;
    void unregisterHotkey(Registration registration) override;
    Binding binding() const override { return Binding::desktop; }

private slots:
    void handlePressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    QStringList actionId(const Action& action) const;

    KGlobalAccel service_;
    QString component_;
    QString friendlyName_;
    std::function<Action(HotkeyId)> describe_;
    std::function<bool(HotkeyId)> handler_;
    bool listening_ = false;
    Registration last_ = 0;
    struct Held {
        Action action;
        HotkeyId id;
    };
    QHash<Registration, Held> held_;
};

/// Escape on KDE Plasma, where no program can watch the keyboard: an action of Velquin's
/// component bound to Escape while a run lasts, and given back to the applications after it.
class KGlobalAccelEscape final : public QObject, public KeyMonitor {
    Q_OBJECT
public:
    /// `component` and `friendlyName` as for the shortcuts; `actionName` shows the action.
    KGlobalAccelEscape(QDBusConnection bus, QString component, QString friendlyName,
                       QString actionName, QObject* parent = nullptr);

    /// Calls `onEscape` on the main thread.
    void start(std::function<void()> onEscape) override;
    void stop() override;

private slots:
    void handlePressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    KGlobalAccel service_;
    QString component_;
    QStringList actionId_;
    std::function<void()> onEscape_;
    bool registered_ = false;
    bool listening_ = false;
};

} // namespace velquin
