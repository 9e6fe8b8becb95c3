/*
 * Asks the focused element of an active window for its selected text over the accessibility bus,
 * speaking to libdbus directly. selectedText() finds the bus address, opens a private Bus, and
 * lets a Reader walk from the registry's root through applications and active windows to the
 * focused element, then ask it for the selection count, range and text. One deadline is shared by
 * the calls of a read, so a slow application uses up time that later ones could have had. A
 * missing, failed or oddly typed reply is treated as nothing there, and no error reaches the
 * caller.
 */
#include "freedesktop/AtspiSelectedText.h"

#include "capture/TextCapturer.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>

#include <algorithm>
#include <dbus/dbus.h>
#include <functional>
#include <memory>

namespace velquin {

namespace {

// Bits of the state set.
constexpr int stateActive = 1;
// A bit number, not a mask: focused is tested as 1 << 12, which is 4096.
constexpr int stateFocused = 12;
constexpr int stateShowing = 25;

// Large applications have big trees; the search stops after this many elements.
constexpr int elementsMax = 3000;

constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
constexpr const char* textInterface = "org.a11y.atspi.Text";

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// An accessible object: the bus name of its application and its object path.
struct Accessible {
    // Copies, so that an element outlives the reply it was read from.
    QByteArray service;
    QByteArray path;
};

/// A private connection to one bus, each call bounded by the deadline.
class Bus {
public:
    // Leaves ready() false when the connection cannot be opened or the greeting gets no reply, so
    // callers test it before anything else.
    Bus(const QByteArray& address, QDeadlineTimer deadline) : deadline_(deadline) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.constData(), &error);
        dbus_error_free(&error);
        if (!connection_)
            return;
        // With the flag on, libdbus would end the whole process when the bus goes away.
        dbus_connection_set_exit_on_disconnect(connection_, false);
        // A bus wants to know its client before it routes anything.
        const Message hello =
            call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
        registered_ = hello != nullptr;
    }
    // A private connection has to be closed before its last reference goes; libdbus does not do it
    // by itself.
    ~Bus() {
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    bool ready() const { return connection_ && registered_; }

    /// The reply, or none on an error or past the deadline. `fill` appends the arguments.
    Message call(const char* service, const char* path, const char* interface, const char* method,
                 const std::function<void(DBusMessageIter*)>& fill = {}) {
        const qint64 remaining = deadline_.remainingTime();
        if (!connection_ || remaining == 0)
            return nullptr;
        // Names come from other applications' replies, and libdbus treats a malformed one as a
        // programming error, which may abort the process.
        if (!dbus_validate_bus_name(service, nullptr) || !dbus_validate_path(path, nullptr))
            return nullptr;
        Message message(dbus_message_new_method_call(service, path, interface, method));
        if (!message)
            return nullptr;
        if (fill) {
            DBusMessageIter arguments;
            dbus_message_iter_init_append(message.get(), &arguments);
            fill(&arguments);
        }
        // libdbus's own blocking call waits without bound while the bus has not authenticated
        // the connection: its I/O is driven here, each wait bounded by the deadline.
        DBusPendingCall* pending = nullptr;
        // The timeout is what is left, kept within 1 to 60000 milliseconds: 250 stays 250, 90000
        // becomes 60000. On a closed connection the send succeeds but gives no pending call, hence
        // the second test.
        if (!dbus_connection_send_with_reply(connection_, message.get(), &pending,
                                             int(std::clamp<qint64>(remaining, 1, 60000))) ||
            !pending)
            return nullptr;
        // Each pass handles whatever has arrived, perhaps not this reply, so the time left is
        // measured anew.
        while (!dbus_pending_call_get_completed(pending)) {
            const qint64 left = deadline_.remainingTime();
            if (left == 0 || !dbus_connection_get_is_connected(connection_) ||
                !dbus_connection_read_write_dispatch(connection_,
                                                     int(std::clamp<qint64>(left, 1, 60000))))
                break;
        }
        Message reply;
        if (dbus_pending_call_get_completed(pending)) {
            reply.reset(dbus_pending_call_steal_reply(pending));
            // An error also completes the call, libdbus's own timeout included, and must not pass
            // for a reply.
            if (reply && dbus_message_get_type(reply.get()) != DBUS_MESSAGE_TYPE_METHOD_RETURN)
                reply.reset();
        } else {
            // libdbus would otherwise go on expecting the reply on this connection.
            dbus_pending_call_cancel(pending);
        }
        dbus_pending_call_unref(pending);
        return reply;
    }

private:
    DBusConnection* connection_ = nullptr;
    bool registered_ = false;
    QDeadlineTimer deadline_;
};

/// The first argument of a reply, when it has the given type.
bool firstArgument(DBusMessage* reply, int type, DBusMessageIter* iterator) {
    // On success the iterator stands on the argument and points into the reply, which must stay
    // alive while it is used.
    return reply && dbus_message_iter_init(reply, iterator) &&
           dbus_message_iter_get_arg_type(iterator) == type;
}

// One walk of the accessibility tree for one read: visited_ is never reset, so a Reader is meant
// for a single selectedText().
class Reader {
public:
    explicit Reader(Bus& bus, QDeadlineTimer deadline) : bus_(bus), deadline_(deadline) {}

