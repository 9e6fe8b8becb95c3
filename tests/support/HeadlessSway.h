#pragma once

// A headless sway (wlroots) desktop of the test's own, with a session bus of its own that the
// commands sway runs can reach too. sway refuses to run as root: under root it runs as nobody.

#include "HeadlessDesktop.h"

namespace velquin::testing {

class HeadlessSway : public HeadlessDesktop {
public:
    /// Starts sway with the lines of `configuration` added to a plain headless one.
    explicit HeadlessSway(const QString& configuration = {}) {
        // Others (sway, as nobody) go through the folder, but only its runtime folder is theirs.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
        if (!prepare(nobody))
            return;

        QFile config(dir_.filePath("sway.conf"));
        if (!config.open(QIODevice::WriteOnly)) {
            failure_ = "cannot write sway's configuration";
            return;
        }
        config.write("xwayland disable\n"
                     "output HEADLESS-1 resolution 1280x800\n"
                     "default_border none\n" +
                     configuration.toUtf8() + "\n");
        config.close();
        QFile::setPermissions(config.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadOther);

        QProcessEnvironment env = compositorEnvironment();
        env.insert("WLR_BACKENDS", "headless");
        env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
        env.insert("WLR_RENDERER", "pixman");
        const QStringList arguments{"-c", config.fileName()};
        if (geteuid() == 0)
            startLogged(sway_, "setpriv",
                        QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                    "--pdeathsig=TERM", "sway"} +
                            arguments,
                        env);
        else
            startLogged(sway_, "sway", arguments, env);
        if (!QTest::qWaitFor([&] { return !socket().isEmpty() && !ipcSocket().isEmpty(); },
                             20000)) {
            failure_ = "sway did not start: " + log();
            return;
        }
        started_ = true;
    }

    /// Runs a sway command (as `swaymsg` does); false when sway refused it.
    bool command(const QString& line) const { return run("swaymsg", {"-s", ipcSocket(), line}); }
    /// Where sway takes commands.
    QString ipcSocketPath() const { return ipcSocket(); }

    ~HeadlessSway() override {
        stop(sway_);
        bus_.reset();
    }

private:
    static constexpr uid_t nobody = 65534;

    QString socket() const override { return find("wayland-?"); }
    QString ipcSocket() const {
        const QString name = find("sway-ipc.*.sock");
        return name.isEmpty() ? QString() : runtime_ + "/" + name;
    }

    QProcess sway_;
};

} // namespace velquin::testing
