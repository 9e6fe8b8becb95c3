#pragma once

#include <QObject>
#include <QStringList>

namespace velquin {

class Launcher;

/// The actions a later launch of Velquin (or the desktop, over org.freedesktop.Application) asks
/// of the running one, by name: "settings", "about", "type-clipboard", "capture", "stop" and
/// "quit".
/// "type-clipboard" may come with one parameter, the layout of the receiving window ("fr",
/// "de(nodeadkeys)").
class ActionRouter : public QObject {
    Q_OBJECT
public:
    static const QStringList& actions();

    explicit ActionRouter(Launcher& launcher, QObject* parent = nullptr);

    /// Whether `action` is one of them and takes `parameters`.
    static bool accepts(const QString& action, const QStringList& parameters);
    /// Runs the action; false for a name that is none of them, or parameters it does not take.
    bool run(const QString& action, const QStringList& parameters = {});

private:
    Launcher& launcher_;
};

} // namespace velquin
