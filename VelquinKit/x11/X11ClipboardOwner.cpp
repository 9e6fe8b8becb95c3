/*
 * Owns the X11 clipboard selection and hands its text to the applications that ask for it.
 * `setText` stores the text and claims the selection; from then on `handleEvent` drives
 * everything, passing requests to `answer`, which picks a format through `convert`. Text too large
 * for one request becomes an entry in `transfers_`, and `sendPiece` moves it on each time the
 * reader deletes the property. `owns_`, `ownText_` and `since_` together decide whether a request
 * is served.
 */
#include "x11/X11ClipboardOwner.h"

#include <algorithm>

namespace velquin {

X11ClipboardOwner::X11ClipboardOwner(QObject* parent) : QObject(parent) {
    events_.setHandler([this](const xcb_generic_event_t* event) { handleEvent(event); });
}

X11ClipboardOwner::~X11ClipboardOwner() = default;

// Can be called before each write: a nonzero `window_` shows that the atoms and the window already
// exist. Without a connection it fails and creates nothing.
bool X11ClipboardOwner::open() {
    xcb_connection_t* c = events_.connection();
    if (!c)
        return false;
    if (window_)
        return true;
    clipboard_ = xcb::atom(c, "CLIPBOARD");
    targets_ = xcb::atom(c, "TARGETS");
    utf8String_ = xcb::atom(c, "UTF8_STRING");
    text_ = xcb::atom(c, "TEXT");
    plainUtf8_ = xcb::atom(c, "text/plain;charset=utf-8");
    plain_ = xcb::atom(c, "text/plain");
    incr_ = xcb::atom(c, "INCR");
    timestamp_ = xcb::atom(c, "TIMESTAMP");
    multiple_ = xcb::atom(c, "MULTIPLE");
    // An unmapped window of its own owns the selection; its property changes give the time.
    window_ = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, events_.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    return true;
}

bool X11ClipboardOwner::setText(const QString& text) {
    if (!open())
        return false;
    xcb_connection_t* c = events_.connection();
    ownText_ = text;
    // Transfers still under way carry the previous text and are dropped.
    transfers_.clear();
    // The selection is taken at a time of the server's, which its owner tells askers (ICCCM
    // frowns at CurrentTime): the time of a property change on the own window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window_, timestamp_, XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    // xcb does not flush before it waits, so without this the property change might never leave
    // and the loop would block.
    xcb_flush(c);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    for (;;) {
        xcb::Reply<xcb_generic_event_t> event(xcb_wait_for_event(c));
        // A null event means the connection broke; `time` then stays at CurrentTime.
        if (!event)
            break;
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window == window_ && change->atom == timestamp_) {
                time = change->time;
                break;
            }
        }
        // Other events that arrive during the wait, such as requests from applications, are
        // handled here, since taking them off the queue would otherwise lose them.
        handleEvent(event.get());
    }
    xcb_set_selection_owner(c, window_, clipboard_, time);
    // Claiming a selection has no reply, and the server ignores a claim older than the last change
    // of owner. Asking who owns it now is the way to know.
    xcb::Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard_), nullptr));
    owns_ = owner && owner->owner == window_;
    since_ = time;
    // The round trip above may have queued events inside xcb that the socket will not announce.
    events_.drainLater();
    return owns_;
}

std::optional<std::pair<xcb_atom_t, QByteArray>>
X11ClipboardOwner::convert(xcb_atom_t target) const {
    // TEXT leaves the encoding to the owner, so the reply names UTF8_STRING as its real type; the
    // other two are answered under their own name.
    if (target == utf8String_ || target == text_ || target == plainUtf8_)
        return std::pair{target == text_ ? utf8String_ : target, ownText_.toUtf8()};
    if (target == XCB_ATOM_STRING || target == plain_) {
        // Latin-1, as these formats are; a text that does not fit in it is not offered so.
        const bool latin1 = std::all_of(ownText_.cbegin(), ownText_.cend(),
                                        [](QChar c) { return c.unicode() < 0x100; });
        if (!latin1)
            return std::nullopt;
        return std::pair{target, ownText_.toLatin1()};
    }
    return std::nullopt;
}

qsizetype X11ClipboardOwner::pieceSize() const {
    // What one ChangeProperty may carry, less its header, and not more than 256 KiB at a time.
    const qsizetype maximum =
        qsizetype(xcb_get_maximum_request_length(events_.connection())) * 4 - 64;
    return std::clamp<qsizetype>(maximum, 4096, 256 * 1024);
}

