#pragma once

#include <QWidget>

namespace velquin {

class PermissionRow;
class Permissions;

/// The permissions tab: whether Velquin can type and read the screen in this session, a button
/// for what is missing (it opens the help page that tells how to get it), and what Velquin does
/// with them.
class PermissionsView : public QWidget {
    Q_OBJECT
public:
    PermissionsView(bool accessibility, bool screenRecording, Permissions& permissions,
                    QWidget* parent = nullptr);

    PermissionRow* accessibilityRow() const { return accessibilityRow_; }
    PermissionRow* screenRow() const { return screenRow_; }

private:
    PermissionRow* accessibilityRow_;
    PermissionRow* screenRow_;
};

} // namespace velquin
