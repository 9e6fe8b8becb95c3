#include "platform/Logging.h"

namespace velquin {

Q_LOGGING_CATEGORY(logBackEnds, "velquin.backends", QtWarningMsg)
Q_LOGGING_CATEGORY(logX11, "velquin.x11", QtWarningMsg)
Q_LOGGING_CATEGORY(logWayland, "velquin.wayland", QtWarningMsg)
Q_LOGGING_CATEGORY(logPortal, "velquin.portal", QtWarningMsg)
Q_LOGGING_CATEGORY(logGnome, "velquin.gnome", QtWarningMsg)
Q_LOGGING_CATEGORY(logKde, "velquin.kde", QtWarningMsg)
Q_LOGGING_CATEGORY(logDesktop, "velquin.desktop", QtWarningMsg)
Q_LOGGING_CATEGORY(logTray, "velquin.tray", QtWarningMsg)
Q_LOGGING_CATEGORY(logOcr, "velquin.ocr", QtWarningMsg)
Q_LOGGING_CATEGORY(logTyping, "velquin.typing", QtWarningMsg)
Q_LOGGING_CATEGORY(logClipboard, "velquin.clipboard", QtWarningMsg)
Q_LOGGING_CATEGORY(logPreferences, "velquin.preferences", QtWarningMsg)
Q_LOGGING_CATEGORY(logSession, "velquin.session", QtWarningMsg)

} // namespace velquin