    std::optional<QString> selectedText() {
        const std::optional<Accessible> focused = focusedElement();
        if (!focused)
            return std::nullopt;
        DBusMessageIter it;
        const Message count = call(*focused, textInterface, "GetNSelections");
        dbus_int32_t selections = 0;
        if (!firstArgument(count.get(), DBUS_TYPE_INT32, &it))
            return std::nullopt;
        dbus_message_iter_get_basic(&it, &selections);
        // A focused element without a selection ends the read; no other element is tried.
        if (selections < 1)
            return std::nullopt;
        const Message range = call(*focused, textInterface, "GetSelection", [](DBusMessageIter* a) {
            // Only the first selection is read, even when the element has several.
            const dbus_int32_t first = 0;
            dbus_message_iter_append_basic(a, DBUS_TYPE_INT32, &first);
        });
        dbus_int32_t start = 0, end = 0;
        if (!firstArgument(range.get(), DBUS_TYPE_INT32, &it))
            return std::nullopt;
        dbus_message_iter_get_basic(&it, &start);
        if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_INT32)
            return std::nullopt;
        dbus_message_iter_get_basic(&it, &end);
        const Message text = call(*focused, textInterface, "GetText", [&](DBusMessageIter* a) {
            dbus_message_iter_append_basic(a, DBUS_TYPE_INT32, &start);
            dbus_message_iter_append_basic(a, DBUS_TYPE_INT32, &end);
        });
        if (!firstArgument(text.get(), DBUS_TYPE_STRING, &it))
            return std::nullopt;
        // Points into the reply; fromUtf8 copies the text before the reply is released.
        const char* utf8 = nullptr;
        dbus_message_iter_get_basic(&it, &utf8);
        return TextCapturer::trimmedSelection(QString::fromUtf8(utf8));
    }

private:
    std::optional<Accessible> focusedElement() {
        const Accessible desktop{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
        for (const Accessible& application : children(desktop)) {
            for (const Accessible& window : children(application)) {
                if (!(states(window) & (quint64(1) << stateActive)))
                    continue;
                if (std::optional<Accessible> found = searchFocused(window))
                    return found;
            }
        }
        return std::nullopt;
    }

    std::optional<Accessible> searchFocused(const Accessible& root) {
        // Breadth first: elements are taken from the front and their children added at the back,
        // so those near the window are checked first.
        QList<Accessible> pending{root};
        while (!pending.isEmpty() && visited_ < elementsMax && !deadline_.hasExpired()) {
            const Accessible element = pending.takeFirst();
            // Counted across windows: 1000 elements seen in one active window leave 2000 for the
            // next.
            ++visited_;
            const quint64 state = states(element);
            if (state & (quint64(1) << stateFocused))
                return element;
            // An element that is not showing is dropped with everything below it, but only after
            // the focus test; the root is searched regardless.
            if (element.path != root.path && !(state & (quint64(1) << stateShowing)))
                continue;
            pending.append(children(element));
        }
        return std::nullopt;
    }

    quint64 states(const Accessible& element) {
        const Message reply = call(element, accessibleInterface, "GetState");
        DBusMessageIter it;
        // No usable reply gives no states, so the element counts as neither active, focused nor
        // showing.
        if (!firstArgument(reply.get(), DBUS_TYPE_ARRAY, &it) ||
            dbus_message_iter_get_element_type(&it) != DBUS_TYPE_UINT32)
            return 0;
        DBusMessageIter words;
        dbus_message_iter_recurse(&it, &words);
        quint64 bits = 0;
        for (int i = 0; i < 2 && dbus_message_iter_get_arg_type(&words) == DBUS_TYPE_UINT32; ++i) {
            dbus_uint32_t word = 0;
            dbus_message_iter_get_basic(&words, &word);
            // The first word holds bits 0 to 31, the second 32 to 63: bit 3 of the second word
            // becomes bit 35.
            bits |= quint64(word) << (32 * i);
            dbus_message_iter_next(&words);
        }
        return bits;
    }

    QList<Accessible> children(const Accessible& element) {
        const Message reply = call(element, accessibleInterface, "GetChildren");
        DBusMessageIter it;
        QList<Accessible> result;
        if (!firstArgument(reply.get(), DBUS_TYPE_ARRAY, &it) ||
            dbus_message_iter_get_element_type(&it) != DBUS_TYPE_STRUCT)
            return result;
        DBusMessageIter entries;
        dbus_message_iter_recurse(&it, &entries);
        while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_STRUCT) {
            DBusMessageIter fields;
            dbus_message_iter_recurse(&entries, &fields);
            const char* service = nullptr;
            const char* path = nullptr;
            // An entry is a bus name and an object path; one of another shape leaves a pointer
            // null and is skipped, without losing the rest.
            if (dbus_message_iter_get_arg_type(&fields) == DBUS_TYPE_STRING) {
                dbus_message_iter_get_basic(&fields, &service);
                if (dbus_message_iter_next(&fields) &&
                    dbus_message_iter_get_arg_type(&fields) == DBUS_TYPE_OBJECT_PATH)
                    dbus_message_iter_get_basic(&fields, &path);
            }
            if (service && path && *service)
                result.append({QByteArray(service), QByteArray(path)});
            dbus_message_iter_next(&entries);
        }
        return result;
    }

