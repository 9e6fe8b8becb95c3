#pragma once

#include <QScrollBar>

namespace velquin {

/// A scroll bar of the design system: a slim rounded thumb over no track and no arrow buttons,
/// widening under the pointer. It scrolls, pages and drags as any scroll bar does.
class SlimScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SlimScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

} // namespace velquin
