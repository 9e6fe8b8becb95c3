#pragma once

#include <QWidget>

namespace velquin {

/// One key of the keyboard, as printed on its cap ("Ctrl", "Alt", "V").
class KeyCap : public QWidget {
    Q_OBJECT
public:
    explicit KeyCap(QString key, QWidget* parent = nullptr);
    QString key() const { return key_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString key_;
};

} // namespace velquin
