#pragma once

#include <memory>

namespace velquin {

class Clock;
class FocusedWindow;
class HotkeyService;
class KeyInjector;
class KeyMonitor;
class KeyboardLayout;
class NotificationCenter;
class Clipboard;
class RegionPicking;
class RunningApplications;
class ScreenSource;
class SelectedTextReader;
class SessionAccess;
class TextRecognizer;
class UrlOpener;

/// The desktop as Velquin works with it: one object per facility, all required. The program
/// makes the real ones for the session it runs in; tests make fakes.
struct Desktop {
    SessionAccess& session;
    UrlOpener& opener;
    NotificationCenter& notifications;
    KeyboardLayout& keyboardLayout;
    KeyInjector& keyInjector;
    KeyMonitor& escapeMonitor;
    Clock& clock;
    HotkeyService& hotkeys;
    Clipboard& clipboard;
    RegionPicking& picker;
    SelectedTextReader& selectedText;
    FocusedWindow& focusedWindow;
    RunningApplications& applications;
    /// Shared with the work of a capture that runs off the main thread and may outlive Velquin's
    /// other objects.
    std::shared_ptr<ScreenSource> screen;
    std::shared_ptr<TextRecognizer> recognizer;
};

} // namespace velquin
