#include "X11Pasteboard.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <poll.h>
#include <xcb/xfixes.h>

namespace velquin {

namespace {

// The reply is read in pieces of this many bytes at most.
constexpr std::uint32_t pieceBytes = 1 << 20;

} // namespace

X11Pasteboard::X11Pasteboard(QObject* parent) : QObject(parent) {
    xcb_connection_t* c = events_.connection();
    if (!c)
        return;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    xcb::Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    if (!xfixes || !xfixes->present || !version)
        return;
    xfixesEventBase_ = xfixes->first_event;

    // An unmapped window of our own receives what owners send.
    window_ = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, events_.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_xfixes_select_selection_input(c, window_, atom(QStringLiteral("CLIPBOARD")),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    events_.setHandler([this](const xcb_generic_event_t* event) { handleEvent(event); });
    events_.drainLater();
}

X11Pasteboard::~X11Pasteboard() = default;

void X11Pasteboard::handleEvent(const xcb_generic_event_t* event) {
    if (xfixesEventBase_ &&
        (event->response_type & 0x7F) == xfixesEventBase_ + XCB_XFIXES_SELECTION_NOTIFY) {
        ++changes_;
        if (onChange)
            onChange();
    }
}

qint64 X11Pasteboard::changeCount() {
    events_.drain();
    return changes_;
}

xcb_atom_t X11Pasteboard::atom(const QString& name) {
    if (const auto it = atoms_.constFind(name); it != atoms_.cend())
        return *it;
    xcb_connection_t* c = events_.connection();
    const QByteArray bytes = name.toLatin1();
    xcb::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(bytes.size()), bytes.constData()), nullptr));
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (value != XCB_ATOM_NONE) {
        atoms_.insert(name, value);
        atomNames_.insert(value, name);
    }
    return value;
}

QString X11Pasteboard::atomName(xcb_atom_t value) {
    if (const auto it = atomNames_.constFind(value); it != atomNames_.cend())
        return *it;
    xcb_connection_t* c = events_.connection();
    xcb::Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, value), nullptr));
    if (!reply)
        return {};
    const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                             xcb_get_atom_name_name_length(reply.get()));
    atoms_.insert(name, value);
    atomNames_.insert(value, name);
    return name;
}

xcb_generic_event_t* X11Pasteboard::waitFor(bool selectionNotify, int timeoutMilliseconds) {
    xcb_connection_t* c = events_.connection();
    const QDeadlineTimer deadline(timeoutMilliseconds);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const std::uint8_t type = event->response_type & 0x7F;
            if (selectionNotify && type == XCB_SELECTION_NOTIFY &&
                reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window_)
                return event;
            if (!selectionNotify && type == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (notify->window == window_ && notify->state == XCB_PROPERTY_NEW_VALUE)
                    return event;
            }
            handleEvent(event);
            std::free(event);
        }
        const qint64 remaining = deadline.remainingTime();
        if (remaining == 0 || xcb_connection_has_error(c))
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&descriptor, 1, int(remaining));
    }
}

