#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace velquin {

class Pasteboard;
struct PasteboardContent;

/// The most recent plain texts that passed through the clipboard, newest first, without
/// duplicates, leaving out what password managers and others mark as concealed or transient.
class ClipboardHistory : public QObject {
    Q_OBJECT
public:
    /// Formats whose presence keeps the content out of the history.
    static const QStringList ignoredTypes;
    /// The format password managers on Linux set, with the value "secret", on what they copy.
    static const QString passwordManagerHint;
    /// Longer texts (in UTF-16 units) are not recorded: ten of them would pin a gigabyte.
    static constexpr qsizetype maximumTextLength = 1 << 20;

    /// Content already on the clipboard now is not recorded.
    ClipboardHistory(Pasteboard& pasteboard, int limit, QObject* parent = nullptr);

    const QStringList& items() const { return items_; }
    ClipboardHistory(const ClipboardHistory&) = delete;
    ClipboardHistory& operator=(const ClipboardHistory&) = delete;
    ~ClipboardHistory() override;

    /// Whether it follows the clipboard (after `start`).
    bool isPolling() const { return following_; }
    /// Whether a look at the clipboard is due: always while polling a clipboard that cannot tell
    /// its changes, else only between a change and the look at it.
    bool isLookDue() const { return timer_.isActive(); }
    int limit() const { return limit_; }

    /// Follows the clipboard from now on: a change is looked at within `interval` seconds. A
    /// clipboard that tells its changes is looked at only after one (nothing runs while nothing
    /// changes); another is polled every `interval` seconds.
    void start(double interval);
    /// Looks at the clipboard once: a new text is recorded.
    void poll();
    /// Puts `text` first; false when nothing changed (blank, too long, or already first).
    bool record(const QString& text);
    /// Empties the history; false when it was empty.
    bool clear();

signals:
    /// After every change of `items`.
    void changed();

private:
    static bool isConcealed(const PasteboardContent& content);
    static bool same(const QString& a, const QString& b);

    Pasteboard& pasteboard_;
    int limit_;
    qint64 lastChangeCount_;
    QStringList items_;
    QTimer timer_;
    bool following_ = false;
};

} // namespace velquin
