/*
 * Follows the keymap the compositor sends for the seat's keyboard and works out which of its
 * layouts is in use. The constructor's roundtrips fetch the first keymap; later ones arrive
 * through the notifier or refresh(). They pass through takeKeymap() to settle(), which compiles
 * the keymap for the layout, rebuilds what depends on it and emits changed(). A keymap with
 * several layouts needs the `layoutInUse_` callback to tell them apart.
 */
#include "wayland/SeatLayout.h"

#include "xkb/XkbKeymap.h"

#include <QSocketNotifier>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace velquin {

struct SeatLayoutListener {
    static void capabilities(void* data, wl_seat*, std::uint32_t capabilities) {
        static_cast<SeatLayout*>(data)->capabilities_ = capabilities;
    }
    // libwayland aborts on an event whose listener entry is null, so events not needed here get
    // empty handlers.
    static void name(void*, wl_seat*, const char*) {}

    static void keymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
        QByteArray text;
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                // The text ends with a NUL byte, counted in the size.
                text = QByteArray(static_cast<const char*>(mapped), qsizetype(size) - 1);
                munmap(mapped, size);
            }
        }
        // The descriptor is this client's to close whatever the format. Another format or a failed
        // mapping leaves the text empty.
        close(fd);
        static_cast<SeatLayout*>(data)->takeKeymap(std::move(text));
    }
    static void enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    static void leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
    static void key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {}
    static void modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t) {}
    static void repeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    static constexpr wl_seat_listener seat = {capabilities, name};
    static constexpr wl_keyboard_listener keyboard = {
        keymap, enter, leave, SeatLayoutListener::key, modifiers, repeatInfo};
};

SeatLayout::SeatLayout(const QByteArray& socket, LayoutInUse layoutInUse, QObject* parent)
    : KeyboardLayout(parent), display_(socket), layoutInUse_(std::move(layoutInUse)) {
    // Version 5 is the first with wl_seat_release, which the destructor calls.
    seat_ = static_cast<wl_seat*>(display_.bind(&wl_seat_interface, 5));
    if (!seat_)
        return;
    wl_seat_add_listener(seat_, &SeatLayoutListener::seat, this);
    // The capabilities have to be in first: asking a seat that never had a keyboard for one is a
    // protocol error.
    if (!display_.roundtrip() || !(capabilities_ & WL_SEAT_CAPABILITY_KEYBOARD))
        return;
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &SeatLayoutListener::keyboard, this);
    display_.roundtrip();
    // Later keymaps come whenever the user switches layouts: read as they arrive.
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_.get()), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SeatLayout::read);
}

SeatLayout::~SeatLayout() {
    if (keyboard_)
        wl_keyboard_release(keyboard_);
    if (seat_)
        wl_seat_release(seat_);
    if (display_.valid())
        wl_display_flush(display_.get());
}

std::shared_ptr<const KeyboardLayoutSource> SeatLayout::current() {
    // A compiled keymap is not enough: with the layout unknown, characters could be looked up on
    // the wrong keys.
    if (inUse_)
        return keymap_;
    return nullptr;
}

void SeatLayout::refresh() {
    if (keyboard_)
        display_.roundtrip();
    // The user may have switched layouts since: the desktop's word on it is asked each time.
    if (layouts_ > 1 && layoutInUse_)
        settle(false);
}

std::optional<std::uint16_t> SeatLayout::levelThreeKey() const {
    // Taken here and where settle() writes the value, so the two may run on different threads.
    std::lock_guard guard(lock_);
    return levelThree_;
}

void SeatLayout::read() {
    wl_display* display = display_.get();
    if (wl_display_prepare_read(display) == 0)
        wl_display_read_events(display);
    wl_display_dispatch_pending(display);
    if (!display_.alive())
        notifier_->setEnabled(false);
}

void SeatLayout::takeKeymap(QByteArray text) {
    // The same keymap may come again; compiling it and telling of a change would be for nothing.
    if (text == keymapText_)
        return;
    keymapText_ = std::move(text);
    keymap_ = XkbKeymap::fromText(keymapText_);
    layouts_ = keymap_ ? keymap_->layoutCount() : 0;
    settle(true);
}

void SeatLayout::settle(bool newKeymap) {
    std::optional<std::uint32_t> inUse;
    if (layouts_ == 1)
        inUse = 0;
    else if (layouts_ > 1 && layoutInUse_)
        inUse = layoutInUse_();
    // An index of 2 with two layouts is out of range and counts as unknown.
    if (inUse && *inUse >= layouts_)
        inUse.reset();
    if (!newKeymap && inUse == inUse_)
        return;
    inUse_ = inUse;
    // Compiled once per keymap and layout: every run's check asks it. A new keymap comes
    // compiled for its first layout.
    if (!newKeymap || inUse.value_or(0) != 0)
        keymap_ = layouts_ > 0 ? XkbKeymap::fromText(keymapText_, inUse.value_or(0)) : nullptr;
    // While the layout is unknown, the keysyms of every layout count.
    keys_ = keymap_ ? SeatKeymap(keymap_->keymap(), inUse) : SeatKeymap();
    {
        // Released before changed() goes out, or a slot calling levelThreeKey() directly would
        // deadlock.
        std::lock_guard guard(lock_);
        levelThree_ =
            inUse && keymap_ ? keymap_->keyCodeFor(XKB_KEY_ISO_Level3_Shift) : std::nullopt;
    }
    emit changed();
}

} // namespace velquin
