/*
 * Builds a launcher that a test can drive through in-memory fakes. The constructor ties the layout
 * and the settings to the fakes, `desktop()` bundles the fakes, and `launcher()` joins that bundle
 * with the settings. The fakes are public members, so a test prepares them or looks at them
 * directly while the launcher runs.
 */
#pragma once

// Velquin's launcher over a desktop of fakes: every platform facility in memory, the settings in
// a file of the test's own.

#include "CaptureFakes.h"
#include "Fakes.h"
#include "TypingFakes.h"
#include "app/Launcher.h"
#include "preferences/Settings.h"

#include <QTemporaryDir>

namespace velquin::testing {

struct FakeDesktop {
    // Declared first, so destroyed last: the folder goes only after `settings`, whose file lies in
    // it.
    QTemporaryDir dir;
    fakes::FakeSessionAccess session;
    fakes::FakeUrlOpener opener;
    fakes::FakeNotificationCenter notifications;
    fakes::FakeAutostart autostart;
    fakes::FakeTaskbarPresence presence;
    std::shared_ptr<fakes::FakeLayoutSource> layout = std::make_shared<fakes::FakeLayoutSource>();
    fakes::FakeKeyboardLayout keyboardLayout;
    fakes::FakeKeyInjector injector;
    fakes::FakeKeyMonitor escapeMonitor;
    fakes::FakeClock clock;
    fakes::FakeHotkeyService hotkeys;
    fakes::FakeClipboard clipboard;
    fakes::FakeRegionPicking picker;
    fakes::FakeSelectedTextReader selectedText;
    fakes::FakeFocusedWindow focusedWindow;
    fakes::FakeRunningApplications applications;
    std::shared_ptr<fakes::FakeScreenSource> screen = std::make_shared<fakes::FakeScreenSource>();
    std::shared_ptr<fakes::FakeRecognizer> recognizer = std::make_shared<fakes::FakeRecognizer>();
    // Declared last, so destroyed before the `autostart` and `presence` it was built with.
    std::unique_ptr<Settings> settings;

    /// A US-like layout where 38 types "a" and 56 types "b"; settings in an empty file.
    FakeDesktop() {
        using State = KeyboardLayoutSource::ModifierState;
        // Only the unmodified state is filled in; a test that needs other keys or modifiers adds
        // them through `layout`.
        layout->set(38, State::none, "a").set(56, State::none, "b");
        keyboardLayout.source = layout;
        auto store =
            std::make_unique<QSettings>(dir.filePath("velquin.conf"), QSettings::IniFormat);
        settings = std::make_unique<Settings>(std::move(store), autostart, presence);
    }

    Desktop desktop() {
        // The order is that of `Desktop`'s members. `autostart` and `presence` are absent because
        // they go in through `settings`.
        return {session,       opener,        notifications, keyboardLayout, injector,
                escapeMonitor, clock,         hotkeys,       clipboard,      picker,
                selectedText,  focusedWindow, applications,  screen,         recognizer};
    }

    // Each call makes a new launcher on the same `settings`, which this struct owns, so let the
    // launcher go before the struct.
    std::unique_ptr<Launcher> launcher(QStringList arguments = {"velquin"}) {
        return std::make_unique<Launcher>(
            *settings, desktop(),
            Launcher::Options{std::move(arguments), QUrl("file:///help#typing"),
                              QUrl("file:///help#screen"), QUrl(), "0.1.0"});
    }
};

} // namespace velquin::testing
