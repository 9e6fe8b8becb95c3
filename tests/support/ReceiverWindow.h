#pragma once

// The test window of the end-to-end tests (velquin-typing-receiver), Velquin's environment there,
// and key presses sent to the X server as a keyboard would.

#include "x11/Xcb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>
#include <xcb/xtest.h>

namespace velquin::testing {

/// The receiver window, running for as long as the object lives. It writes what it holds to
/// `out`, which also tells that it is up and focused.
class ReceiverWindow {
public:
    /// The toolkits of the receivers: Qt (velquin-typing-receiver) or GTK 3 (gtk-receiver.py,
    /// which takes --out and --clipboard only).
    enum class Toolkit { qt, gtk };

    ReceiverWindow(
        const QString& out, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
        Toolkit toolkit = Toolkit::qt)
        : out_(out) {
        QFile::remove(out);
        process_.setProcessEnvironment(environment);
        if (toolkit == Toolkit::qt)
            process_.start(VELQUIN_RECEIVER, QStringList{"--out", out} + arguments);
        else
            process_.start(
                "/usr/bin/python3",
                QStringList{VELQUIN_SOURCE_DIR "/tests/e2e/gtk-receiver.py", "--out", out} +
                    arguments);
    }
    ~ReceiverWindow() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    bool ready() {
        return QTest::qWaitFor([&] { return QFile::exists(out_); }, 20000);
    }
    QString text() const {
        QFile file(out_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString out_;
    QProcess process_;
};

/// A receiver window writing to `out`, once it is up and focused; none if it did not come up.
inline std::unique_ptr<ReceiverWindow>
readyReceiver(const QString& out, const QProcessEnvironment& environment,
              ReceiverWindow::Toolkit toolkit = ReceiverWindow::Toolkit::qt,
              const QStringList& arguments = {}) {
    auto receiver = std::make_unique<ReceiverWindow>(out, arguments, environment, toolkit);
    return receiver->ready() ? std::move(receiver) : nullptr;
}

/// The environment Velquin runs in under the end-to-end tests: `base` (the test's own by
/// default) with its settings in `configHome`, speaking English.
inline QProcessEnvironment
velquinEnvironment(const QString& configHome,
                   QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) {
    base.insert("XDG_CONFIG_HOME", configHome);
    base.insert("LANGUAGE", "en");
#ifdef VELQUIN_KEEP_MODULES
    base.insert("LD_PRELOAD", VELQUIN_KEEP_MODULES);
    // The preloaded module comes before the sanitizer's runtime, which is right here.
    base.insert("ASAN_OPTIONS", base.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
#endif
    return base;
}

/// Writes Velquin's settings file under `configHome` (its [General] lines); true when written.
inline bool writeVelquinSettings(const QString& configHome, const QByteArray& generalLines) {
    QDir().mkpath(configHome + "/velquin");
    QFile settings(configHome + "/velquin/velquin.conf");
    const QByteArray content = "[General]\n" + generalLines;
    return settings.open(QIODevice::WriteOnly) && settings.write(content) == content.size();
}

/// Presses or releases a key through XTEST and waits until the server has taken it.
inline void fakeKey(xcb_connection_t* connection, xcb_keycode_t code, bool press) {
    xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    xcb::sync(connection);
}

} // namespace velquin::testing
