#pragma once

#include "platform/Clipboard.h"
#include "x11/Xcb.h"

#include <QDeadlineTimer>
#include <QHash>
#include <atomic>
#include <functional>

namespace velquin {

/// Reads the X11 CLIPBOARD selection on the thread that calls it, over a connection of its own:
/// it asks the owner for the list of formats, for the data of some of them and for the text, and
/// gives up when the whole read, increments included, has not ended by one deadline. Only the
/// answers to its own requests of this read count (the selection, the format, the time of the
/// request and the property it named), so that an owner answering late, after a new copy, is
/// never taken for the new one. A read during which the clipboard changed owner gives none.
///
/// Used from one thread at a time; `abort` may be called from any thread.
class X11ClipboardReader {
public:
    explicit X11ClipboardReader(int deadlineMilliseconds);
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    std::optional<ClipboardContent> read(const QStringList& dataTypes, qsizetype maximumTextLength);
    /// Ends the read under way at once, and every later one: the reader is going away.
    void abort();

private:
    /// What a conversion of the selection gave.
    struct Converted {
        bool ok = false;
        /// Not read to its end: longer than the limit.
        bool tooLong = false;
        /// The owner (or the server, for a clipboard without one) answered that it gives none.
        bool refused = false;
        xcb_atom_t type = 0;
        QByteArray bytes;
    };

    bool open();
    Converted convert(xcb_atom_t target, qsizetype maximumBytes);
    /// The property of this read as it stands, up to `limit` bytes, deleted once read to its end.
    std::optional<Converted> readProperty(qsizetype limit);
    /// Waits for the first event that `wanted` accepts, handling the others, until the deadline.
    xcb_generic_event_t* waitFor(const std::function<bool(const xcb_generic_event_t*)>& wanted);
    /// A time stamp of the server's, for the requests of this read.
    bool stampTime();
    /// Every event the server sent so far is handled.
    void settle();
    void handle(const xcb_generic_event_t* event);
    xcb_atom_t atom(const char* name);
    /// The names of `values`, in their order (empty for one the server does not know).
    QStringList atomNames(const QList<xcb_atom_t>& values);
    /// Keeps `name`, among a bounded number of names.
    void remember(xcb_atom_t value, const QString& name);

    const int deadlineMilliseconds_;
    xcb::Connection connection_;
    xcb_window_t window_ = 0;
    std::uint8_t xfixesEventBase_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<bool> aborted_{false};
    bool opened_ = false;

    QHash<QByteArray, xcb_atom_t> atoms_;
    QHash<xcb_atom_t, QString> atomNames_;
    /// Owner changes seen on this connection.
    quint64 ownerChanges_ = 0;
    /// This read's: the deadline, the time of its requests and the property the owner writes to.
    QDeadlineTimer deadline_;
    xcb_timestamp_t time_ = XCB_CURRENT_TIME;
    xcb_atom_t property_ = XCB_NONE;
    quint64 reads_ = 0;
};

} // namespace velquin
