#pragma once

// A headless GNOME desktop of the test's own: GNOME Shell with a virtual monitor and Xwayland,
// the desktop portal with GNOME's back end, and the accessibility bus, on a session bus of its
// own. GNOME Shell needs a system bus too: a private one, with nothing on it.
//
// The portal's back end asks the user before a remote-control session; the test answers its
// dialog through the accessibility bus, as a screen reader user would.

#include "AccessibleTree.h"
#include "HeadlessDesktop.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace velquin::testing {

/// A keyboard of the desktop's own seat, through Mutter's remote-control interface (no dialog for
/// a program outside a sandbox). A headless GNOME has a keyboard on its seat only while one such
/// exists: without it no client can even copy.
class MutterKeyboard {
public:
    explicit MutterKeyboard(QDBusConnection bus) : bus_(std::move(bus)) {
        const QDBusMessage created =
            bus_.call(QDBusMessage::createMethodCall(
                          "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                          "org.gnome.Mutter.RemoteDesktop", "CreateSession"),
                      QDBus::Block, 10000);
        if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
            return;
        session_ = created.arguments().first().value<QDBusObjectPath>().path();
        // The first key of a new session is lost: a Shift tap goes first.
        valid_ = sessionCall("Start") && keysym(shiftKeysym, true) && keysym(shiftKeysym, false);
    }
    ~MutterKeyboard() {
        if (!session_.isEmpty())
            sessionCall("Stop");
    }
    MutterKeyboard(const MutterKeyboard&) = delete;
    MutterKeyboard& operator=(const MutterKeyboard&) = delete;

    bool valid() const { return valid_; }
    /// Presses or lets go of the key of evdev code `code`; true once the desktop has taken it.
    bool key(std::uint32_t code, bool pressed) {
        return sessionCall("NotifyKeyboardKeycode", {code, pressed});
    }
    bool keysym(std::uint32_t keysym, bool pressed) {
        return sessionCall("NotifyKeyboardKeysym", {keysym, pressed});
    }

private:
    static constexpr std::uint32_t shiftKeysym = 0xffe1;

    bool sessionCall(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.gnome.Mutter.RemoteDesktop", session_,
                                           "org.gnome.Mutter.RemoteDesktop.Session", method);
        call.setArguments(arguments);
        return bus_.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
    }

    QDBusConnection bus_;
    QString session_;
    bool valid_ = false;
};

class HeadlessGnome : public HeadlessDesktop {
public:
    /// The desktop with the XKB layout `layout`.
    explicit HeadlessGnome(const QByteArray& layout = "us") {
        desktopVariables_ = {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"GSETTINGS_BACKEND", "keyfile"}};
        if (!prepare(0))
            return;
        systemBus_ = std::make_unique<PrivateBus>(dir_.path(), PrivateBus::Type::system);
        if (!systemBus_->started()) {
            failure_ = "the system bus did not start: " + systemBus_->failure();
            return;
        }
        desktopVariables_.insert("DBUS_SYSTEM_BUS_ADDRESS", systemBus_->address());
        // GNOME's settings in a file of the desktop's folder: the keyboard's layout, and no
        // overview when the pointer reaches a corner.
        QDir().mkpath(dir_.filePath(".config/glib-2.0/settings"));
        QFile settings(dir_.filePath(".config/glib-2.0/settings/keyfile"));
        if (!settings.open(QIODevice::WriteOnly) ||
            settings.write("[org/gnome/desktop/input-sources]\nsources=[('xkb', '" + layout +
                           "')]\n\n[org/gnome/desktop/interface]\nenable-hot-corners=false\n") <=
                0) {
            failure_ = "cannot write GNOME's settings";
            return;
        }
        settings.close();

