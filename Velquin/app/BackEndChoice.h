#pragma once

#include <QString>
#include <QStringList>

namespace velquin::backEndChoice {

/// What a Wayland session offers, as its compositor, its portal and its services say.
struct WaylandFacts {
    /// XDG_CURRENT_DESKTOP, split at its colons ("KDE", "GNOME", "sway"...).
    QStringList desktops;
    // The compositor's globals.
    bool virtualKeyboard = false; ///< zwp_virtual_keyboard_manager_v1
    bool screencopy = false;      ///< zwlr_screencopy_manager_v1
    bool dataControl = false;     ///< a data control manager
    // The desktop portal's interfaces (0: not offered).
    uint remoteDesktopPortal = 0;
    bool screenshotPortal = false;
    uint globalShortcutsPortal = 0;
    bool clipboardPortal = false;
    // Other services on the session bus.
    bool gnomeShell = false;
    /// GNOME's own portal back end keeps the shortcuts (not another desktop's, which binds keys
    /// that never fire under GNOME Shell).
    bool gnomePortalKeepsShortcuts = false;
    bool kglobalaccel = false;
    bool gnomeCustomKeybindings = false;
};

enum class Typing { virtualKeyboard, portal, none };
enum class Screen { screencopy, portal, none };
enum class Shortcuts { kglobalaccel, portal, gnomeKeybindings, compositor };
enum class Clipboard { dataControl, portal, xwayland };

/// One back end per facility, each with why it was chosen.
struct Choice {
    Typing typing = Typing::none;
    Screen screen = Screen::none;
    Shortcuts shortcuts = Shortcuts::compositor;
    Clipboard clipboard = Clipboard::xwayland;
    QString typingWhy, screenWhy, shortcutsWhy, clipboardWhy;
    /// What could not be done as `forced` asked: names that mean nothing, back ends this
    /// session does not offer.
    QStringList warnings;
};

/// The back ends for a session with `facts`. `forced` (VELQUIN_BACKENDS, such as
/// "typing:portal,shortcuts:kglobalaccel") asks for some; it is honoured where the session
/// offers what it names.
Choice choose(const WaylandFacts& facts, const QString& forced = {});

/// The names `forced` uses, for the log and the warnings.
QString name(Typing typing);
QString name(Screen screen);
QString name(Shortcuts shortcuts);
QString name(Clipboard clipboard);

} // namespace velquin::backEndChoice
