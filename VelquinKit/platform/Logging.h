#pragma once

// Velquin's log for maintainers: one category per family of adapters and one for the choices the
// application makes, silent below warnings unless enabled the usual Qt way, for example
//   QT_LOGGING_RULES="velquin.*.debug=true" velquin
// It says which back end serves each facility and why, what a desktop refused (with the D-Bus
// error's name) and which deadline ran out. It never holds a text the user typed, copied or
// captured, nor a secret.

#include <QLoggingCategory>

namespace velquin {

Q_DECLARE_LOGGING_CATEGORY(logBackEnds)    ///< velquin.backends: which back end, and why
Q_DECLARE_LOGGING_CATEGORY(logX11)         ///< velquin.x11
Q_DECLARE_LOGGING_CATEGORY(logWayland)     ///< velquin.wayland
Q_DECLARE_LOGGING_CATEGORY(logPortal)      ///< velquin.portal: xdg-desktop-portal
Q_DECLARE_LOGGING_CATEGORY(logGnome)       ///< velquin.gnome
Q_DECLARE_LOGGING_CATEGORY(logKde)         ///< velquin.kde
Q_DECLARE_LOGGING_CATEGORY(logDesktop)     ///< velquin.desktop: notifications, AT-SPI, autostart
Q_DECLARE_LOGGING_CATEGORY(logTray)        ///< velquin.tray: StatusNotifierItem, dbusmenu, XEmbed
Q_DECLARE_LOGGING_CATEGORY(logOcr)         ///< velquin.ocr: Tesseract
Q_DECLARE_LOGGING_CATEGORY(logTyping)      ///< velquin.typing: runs and their outcomes
Q_DECLARE_LOGGING_CATEGORY(logClipboard)   ///< velquin.clipboard: owners, formats, deadlines
Q_DECLARE_LOGGING_CATEGORY(logPreferences) ///< velquin.preferences: the settings file
Q_DECLARE_LOGGING_CATEGORY(logSession)     ///< velquin.session: the bus, single instance

} // namespace velquin
