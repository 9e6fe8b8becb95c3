#pragma once

#include "platform/KeyboardLayout.h"
#include "wayland/SeatKeymap.h"
#include "wayland/WaylandDisplay.h"

#include <QByteArray>
#include <functional>
#include <mutex>
#include <optional>

class QSocketNotifier;
struct wl_seat;
struct wl_keyboard;

namespace velquin {

class XkbKeymap;

/// The layout of the seat's keyboard on Wayland, as the compositor describes it to every client:
/// its keymap, sent again after each change. Velquin presses the keys of this layout, as a
/// keyboard would, where it knows which layout is in use: always when the keymap holds one. A
/// compositor tells which of several layouts is in use only to the client with the focus, which
/// this connection never has: with several, `current` has the keys of the one the desktop says is
/// in use (`layoutInUse`), or else none, and the desktop finds the key for each character itself.
class SeatLayout final : public KeyboardLayout {
    Q_OBJECT
public:
    /// Which of a keymap's several layouts is in use, when the desktop says it elsewhere.
    using LayoutInUse = std::function<std::optional<std::uint32_t>()>;

    /// Follows the keyboard of the compositor on `socket` (WAYLAND_DISPLAY's when empty).
    explicit SeatLayout(const QByteArray& socket = {}, LayoutInUse layoutInUse = {},
                        QObject* parent = nullptr);
    ~SeatLayout() override;

    std::shared_ptr<const KeyboardLayoutSource> current() override;

    /// Takes in what the compositor sent up to now, and which layout is in use (`changed`
    /// follows a new keymap or layout).
    void refresh();
    /// The keysyms the keymap produces: the layout in use's, or every layout's when not known.
    const SeatKeymap& keys() const { return keys_; }
    /// The key that gives the third level (AltGr), if the layout in use has one. Any thread.
    std::optional<std::uint16_t> levelThreeKey() const;

private:
    void read();
    void takeKeymap(QByteArray text);
    /// Compiles the keymap for the layout in use, when it changed (or always, for a new keymap).
    void settle(bool newKeymap);

    friend struct SeatLayoutListener;

    wl::Display display_;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::uint32_t capabilities_ = 0;
    QByteArray keymapText_;
    std::shared_ptr<XkbKeymap> keymap_;
    SeatKeymap keys_;
    LayoutInUse layoutInUse_;
    std::uint32_t layouts_ = 0;
    /// The layout in use, when known.
    std::optional<std::uint32_t> inUse_;

    mutable std::mutex lock_;
    std::optional<std::uint16_t> levelThree_;
};

} // namespace velquin
