#pragma once

#include "platform/Pasteboard.h"
#include "x11/XcbEventSource.h"

#include <QHash>
#include <QObject>

namespace velquin {

/// The X11 CLIPBOARD selection. Changes of owner are counted from XFixes events on a connection
/// of its own; `read` asks the owner for each format on that connection and checks, with a round
/// trip at the end, that no other owner took over meanwhile. Main thread only.
class X11Pasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    /// How long an owner is given to answer one request.
    static constexpr int answerTimeoutMilliseconds = 5000;

    explicit X11Pasteboard(QObject* parent = nullptr);
    ~X11Pasteboard() override;

    qint64 changeCount() override;
    std::optional<PasteboardContent> read(const QStringList& dataTypes,
                                          qsizetype maximumTextLength) override;
    std::optional<QString> string() override;
    void setString(const QString& text) override;
    bool tellsChanges() const override { return xfixesEventBase_ != 0; }

private:
    /// What a conversion of the selection gave.
    struct Converted {
        bool ok = false;
        bool tooLarge = false;
        xcb_atom_t type = 0;
        QByteArray bytes;
    };

    void handleEvent(const xcb_generic_event_t* event);
    Converted convert(xcb_atom_t target, qsizetype maximumBytes);
    /// The next event for the conversion window: a SelectionNotify, or a new value of the
    /// property; other events are handled as usual. Null after the time-out.
    xcb_generic_event_t* waitFor(bool selectionNotify, int timeoutMilliseconds);
    xcb_atom_t atom(const QString& name);
    QString atomName(xcb_atom_t atom);

    XcbEventSource events_;
    std::uint8_t xfixesEventBase_ = 0;
    xcb_window_t window_ = 0;
    qint64 changes_ = 0;
    QHash<QString, xcb_atom_t> atoms_;
    QHash<xcb_atom_t, QString> atomNames_;
};

} // namespace velquin
