#pragma once

// Clipboard owners on an X connection of their own, answering conversions on a thread of their
// own: windows that each offer formats with their data, like the applications a user copies
// from, and that can be made to answer late, never, in a trickle, or to refuse a format.

#include "x11/Xcb.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <poll.h>
#include <thread>

namespace velquin::testing {

class ClipboardOwners {
public:
    using Formats = QList<QPair<QByteArray, QByteArray>>;
    using Clock = std::chrono::steady_clock;
    static constexpr qsizetype incrementThreshold = 64 * 1024;

    /// How one window answers.
    struct Manner {
        /// Answers the list of its formats (else: never answers anything).
        bool answersTargets = true;
        /// Answers requests for data (else: only the list of formats).
        bool answersData = true;
        /// Formats it offers but refuses to give.
        QByteArrayList refused;
        /// Waits this long before answering a request for data.
        std::chrono::milliseconds dataDelay{0};
        /// Sends data in increments of one byte, this long apart (0: all at once, or in 16 KiB
        /// increments when larger than `incrementThreshold`).
        std::chrono::milliseconds trickle{0};
    };

    ClipboardOwners() : connection_(xcb::connect()) {
        xcb_connection_t* c = connection_.get();
        root_ = xcb::screen(c)->root;
        clipboard_ = xcb::atom(c, "CLIPBOARD");
        targets_ = xcb::atom(c, "TARGETS");
        incr_ = xcb::atom(c, "INCR");
        thread_ = std::thread([this] { serve(); });
    }
    ~ClipboardOwners() {
        stopping_ = true;
        // Wakes the thread up with an event of its own.
        xcb_client_message_event_t wake{};
        wake.response_type = XCB_CLIENT_MESSAGE;
        wake.format = 32;
        wake.window = window(0);
        xcb_send_event(connection_.get(), 0, wake.window, 0, reinterpret_cast<const char*>(&wake));
        xcb_flush(connection_.get());
        thread_.join();
    }

    /// Window `index` takes the clipboard, offering `formats`, answering at once.
    void own(int index, const Formats& formats) { own(index, formats, Manner()); }
    /// The same, answering in `manner`.
    void own(int index, const Formats& formats, const Manner& manner) {
        xcb_connection_t* c = connection_.get();
        const xcb_window_t w = window(index);
        // The atoms of new format names are asked for all at once: an owner may list thousands.
        QList<QPair<QByteArray, xcb_intern_atom_cookie_t>> asked;
        {
            std::lock_guard guard(mutex_);
            for (const auto& [name, data] : formats) {
                if (!atoms_.contains(name))
                    asked << qMakePair(
                        name, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.constData()));
            }
        }
        QHash<QByteArray, xcb_atom_t> interned;
        for (const auto& [name, cookie] : std::as_const(asked)) {
            xcb::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
            interned.insert(name, reply ? reply->atom : XCB_NONE);
        }
        {
            std::lock_guard guard(mutex_);
            atoms_.insert(interned);
            offered_[w] = formats;
            manners_[w] = manner;
            // Only the atoms of what is offered now are kept.
            QHash<QByteArray, xcb_atom_t> kept;
            for (const Formats& offered : std::as_const(offered_)) {
                for (const auto& [name, data] : offered)
                    kept.insert(name, atoms_.value(name));
            }
            atoms_ = std::move(kept);
        }
        xcb_set_selection_owner(c, w, clipboard_, XCB_CURRENT_TIME);
        xcb::sync(c);
    }
    /// Leaves the clipboard without an owner.
    void disown() {
        xcb_set_selection_owner(connection_.get(), XCB_NONE, clipboard_, XCB_CURRENT_TIME);
        xcb::sync(connection_.get());
    }
    /// Runs once, when an owner answers its next request for the list of formats.
    void afterNextTargets(std::function<void()> action) {
        std::lock_guard guard(mutex_);
        afterTargets_ = std::move(action);
    }
    /// How many requests the owners received.
    int requests() const { return requests_; }

private:
    struct Answer {
        Clock::time_point due;
        xcb_selection_request_event_t request;
    };
    struct Transfer {
        xcb_window_t requestor = 0;
        xcb_atom_t property = 0;
        xcb_atom_t target = 0;
        QByteArray data;
        qsizetype offset = -1;
        qsizetype piece = 16 * 1024;
        std::chrono::milliseconds pause{0};
        std::optional<Clock::time_point> next;
    };

    xcb_window_t window(int index) {
        std::lock_guard guard(mutex_);
        while (windows_.size() <= index) {
            const xcb_window_t w = xcb_generate_id(connection_.get());
            xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, w, root_, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            windows_ << w;
        }
        return windows_[index];
    }

