/*
 * Watches the X11 clipboard for new owners, and reads and writes it without blocking the main
 * thread on reads. Each read gets a number, runs on `thread_` through `reader_`, and comes back as
 * a queued call to `deliver`, which looks up the callback under that number. The callbacks
 * therefore stay on the object's own thread, and only the number and the content cross over.
 */
#include "X11Clipboard.h"

#include "x11/X11ClipboardOwner.h"
#include "x11/X11ClipboardReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <xcb/xfixes.h>

namespace velquin {

X11Clipboard::X11Clipboard(int readDeadline, QObject* parent)
    : Clipboard(parent), reader_(std::make_unique<X11ClipboardReader>(readDeadline)) {
    thread_.setObjectName(QStringLiteral("VelquinKit.clipboard"));
    readingContext_.moveToThread(&thread_);
    thread_.start();

    // The reading thread already runs at this point, so leaving early below costs only the
    // `changed` signal; reads are still queued.
    xcb_connection_t* c = events_.connection();
    if (!c)
        return;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    // XFixes wants each client to negotiate a version before its other requests; selection events
    // exist since version 1.
    xcb::Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    if (!xfixes || !xfixes->present || !version)
        return;
    xfixesEventBase_ = xfixes->first_event;
    // An unmapped window of its own receives the news of a new owner.
    window_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, events_.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_xfixes_select_selection_input(c, window_, xcb::atom(c, "CLIPBOARD"),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // A round trip: every change from now on is told, even one another client makes right away.
    xcb::sync(c);
    events_.setHandler([this](const xcb_generic_event_t* event) { handleEvent(event); });
    // The round trip may have moved events from the socket into xcb's own queue, where the socket
    // no longer signals them.
    events_.drainLater();
}

X11Clipboard::~X11Clipboard() {
    // The order matters: a read under way would otherwise keep `wait` blocked until its deadline.
    // The thread must have finished before the members are destroyed, since its queued work uses
    // `reader_` by plain pointer.
    reader_->abort();
    thread_.quit();
    thread_.wait();
}

void X11Clipboard::handleEvent(const xcb_generic_event_t* event) {
    // A base of zero means XFixes was not set up. The mask removes the bit that marks events sent
    // by another client.
    if (xfixesEventBase_ &&
        (event->response_type & 0x7F) == xfixesEventBase_ + XCB_XFIXES_SELECTION_NOTIFY)
        emit changed();
}

void X11Clipboard::read(const QStringList& dataTypes, qsizetype maximumTextLength, Reading done) {
    const quint64 id = nextRead_++;
    readings_.insert(id, std::move(done));
    // Queued on the reading thread, in order; the result comes back queued to this one.
    X11ClipboardReader* reader = reader_.get();
    QMetaObject::invokeMethod(
        &readingContext_,
        [this, reader, id, dataTypes, maximumTextLength] {
            const std::optional<ClipboardContent> content =
                reader->read(dataTypes, maximumTextLength);
            QMetaObject::invokeMethod(
                this, [this, id, content] { deliver(id, content); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void X11Clipboard::deliver(quint64 id, const std::optional<ClipboardContent>& content) {
    // Taking the entry out means a callback runs at most once; an unknown number or an empty
    // callback does nothing.
    if (Reading done = readings_.take(id))
        done(content);
}

void X11Clipboard::setString(const QString& text) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
        return;
    }
    // Made at the first write and then kept, because an X11 selection lasts only while its owner
    // is there to answer requests.
    if (!owner_)
        owner_ = std::make_unique<X11ClipboardOwner>();
    owner_->setText(text);
}

} // namespace velquin
