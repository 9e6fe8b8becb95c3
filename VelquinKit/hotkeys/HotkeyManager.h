#pragma once

#include "platform/HotkeyService.h"

#include <QList>
#include <QMap>
#include <functional>

namespace velquin {

/// Velquin's global shortcuts: registers combinations with the session under an id and calls the
/// id's action when one is pressed, whichever window has the focus.
class HotkeyManager {
public:
    using Hotkey = velquin::Hotkey;

    /// Control+Alt+V: type the clipboard.
    static const Hotkey typeShortcut;
    /// Control+Alt+C: capture text.
    static const Hotkey captureShortcut;

    /// Four ASCII letters read as a big-endian number ("VLQN" for Velquin).
    static constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
        return std::uint32_t(std::uint8_t(code[0])) << 24 |
               std::uint32_t(std::uint8_t(code[1])) << 16 |
               std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
    }

    HotkeyManager(HotkeyService& service, std::uint32_t signature);
    ~HotkeyManager();
    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;

    /// Calls `action` for every press of `hotkey` from now on, replacing an earlier action of the
    /// same id. A combination the session refuses is skipped without a word.
    void registerHotkey(const Hotkey& hotkey, std::uint32_t id, std::function<void()> action);
    /// Releases every combination and forgets every action.
    void unregisterAll();

    /// Handles one press; true when it was ours and consumed.
    bool handlePress(HotkeyId pressed);

    std::uint32_t signature() const { return signature_; }
    int registrationCount() const { return int(registrations_.size()); }
    int actionCount() const { return int(handlers_.size()); }
    bool handlerInstalled() const { return handlerInstalled_; }

private:
    HotkeyService& service_;
    std::uint32_t signature_;
    QMap<std::uint32_t, std::function<void()>> handlers_;
    QList<HotkeyService::Registration> registrations_;
    bool handlerInstalled_ = false;
};

} // namespace velquin