X11Pasteboard::Converted X11Pasteboard::convert(xcb_atom_t target, qsizetype maximumBytes) {
    xcb_connection_t* c = events_.connection();
    const xcb_atom_t property = atom(QStringLiteral("VELQUIN_CLIPBOARD"));
    xcb_delete_property(c, window_, property);
    xcb_convert_selection(c, window_, atom(QStringLiteral("CLIPBOARD")), target, property,
                          XCB_CURRENT_TIME);
    xcb_flush(c);
    xcb::Reply<xcb_generic_event_t> notify(waitFor(true, answerTimeoutMilliseconds));
    if (!notify ||
        reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
        return {};

    // The property as it stands, piece by piece, up to `limit` bytes; deleted once read to its
    // end (which tells an owner sending in increments to send the next one).
    const auto readWhole = [&](qsizetype limit) -> std::optional<Converted> {
        Converted read;
        for (;;) {
            xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                c,
                xcb_get_property(c, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY,
                                 std::uint32_t(read.bytes.size() / 4), pieceBytes / 4),
                nullptr));
            if (!reply)
                return std::nullopt;
            read.type = reply->type;
            read.bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                              xcb_get_property_value_length(reply.get()));
            if (reply->bytes_after == 0) {
                read.ok = read.bytes.size() <= limit;
                read.tooLarge = !read.ok;
                return read;
            }
            if (read.bytes.size() > limit) {
                xcb_delete_property(c, window_, property);
                xcb_flush(c);
                return Converted{false, true, read.type, {}};
            }
        }
    };
    const std::optional<Converted> first = readWhole(maximumBytes);
    if (!first)
        return {};
    const xcb_atom_t incr = atom(QStringLiteral("INCR"));
    if (first->type != incr)
        return *first;
    // Incremental transfer: the owner announces a lower bound of the size, then writes piece
    // after piece, each once the previous one was deleted; an empty piece ends it.
    if (first->bytes.size() >= 4 &&
        *reinterpret_cast<const std::uint32_t*>(first->bytes.constData()) > maximumBytes)
        return {false, true, incr, {}};
    Converted result;
    for (;;) {
        xcb::Reply<xcb_generic_event_t> announced(waitFor(false, answerTimeoutMilliseconds));
        if (!announced)
            return {};
        const std::optional<Converted> piece = readWhole(maximumBytes - result.bytes.size());
        if (!piece)
            return {};
        if (!piece->ok)
            return {false, true, piece->type, {}};
        if (piece->bytes.isEmpty())
            break;
        result.type = piece->type;
        result.bytes += piece->bytes;
    }
    result.ok = true;
    return result;
}

std::optional<PasteboardContent> X11Pasteboard::read(const QStringList& dataTypes,
                                                     qsizetype maximumTextLength) {
    PasteboardContent content;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard() || !events_.connection() || !window_) {
        // Velquin's own content (asking ourselves would wait for our own answer), or no
        // connection of our own: what Qt holds.
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        if (!data)
            return content;
        content.types = data->formats();
        for (const QString& type : dataTypes) {
            if (content.types.contains(type))
                content.data.insert(type, data->data(type));
        }
        if (data->hasText() && data->text().size() <= maximumTextLength)
            content.text = data->text();
        return content;
    }

    events_.drain();
    const qint64 before = changes_;
    const Converted targets = convert(atom(QStringLiteral("TARGETS")), 64 * 1024);
    QList<xcb_atom_t> offered;
    if (targets.ok && targets.type == XCB_ATOM_ATOM) {
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(targets.bytes.constData());
        for (qsizetype i = 0; i < targets.bytes.size() / qsizetype(sizeof(xcb_atom_t)); ++i) {
            offered << atoms[i];
            content.types << atomName(atoms[i]);
        }
    }
    for (const QString& type : dataTypes) {
        if (!content.types.contains(type))
            continue;
        const Converted converted = convert(atom(type), 64 * 1024);
        if (converted.ok)
            content.data.insert(type, converted.bytes);
    }
    // UTF-8 takes at most three bytes for each UTF-16 unit, so this many bytes hold any text
    // short enough; a longer one is not read to its end.
    const qsizetype maximumBytes = 3 * maximumTextLength;
    for (const char* name : {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT"}) {
        const xcb_atom_t target = atom(QString::fromLatin1(name));
        if (!offered.contains(target))
            continue;
        const Converted converted = convert(target, maximumBytes);
        if (!converted.ok)
            break;
        const QString text = qstrcmp(name, "STRING") == 0 ? QString::fromLatin1(converted.bytes)
                                                          : QString::fromUtf8(converted.bytes);
        if (text.size() <= maximumTextLength)
            content.text = text;
        break;
    }
    // A round trip: an owner that took over during the reading has been announced by now.
    xcb::sync(events_.connection());
    events_.drain();
    if (changes_ != before)
        return std::nullopt;
    return content;
}

std::optional<QString> X11Pasteboard::string() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void X11Pasteboard::setString(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace velquin
