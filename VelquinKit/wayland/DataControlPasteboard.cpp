/*
 * Passes clipboard requests to a worker thread and brings the answers back, so that a slow
 * clipboard owner does not hold up the caller of a read. Requests and results travel as queued
 * invocations; the callbacks stay behind in a table keyed by read number, which the worker never
 * touches.
 */
#include "wayland/DataControlPasteboard.h"

#include "wayland/DataControlClipboard.h"
#include "wayland/WaylandDisplay.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace velquin {

DataControlPasteboard::DataControlPasteboard(const QByteArray& socket, int readDeadline,
                                             QObject* parent)
    : Pasteboard(parent), clipboard_(new DataControlClipboard(socket, readDeadline)) {
    thread_.setObjectName(QStringLiteral("VelquinKit.clipboard"));
    clipboard_->moveToThread(&thread_);
    connect(clipboard_, &DataControlClipboard::changed, this, &Pasteboard::changed,
            Qt::QueuedConnection);
    thread_.start();
    QMetaObject::invokeMethod(clipboard_, &DataControlClipboard::start, Qt::QueuedConnection);
}

DataControlPasteboard::~DataControlPasteboard() {
    // Without this, a read under way would hold up wait() until its deadline.
    clipboard_->abort();
    // The clipboard's objects go on its own thread, where they live.
    connect(&thread_, &QThread::finished, clipboard_, &QObject::deleteLater);
    thread_.quit();
    // Work on the thread uses `this`, so it has to end before the members go. Callbacks still
    // waiting are dropped uncalled.
    thread_.wait();
}

bool DataControlPasteboard::offeredBy(const wl::Display& display) {
    return display.valid() && display.find(zwlr_data_control_manager_v1_interface.name) &&
           display.find("wl_seat");
}

bool DataControlPasteboard::valid() const {
    return clipboard_->valid();
}

void DataControlPasteboard::read(const QStringList& dataTypes, qsizetype maximumTextLength,
                                 Reading done) {
    const quint64 id = nextRead_++;
    readings_.insert(id, std::move(done));
    QMetaObject::invokeMethod(
        clipboard_,
        [this, clipboard = clipboard_, id, dataTypes, maximumTextLength] {
            const std::optional<PasteboardContent> content =
                clipboard->read(dataTypes, maximumTextLength);
            QMetaObject::invokeMethod(
                this,
                [this, id, content] {
                    // Taken out of the table before it is called, so a callback runs at most once.
                    if (Reading reading = readings_.take(id))
                        reading(content);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Queued behind earlier reads and ahead of later ones, so a read asked for after this runs once
// the text is set.
void DataControlPasteboard::setString(const QString& text) {
    QMetaObject::invokeMethod(
        clipboard_, [clipboard = clipboard_, text] { clipboard->setText(text); },
        Qt::QueuedConnection);
}

} // namespace velquin
