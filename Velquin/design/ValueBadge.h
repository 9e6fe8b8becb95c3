#pragma once

#include "PaintCache.h"

#include <QColor>
#include <QWidget>

namespace velquin {

/// A small glass capsule tinted with a colour, showing a value in a shade of that colour.
class ValueBadge : public QWidget {
    Q_OBJECT
public:
    ValueBadge(QString text, QColor tint, QWidget* parent = nullptr);

    void setText(const QString& text, const QColor& tint);
    QString text() const { return text_; }
    /// The colour of the text: the tint mixed a quarter toward white (dark) or black (light), and
    /// further where it would not read at 4.5:1 on the badge.
    static QColor textColor(const QColor& tint, bool dark);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& painter);

    QString text_;
    QColor tint_;
    PaintCache cache_;
};

} // namespace velquin
