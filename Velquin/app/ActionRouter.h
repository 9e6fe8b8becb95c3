#pragma once

#include <QObject>
#include <QStringList>

namespace velquin {

class Launcher;

/// The actions a later launch of Velquin (or the desktop, over org.freedesktop.Application) asks
/// of the running one, by name: "settings", "type-clipboard", "capture" and "quit".
class ActionRouter : public QObject {
    Q_OBJECT
public:
    static const QStringList& actions();

    explicit ActionRouter(Launcher& launcher, QObject* parent = nullptr);

    /// Runs the action; false for a name that is none of them.
    bool run(const QString& action);

private:
    Launcher& launcher_;
};

} // namespace velquin
