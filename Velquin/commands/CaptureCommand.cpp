/*
 * Runs a screen capture and turns each outcome into what the user sees. `captureText` starts it,
 * and the capturer's callback leads to `handleCaptureResult`, which picks one branch by the
 * result's kind. Only a captured text touches the clipboard and the history; the other kinds leave
 * both as they were.
 */
#include "commands/CaptureCommand.h"

#include "history/ClipboardHistory.h"
#include "i18n/Graphemes.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "platform/Clipboard.h"

#include <QPointer>

namespace velquin {

CaptureCommand::CaptureCommand(TextCapturer& capturer, Clipboard& clipboard,
                               ClipboardHistory& history, Permissions& permissions,
                               Notifier& notifier, QObject* parent)
    : QObject(parent), capturer_(capturer), clipboard_(clipboard), history_(history),
      permissions_(permissions), notifier_(notifier) {}

void CaptureCommand::captureText() {
    // The capturer may answer after this object is gone; the weak pointer then drops the result.
    QPointer<CaptureCommand> self(this);
    capturer_.capture([self](const TextCapturer::Result& result) {
        if (self)
            self->handleCaptureResult(result);
    });
}

void CaptureCommand::handleCaptureResult(const TextCapturer::Result& result) {
    using Kind = TextCapturer::Result::Kind;
    switch (result.kind) {
    case Kind::cancelled:
        // Nothing is posted when the capture itself was cancelled.
        return;
    case Kind::noText:
        notifier_.post(text("notify.noText.title"), QString());
        return;
    case Kind::screenPermissionDenied: {
        // The alert's action captures this reference instead of `this`, so it still works once the
        // command is destroyed, but `Permissions` must outlive the alert.
        Permissions& permissions = permissions_;
        notifier_.alert(text("alert.screen.title"), text("alert.screen.message"),
                        [&permissions] { permissions.openScreenAccessHelp(); });
        return;
    }
    case Kind::screenUnreadable: {
        // Any failure other than the two named here gets the general "failed" text.
        const char* why =
            result.failure == ScreenFailure::cancelled    ? "notify.screenUnreadable.cancelled"
            : result.failure == ScreenFailure::unanswered ? "notify.screenUnreadable.unanswered"
                                                          : "notify.screenUnreadable.failed";
        notifier_.post(text("notify.screenUnreadable.title"), text(why));
        return;
    }
    case Kind::text:
        clipboard_.setString(result.text);
        // Recorded now so that the menu shows it at once; the read that follows the clipboard's
        // change finds the same text as the newest entry and changes nothing.
        history_.record(result.text);
        // Only the preview is shortened: of a text of 200 characters the notification shows the
        // first 60, while the clipboard and the history hold all 200.
        notifier_.post(text("notify.copied.title"),
                       leadingGraphemes(result.text, copiedPreviewLength));
        return;
    }
}

} // namespace velquin
