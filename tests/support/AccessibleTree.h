/*
 * Each query runs on a worker thread that asks the session bus for the accessibility bus's
 * address, opens a connection there and makes blocking calls. The calling thread meanwhile spins
 * its event loop: when the widgets belong to this process, the main thread has to answer those
 * same calls, and blocking it would leave them unanswered. read(), press() and node() all pass
 * through run(), while find() and summary() only search or print a list already read. Nodes are
 * snapshots, so a state that changes later shows only after reading again.
 */
#pragma once

// This test process's own widgets as a screen reader finds them on the accessibility bus: read
// on a thread of its own, while the main thread's event loop keeps answering the bus.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>
#include <future>

namespace velquin::testing {

// The service and path address the element on the bus, which lets press() act on a node long after
// it was read.
struct AccessibleNode {
    QString service;
    QString path;
    QString name;
    QString role;
    quint64 states = 0;
    /// AT-SPI state bits.
    static constexpr int checked = 4, enabled = 8, focusable = 11, selected = 23, sensitive = 24,
                         showing = 25;
    // The 1 is widened before shifting because states holds 64 bits; state must lie between 0 and
    // 63.
    bool has(int state) const { return states & (quint64(1) << state); }
};

class AccessibleTree {
public:
    /// Every element of the tree of this process (or of the process `pid`), depth first; none
    /// when it cannot be read in time. The accessibility bus is the one of the session bus
    /// `session` (the test's own when not given).
    static std::optional<QList<AccessibleNode>>
    read(qint64 pid = 0, int timeoutMs = 15000,
         const std::optional<QDBusConnection>& session = {}) {
        if (pid == 0)
            pid = QCoreApplication::applicationPid();
        // Two optionals are nested here: the outer is empty on a timeout, the inner when no
        // application matches or the bus is not reached. value_or folds both into one empty
        // result.
        return run<std::optional<QList<AccessibleNode>>>(
                   [pid](QDBusConnection bus) { return readOn(bus, pid); }, timeoutMs, session)
            .value_or(std::nullopt);
    }
    /// Runs the element's first action (a button's press, a check box's toggle). Without `wait`,
    /// returns once the request is sent (an action that opens a menu answers only when it closes).
    static bool press(const AccessibleNode& node, bool wait = true, int timeoutMs = 15000,
                      const std::optional<QDBusConnection>& session = {}) {
        return run<bool>(
                   [node, wait](QDBusConnection bus) {
                       QDBusMessage call = QDBusMessage::createMethodCall(
                           node.service, node.path, "org.a11y.atspi.Action", "DoAction");
                       call << 0;
                       // True here means only that the message was queued for sending, not that
                       // the action ran.
                       if (!wait)
                           return bus.send(call);
                       const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
                       return reply.type() == QDBusMessage::ReplyMessage;
                   },
                   timeoutMs, session)
            .value_or(false);
    }
    /// The element at `path` of the application `service`, as it is now.
    static std::optional<AccessibleNode> node(const QString& service, const QString& path,
                                              int timeoutMs = 15000) {
        // The result is empty only on a timeout. An element that does not answer comes back with
        // an empty name and role and no states.
        return run<AccessibleNode>(
            [service, path](QDBusConnection bus) { return describe(bus, service, path); },
            timeoutMs);
    }
    /// The first element with this name and, when given, this role.
    static std::optional<AccessibleNode> find(const QList<AccessibleNode>& nodes,
                                              const QString& name, const QString& role = {}) {
        for (const AccessibleNode& node : nodes) {
            if (node.name == name && (role.isEmpty() || node.role == role))
                return node;
        }
        return std::nullopt;
    }
    /// "name [role]" of every element, for failure messages.
    static QString summary(const QList<AccessibleNode>& nodes) {
        QStringList lines;
        for (const AccessibleNode& node : nodes)
            lines << QStringLiteral("%1 [%2]").arg(node.name, node.role);
        return lines.join("; ");
    }

private:
    struct Reference {
        QString service;
        QDBusObjectPath path;
    };

