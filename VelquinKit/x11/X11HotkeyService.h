#pragma once

#include "platform/HotkeyService.h"
#include "x11/Xcb.h"

#include <QList>
#include <QMap>
#include <QObject>

class QSocketNotifier;

namespace velquin {

class X11KeyboardLayout;

/// Global shortcuts as key grabs on the root window. A combination is grabbed on every key that
/// produces its keysym, with and without Caps Lock and Num Lock, and grabbed again when the
/// keyboard mapping changes. Grabs are synchronous, so a press the handler does not want is
/// replayed to the focused window. Lives on the main thread.
class X11HotkeyService final : public QObject, public HotkeyService {
    Q_OBJECT
public:
    explicit X11HotkeyService(X11KeyboardLayout& layout, QObject* parent = nullptr);
    ~X11HotkeyService() override;

    void setHandler(std::function<bool(HotkeyId)> handler) override;
    Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) override;
    void unregisterHotkey(Registration registration) override;

private:
    struct Grab {
        Hotkey hotkey;
        HotkeyId id;
        QList<std::uint16_t> keyCodes;
    };

    QList<std::uint16_t> keyCodesFor(const Hotkey& hotkey);
    bool grab(Grab& grab);
    void ungrab(const Grab& grab);
    QList<std::uint16_t> lockVariants() const;
    void regrabAll();
    void readEvents();

    X11KeyboardLayout& layout_;
    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    std::function<bool(HotkeyId)> handler_;
    QMap<Registration, Grab> grabs_;
    Registration next_ = 1;
    std::uint16_t numLockMask_ = XCB_MOD_MASK_2;
};

} // namespace velquin