void X11ClipboardOwner::answer(const xcb_selection_request_event_t& request) {
    xcb_connection_t* c = events_.connection();
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    // Clients of old name no property: the target then names it.
    const xcb_atom_t property = request.property ? request.property : request.target;
    // None tells the asker it was refused, and it stays so unless a branch below writes the data.
    // The notification goes out either way, because the asker waits for it.
    notify.property = XCB_ATOM_NONE;
    // A request dated before the selection was taken was meant for an earlier owner: with `since_`
    // at 1000, one dated 900 is refused. CurrentTime carries no date and is accepted.
    const bool ours = owns_ && request.owner == window_ && request.selection == clipboard_ &&
                      (request.time == XCB_CURRENT_TIME || request.time >= since_);
    if (ours && request.target == targets_) {
        const std::uint32_t offered[] = {targets_,   timestamp_,      utf8String_, text_,
                                         plainUtf8_, XCB_ATOM_STRING, plain_};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                            32, std::size(offered), offered);
        notify.property = property;
    } else if (ours && request.target == timestamp_) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER,
                            32, 1, &since_);
        notify.property = property;
    } else if (ours && request.target != multiple_) {
        if (auto converted = convert(request.target)) {
            auto& [type, data] = *converted;
            if (data.size() <= pieceSize()) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                                    std::uint32_t(data.size()), data.constData());
            } else {
                // In increments: the size first, then a piece each time the reader deletes the
                // property, and an empty piece at the end.
                const std::uint32_t size = std::uint32_t(data.size());
                const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                // The reader's deletions are seen only if this client selects property changes on
                // the reader's window. It is done before the notification goes out, so the first
                // deletion cannot be missed. X keeps event masks per client, so the reader's own
                // is not touched.
                xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &mask);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_,
                                    32, 1, &size);
                // The offset starts at 0: no text has been sent yet, only the size. The first
                // piece goes when the reader deletes that announcement.
                Transfer transfer{request.requestor, property, type, std::move(data), 0, {}};
                transfer.started.start();
                transfers_.append(std::move(transfer));
            }
            notify.property = property;
        }
    }
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

// Writes the next piece and moves the offset past it. 600000 bytes in pieces of 262144 go as
// 262144, 262144 and 75712; a further call finds nothing left and writes the empty piece that
// marks the end.
void X11ClipboardOwner::sendPiece(Transfer& transfer) {
    xcb_connection_t* c = events_.connection();
    const qsizetype length = std::min(pieceSize(), transfer.data.size() - transfer.offset);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property,
                        transfer.type, 8, std::uint32_t(std::max<qsizetype>(length, 0)),
                        transfer.data.constData() + transfer.offset);
    transfer.offset += std::max<qsizetype>(length, 0);
    xcb_flush(c);
}

// Reached both from the event source and from the wait inside `setText`.
void X11ClipboardOwner::handleEvent(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
    case XCB_SELECTION_REQUEST:
        answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
        break;
    case XCB_SELECTION_CLEAR: {
        const auto* clear = reinterpret_cast<const xcb_selection_clear_event_t*>(event);
        // Another client took the selection, so the text is no longer needed. Transfers keep their
        // own copy of the data and run on to their end.
        if (clear->owner == window_ && clear->selection == clipboard_) {
            owns_ = false;
            ownText_.clear();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Writing a piece also raises this event, as a new value; reacting to that would send the
        // next piece before the reader took the last.
        if (change->state != XCB_PROPERTY_DELETE)
            break;
        for (qsizetype i = 0; i < transfers_.size(); ++i) {
            Transfer& transfer = transfers_[i];
            if (transfer.requestor != change->window || transfer.property != change->atom)
                continue;
            // Worked out before `sendPiece` moves the offset. Checked afterwards, it would be true
            // right after the last data, and the transfer would be dropped without its empty
            // piece.
            const bool ended = transfer.offset >= transfer.data.size();
            sendPiece(transfer); // the empty piece that ends it, after the last
            if (ended)
                transfers_.removeAt(i);
            // One deletion asks for one piece. Leaving the loop also matters after a removal, when
            // `transfer` no longer refers to a valid entry.
            break;
        }
        break;
    }
    default:
        break;
    }
    // A reader that went away leaves its transfer behind.
    transfers_.removeIf([](const Transfer& transfer) {
        // Time counts from the start of the transfer, not from its last piece, and is checked only
        // when an event arrives.
        return transfer.started.elapsed() > transferTimeoutMilliseconds;
    });
}

} // namespace velquin
