#pragma once

// A clipboard owner of the test's own on a Wayland desktop that offers data control: it puts
// content in any formats on the clipboard, as another application copies it, without a window.

#include "wayland/WaylandDisplay.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QHash>
#include <QSocketNotifier>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

namespace velquin::testing {

class DataControlOwner {
public:
    explicit DataControlOwner(const QByteArray& socketPath) : display_(socketPath) {
        seat_ = static_cast<wl_seat*>(display_.bind(&wl_seat_interface, 1));
        manager_ = static_cast<zwlr_data_control_manager_v1*>(
            display_.bind(&zwlr_data_control_manager_v1_interface, 1));
        if (!seat_ || !manager_)
            return;
        device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
        // The owner reads nothing: of the offers its device is told of, it keeps the newest (its
        // formats may still come) and lets the older go.
        static const zwlr_data_control_device_v1_listener deviceListener = {
            [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
                auto* self = static_cast<DataControlOwner*>(data);
                if (self->offer_)
                    zwlr_data_control_offer_v1_destroy(self->offer_);
                self->offer_ = offer;
            },
            [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
            [](void*, zwlr_data_control_device_v1*) {},
            [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}};
        zwlr_data_control_device_v1_add_listener(device_, &deviceListener, this);
        notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_.get()),
                                                      QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { dispatch(); });
        display_.roundtrip();
    }
    ~DataControlOwner() {
        notifier_.reset();
        if (offer_)
            zwlr_data_control_offer_v1_destroy(offer_);
        if (source_)
            zwlr_data_control_source_v1_destroy(source_);
        if (device_)
            zwlr_data_control_device_v1_destroy(device_);
        if (manager_)
            zwlr_data_control_manager_v1_destroy(manager_);
        if (seat_)
            wl_seat_destroy(seat_);
        display_.roundtrip();
    }

    bool valid() const { return device_ != nullptr && display_.alive(); }

    /// Owns the clipboard with `formats` (in this order), each giving its bytes.
    bool copy(const QList<QPair<QByteArray, QByteArray>>& formats) {
        if (source_)
            zwlr_data_control_source_v1_destroy(source_);
        content_.clear();
        source_ = zwlr_data_control_manager_v1_create_data_source(manager_);
        static const zwlr_data_control_source_v1_listener listener = {send, cancelled};
        zwlr_data_control_source_v1_add_listener(source_, &listener, this);
        for (const auto& [type, bytes] : formats) {
            zwlr_data_control_source_v1_offer(source_, type.constData());
            content_.insert(type, bytes);
        }
        zwlr_data_control_device_v1_set_selection(device_, source_);
        return display_.roundtrip();
    }
    /// Gives the clipboard up, as an application that quits does.
    bool withdraw() {
        if (source_)
            zwlr_data_control_source_v1_destroy(source_);
        source_ = nullptr;
        return display_.roundtrip();
    }

private:
    static void send(void* data, zwlr_data_control_source_v1*, const char* type, int fd) {
        auto* self = static_cast<DataControlOwner*>(data);
        const QByteArray bytes = self->content_.value(QByteArray(type));
        // A reader that stops early closes its end: the write then fails, which is fine.
        qsizetype written = 0;
        while (written < bytes.size()) {
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, 5000) <= 0)
                break;
            const ssize_t n = ::write(fd, bytes.constData() + written,
                                      size_t(std::min<qsizetype>(bytes.size() - written, 65536)));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(fd);
    }
    static void cancelled(void* data, zwlr_data_control_source_v1* source) {
        auto* self = static_cast<DataControlOwner*>(data);
        if (self->source_ == source)
            self->source_ = nullptr;
        zwlr_data_control_source_v1_destroy(source);
    }
    void dispatch() {
        wl_display* display = display_.get();
        if (wl_display_prepare_read(display) == 0)
            wl_display_read_events(display);
        wl_display_dispatch_pending(display);
        wl_display_flush(display);
    }

    wl::Display display_;
    wl_seat* seat_ = nullptr;
    zwlr_data_control_manager_v1* manager_ = nullptr;
    zwlr_data_control_device_v1* device_ = nullptr;
    zwlr_data_control_source_v1* source_ = nullptr;
    zwlr_data_control_offer_v1* offer_ = nullptr;
    QHash<QByteArray, QByteArray> content_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace velquin::testing
