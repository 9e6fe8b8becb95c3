#pragma once

// A headless KDE Plasma desktop of the test's own: KWin with a virtual output, and the desktop
// portal with KDE's back end, on a session bus of its own.

#include "HeadlessDesktop.h"
#include "wayland/SeatLayout.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSettings>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace velquin::testing {

class HeadlessKWin : public HeadlessDesktop {
public:
    /// The desktop with the XKB layout `layout` from the start.
    explicit HeadlessKWin(const QByteArray& layout = "us") {
        desktopVariables_ = {{"XDG_CURRENT_DESKTOP", "KDE"},
                             {"KDE_FULL_SESSION", "true"},
                             {"KDE_SESSION_VERSION", "5"}};
        if (!prepare(0))
            return;
        writeLayout(layout);
        // KWin's program carries a file capability (CAP_SYS_RESOURCE) that a container's
        // bounding set may lack, and then it does not start at all; a copy carries none.
        const QString kwin = dir_.filePath("kwin_wayland");
        if (!QFile::copy("/usr/bin/kwin_wayland", kwin)) {
            failure_ = "cannot copy kwin_wayland";
            return;
        }
        const int plasma = majorVersion(kwin);
        desktopVariables_.insert("KDE_SESSION_VERSION", QString::number(plasma));
        if (plasma >= 6) {
            // Plasma 6 finds the portal's back end through its menu, and opens no remote-control
            // session without PipeWire. KWin 6.3 crashes at start in a "full session" that
            // Plasma's session manager did not start.
            desktopVariables_.insert("XDG_MENU_PREFIX", "plasma-");
            desktopVariables_.remove("KDE_FULL_SESSION");
            // KWin lends its screen-cast protocol, which the portal's back end needs even for a
            // keyboard, to programs it finds through Plasma's menu of applications, which a full
            // Plasma installs.
            if (!QFile::exists("/etc/xdg/menus/plasma-applications.menu")) {
                writeMenu();
                desktopVariables_.insert("XDG_CONFIG_DIRS", dir_.filePath("xdg") + ":/etc/xdg");
            }
            startLogged(pipewire_, "pipewire", {}, compositorEnvironment());
            startLogged(wireplumber_, "wireplumber", {}, compositorEnvironment());
        }
        startLogged(kwin_, kwin,
                    {"--virtual", "--width", "1280", "--height", "800", "--socket", socketName,
                     "--no-lockscreen"},
                    compositorEnvironment());
        if (!QTest::qWaitFor([&] { return !socket().isEmpty(); }, 30000)) {
            failure_ = "KWin did not start: " + log();
            return;
        }
        // The portal: its permission store, KDE's back end, then the front end, which finds them
        // on the bus. Plasma 6 asks the user before a remote-control session, unless the store
        // says remote control is authorized, as a packager or administrator can.
        if (!startService(permissionStore_, "org.freedesktop.impl.portal.PermissionStore") ||
            !authorizeRemoteControl() ||
            !startService(portalBackEnd_, "org.freedesktop.impl.portal.desktop.kde") ||
            !startService(portal_, "org.freedesktop.portal.Desktop"))
            return;
        started_ = true;
    }

    ~HeadlessKWin() override {
        stop(portal_);
        stop(portalBackEnd_);
        stop(permissionStore_);
        stop(kwin_);
        stop(wireplumber_);
        stop(pipewire_);
        bus_.reset();
    }

    /// Gives the seat's keyboard the XKB layout `layout`, as System Settings does; true once
    /// clients have its keymap.
    bool setLayout(const QByteArray& layout) {
        writeLayout(layout);
        bus().send(QDBusMessage::createSignal("/Layouts", "org.kde.keyboard", "reloadConfig"));
        // A letter each layout has and the others lack tells that the keymap changed.
        const std::uint32_t mark = layout == "fr"   ? XKB_KEY_eacute
                                   : layout == "de" ? XKB_KEY_adiaeresis
                                                    : XKB_KEY_a;
        return QTest::qWaitFor(
            [&] {
                const SeatKeymap keys = SeatLayout(socketPath()).keys();
                return keys.produces(mark) && (layout == "fr" || !keys.produces(XKB_KEY_eacute)) &&
                       (layout == "de" || !keys.produces(XKB_KEY_adiaeresis));
            },
            10000);
    }

private:
    static constexpr const char* socketName = "velquin-kwin";

    /// A menu of every installed application, as Plasma's is.
    void writeMenu() {
        QDir().mkpath(dir_.filePath("xdg/menus"));
        QFile menu(dir_.filePath("xdg/menus/plasma-applications.menu"));
        if (menu.open(QIODevice::WriteOnly))
            menu.write("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/>"
                       "<Include><All/></Include></Menu>\n");
    }

    void writeLayout(const QByteArray& layout) {
        QSettings settings(dir_.filePath(".config/kxkbrc"), QSettings::IniFormat);
        settings.beginGroup("Layout");
        settings.setValue("Use", true);
        settings.setValue("LayoutList", QString::fromLatin1(layout));
        settings.endGroup();
    }

    QString socket() const override { return find(socketName); }

    /// The major version of KWin's program (5 for Plasma 5.27).
    static int majorVersion(const QString& kwin) {
        QProcess version;
        version.start(kwin, {"--version"});
        version.waitForFinished(10000);
        const QList<QByteArray> words = version.readAllStandardOutput().simplified().split(' ');
        return words.isEmpty() ? 5 : std::max(5, words.last().split('.').first().toInt());
    }

    bool authorizeRemoteControl() {
        QDBusMessage set = QDBusMessage::createMethodCall(
            "org.freedesktop.impl.portal.PermissionStore",
            "/org/freedesktop/impl/portal/PermissionStore",
            "org.freedesktop.impl.portal.PermissionStore", "SetPermission");
        set << QString("kde-authorized") << true << QString("remote-desktop") << QString()
            << QStringList{"yes"};
        if (bus().call(set).type() == QDBusMessage::ReplyMessage)
            return true;
        failure_ = "the permission store did not take the authorization";
        return false;
    }

    QProcess pipewire_;
    QProcess wireplumber_;
    QProcess kwin_;
    QProcess permissionStore_;
    QProcess portalBackEnd_;
    QProcess portal_;
};

} // namespace velquin::testing
