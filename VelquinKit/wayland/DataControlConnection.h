#pragma once

#include "platform/Clipboard.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QSocketNotifier;
struct wl_seat;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

namespace velquin {

namespace wl {
class Display;
}

/// The data control side of DataControlClipboard: lives on the clipboard's thread and speaks the
/// protocol there, over a connection of its own.
class DataControlConnection : public QObject {
    Q_OBJECT
public:
    DataControlConnection(const QByteArray& socket, int readDeadline);
    ~DataControlConnection() override;

    bool valid() const { return device_ != nullptr; }
    /// Starts watching the connection; called on the clipboard's thread.
    void start();
    /// Reads what the clipboard holds now; blocks its thread for at most the read deadline.
    std::optional<ClipboardContent> read(const QStringList& dataTypes, qsizetype maximumTextLength);
    void setText(const QString& text);
    /// Ends the read under way, and every later one, at once; may be called from any thread.
    void abort();

    /// The formats and bytes of one offer, as the protocol announces them.
    struct Offer;

signals:
    /// The clipboard changed owner or content; sent on the clipboard's thread.
    void changed();

private:
    void dispatch();
    void readEvents();
    /// The bytes of `mimeType` the current offer gives, up to `limit`; none on failure, on an
    /// owner answering too slowly, or when more than `limit` came (then `overLimit` is set).
    std::optional<QByteArray> receive(const QByteArray& mimeType, qsizetype limit,
                                      const QDeadlineTimer& deadline, bool* overLimit);
    void clearOwnSource();

    std::unique_ptr<wl::Display> display_;
    wl_seat* seat_ = nullptr;
    zwlr_data_control_manager_v1* manager_ = nullptr;
    zwlr_data_control_device_v1* device_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    const int readDeadline_;
    int wake_ = -1;

    friend struct DataControlCallbacks;
    Offer* pendingOffer_ = nullptr;
    Offer* currentOffer_ = nullptr;
    quint64 changes_ = 0;
    zwlr_data_control_source_v1* ownSource_ = nullptr;
    QByteArray ownText_;
};

} // namespace velquin
