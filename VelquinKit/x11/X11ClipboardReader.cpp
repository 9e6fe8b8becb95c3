#include "X11ClipboardReader.h"

#include "history/ClipboardTransfer.h"
#include "platform/Logging.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xfixes.h>

namespace velquin {

namespace {

/// The property is read in pieces of this many bytes at most.
constexpr std::uint32_t pieceBytes = 1 << 20;
/// The list of formats and each data format are read up to this size.
constexpr qsizetype smallBytes = 64 * 1024;
/// The properties owners are asked to write to, one per read in turn: an owner that answers a
/// read after its deadline writes where the next read does not look.
constexpr int propertyCount = 4;
/// The names of formats kept from one read to the next: owners may make up new ones at every
/// copy, and the server never forgets an atom, but Velquin need not remember them all.
constexpr qsizetype keptAtomNames = 512;
/// The text formats, best first.
const QByteArrayList textTargets = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
                                    "STRING", "TEXT"};

} // namespace

X11ClipboardReader::X11ClipboardReader(int deadlineMilliseconds)
    : deadlineMilliseconds_(deadlineMilliseconds) {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_[0] = wake_[1] = -1;
}

X11ClipboardReader::~X11ClipboardReader() {
    for (int fd : wake_) {
        if (fd >= 0)
            ::close(fd);
    }
}

void X11ClipboardReader::abort() {
    aborted_ = true;
    if (wake_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    }
}

bool X11ClipboardReader::open() {
    if (opened_)
        return connection_ != nullptr;
    opened_ = true;
    int screenNumber = 0;
    connection_ = xcb::connect(&screenNumber);
    xcb_connection_t* c = connection_.get();
    xcb_screen_t* screen = c ? xcb::screen(c, screenNumber) : nullptr;
    if (!screen || wake_[0] < 0) {
        connection_.reset();
        return false;
    }
    // An unmapped window of its own receives what owners send, and the news of a new owner.
    window_ = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    xcb::Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    if (xfixes && xfixes->present && version) {
        xfixesEventBase_ = xfixes->first_event;
        xcb_xfixes_select_selection_input(
            c, window_, atom("CLIPBOARD"),
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    }
    xcb_flush(c);
    return true;
}

xcb_atom_t X11ClipboardReader::atom(const char* name) {
    const QByteArray key(name);
    if (const auto it = atoms_.constFind(key); it != atoms_.cend())
        return *it;
    const xcb_atom_t value = xcb::atom(connection_.get(), name);
    if (value != XCB_ATOM_NONE) {
        atoms_.insert(key, value);
        atomNames_.insert(value, QString::fromLatin1(key));
    }
    return value;
}

QStringList X11ClipboardReader::atomNames(const QList<xcb_atom_t>& values) {
    // The names not known yet are asked all at once, then their answers read.
    xcb_connection_t* c = connection_.get();
    QHash<xcb_atom_t, xcb_get_atom_name_cookie_t> asked;
    for (const xcb_atom_t value : values) {
        if (!atomNames_.contains(value) && !asked.contains(value))
            asked.insert(value, xcb_get_atom_name(c, value));
    }
    QHash<xcb_atom_t, QString> answered;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        xcb::Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(c, it.value(), nullptr));
        if (reply)
            answered.insert(it.key(),
                            QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                                xcb_get_atom_name_name_length(reply.get())));
    }
    QStringList names;
    for (const xcb_atom_t value : values)
        names << atomNames_.value(value, answered.value(value));
    for (auto it = answered.cbegin(); it != answered.cend(); ++it)
        remember(it.key(), it.value());
    return names;
}

void X11ClipboardReader::remember(xcb_atom_t value, const QString& name) {
    if (atomNames_.size() >= keptAtomNames) {
        // The atoms Velquin interned itself stay known; the names of others are asked again.
        atomNames_.clear();
        for (auto it = atoms_.cbegin(); it != atoms_.cend(); ++it)
            atomNames_.insert(it.value(), QString::fromLatin1(it.key()));
    }
    atomNames_.insert(value, name);
}

void X11ClipboardReader::handle(const xcb_generic_event_t* event) {
    if (xfixesEventBase_ &&
        (event->response_type & 0x7F) == xfixesEventBase_ + XCB_XFIXES_SELECTION_NOTIFY)
        ++ownerChanges_;
}

void X11ClipboardReader::settle() {
    xcb_connection_t* c = connection_.get();
    xcb::sync(c);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        handle(event);
        std::free(event);
    }
}

xcb_generic_event_t*
X11ClipboardReader::waitFor(const std::function<bool(const xcb_generic_event_t*)>& wanted) {
    xcb_connection_t* c = connection_.get();
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if (wanted(event))
                return event;
            handle(event);
            std::free(event);
        }
        const qint64 remaining = deadline_.remainingTime();
        if (remaining == 0)
            qCDebug(logClipboard) << "the clipboard's owner did not answer within"
                                  << deadlineMilliseconds_ << "ms";
        if (remaining == 0 || aborted_ || xcb_connection_has_error(c))
            return nullptr;
        pollfd descriptors[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake_[0], POLLIN, 0}};
        ::poll(descriptors, 2, int(std::min<qint64>(remaining, 1000)));
    }
}

bool X11ClipboardReader::stampTime() {
    // Appending nothing to a property of its own window makes the server send the time of it.
    xcb_connection_t* c = connection_.get();
    const xcb_atom_t stamp = atom("VELQUIN_TIME_STAMP");
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    xcb::Reply<xcb_generic_event_t> event(waitFor([&](const xcb_generic_event_t* e) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        return (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && notify->window == window_ &&
               notify->atom == stamp;
    }));
    if (!event)
        return false;
    time_ = reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    return true;
}

