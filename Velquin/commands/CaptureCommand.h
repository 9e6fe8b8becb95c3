#pragma once

#include "capture/TextCapturer.h"

#include <QObject>

namespace velquin {

class ClipboardHistory;
class Notifier;
class Clipboard;
class Permissions;

/// Captures text from the screen onto the clipboard and into the history, and says so, or tells
/// why there is none.
class CaptureCommand : public QObject {
    Q_OBJECT
public:
    /// User-perceived characters of a captured text shown in its notification.
    static constexpr int copiedPreviewLength = 60;

    CaptureCommand(TextCapturer& capturer, Clipboard& clipboard, ClipboardHistory& history,
                   Permissions& permissions, Notifier& notifier, QObject* parent = nullptr);

    /// Starts a capture; its result comes back to `handleCaptureResult`.
    void captureText();
    /// Puts a captured text on the clipboard and in the history and says so, or tells why there
    /// is none.
    void handleCaptureResult(const TextCapturer::Result& result);

private:
    TextCapturer& capturer_;
    Clipboard& clipboard_;
    ClipboardHistory& history_;
    Permissions& permissions_;
    Notifier& notifier_;
};

} // namespace velquin
