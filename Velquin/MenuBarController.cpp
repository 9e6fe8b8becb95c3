/*
 * Carries out the user's commands: typing a text, capturing text from the screen and opening the
 * settings window. Clipboard and history texts meet in `startTyping`, which checks the permission
 * before the typer gets anything. A capture answers later through a callback, and its result ends
 * in one static function that also works without the controller. Failures and results reach the
 * user through the notifier, and both shortcuts enter through calls queued on the main loop.
 */
#include "MenuBarController.h"

#include "Localization.h"
#include "Notifier.h"
#include "Settings.h"
#include "history/ClipboardHistory.h"
#include "hotkeys/HotkeyManager.h"
#include "permissions/Permissions.h"
#include "platform/Pasteboard.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowState.h"

#include <QGuiApplication>
#include <QScreen>

#include <QCoreApplication>
#include <QPointer>
#include <QTextBoundaryFinder>

namespace velquin {

MenuBarController::MenuBarController(Settings& settings, KeyboardTyper& typer,
                                     HotkeyManager* hotkeys, Services services, QObject* parent)
    : QObject(parent), settings_(settings), typer_(typer), services_(std::move(services)),
      settingsState_(new SettingsWindowState(this)) {
    if (hotkeys) {
        // The handlers hold a guarded pointer, since the registration is not undone here and may
        // outlast the controller. It is tested inside the queued call, because the controller can
        // go away between the key press and that call.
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
        // The capture shortcut is registered only when there is something to capture with.
        if (services_.capturer) {
            hotkeys->registerHotkey(HotkeyManager::captureShortcut, captureHotkeyId, [self] {
                QMetaObject::invokeMethod(
                    qApp,
                    [self] {
                        if (self)
                            self->captureText();
                    },
                    Qt::QueuedConnection);
            });
        }
    }
}

MenuBarController::~MenuBarController() {
    // Deletes a window that is still open; once a closed window has deleted itself the QPointer is
    // null and this does nothing.
    delete settingsWindow_;
}

SettingsWindow* MenuBarController::settingsWindow() const {
    return settingsWindow_;
}

void MenuBarController::showSettingsWindow() {
    // Both are dereferenced below to build the window.
    if (!services_.updates || !services_.opener)
        return;
    if (!settingsWindow_) {
        SettingsWindow* window = SettingsWindow::make(
            {settings_, *settingsState_, *services_.updates, services_.permissions,
             services_.notifier, *services_.opener, services_.supportedLanguages});
        // Closing deletes the window, which empties `settingsWindow_` and makes the next call
        // build a new one. The state object belongs to the controller and so carries over.
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &SettingsWindow::quitRequested, this, &MenuBarController::quitRequested);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Half the content size is taken off the centre of the area that panels leave free.
            // This happens only on creation, so a window already open stays where the user put it.
            window->move(area.center() - QPoint(SettingsWindow::contentSize.width() / 2,
                                                SettingsWindow::contentSize.height() / 2));
        }
        settingsWindow_ = window;
    }
    settingsWindow_->show();
    // Clears the minimized bit alone, so a maximized window stays maximized when it comes back.
    settingsWindow_->setWindowState(settingsWindow_->windowState() & ~Qt::WindowMinimized);
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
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
    // The exact type is compared, because a QVariant holding a number would also convert to a
    // string and be typed.
    if (representedObject.typeId() != QMetaType::QString)
        return;
    startTyping(representedObject.toString(), false);
}

void MenuBarController::startTyping(const QString& text, bool fromHotkey) {
    // Without the permission the text is dropped, not kept for later: the user grants access and
    // gives the command again.
    if (!services_.permissions.accessibilityGranted()) {
        services_.permissions.requestAccessibility();
        // The callback captures the permissions object and not the controller, so it needs only
        // that object to be alive when the user answers.
        Permissions& permissions = services_.permissions;
        services_.notifier.alert(velquin::text("alert.accessibility.title"),
                                 velquin::text("alert.accessibility.message"),
                                 [&permissions] { permissions.openAccessibilitySettings(); });
        return;
    }
    Notifier& notifier = services_.notifier;
    // False means the typer did not take the text, which is reported as busy. Of the outcomes that
    // come back later only a cancellation is announced. Speed and delay are read for each call, so
    // a changed setting counts from the next text on.
    const bool accepted =
        typer_.type(text, settings_.typingSpeed(), typingWait(fromHotkey, settings_.typingDelay()),
                    [&notifier](KeyboardTyper::Outcome outcome) {
                        if (outcome == KeyboardTyper::Outcome::cancelled)
                            notifier.post(velquin::text("notify.cancelled.title"), QString());
                    });
    if (!accepted)
        notifier.post(velquin::text("notify.busy.title"), velquin::text("notify.busy.body"));
}

void MenuBarController::captureTextFromMenu() {
    captureText();
}

void MenuBarController::captureText() {
    if (!services_.capturer)
        return;
    // The result may come back after this controller is gone: only the history needs it.
    QPointer<MenuBarController> self(this);
    // The copy's reference members still point to the same permissions, notifier and pasteboard,
    // which must outlive the capture. With the history null, a late result still reaches the
    // clipboard and is announced, but is not recorded.
    Services services = services_;
    services.history = nullptr;
    services.supportedLanguages = nullptr;
    // While the controller lives, the result takes the path with the full services, history
    // included.
    services_.capturer->capture([self, services](const TextCapturer::Result& result) {
        if (self)
            self->handleCaptureResult(result);
        else
            deliverCaptureResult(services, result);
    });
}

void MenuBarController::handleCaptureResult(const TextCapturer::Result& result) {
    deliverCaptureResult(services_, result);
}

void MenuBarController::deliverCaptureResult(const Services& services,
                                             const TextCapturer::Result& result) {
    using Kind = TextCapturer::Result::Kind;
    // A cancelled capture stays silent: the user ended it and needs no message.
    switch (result.kind) {
    case Kind::cancelled:
        return;
    case Kind::noText:
        services.notifier.post(velquin::text("notify.noText.title"), QString());
        return;
    case Kind::screenPermissionDenied: {
        Permissions& permissions = services.permissions;
        services.notifier.alert(velquin::text("alert.screen.title"),
                                velquin::text("alert.screen.message"),
                                [&permissions] { permissions.openScreenRecordingSettings(); });
        return;
    }
    case Kind::text:
        services.pasteboard.setString(result.text);
        // Recorded now so that the menu shows it at once; the next look at the clipboard finds
        // the same text as the newest entry and changes nothing.
        if (services.history)
            services.history->record(result.text);
        services.notifier.post(velquin::text("notify.copied.title"),
                               leadingCharacters(result.text, copiedPreviewLength));
        return;
    }
}

// Counts grapheme clusters, so an accent or a joined emoji is not cut apart. For "e" plus a
// combining accent plus "x" and length 1, the first boundary is 2 and both code units of the
// accented letter are kept.
QString MenuBarController::leadingCharacters(const QString& text, int length) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype end = 0;
    while (count < length) {
        const qsizetype next = finder.toNextBoundary();
        // No boundary is left, so the text is shorter than asked: "ab" with length 5 passes 1 and
        // 2, then gets -1 and comes back whole.
        if (next < 0)
            return text;
        end = next;
        ++count;
    }
    return text.left(end);
}

} // namespace velquin