    // Runs `work` on a fresh accessibility bus connection in another thread and returns its
    // result, or nothing when timeoutMs passes first.
    template <typename Result, typename Work>
    static std::optional<Result> run(Work work, int timeoutMs,
                                     const std::optional<QDBusConnection>& session = {}) {
        static int counter = 0;
        const QString name = QStringLiteral("accessible-tree-%1").arg(++counter);
        const QDBusConnection sessionBus = session.value_or(QDBusConnection::sessionBus());
        // Everything is captured by value, so the worker shares no locals with the caller.
        auto future = std::async(std::launch::async, [work, name, sessionBus]() -> Result {
            const QDBusMessage reply =
                QDBusConnection(sessionBus)
                    .call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                         "org.a11y.Bus", "GetAddress"),
                          QDBus::Block, 5000);
            // This value is returned when the address or the connection cannot be had: false for
            // press(), an empty optional for read().
            Result result{};
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                QDBusConnection bus =
                    QDBusConnection::connectToBus(reply.arguments().first().toString(), name);
                if (bus.isConnected())
                    result = work(bus);
            }
            // `bus` has gone out of scope by now, so dropping the name lets the connection close
            // and a later call can use the name afresh.
            QDBusConnection::disconnectFromBus(name);
            return result;
        });
        // Waiting zero milliseconds merely polls; qWaitFor processes events between polls. After a
        // timeout, the destructor of a future from std::async still waits for the worker, so the
        // return can come later than timeoutMs.
        if (!QTest::qWaitFor(
                [&] {
                    return future.wait_for(std::chrono::milliseconds(0)) ==
                           std::future_status::ready;
                },
                timeoutMs))
            return std::nullopt;
        return future.get();
    }

    // A failed call gives an empty list, the same as an element without children.
    static QList<Reference> children(QDBusConnection& bus, const QString& service,
                                     const QString& path) {
        const QDBusMessage reply =
            bus.call(QDBusMessage::createMethodCall(service, path, "org.a11y.atspi.Accessible",
                                                    "GetChildren"),
                     QDBus::Block, 5000);
        QList<Reference> result;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return result;
        // The reply is an array of (service, path) structures, unpacked by hand in exactly that
        // nesting. The const matters: it selects the reading overloads of beginStructure and
        // endStructure, not the writing ones.
        const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd()) {
            Reference child;
            argument.beginStructure();
            argument >> child.service >> child.path;
            argument.endStructure();
            result << child;
        }
        argument.endArray();
        return result;
    }

    // Returns the reply's first argument, or an invalid variant on an error, a timeout or an empty
    // reply; callers' conversions turn that into an empty string or 0.
    static QVariant call(QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& method,
                         const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = bus.call(message, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first();
    }

    static AccessibleNode describe(QDBusConnection& bus, const QString& service,
                                   const QString& path) {
        AccessibleNode node;
        node.service = service;
        node.path = path;
        // Name is a property, and Properties.Get wraps its value in a D-Bus variant, hence the
        // extra unwrapping step.
        node.name = call(bus, service, path, "org.freedesktop.DBus.Properties", "Get",
                         {"org.a11y.atspi.Accessible", "Name"})
                        .value<QDBusVariant>()
                        .variant()
                        .toString();
        node.role = call(bus, service, path, "org.a11y.atspi.Accessible", "GetRoleName").toString();
        QList<quint32> words;
        const QVariant state = call(bus, service, path, "org.a11y.atspi.Accessible", "GetState");
        if (state.isValid())
            state.value<QDBusArgument>() >> words;
        // The states come as 32-bit words, lowest first: bit 25 is in word 0, while bit 40 would
        // be bit 8 of word 1. Stopping at two words keeps the shift below 64.
        for (qsizetype i = 0; i < words.size() && i < 2; ++i)
            node.states |= quint64(words[i]) << (32 * i);
        return node;
    }

    static std::optional<QList<AccessibleNode>> readOn(QDBusConnection bus, qint64 pid) {
        for (const Reference& application :
             children(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")) {
            // The call goes to the accessibility bus's own daemon, which knows the process behind
            // each connection. A failed lookup reads as 0, which cannot match because read() has
            // replaced a pid of 0.
            const QVariant owner =
                call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "GetConnectionUnixProcessID", {application.service});
            if (owner.toLongLong() != pid)
                continue;
            QList<AccessibleNode> nodes;
            // The walk starts from the application's children, so the application element itself
            // is not in the list.
            QList<Reference> pending = children(bus, application.service, application.path.path());
            // The limit ends the walk on a very large or endlessly nested tree; what was gathered
            // by then is returned.
            while (!pending.isEmpty() && nodes.size() < 5000) {
                const Reference ref = pending.takeFirst();
                const AccessibleNode node = describe(bus, ref.service, ref.path.path());
                nodes << node;
                // Putting children in front makes the order depth first: with A and B pending and
                // A holding A1 and A2, the list becomes A1, A2, B.
                pending = children(bus, ref.service, node.path) + pending;
            }
            return nodes;
        }
        // No application has this pid, which differs from an empty list, where one was found but
        // showed no children.
        return std::nullopt;
    }
};

} // namespace velquin::testing
