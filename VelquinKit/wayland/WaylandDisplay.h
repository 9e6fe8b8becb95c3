#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <memory>

struct wl_display;
struct wl_registry;
struct wl_interface;

namespace velquin::wl {

/// A global object the compositor offers.
struct Global {
    std::uint32_t name = 0;
    QByteArray interface;
    std::uint32_t version = 0;
};

/// A connection of Velquin's own to the Wayland compositor, apart from Qt's: used from the
/// thread that made it, it never waits on Qt's event loop nor Qt on it.
class Display {
public:
    /// Connects to `socket`, or to the compositor of WAYLAND_DISPLAY when empty, and lists its
    /// globals. `valid` tells whether it worked.
    explicit Display(const QByteArray& socket = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool valid() const { return display_ != nullptr; }
    /// False once the compositor closed the connection or raised a protocol error.
    bool alive() const;
    wl_display* get() const { return display_; }

    const QList<Global>& globals() const { return globals_; }
    /// The global offering `interface`, if any.
    const Global* find(const char* interface) const;
    /// Binds the first global of `interface`'s name at the lower of `version` and the offered
    /// version; null when there is none.
    void* bind(const wl_interface* interface, std::uint32_t version);
    /// Binds the global named `name` the same way.
    void* bindName(std::uint32_t name, const wl_interface* interface, std::uint32_t version);

    /// Sends everything queued and waits until the compositor has handled it; false when the
    /// connection failed.
    bool roundtrip();

private:
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    QList<Global> globals_;
};

/// Whether a compositor answers on `socket` (or WAYLAND_DISPLAY when empty).
bool compositorReachable(const QByteArray& socket = {});

} // namespace velquin::wl
