#include "app/BackEnds.h"

#include "app/BackEndChoice.h"

#include "RegionPicker/FrozenScreenPicking.h"
#include "RegionPicker/RegionPicker.h"
#include "commands/CommandTable.h"
#include "freedesktop/PortalClipboard.h"
#include "freedesktop/PortalKeyboard.h"
#include "freedesktop/PortalScreenshotSource.h"
#include "freedesktop/PortalShortcuts.h"
#include "gnome/GnomeCustomKeybindings.h"
#include "gnome/GnomeInputSources.h"
#include "gnome/GnomePortal.h"
#include "gnome/GnomeShellSettings.h"
#include "i18n/Localization.h"
#include "kde/KGlobalAccelShortcuts.h"
#include "platform/FocusedWindow.h"
#include "platform/KeyMonitor.h"
#include "platform/Logging.h"
#include "preferences/Settings.h"
#include "preferences/SettingsFile.h"
#include "wayland/CharacterLayout.h"
#include "wayland/CompositorShortcuts.h"
#include "wayland/DataControlClipboard.h"
#include "wayland/ScreencopyScreenSource.h"
#include "wayland/SeatLayout.h"
#include "wayland/VirtualKeyboardInjector.h"
#include "wayland/WaylandDisplay.h"
#include "wayland/WaylandSessionAccess.h"
#include "x11/X11Clipboard.h"
#include "x11/X11EscapeMonitor.h"
#include "x11/X11FocusedWindow.h"
#include "x11/X11HotkeyService.h"
#include "x11/X11KeyInjector.h"
#include "x11/X11KeyboardLayout.h"
#include "x11/X11ScreenSource.h"
#include "x11/X11SessionAccess.h"
#include "x11/X11SpareKeyBinder.h"
#include "x11/X11SpareKeys.h"
#include "x11/X11TaskbarPresence.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSettings>

