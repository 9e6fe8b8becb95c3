#pragma once

#include "SettingsTab.h"

#include <QAbstractButton>

namespace velquin {

class SpringAnimation;

/// One tab of the settings sidebar: its chip (growing a little under the pointer unless
/// selected), its title, and an amber dot when it needs attention. The selection's highlight is
/// drawn by the sidebar, which moves it from row to row. A page tab for assistive technologies.
class SidebarRow : public QAbstractButton {
    Q_OBJECT
public:
    SidebarRow(SettingsTab tab, QWidget* parent = nullptr);

    SettingsTab tab() const { return tab_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool badge() const { return badge_; }
    void setBadge(bool badge);
    double chipScale() const { return chipScale_; }

    /// The sidebar's width, or what the title needs (set in the selected row's weight) if more.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void settle();

    SettingsTab tab_;
    bool selected_ = false;
    bool badge_ = false;
    bool hovering_ = false;
    double chipScale_ = 1.0;
    double hoverFill_ = 0;
    SpringAnimation* spring_;
};

} // namespace velquin
