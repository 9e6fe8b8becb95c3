#pragma once

#include "platform/Clipboard.h"
#include "typing/SerialQueue.h"

#include <QDBusConnection>
#include <QStringList>
#include <atomic>
#include <memory>

namespace velquin {

class PortalKeyboard;

/// The clipboard through the desktop portal's Clipboard interface, on the remote desktop session
/// Velquin types through (GNOME 48 and later): the desktop tells of every change and lets Velquin
/// read and write the clipboard without the keyboard focus, once the user allowed typing and the
/// clipboard in the desktop's one dialog. While that session is not open (not allowed yet, or
/// closed), or the desktop gave no clipboard with it, `fallback` serves (Xwayland's clipboard).
///
/// Reads go one after another on a thread of their own, each within the read deadline whatever
/// the owner does. Lives on the main thread.
class PortalClipboard final : public Clipboard {
    Q_OBJECT
public:
    /// How long a read may take before it gives up.
    static constexpr int readDeadlineMilliseconds = 3000;

    PortalClipboard(QDBusConnection bus, PortalKeyboard& keyboard,
                    std::unique_ptr<Clipboard> fallback,
                    int readDeadline = readDeadlineMilliseconds, QObject* parent = nullptr);
    /// Ends a read under way at once.
    ~PortalClipboard() override;

    /// Whether the portal on `bus` offers the clipboard.
    static bool offeredBy(const QDBusConnection& bus);
    /// Whether the portal serves the clipboard now (else the fallback does).
    bool active() const { return !session_.isEmpty(); }

    void read(const QStringList& dataTypes, qsizetype maximumTextLength, Reading done) override;
    void setString(const QString& text) override;

private slots:
    void handleOwnerChanged(const QDBusMessage& message);
    void handleTransfer(const QDBusMessage& message);

private:
    void follow();

    QDBusConnection bus_;
    PortalKeyboard& keyboard_;
    std::unique_ptr<Clipboard> fallback_;
    int readDeadline_;
    /// The session the portal's clipboard is on; empty while the fallback serves.
    QString session_;
    /// What the owner offers, once the desktop told of one on this session.
    std::optional<QStringList> types_;
    bool ownerIsVelquin_ = false;
    QByteArray ownText_;
    /// Counts the changes, for a read to tell that one came while it read.
    std::shared_ptr<std::atomic<quint64>> changes_ = std::make_shared<std::atomic<quint64>>(0);
    /// Wakes a read under way when Velquin goes.
    int wake_ = -1;

    /// Reads and writes, one after another; ended first when Velquin goes.
    std::unique_ptr<SerialQueue> queue_ = std::make_unique<SerialQueue>("VelquinKit.clipboard");
};

} // namespace velquin