namespace velquin {

namespace {

/// Types nothing: the desktop offers Velquin no way to type into other applications.
class NoKeyInjector final : public KeyInjector {
public:
    bool begin() override { return false; }
    void end() override {}
    bool alive() override { return false; }
    std::optional<std::uint16_t> keyCode(NamedKey) override { return std::nullopt; }
    Delivery postKeys(const QList<KeyEvent>&) override { return Delivery::failed; }
    Delivery postText(const QString&, int&) override { return Delivery::failed; }
};

/// Tells no window's class: a Wayland client cannot see which window has the focus.
class UnknownFocusedWindow final : public FocusedWindow {
public:
    QStringList windowClass() override { return {}; }
    bool offered() const override { return false; }
};

/// The command a shortcut was registered for: only Velquin's own ids come back.
const CommandEntry& commandOf(HotkeyId id) {
    const CommandEntry* entry = commandTable::withShortcutId(id.id);
    return entry ? *entry : commandTable::of(Command::captureText);
}

/// Says which back end serves `facility`, and why.
void chose(const char* facility, const char* backEnd, const char* why) {
    qCDebug(logBackEnds).nospace() << facility << ": " << backEnd << " (" << why << ")";
}

/// Where the desktop's restore token for typing is kept.
constexpr char restoreTokenKey[] = "remoteDesktopRestoreToken";

void makeX11(BackEnds& ends, std::unique_ptr<X11SpareKeys>& spareKeys) {
    // Keys a typing run of an earlier Velquin left bound when it died are put back first, before
    // the layout is read.
    if (xcb::Connection connection = xcb::connect())
        X11SpareKeyBinder::restoreLeftoverBindings(connection.get());
    spareKeys = std::make_unique<X11SpareKeys>();
    auto layout = std::make_unique<X11KeyboardLayout>(*spareKeys);
    ends.session = std::make_unique<X11SessionAccess>();
    ends.presence = std::make_unique<X11TaskbarPresence>();
    ends.keyInjector = std::make_unique<X11KeyInjector>(*spareKeys);
    ends.escapeMonitor = std::make_unique<X11EscapeMonitor>(*layout);
    ends.hotkeys = std::make_unique<X11HotkeyService>(*layout);
    ends.keyboardLayout = std::move(layout);
    ends.clipboard = std::make_unique<X11Clipboard>();
    ends.screen = std::make_shared<X11ScreenSource>();
    ends.picker = std::make_unique<OverlayRegionPicking>();
    ends.focusedWindow = std::make_unique<X11FocusedWindow>();
    for (const char* facility : {"typing", "keyboard layout", "shortcuts", "escape", "clipboard",
                                 "screen", "focused window"})
        chose(facility, "X11", "an X11 session");
}

/// Velquin's name among the desktop's shortcuts: its desktop file's id, and its name.
const QString componentId = QStringLiteral("app.velquin.Velquin");
const QString componentName = QStringLiteral("Velquin");

/// What the Wayland session offers, asked of its compositor, its portal and its bus.
backEndChoice::WaylandFacts waylandFacts(const wl::Display& compositor) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    backEndChoice::WaylandFacts facts;
    facts.desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    facts.virtualKeyboard = VirtualKeyboardInjector::offeredBy(compositor);
    facts.screencopy = ScreencopyScreenSource::offeredBy(compositor);
    facts.dataControl = DataControlClipboard::offeredBy(compositor);
    facts.remoteDesktopPortal = PortalKeyboard::offeredVersion(bus);
    facts.screenshotPortal = PortalScreenshotSource::offeredBy(bus);
    facts.globalShortcutsPortal = PortalShortcuts::offeredVersion(bus);
    facts.clipboardPortal = PortalClipboard::offeredBy(bus);
    facts.gnomeShell = gnomeShellRuns(bus);
    facts.gnomePortalKeepsShortcuts = facts.gnomeShell && gnomePortalKeepsShortcuts(bus);
    facts.kglobalaccel = KGlobalAccel(bus).offered();
    facts.gnomeCustomKeybindings = GnomeCustomKeybindings::offered(bus);
    return facts;
}

void makeWayland(BackEnds& ends) {
    using namespace backEndChoice;
    ends.keyboardLayout = std::make_unique<CharacterLayout>();
    ends.escapeMonitor = std::make_unique<UnwatchedKeys>();
    // Qt brings the windows forward; the task bar has no say from a Wayland client.
    ends.presence = std::make_unique<X11TaskbarPresence>();

    // The compositor's globals, asked once for every back end that needs them.
    const wl::Display compositor;
    const WaylandFacts facts = waylandFacts(compositor);
    const Choice choice = choose(facts, qEnvironmentVariable("VELQUIN_BACKENDS"));
    for (const QString& warning : choice.warnings)
        qCWarning(logBackEnds).noquote() << warning;
    chose("typing", qPrintable(name(choice.typing)), qPrintable(choice.typingWhy));
    chose("screen", qPrintable(name(choice.screen)), qPrintable(choice.screenWhy));
    chose("shortcuts", qPrintable(name(choice.shortcuts)), qPrintable(choice.shortcutsWhy));
    chose("clipboard", qPrintable(name(choice.clipboard)), qPrintable(choice.clipboardWhy));

    // The screen: copied from the outputs on wlroots desktops; elsewhere through the portal's
    // screenshots, which the desktop asks the user for once (and may be refused).
    WaylandSessionAccess::Screen screenAccess;
    if (choice.screen == Screen::screencopy) {
        ends.screen = std::make_shared<ScreencopyScreenSource>();
        screenAccess.readable = [] { return true; };
    } else if (choice.screen == Screen::portal) {
        ends.screen = std::make_shared<PortalScreenshotSource>(QDBusConnection::sessionBus());
        screenAccess.readable = [] {
            return !PortalScreenshotSource::refused(QDBusConnection::sessionBus());
        };
        screenAccess.askAgain = [] {
            PortalScreenshotSource::askAgain(QDBusConnection::sessionBus());
        };
    }
    PortalKeyboard* portalKeyboard = nullptr;
    if (choice.typing == Typing::virtualKeyboard) {
        ends.keyInjector = std::make_unique<VirtualKeyboardInjector>();
        ends.session = std::make_unique<WaylandSessionAccess>(
            SessionAccess::TypingRoute::virtualKeyboard, screenAccess);
    } else if (choice.typing == Typing::portal) {
        const uint portalVersion = facts.remoteDesktopPortal;
        // The keys of the user's layout, pressed as a keyboard would. GNOME's keymap holds
        // several layouts, and its settings say which is in use.
        SeatLayout::LayoutInUse layoutInUse;
        if (GnomeInputSources::offered(QDBusConnection::sessionBus()))
            layoutInUse = [] { return GnomeInputSources::activeLayout(); };
        auto seatLayout = std::make_unique<SeatLayout>(QByteArray(), std::move(layoutInUse));
        SeatLayout* layout = seatLayout.get();
        // The desktop's consent, once given, is kept with Velquin's settings and sent back.
        const std::unique_ptr<QSettings> store = Settings::openStandardStore();
        auto portal = std::make_unique<PortalKeyboard>(
            QDBusConnection::sessionBus(), store->value(QLatin1String(restoreTokenKey)).toString(),
            [](const QString& token) {
                const std::unique_ptr<QSettings> kept = Settings::openStandardStore();
                kept->setValue(QLatin1String(restoreTokenKey), token);
                settingsFile::save(*kept);
            },
            PortalKeyboard::LayoutKeys{
                // Asked as a run is about to start: the keymap of that moment counts.
                [layout](const QString& text) {
                    layout->refresh();
                    return layout->keys().lacking(text, PortalKeyboard::keysym);
                },
                [layout] { return layout->levelThreeKey(); }});
        // The user answers the desktop's dialog; the Permissions tab may ask again.
        PortalKeyboard* keyboard = portal.get();
        portalKeyboard = keyboard;
        // The portal's first version keeps no consent: the desktop asks in every session.
        ends.session = std::make_unique<WaylandSessionAccess>(
            SessionAccess::TypingRoute::portal, screenAccess,
            [keyboard] { return keyboard->consent(); }, [keyboard] { keyboard->askConsent(); },
            portalVersion >= 2);
        ends.keyInjector = std::move(portal);
        ends.keyboardLayout = std::move(seatLayout);
    } else {
        ends.keyInjector = std::make_unique<NoKeyInjector>();
        ends.session =
            std::make_unique<WaylandSessionAccess>(SessionAccess::TypingRoute::none, screenAccess);
    }
    if (choice.shortcuts == Shortcuts::kglobalaccel) {
        // KDE Plasma: shortcuts of Velquin's own, which System Settings lists, and Escape bound
        // while a run lasts.
        ends.hotkeys = std::make_unique<KGlobalAccelShortcuts>(
            QDBusConnection::sessionBus(), componentId, componentName, [](HotkeyId id) {
                const CommandEntry& entry = commandOf(id);
                return KGlobalAccelShortcuts::Action{QString::fromLatin1(entry.desktopShortcutId),
                                                     text(entry.title)};
            });
        ends.escapeMonitor = std::make_unique<KGlobalAccelEscape>(
            QDBusConnection::sessionBus(), componentId, componentName, text("menu.stopTyping"));
    } else if (choice.shortcuts == Shortcuts::portal) {
        // GNOME 48 and later, and other desktops whose portal keeps shortcuts for applications.
        ends.hotkeys =
            std::make_unique<PortalShortcuts>(QDBusConnection::sessionBus(), [](HotkeyId id) {
                const CommandEntry& entry = commandOf(id);
                return PortalShortcuts::Action{QString::fromLatin1(entry.desktopShortcutId),
                                               text(entry.title)};
            });
    } else if (choice.shortcuts == Shortcuts::gnomeKeybindings) {
        // Earlier GNOME releases: the user's custom keybindings, which Velquin offers to write.
        ends.hotkeys = std::make_unique<GnomeCustomKeybindings>(
            QCoreApplication::applicationFilePath(), [](HotkeyId id) {
                const CommandEntry& entry = commandOf(id);
                return GnomeCustomKeybindings::Entry{
                    QString::fromLatin1(entry.gnomeKeybinding), text(entry.gnomeKeybindingName),
                    QStringLiteral("--") + QLatin1String(entry.option)};
            });
    } else {
        ends.hotkeys = std::make_unique<CompositorShortcuts>();
    }

    if (choice.clipboard == backEndChoice::Clipboard::dataControl) {
        ends.clipboard = std::make_unique<DataControlClipboard>();
    } else if (choice.clipboard == backEndChoice::Clipboard::portal && portalKeyboard) {
        // GNOME 48 and later: the clipboard comes with the typing session, under the same
        // consent. A kept consent opens that session now, without a word from the desktop, for
        // the history to follow the clipboard from the start; until it is open, Xwayland's
        // clipboard serves.
        portalKeyboard->requestClipboard();
        ends.clipboard = std::make_unique<PortalClipboard>(
            QDBusConnection::sessionBus(), *portalKeyboard, std::make_unique<X11Clipboard>());
        if (portalKeyboard->consentKept())
            portalKeyboard->askConsent();
    } else {
        // Xwayland's clipboard follows the Wayland one, for clients without the keyboard focus too.
        ends.clipboard = std::make_unique<X11Clipboard>();
    }

    // A Wayland client cannot read the screen itself: the picker shows a picture of the screens
    // taken through the source chosen above.
    ends.picker = std::make_unique<FrozenScreenPicking>(ends.screen);
    ends.focusedWindow = std::make_unique<UnknownFocusedWindow>();
    chose("focused window", "none", "a Wayland client cannot tell");
}

} // namespace

BackEnds::BackEnds() = default;
BackEnds::BackEnds(BackEnds&&) noexcept = default;
BackEnds::~BackEnds() = default;

BackEnds BackEnds::make(SessionKind kind) {
    BackEnds ends;
    if (kind == SessionKind::wayland)
        makeWayland(ends);
    else
        makeX11(ends, ends.spareKeys_);
    return ends;
}

} // namespace velquin
