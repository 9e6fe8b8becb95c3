#pragma once

#include "platform/KeyboardLayout.h"
#include "wayland/SeatKeymap.h"
#include "wayland/WaylandDisplay.h"

#include <QByteArray>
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
/// this connection never has: with several, `current` has no keys and the desktop finds the key
/// for each character itself.
class SeatLayout final : public KeyboardLayout {
    Q_OBJECT
public:
    /// Follows the keyboard of the compositor on `socket` (WAYLAND_DISPLAY's when empty).
    explicit SeatLayout(const QByteArray& socket = {}, QObject* parent = nullptr);
    ~SeatLayout() override;

    std::shared_ptr<const KeyboardLayoutSource> current() override;

    /// Takes in what the compositor sent up to now (`changed` follows a new keymap).
    void refresh();
    /// The keysyms the keymap produces: the layout in use's, or every layout's when not known.
    const SeatKeymap& keys() const { return keys_; }
    /// The key that gives the third level (AltGr), if the layout in use has one. Any thread.
    std::optional<std::uint16_t> levelThreeKey() const;

private:
    void read();
    void takeKeymap(QByteArray text);

    friend struct SeatLayoutListener;

    wl::Display display_;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::uint32_t capabilities_ = 0;
    QByteArray keymapText_;
    std::shared_ptr<XkbKeymap> keymap_;
    SeatKeymap keys_;
    bool singleLayout_ = false;

    mutable std::mutex lock_;
    std::optional<std::uint16_t> levelThree_;
};

} // namespace velquin
