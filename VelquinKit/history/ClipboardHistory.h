#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>

namespace velquin {

class Clipboard;
struct ClipboardContent;

/// The most recent plain texts that passed through the clipboard, newest first, without
/// duplicates, leaving out what password managers and others mark as concealed or transient.
///
/// It reads the clipboard after each change it is told of, never in between, one read at a time:
/// changes in a storm are read at most once per interval, and the last one is always read.
class ClipboardHistory : public QObject {
    Q_OBJECT
public:
    /// Formats whose presence keeps the content out of the history.
    static const QStringList ignoredTypes;
    /// The format password managers on Linux set, with the value "secret", on what they copy.
    /// Offered but unreadable, it keeps the content out too: what cannot be checked is taken for
    /// a secret.
    static const QString passwordManagerHint;
    /// Longer texts (in UTF-16 units) are not recorded: ten of them would pin a gigabyte.
    static constexpr qsizetype maximumTextLength = 1 << 20;

    /// Content already on the clipboard now is not recorded.
    ClipboardHistory(Clipboard& clipboard, int limit, QObject* parent = nullptr);
    ClipboardHistory(const ClipboardHistory&) = delete;
    ClipboardHistory& operator=(const ClipboardHistory&) = delete;
    ~ClipboardHistory() override;

    const QStringList& items() const { return items_; }
    int limit() const { return limit_; }

    /// Follows the clipboard from now on: each change is read, at most one read per
    /// `minimumInterval`.
    void start(std::chrono::milliseconds minimumInterval);
    bool isFollowing() const { return following_; }
    /// No change is waiting to be read and no read is under way.
    bool isSettled() const { return !changePending_ && !reading_ && !timer_.isActive(); }

    /// Puts `text` first; false when nothing changed (blank, too long, or already first).
    bool record(const QString& text);
    /// Empties the history; false when it was empty.
    bool clear();

    /// Whether `content` is what a password manager or another program marks as not to be kept
    /// (read with the data of `passwordManagerHint`): what cannot be checked counts as such.
    static bool isConcealed(const ClipboardContent& content);

signals:
    /// After every change of `items`.
    void changed();

private:
    void clipboardChanged();
    void scheduleRead();
    void readClipboard();
    void contentRead(const std::optional<ClipboardContent>& content);
    static bool same(const QString& a, const QString& b);

    Clipboard& clipboard_;
    int limit_;
    QStringList items_;
    QTimer timer_;
    QElapsedTimer sinceLastRead_;
    std::chrono::milliseconds interval_{0};
    bool following_ = false;
    bool changePending_ = false;
    bool reading_ = false;
};

} // namespace velquin
