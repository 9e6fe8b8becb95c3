#pragma once

#include "SettingsTab.h"

#include <QList>
#include <QWidget>

namespace velquin {

class SidebarRow;
class SpringAnimation;
class StatusPill;

/// The settings window's sidebar: Velquin's icon and name, its readiness, a row for each of the
/// five tabs with the selection's highlight gliding from row to row, and a footer with the two
/// shortcuts and the version (which makes way where the tabs need the room). Its glass is drawn by
/// the window with its backdrop (`paintGlass`), so that both stay still under the highlight.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 236;

    explicit Sidebar(QWidget* parent = nullptr);

    SidebarRow* row(SettingsTab tab) const;
    StatusPill* pill() const { return pill_; }
    /// Marks `tab` as the one shown, the highlight gliding to it when `animated`.
    void select(SettingsTab tab, bool animated);
    /// Places the highlight on the selected row again, now that the rows have their places.
    void placeHighlight();
    /// Velquin's readiness in the pill; `attention` puts a dot on the Permissions row.
    void setReadiness(bool ready, bool attention);

    /// The sidebar's glass, in the sidebar's coordinates.
    static void paintGlass(QPainter& painter, const QRectF& area);

signals:
    /// A row was chosen.
    void tabChosen(SettingsTab tab);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void moveHighlight(bool animated);
    /// Shows the footer where it has room under the tabs.
    void fitFooter();

    QList<SidebarRow*> rows_;
    QWidget* footer_ = nullptr;
    StatusPill* pill_ = nullptr;
    SpringAnimation* highlightSpring_ = nullptr;
    SettingsTab selected_ = SettingsTab::general;
    QRectF highlight_;
    QColor accent_;
};

} // namespace velquin
