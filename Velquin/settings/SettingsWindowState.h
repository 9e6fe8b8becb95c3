#pragma once

#include "SettingsTab.h"

#include <QObject>

namespace velquin {

/// Which tab the settings window shows. It outlives the window: a window opened again shows the
/// tab that was last chosen.
class SettingsWindowState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    SettingsTab tab() const { return tab_; }
    /// Announces the change before it happens; a tab equal to the current one changes nothing.
    void setTab(SettingsTab tab) {
        if (tab == tab_)
            return;
        emit aboutToChange();
        tab_ = tab;
        emit tabChanged(tab_);
    }

signals:
    void aboutToChange();
    void tabChanged(SettingsTab tab);

private:
    SettingsTab tab_ = SettingsTab::general;
};

} // namespace velquin
