// Reads and uses a menu offered over D-Bus (com.canonical.dbusmenu) through libdbusmenu-qt, the
// library that the panels of LXQt and KDE Plasma 5 read tray menus with:
//
//   velquin-dbusmenu-qt-client SERVICE PATH STEP...
//
// with the steps of dbusmenu-glib-client.py: "list", "open LABEL/...", "click LABEL/...". The
// library shows submenus as Qt menus, and fills one when it is about to show; a click triggers the
// item's action, which the library sends as a "clicked" event. Prints "error: ..." and exits with
// 1 on the first step that fails; every wait is bounded.

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTextStream>

#include <cstdio>
#include <dbusmenuimporter.h>
#include <functional>

namespace {

constexpr int timeoutMs = 10000;

[[noreturn]] void fail(const QString& message) {
    std::printf("error: %s\n", qPrintable(message));
    std::fflush(stdout);
    std::exit(1);
}

void waitFor(const std::function<bool()>& condition, const QString& what) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            fail(QStringLiteral("no %1 within %2 ms").arg(what).arg(timeoutMs));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

QString label(const QAction* action) {
    QString text = action->text();
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QAction* find(QMenu* root, const QString& path) {
    QMenu* menu = root;
    QAction* found = nullptr;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (!menu)
            fail(QStringLiteral("%1 is not a submenu").arg(label(found)));
        found = nullptr;
        QStringList labels;
        for (QAction* action : menu->actions()) {
            labels << label(action);
            if (!found && label(action) == part)
                found = action;
        }
        if (!found)
            fail(QStringLiteral("no item \"%1\" (there are: %2)").arg(part, labels.join(", ")));
        menu = found->menu();
    }
    return found;
}

void printTree(const QMenu* menu, int depth) {
    for (const QAction* action : menu->actions()) {
        QString line = QString(depth * 2, QLatin1Char(' ')) +
                       (action->isSeparator() ? QStringLiteral("-") : label(action));
        if (!action->isVisible())
            line += QStringLiteral(" (hidden)");
        std::printf("%s\n", qPrintable(line));
        if (action->menu())
            printTree(action->menu(), depth + 1);
    }
    std::fflush(stdout);
}

/// A call that the menu answers after every message this client sent it before: once it is
/// answered, the menu has received an event sent before it.
void roundTrip(const QString& service, const QString& path) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("com.canonical.dbusmenu") << QStringLiteral("Version");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        fail(QStringLiteral("the menu did not answer: %1").arg(reply.errorMessage()));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4)
        fail(QStringLiteral("usage: velquin-dbusmenu-qt-client SERVICE PATH STEP..."));
    const QString service = arguments[1];
    const QString path = arguments[2];
    DBusMenuImporter importer(service, path);
    bool updated = false;
    QObject::connect(&importer, &DBusMenuImporter::menuUpdated, [&] { updated = true; });
    importer.updateMenu();
    waitFor([&] { return updated && !importer.menu()->actions().isEmpty(); },
            QStringLiteral("menu"));

    QStringList steps = arguments.mid(3);
    while (!steps.isEmpty()) {
        const QString step = steps.takeFirst();
        if (step == QLatin1String("list")) {
            printTree(importer.menu(), 0);
        } else if (step == QLatin1String("open") && !steps.isEmpty()) {
            QAction* action = find(importer.menu(), steps.takeFirst());
            QMenu* submenu = action->menu();
            if (!submenu)
                fail(QStringLiteral("%1 is not a submenu").arg(label(action)));
            // As when the pointer reaches it: the library asks for its items, then fills it.
            updated = false;
            emit submenu->aboutToShow();
            waitFor([&] { return updated || !submenu->actions().isEmpty(); },
                    QStringLiteral("items of the submenu"));
            std::printf("opened\n");
        } else if (step == QLatin1String("click") && !steps.isEmpty()) {
            QAction* action = find(importer.menu(), steps.takeFirst());
            action->trigger();
            QCoreApplication::processEvents();
            roundTrip(service, path);
            std::printf("clicked\n");
        } else {
            fail(QStringLiteral("unknown step \"%1\"").arg(step));
        }
        std::fflush(stdout);
    }
    return 0;
}
