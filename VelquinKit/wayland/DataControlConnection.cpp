#include "wayland/DataControlConnection.h"

#include "history/ClipboardTransfer.h"
#include "wayland/WaylandDisplay.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

namespace velquin {

namespace {

const QByteArrayList& textTypes = ClipboardTransfer::textTypes();

} // namespace

struct DataControlConnection::Offer {
    zwlr_data_control_offer_v1* offer = nullptr;
    QStringList types;
};

struct DataControlCallbacks {
    static void offerType(void* data, zwlr_data_control_offer_v1*, const char* mimeType) {
        static_cast<DataControlConnection::Offer*>(data)->types << QString::fromUtf8(mimeType);
    }
    static constexpr zwlr_data_control_offer_v1_listener offerListener = {offerType};

    static void dataOffer(void* data, zwlr_data_control_device_v1*,
                          zwlr_data_control_offer_v1* id) {
        auto* self = static_cast<DataControlConnection*>(data);
        auto* offer = new DataControlConnection::Offer{id, {}};
        zwlr_data_control_offer_v1_add_listener(id, &offerListener, offer);
        // An offer that never becomes the selection (the primary one) is dropped when the next
        // one comes.
        if (self->pendingOffer_)
            destroy(self->pendingOffer_);
        self->pendingOffer_ = offer;
    }
    static void selection(void* data, zwlr_data_control_device_v1*,
                          zwlr_data_control_offer_v1* id) {
        auto* self = static_cast<DataControlConnection*>(data);
        DataControlConnection::Offer* offer = nullptr;
        if (id && self->pendingOffer_ && self->pendingOffer_->offer == id) {
            offer = self->pendingOffer_;
            self->pendingOffer_ = nullptr;
        }
        if (self->currentOffer_)
            destroy(self->currentOffer_);
        self->currentOffer_ = offer;
        ++self->changes_;
        emit self->changed();
    }
    static void finished(void* data, zwlr_data_control_device_v1* device) {
        auto* self = static_cast<DataControlConnection*>(data);
        zwlr_data_control_device_v1_destroy(device);
        self->device_ = nullptr;
    }
    static void primarySelection(void* data, zwlr_data_control_device_v1*,
                                 zwlr_data_control_offer_v1* id) {
        auto* self = static_cast<DataControlConnection*>(data);
        if (id && self->pendingOffer_ && self->pendingOffer_->offer == id) {
            destroy(self->pendingOffer_);
            self->pendingOffer_ = nullptr;
        }
    }
    static constexpr zwlr_data_control_device_v1_listener deviceListener = {
        dataOffer, selection, finished, primarySelection};

    static void send(void* data, zwlr_data_control_source_v1*, const char*, int fd) {
        auto* self = static_cast<DataControlConnection*>(data);
        ClipboardTransfer::writeAll(fd, self->ownText_, QDeadlineTimer(self->readDeadline_));
    }
    static void cancelled(void* data, zwlr_data_control_source_v1*) {
        static_cast<DataControlConnection*>(data)->clearOwnSource();
    }
    static constexpr zwlr_data_control_source_v1_listener sourceListener = {send, cancelled};

    static void destroy(DataControlConnection::Offer* offer) {
        zwlr_data_control_offer_v1_destroy(offer->offer);
        delete offer;
    }
};

DataControlConnection::DataControlConnection(const QByteArray& socket, int readDeadline)
    : display_(std::make_unique<wl::Display>(socket)), readDeadline_(readDeadline),
      wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (!display_->valid())
        return;
    seat_ = static_cast<wl_seat*>(display_->bind(&wl_seat_interface, 1));
    manager_ = static_cast<zwlr_data_control_manager_v1*>(
        display_->bind(&zwlr_data_control_manager_v1_interface, 2));
    if (!seat_ || !manager_)
        return;
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &DataControlCallbacks::deviceListener, this);
    // The clipboard as it stands comes at once.
    display_->roundtrip();
}

DataControlConnection::~DataControlConnection() {
    delete notifier_;
    clearOwnSource();
    if (pendingOffer_)
        DataControlCallbacks::destroy(pendingOffer_);
    if (currentOffer_)
        DataControlCallbacks::destroy(currentOffer_);
    if (device_)
        zwlr_data_control_device_v1_destroy(device_);
    if (manager_)
        zwlr_data_control_manager_v1_destroy(manager_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (display_->valid())
        wl_display_flush(display_->get());
    display_.reset();
    if (wake_ >= 0)
        ::close(wake_);
}

void DataControlConnection::start() {
    if (!display_->valid())
        return;
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_->get()), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &DataControlConnection::readEvents);
    dispatch();
}

void DataControlConnection::abort() {
    if (wake_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }
}

void DataControlConnection::dispatch() {
    wl_display* display = display_->get();
    wl_display_dispatch_pending(display);
    wl_display_flush(display);
}

void DataControlConnection::readEvents() {
    wl_display* display = display_->get();
    if (wl_display_prepare_read(display) == 0) {
        pollfd ready{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&ready, 1, 0) > 0)
            wl_display_read_events(display);
        else
            wl_display_cancel_read(display);
    }
    dispatch();
    if (!display_->alive() && notifier_)
        notifier_->setEnabled(false);
}

std::optional<ClipboardContent> DataControlConnection::read(const QStringList& dataTypes,
                                                            qsizetype maximumTextLength) {
    if (!device_ || !display_->alive())
        return std::nullopt;
    readEvents();
    const QDeadlineTimer deadline(readDeadline_);
    const quint64 changes = changes_;
    // Velquin's own copy: answered here, as the thread that would serve it is this one.
    if (ownSource_)
        return ClipboardTransfer::ownCopy(QString::fromUtf8(ownText_), maximumTextLength);
    if (!currentOffer_)
        return ClipboardContent{};
    const std::optional<ClipboardContent> content =
        ClipboardTransfer::readOffer(currentOffer_->types, dataTypes, maximumTextLength, deadline,
                                     [&](const QString& type, qsizetype limit, bool* overLimit) {
                                         return receive(type.toUtf8(), limit, deadline, overLimit);
                                     });
    if (!content)
        return std::nullopt;
    // A read during which the clipboard changed gives nothing: the change is told separately.
    readEvents();
    if (changes_ != changes)
        return std::nullopt;
    return content;
}

std::optional<QByteArray> DataControlConnection::receive(const QByteArray& mimeType,
                                                         qsizetype limit,
                                                         const QDeadlineTimer& deadline,
                                                         bool* overLimit) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return std::nullopt;
    zwlr_data_control_offer_v1_receive(currentOffer_->offer, mimeType.constData(), pipeEnds[1]);
    ::close(pipeEnds[1]);
    wl_display_flush(display_->get());
    return ClipboardTransfer::readAll(pipeEnds[0], limit, deadline, wake_, overLimit);
}

void DataControlConnection::setText(const QString& text) {
    if (!device_ || !display_->alive())
        return;
    clearOwnSource();
    ownText_ = text.toUtf8();
    ownSource_ = zwlr_data_control_manager_v1_create_data_source(manager_);
    zwlr_data_control_source_v1_add_listener(ownSource_, &DataControlCallbacks::sourceListener,
                                             this);
    for (const QByteArray& type : textTypes)
        zwlr_data_control_source_v1_offer(ownSource_, type.constData());
    zwlr_data_control_device_v1_set_selection(device_, ownSource_);
    wl_display_flush(display_->get());
}

void DataControlConnection::clearOwnSource() {
    if (ownSource_)
        zwlr_data_control_source_v1_destroy(ownSource_);
    ownSource_ = nullptr;
    ownText_.clear();
}

} // namespace velquin
