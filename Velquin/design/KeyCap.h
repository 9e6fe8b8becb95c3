#pragma once

#include "PaintCache.h"

#include <QWidget>

namespace velquin {

/// Keys of the keyboard, as printed on their caps ("Ctrl", "Alt", "V"), side by side; for
/// assistive technologies one text, the keys joined.
class KeyCap : public QWidget {
    Q_OBJECT
public:
    explicit KeyCap(QString key, QWidget* parent = nullptr);
    KeyCap(QStringList keys, int spacing, QWidget* parent = nullptr);
    QStringList keys() const { return keys_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double capWidth(const QString& key) const;
    void draw(QPainter& painter) const;

    QStringList keys_;
    int spacing_ = 4;
    PaintCache cache_;
};

} // namespace velquin
