#pragma once

#include "platform/SessionAccess.h"

#include <QWidget>
#include <functional>

namespace velquin {

class PermissionRow;
class Permissions;
class Shortcuts;

/// The permissions tab: whether Velquin can type and read the screen in this session (and how it
/// types: on Wayland, whether the user consented where the desktop asks), a button for what is
/// missing (it asks the desktop again, or opens the help page that tells how to get it), and
/// what Velquin does with them.
class PermissionsView : public QWidget {
    Q_OBJECT
public:
    /// `showShortcuts` leads to the shortcuts' settings.
    PermissionsView(bool typingAccess, bool screenAccess, Permissions& permissions,
                    const Shortcuts& shortcuts, std::function<void()> showShortcuts,
                    QWidget* parent = nullptr);

    PermissionRow* typingRow() const { return typingRow_; }
    PermissionRow* screenRow() const { return screenRow_; }
    PermissionRow* shortcutsRow() const { return shortcutsRow_; }

    /// What the typing row says of the way Velquin types and the user's consent.
    /// `kept`: whether the desktop keeps the consent from one session to the next.
    static QString typingDetail(SessionAccess::TypingRoute route, SessionAccess::Consent consent,
                                bool kept);
    /// Whether both shortcuts work: no other program holds one, and the desktop gave each keys.
    static bool shortcutsWork(const Shortcuts& shortcuts);
    static QString shortcutsDetail(const Shortcuts& shortcuts);

private:
    PermissionRow* typingRow_;
    PermissionRow* screenRow_;
    PermissionRow* shortcutsRow_;
};

} // namespace velquin
