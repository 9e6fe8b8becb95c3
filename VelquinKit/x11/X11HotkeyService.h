#pragma once

#include "platform/HotkeyService.h"
#include "x11/XcbEventSource.h"

#include <QList>
#include <QMap>
#include <QObject>

namespace velquin {

class KeyboardLayout;

/// Global shortcuts as key grabs on the root window. A combination is grabbed on every key that
/// produces its character, with and without Caps Lock and Num Lock, and grabbed again when the
/// keyboard mapping changes. The grabs are asynchronous: a press goes to Velquin and the keyboard
/// goes on working for everybody else at once, however busy Velquin's main thread is; a press
/// cannot be handed back to the focused window. Lives on the main thread.
class X11HotkeyService final : public QObject, public HotkeyService {
    Q_OBJECT
public:
    explicit X11HotkeyService(KeyboardLayout& layout, QObject* parent = nullptr);
    ~X11HotkeyService() override;

    void setHandler(std::function<bool(HotkeyId)> handler) override;
    Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) override;
    void unregisterHotkey(Registration registration) override;

private:
    struct Grab {
        Hotkey hotkey;
        HotkeyId id;
        QList<std::uint16_t> keyCodes;
        std::uint16_t mask = 0;
    };

    /// The keys and the core modifier mask of a combination on the keymap in use.
    void resolve(Grab& grab);
    bool grab(Grab& grab);
    void ungrab(const Grab& grab);
    QList<std::uint16_t> lockVariants() const;
    void regrabAll();
    void handleEvent(const xcb_generic_event_t* event);

    KeyboardLayout& layout_;
    XcbEventSource events_;
    std::function<bool(HotkeyId)> handler_;
    QMap<Registration, Grab> grabs_;
    Registration next_ = 1;
    std::uint16_t numLockMask_ = XCB_MOD_MASK_2;
};

} // namespace velquin
