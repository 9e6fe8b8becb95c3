/*
 * Opens a Wayland connection, collects the globals its registry announces and binds them by
 * interface or by number. The constructor's roundtrip fills globals_ through the listener, so
 * lookups work once it returns; later announcements and removals change the same list whenever the
 * connection's events are dispatched. After a failed connection the pointers are null, binding
 * gives null and roundtrip gives false.
 */
#include "wayland/WaylandDisplay.h"

#include <algorithm>
#include <cstring>
#include <wayland-client.h>

namespace velquin::wl {

namespace {

void registryGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                    std::uint32_t version) {
    static_cast<QList<Global>*>(data)->append({name, QByteArray(interface), version});
}

void registryGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* globals = static_cast<QList<Global>*>(data);
    globals->removeIf([name](const Global& global) { return global.name == name; });
}

const wl_registry_listener registryListener = {registryGlobal, registryGlobalRemove};

} // namespace

Display::Display(const QByteArray& socket) {
    display_ = wl_display_connect(socket.isEmpty() ? nullptr : socket.constData());
    if (!display_)
        return;
    registry_ = wl_display_get_registry(display_);
    // The listener keeps the address of globals_ for the life of the registry, so this object must
    // stay where it was built.
    wl_registry_add_listener(registry_, &registryListener, &globals_);
    if (wl_display_roundtrip(display_) < 0) {
        wl_registry_destroy(registry_);
        registry_ = nullptr;
        wl_display_disconnect(display_);
        display_ = nullptr;
    }
}

Display::~Display() {
    if (registry_)
        wl_registry_destroy(registry_);
    if (display_)
        wl_display_disconnect(display_);
}

bool Display::alive() const {
    return display_ && wl_display_get_error(display_) == 0;
}

// Compares the text of the names, not the pointers. The result points into globals_ and may dangle
// once a dispatched event changes the list.
const Global* Display::find(const char* interface) const {
    const auto it = std::find_if(globals_.cbegin(), globals_.cend(),
                                 [interface](const Global& g) { return g.interface == interface; });
    return it == globals_.cend() ? nullptr : &*it;
}

void* Display::bind(const wl_interface* interface, std::uint32_t version) {
    const Global* global = find(interface->name);
    if (!global || !registry_)
        return nullptr;
    // Asking for version 4 where 3 is offered binds 3: a version above the offered one is a
    // protocol error, and one above the interface's own is unknown to the client code.
    return wl_registry_bind(
        registry_, global->name, interface,
        std::min({version, global->version, static_cast<std::uint32_t>(interface->version)}));
}

void* Display::bindName(std::uint32_t name, const wl_interface* interface, std::uint32_t version) {
    const auto it = std::find_if(globals_.cbegin(), globals_.cend(),
                                 [name](const Global& g) { return g.name == name; });
    // The number must belong to the expected interface, or the proxy would be of the wrong type.
    if (it == globals_.cend() || !registry_ || it->interface != interface->name)
        return nullptr;
    return wl_registry_bind(
        registry_, name, interface,
        std::min({version, it->version, static_cast<std::uint32_t>(interface->version)}));
}

bool Display::roundtrip() {
    return display_ && wl_display_roundtrip(display_) >= 0;
}

bool compositorReachable(const QByteArray& socket) {
    wl_display* display = wl_display_connect(socket.isEmpty() ? nullptr : socket.constData());
    if (!display)
        return false;
    // Connecting shows only that the socket accepts; the roundtrip needs a reply.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return answered;
}

} // namespace velquin::wl
