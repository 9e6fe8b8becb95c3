#pragma once

#include <QWidget>

namespace velquin {

/// The first row of the status menu: Velquin's icon and name, whether it is ready, and a status
/// badge in green (ready) or amber (needs access).
class MenuHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit MenuHeaderView(bool ready, QWidget* parent = nullptr);

    bool ready() const { return ready_; }
    void setReady(bool ready);
    /// The header's text for a readiness ("menu.header.ready" or "menu.header.needsAccess").
    static QString headerText(bool ready);

    QSize sizeHint() const override { return {310, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool ready_;
};

} // namespace velquin