        // The accessibility bus before any GTK program, which looks for it once, as it starts.
        startLogged(accessibility_, "/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"},
                    compositorEnvironment());
        startLogged(shell_, "gnome-shell",
                    {"--headless", "--wayland", "--virtual-monitor", "1280x800",
                     "--wayland-display", socketName},
                    compositorEnvironment());
        const QDBusConnection connection = bus();
        if (!QTest::qWaitFor(
                [&] {
                    if (shell_.state() == QProcess::NotRunning)
                        return true;
                    return !socket().isEmpty() &&
                           connection.interface()->isServiceRegistered("org.gnome.Shell").value() &&
                           connection.interface()
                               ->isServiceRegistered("org.gnome.Mutter.RemoteDesktop")
                               .value() &&
                           connection.interface()->isServiceRegistered("org.a11y.Bus").value();
                },
                60000) ||
            shell_.state() == QProcess::NotRunning) {
            failure_ = "GNOME Shell did not start: " + log();
            return;
        }
        // X11 clients reach the desktop through Xwayland, on the display GNOME chose.
        const QString display = xDisplay();
        if (display.isEmpty()) {
            failure_ = "GNOME Shell said no X11 display: " + log();
            return;
        }
        desktopVariables_.insert("DISPLAY", display);
        const QString authority = find(".mutter-Xwaylandauth.*");
        if (!authority.isEmpty())
            desktopVariables_.insert("XAUTHORITY", runtime_ + "/" + authority);
        keyboard_ = std::make_unique<MutterKeyboard>(bus("gnome-seat-keyboard"));
        if (!keyboard_->valid()) {
            failure_ = "the seat got no keyboard: " + log();
            return;
        }
        if (!leaveTheOverview() ||
            !startService(permissionStore_, "org.freedesktop.impl.portal.PermissionStore") ||
            !startService(portalBackEnd_, "org.freedesktop.impl.portal.desktop.gnome") ||
            !startShortcutsDialog() || !startService(portal_, "org.freedesktop.portal.Desktop"))
            return;
        started_ = true;
    }

    ~HeadlessGnome() override {
        keyboard_.reset();
        stop(portal_);
        stop(shortcutsProvider_);
        stop(portalBackEnd_);
        stop(permissionStore_);
        stop(shell_);
        stop(accessibility_);
        bus_.reset();
        systemBus_.reset();
    }

    /// The keyboard of the desktop's seat.
    MutterKeyboard& keyboard() { return *keyboard_; }

    /// Answers the portal's "Remote desktop" dialog once it shows (within `timeoutMs`): turns on
    /// "Allow remote interaction", then presses Share. False, with the reason in `failure()`,
    /// when no dialog came or it could not be answered.
    bool allowRemoteControl(int timeoutMs = 30000) {
        return answerDialog("Share", "remote interaction", timeoutMs);
    }
    /// Presses `button` in the portal's dialog once it shows, after turning on the switch whose
    /// name holds `switchName` (when given).
    bool answerDialog(const QString& button, const QString& switchName = {},
                      int timeoutMs = 30000) {
        const QDBusConnection session = bus("gnome-dialog-answer");
        std::optional<AccessibleNode> toggle, press;
        QList<AccessibleNode> seen;
        const auto readDialog = [&] {
            // The portal's back end shows its dialogs; GNOME Settings' shows the shortcuts'.
            // GTK 4 serves a deep tree: reading it takes seconds under load.
            seen.clear();
            for (const QProcess* owner : {&portalBackEnd_, &shortcutsProvider_}) {
                if (owner->state() == QProcess::Running) {
                    if (const auto nodes = AccessibleTree::read(owner->processId(), 20000, session))
                        seen += *nodes;
                }
            }
            toggle = press = std::nullopt;
            for (const AccessibleNode& node : seen) {
                if (!switchName.isEmpty() && node.role == "switch" &&
                    node.name.contains(switchName, Qt::CaseInsensitive))
                    toggle = node;
                else if (node.role == "button" && node.name.endsWith(button))
                    press = node;
            }
            return press && (switchName.isEmpty() || toggle);
        };
        if (!QTest::qWaitFor(readDialog, timeoutMs)) {
            failure_ = "the desktop asked nothing with " + button +
                       "; its dialogs: " + AccessibleTree::summary(seen) + log();
            return false;
        }
        if ((toggle && !toggle->has(AccessibleNode::checked) &&
             !AccessibleTree::press(*toggle, true, 5000, session)) ||
            !QTest::qWaitFor([&] { return readDialog() && press->has(AccessibleNode::sensitive); },
                             30000) ||
            !AccessibleTree::press(*press, true, 5000, session)) {
            failure_ =
                "the dialog did not take the answer: " + AccessibleTree::summary(seen) + log();
            return false;
        }
        return true;
    }

    /// Answers the desktop's "Allow applications to take screenshots?" ahead, as the user does
    /// once: `answer` "yes" or "no", kept in the portal's permission store.
    bool setScreenshotPermission(const QString& answer) {
        QDBusMessage set = QDBusMessage::createMethodCall(
            "org.freedesktop.impl.portal.PermissionStore",
            "/org/freedesktop/impl/portal/PermissionStore",
            "org.freedesktop.impl.portal.PermissionStore", "SetPermission");
        set << QString("screenshot") << true << QString("screenshot") << QString()
            << QStringList{answer};
        return bus().call(set).type() == QDBusMessage::ReplyMessage;
    }
    /// The pictures in the desktop user's folders (where the portal writes its screenshots).
    QStringList pictures() const {
        QStringList found;
        QDirIterator it(QFileInfo(configHome()).path(), {"*.png", "*.jpg"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    /// The folder of the desktop user's settings (XDG_CONFIG_HOME of the desktop's programs).
    QString configHome() const { return dir_.filePath(".config"); }
    /// The folder of the desktop user's data (XDG_DATA_HOME of the desktop's services).
    QString dataHome() const { return dir_.filePath(".local/share"); }

private:
    static constexpr const char* socketName = "velquin-gnome";

    QString socket() const override { return find(socketName); }

    /// The X11 display GNOME Shell serves through Xwayland, as its log says.
    QString xDisplay() const {
        QFile file(dir_.filePath("logs/gnome-shell.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto match = QRegularExpression("Using public X11 display (:\\d+)")
                               .match(QString::fromUtf8(file.readAll()));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    /// GNOME 48's portal asks GNOME Settings to show its "Add Keyboard Shortcuts" dialog, and
    /// turns every request down without it.
    bool startShortcutsDialog() {
        const QString name = "org.gnome.Settings.GlobalShortcutsProvider";
        return !QFile::exists("/usr/share/dbus-1/services/" + name + ".service") ||
               startService(shortcutsProvider_, name);
    }

    /// GNOME ends its start in the overview, where keys go to the search field and a new window
    /// gets no focus.
    bool leaveTheOverview() {
        const auto overview = [this](std::optional<bool> show = {}) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                "org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties",
                show ? "Set" : "Get");
            call << QString("org.gnome.Shell") << QString("OverviewActive");
            if (show)
                call << QVariant::fromValue(QDBusVariant(*show));
            const QDBusMessage reply = bus().call(call, QDBus::Block, 10000);
            return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                   reply.arguments().first().value<QDBusVariant>().variant().toBool();
        };
        if (!QTest::qWaitFor([&] { return overview(); }, 30000) || !QTest::qWaitFor(
                                                                       [&] {
                                                                           overview(false);
                                                                           return !overview();
                                                                       },
                                                                       10000)) {
            failure_ = "GNOME Shell did not show and leave its overview: " + log();
            return false;
        }
        return true;
    }

    std::unique_ptr<PrivateBus> systemBus_;
    std::unique_ptr<MutterKeyboard> keyboard_;
    QProcess accessibility_;
    QProcess shell_;
    QProcess permissionStore_;
    QProcess portalBackEnd_;
    QProcess shortcutsProvider_;
    QProcess portal_;
};

} // namespace velquin::testing