    Message call(const Accessible& element, const char* interface, const char* method,
                 const std::function<void(DBusMessageIter*)>& fill = {}) {
        return bus_.call(element.service.constData(), element.path.constData(), interface, method,
                         fill);
    }

    Bus& bus_;
    QDeadlineTimer deadline_;
    int visited_ = 0;
};

/// The address of the accessibility bus, as the session bus names it.
QByteArray accessibilityBusAddress(QDeadlineTimer deadline) {
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        return {};
    // A short-lived connection, closed on return; the time it takes comes off the same deadline.
    Bus bus(session, deadline);
    if (!bus.ready())
        return {};
    const Message reply = bus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessageIter it;
    if (!firstArgument(reply.get(), DBUS_TYPE_STRING, &it))
        return {};
    const char* address = nullptr;
    dbus_message_iter_get_basic(&it, &address);
    return QByteArray(address);
}

} // namespace

// The deadline is in milliseconds and counts from each selectedText(), not from construction. With
// an empty address the session bus is asked for one on each read.
AtspiSelectedText::AtspiSelectedText(QString address, int deadline)
    : address_(std::move(address)), deadline_(deadline) {
    // The program's other D-Bus users (Qt) share libdbus with this reader.
    dbus_threads_init_default();
}

std::optional<QString> AtspiSelectedText::selectedText() {
    // With a deadline of 500, a lookup that takes 200 leaves 300 for finding the element and
    // reading its text.
    const QDeadlineTimer deadline(deadline_);
    const QByteArray address =
        address_.isEmpty() ? accessibilityBusAddress(deadline) : address_.toUtf8();
    if (address.isEmpty())
        return std::nullopt;
    Bus bus(address, deadline);
    if (!bus.ready())
        return std::nullopt;
    return Reader(bus, deadline).selectedText();
}

} // namespace velquin