    void serve() {
        xcb_connection_t* c = connection_.get();
        while (!stopping_) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) {
                xcb::Reply<xcb_generic_event_t> event(raw);
                const std::uint8_t type = event->response_type & 0x7F;
                if (type == XCB_PROPERTY_NOTIFY)
                    pieceRead(reinterpret_cast<const xcb_property_notify_event_t*>(event.get()));
                else if (type == XCB_SELECTION_REQUEST)
                    received(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
            }
            if (xcb_connection_has_error(c))
                return;
            const auto now = Clock::now();
            for (qsizetype i = 0; i < answers_.size();) {
                if (answers_[i].due <= now) {
                    answer(answers_.takeAt(i).request);
                    continue;
                }
                ++i;
            }
            if (transfer_.next && *transfer_.next <= now) {
                transfer_.next.reset();
                sendPiece();
            }
            // Until the next event or the next thing due.
            auto wake = now + std::chrono::milliseconds(200);
            for (const Answer& pending : answers_)
                wake = std::min(wake, pending.due);
            if (transfer_.next)
                wake = std::min(wake, *transfer_.next);
            pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
            ::poll(&descriptor, 1, int(std::max<qint64>(0, wait.count())));
        }
    }

    void received(const xcb_selection_request_event_t& request) {
        ++requests_;
        Manner manner;
        {
            std::lock_guard guard(mutex_);
            manner = manners_.value(request.owner);
        }
        if (request.target == targets_) {
            if (manner.answersTargets)
                answer(request);
            return;
        }
        if (!manner.answersData)
            return;
        answers_ << Answer{Clock::now() + manner.dataDelay, request};
    }

    void answer(const xcb_selection_request_event_t& request) {
        xcb_connection_t* c = connection_.get();
        std::function<void()> after;
        Formats formats;
        QList<xcb_atom_t> formatAtoms;
        Manner manner;
        {
            std::lock_guard guard(mutex_);
            formats = offered_.value(request.owner);
            manner = manners_.value(request.owner);
            for (const auto& [name, data] : std::as_const(formats))
                formatAtoms << atoms_.value(name);
            if (request.target == targets_)
                after = std::exchange(afterTargets_, nullptr);
        }
        xcb_atom_t property = request.property;
        if (request.target == targets_) {
            QList<xcb_atom_t> atoms{targets_};
            atoms << formatAtoms;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()), atoms.constData());
        } else {
            property = XCB_NONE;
            for (qsizetype i = 0; i < formats.size(); ++i) {
                const auto& [name, data] = formats.at(i);
                if (formatAtoms.at(i) != request.target || manner.refused.contains(name))
                    continue;
                property = request.property;
                if (data.size() > incrementThreshold || manner.trickle.count() > 0) {
                    // Announced with a lower bound of the size; the pieces follow as the
                    // requestor deletes each.
                    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &mask);
                    const std::uint32_t size = std::uint32_t(data.size());
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                        incr_, 32, 1, &size);
                    transfer_ = {request.requestor,
                                 property,
                                 request.target,
                                 data,
                                 0,
                                 manner.trickle.count() > 0 ? 1 : 16 * 1024,
                                 manner.trickle,
                                 std::nullopt};
                } else {
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                        request.target, 8, std::uint32_t(data.size()),
                                        data.constData());
                }
            }
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        // The answer goes out after what the test wanted done first.
        if (after)
            after();
        xcb_send_event(c, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
        xcb_flush(c);
    }

    void pieceRead(const xcb_property_notify_event_t* notify) {
        if (notify->state != XCB_PROPERTY_DELETE || notify->window != transfer_.requestor ||
            notify->atom != transfer_.property || transfer_.offset < 0)
            return;
        if (transfer_.pause.count() > 0)
            transfer_.next = Clock::now() + transfer_.pause;
        else
            sendPiece();
    }

    void sendPiece() {
        const QByteArray piece = transfer_.data.mid(transfer_.offset, transfer_.piece);
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, transfer_.requestor,
                            transfer_.property, transfer_.target, 8, std::uint32_t(piece.size()),
                            piece.constData());
        xcb_flush(connection_.get());
        // The empty piece that ends the transfer is the last one.
        transfer_.offset = piece.isEmpty() ? -1 : transfer_.offset + piece.size();
    }

    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t clipboard_ = 0;
    xcb_atom_t targets_ = 0;
    xcb_atom_t incr_ = 0;
    // The serving thread's own.
    Transfer transfer_;
    QList<Answer> answers_;
    std::mutex mutex_;
    QList<xcb_window_t> windows_;
    QHash<xcb_window_t, Formats> offered_;
    QHash<xcb_window_t, Manner> manners_;
    QHash<QByteArray, xcb_atom_t> atoms_;
    std::function<void()> afterTargets_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace velquin::testing

// Test tables carry manners as data.
Q_DECLARE_METATYPE(velquin::testing::ClipboardOwners::Manner)
