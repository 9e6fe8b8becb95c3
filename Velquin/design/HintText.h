#pragma once

#include <QColor>
#include <QWidget>

namespace velquin {

class DesignLabel;

/// A small symbol and a hint beside it, wrapping onto as many lines as it needs.
class HintText : public QWidget {
    Q_OBJECT
public:
    HintText(const QString& text, QString icon, QColor color, int indent,
             QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QColor color_;
    int indent_;
    DesignLabel* label_;
};

} // namespace velquin
