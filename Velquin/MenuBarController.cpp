#include "MenuBarController.h"

#include "Localization.h"
#include "Notifier.h"
#include "Settings.h"
#include "hotkeys/HotkeyManager.h"
#include "permissions/Permissions.h"
#include "platform/Pasteboard.h"

#include <QCoreApplication>
#include <QPointer>

namespace velquin {

MenuBarController::MenuBarController(Settings& settings, KeyboardTyper& typer,
                                     HotkeyManager* hotkeys, Services services, QObject* parent)
    : QObject(parent), settings_(settings), typer_(typer), services_(services) {
    if (hotkeys) {
        QPointer<MenuBarController> self(this);
        hotkeys->registerHotkey(HotkeyManager::typeShortcut, typeHotkeyId, [self] {
            // Later, on the main loop: the shortcut's own handling ends first.
            QMetaObject::invokeMethod(
                qApp,
                [self] {
                    if (self)
                        self->typeClipboard(true);
                },
                Qt::QueuedConnection);
        });
    }
}

double MenuBarController::typingWait(bool fromHotkey, TypingDelay delay) {
    return fromHotkey ? 0.3 : typingDelay::delaySeconds(delay);
}

void MenuBarController::typeClipboardFromMenu() {
    typeClipboard(false);
}

void MenuBarController::typeClipboard(bool fromHotkey) {
    const std::optional<QString> text = services_.pasteboard.string();
    if (!text || text->isEmpty()) {
        services_.notifier.post(velquin::text("notify.nothingToType.title"),
                                velquin::text("notify.nothingToType.body"));
        return;
    }
    startTyping(*text, fromHotkey);
}

void MenuBarController::typeHistoryItem(const QVariant& representedObject) {
    if (representedObject.typeId() != QMetaType::QString)
        return;
    startTyping(representedObject.toString(), false);
}

void MenuBarController::startTyping(const QString& text, bool fromHotkey) {
    if (!services_.permissions.accessibilityGranted()) {
        services_.permissions.requestAccessibility();
        Permissions& permissions = services_.permissions;
        services_.notifier.alert(velquin::text("alert.accessibility.title"),
                                 velquin::text("alert.accessibility.message"),
                                 [&permissions] { permissions.openAccessibilitySettings(); });
        return;
    }
    Notifier& notifier = services_.notifier;
    const bool accepted =
        typer_.type(text, settings_.typingSpeed(), typingWait(fromHotkey, settings_.typingDelay()),
                    [&notifier](KeyboardTyper::Outcome outcome) {
                        if (outcome == KeyboardTyper::Outcome::cancelled)
                            notifier.post(velquin::text("notify.cancelled.title"), QString());
                    });
    if (!accepted)
        notifier.post(velquin::text("notify.busy.title"), velquin::text("notify.busy.body"));
}

} // namespace velquin
