#pragma once

#include "platform/Clock.h"
#include "platform/KeyInjector.h"
#include "wayland/VirtualKeymap.h"

#include <QByteArray>
#include <QList>
#include <memory>

struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace velquin {

namespace wl {
class Display;
}

/// Types through a virtual keyboard of the compositor's (the virtual keyboard protocol of wlroots
/// compositors), with a keymap of Velquin's own that holds the characters of the run: every
/// character types, whatever the user's layout. Each run opens its own connection and keyboard.
///
/// The keyboard has its own modifier state, which the compositor sends with its keys: a Ctrl or an
/// Alt the user still holds on the real keyboard does not come into the typed characters.
class VirtualKeyboardInjector final : public KeyInjector {
public:
    /// How long the first key of a run waits after the keyboard appeared: compositors drop the
    /// first key event of a new keyboard, so a Shift goes first.
    static constexpr int settleMilliseconds = 60;

    /// Connects to `socket`, or to WAYLAND_DISPLAY's compositor when empty.
    explicit VirtualKeyboardInjector(QByteArray socket = {});
    ~VirtualKeyboardInjector() override;

    /// Whether the compositor offers virtual keyboards.
    static bool offeredBy(const wl::Display& display);

    bool begin() override;
    void end() override;
    bool alive() override;
    std::optional<std::uint16_t> keyCode(NamedKey key) override;
    Delivery postKeys(const QList<KeyEvent>& events) override;
    Delivery postText(const QString& character, int& progress) override;
    void prepareText(const QStringList& upcoming) override;
    bool useKeymap(const QByteArray& keymap) override;
    void interrupt() override;

private:
    bool uploadKeymap(const VirtualKeymap& keymap);
    bool uploadKeymap(const QByteArray& text);
    bool press(std::uint16_t keyCode);
    bool sendKey(std::uint16_t keyCode, bool pressed);

    const QByteArray socket_;
    std::unique_ptr<wl::Display> display_;
    wl_seat* seat_ = nullptr;
    zwp_virtual_keyboard_manager_v1* manager_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    VirtualKeymap keymap_;
    /// The modifiers of another layout's keymap, followed key by key: the compositor takes a
    /// virtual keyboard's modifiers from what it is told, not from its keys.
    struct ForeignKeymap;
    std::unique_ptr<ForeignKeymap> foreign_;
    /// The code points the typer announced and has not typed yet, in order.
    QList<char32_t> upcoming_;
    /// Cuts the settling wait short when Velquin quits.
    Interruption stopping_;
};

} // namespace velquin