std::optional<X11ClipboardReader::Converted> X11ClipboardReader::readProperty(qsizetype limit) {
    xcb_connection_t* c = connection_.get();
    Converted read;
    for (;;) {
        xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c,
            xcb_get_property(c, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY,
                             std::uint32_t(read.bytes.size() / 4), pieceBytes / 4),
            nullptr));
        if (!reply)
            return std::nullopt;
        read.type = reply->type;
        read.bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
        if (read.bytes.size() > limit) {
            xcb_delete_property(c, window_, property_);
            xcb_flush(c);
            read.bytes.clear();
            read.tooLong = true;
            return read;
        }
        if (reply->bytes_after == 0) {
            read.ok = true;
            return read;
        }
    }
}

X11ClipboardReader::Converted X11ClipboardReader::convert(xcb_atom_t target,
                                                          qsizetype maximumBytes) {
    xcb_connection_t* c = connection_.get();
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    xcb_delete_property(c, window_, property_);
    xcb_convert_selection(c, window_, clipboard, target, property_, time_);
    xcb_flush(c);
    // Only the answer to this request: an owner that answers an earlier one late (the format
    // list of a read that gave up, say) names another format, time or property.
    xcb::Reply<xcb_generic_event_t> answer(waitFor([&](const xcb_generic_event_t* e) {
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
        return (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY && notify->requestor == window_ &&
               notify->selection == clipboard && notify->target == target &&
               (notify->time == time_ || notify->time == XCB_CURRENT_TIME) &&
               (notify->property == property_ || notify->property == XCB_NONE);
    }));
    if (!answer)
        return {};
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property == XCB_NONE) {
        Converted refused;
        refused.refused = true;
        return refused;
    }

    const std::optional<Converted> first = readProperty(maximumBytes);
    if (!first)
        return {};
    const xcb_atom_t incr = atom("INCR");
    if (first->type != incr || first->tooLong)
        return *first;
    // Incremental transfer: the owner announces a lower bound of the size, then writes piece
    // after piece, each once the previous one was deleted; an empty piece ends it. All of it
    // within the read's one deadline.
    if (first->bytes.size() >= 4 &&
        *reinterpret_cast<const std::uint32_t*>(first->bytes.constData()) > maximumBytes) {
        Converted tooLong;
        tooLong.tooLong = true;
        return tooLong;
    }
    Converted result;
    for (;;) {
        xcb::Reply<xcb_generic_event_t> piece(waitFor([&](const xcb_generic_event_t* e) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            return (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && notify->window == window_ &&
                   notify->atom == property_ && notify->state == XCB_PROPERTY_NEW_VALUE;
        }));
        if (!piece)
            return {};
        const std::optional<Converted> read = readProperty(maximumBytes - result.bytes.size());
        if (!read)
            return {};
        if (read->tooLong)
            return *read;
        if (read->bytes.isEmpty())
            break;
        result.type = read->type;
        result.bytes += read->bytes;
    }
    result.ok = true;
    return result;
}

std::optional<ClipboardContent> X11ClipboardReader::read(const QStringList& dataTypes,
                                                         qsizetype maximumTextLength) {
    if (aborted_ || !open() || xcb_connection_has_error(connection_.get()))
        return std::nullopt;
    deadline_ = QDeadlineTimer(deadlineMilliseconds_);
    property_ = atom(QByteArray("VELQUIN_SELECTION_" + QByteArray::number(reads_++ % propertyCount))
                         .constData());
    // Whatever an abandoned read left behind is gone before this one begins.
    settle();
    const quint64 changesBefore = ownerChanges_;
    if (!stampTime())
        return std::nullopt;

    ClipboardContent content;
    const Converted targets = convert(atom("TARGETS"), smallBytes);
    // No owner (the server refuses for it), or one that lists nothing: no text. One that did not
    // answer in time: nothing known.
    if (!targets.ok && !targets.refused)
        return std::nullopt;
    if (targets.type == XCB_ATOM_ATOM) {
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(targets.bytes.constData());
        const qsizetype count = targets.bytes.size() / qsizetype(sizeof(xcb_atom_t));
        content.types = atomNames(QList<xcb_atom_t>(atoms, atoms + count));
    }
    for (const QString& type : dataTypes) {
        if (!content.types.contains(type))
            continue;
        const Converted converted = convert(atom(type.toLatin1().constData()), smallBytes);
        if (converted.ok)
            content.data.insert(type, converted.bytes);
        else if (!deadline_.remainingTime())
            return std::nullopt;
    }
    // Each text format it offers in turn, until one gives the text: an owner may refuse one
    // and give another.
    const bool inTime = ClipboardTransfer::readText(
        content.types, textTargets, maximumTextLength, deadline_,
        [this](const QString& type, qsizetype limit, bool* overLimit) -> std::optional<QByteArray> {
            const Converted converted = convert(atom(type.toLatin1().constData()), limit);
            if (converted.tooLong)
                *overLimit = true;
            if (!converted.ok)
                return std::nullopt;
            return converted.bytes;
        },
        content);
    if (!inTime)
        return std::nullopt;
    // An owner that took over during the reading has been announced by now.
    settle();
    if (ownerChanges_ != changesBefore || aborted_)
        return std::nullopt;
    return content;
}

} // namespace velquin
