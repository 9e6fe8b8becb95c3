#include "wayland/DataControlClipboard.h"

#include "wayland/DataControlConnection.h"
#include "wayland/WaylandDisplay.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace velquin {

DataControlClipboard::DataControlClipboard(const QByteArray& socket, int readDeadline,
                                           QObject* parent)
    : Clipboard(parent), connection_(new DataControlConnection(socket, readDeadline)) {
    thread_.setObjectName(QStringLiteral("VelquinKit.clipboard"));
    connection_->moveToThread(&thread_);
    connect(connection_, &DataControlConnection::changed, this, &Clipboard::changed,
            Qt::QueuedConnection);
    thread_.start();
    QMetaObject::invokeMethod(connection_, &DataControlConnection::start, Qt::QueuedConnection);
}

DataControlClipboard::~DataControlClipboard() {
    connection_->abort();
    // The clipboard's objects go on its own thread, where they live.
    connect(&thread_, &QThread::finished, connection_, &QObject::deleteLater);
    thread_.quit();
    thread_.wait();
}

bool DataControlClipboard::offeredBy(const wl::Display& display) {
    return display.valid() && display.find(zwlr_data_control_manager_v1_interface.name) &&
           display.find("wl_seat");
}

bool DataControlClipboard::valid() const {
    return connection_->valid();
}

void DataControlClipboard::read(const QStringList& dataTypes, qsizetype maximumTextLength,
                                Reading done) {
    const quint64 id = nextRead_++;
    readings_.insert(id, std::move(done));
    QMetaObject::invokeMethod(
        connection_,
        [this, connection = connection_, id, dataTypes, maximumTextLength] {
            const std::optional<ClipboardContent> content =
                connection->read(dataTypes, maximumTextLength);
            QMetaObject::invokeMethod(
                this,
                [this, id, content] {
                    if (Reading reading = readings_.take(id))
                        reading(content);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void DataControlClipboard::setString(const QString& text) {
    QMetaObject::invokeMethod(
        connection_, [connection = connection_, text] { connection->setText(text); },
        Qt::QueuedConnection);
}

} // namespace velquin
