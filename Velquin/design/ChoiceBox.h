#pragma once

#include <QColor>
#include <QPushButton>

class QMenu;

namespace velquin {

class SpringAnimation;

/// A box showing the current choice, with a symbol before it and an up-down chevron after it;
/// clicking it (or Space) opens the menu of choices.
class ChoiceBox : public QPushButton {
    Q_OBJECT
public:
    ChoiceBox(QString icon, QColor color, QWidget* parent = nullptr);

    /// The choices; the box takes ownership.
    void setChoices(QMenu* menu);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void draw(QPainter& painter);

    QString icon_;
    QColor color_;
    double hover_ = 0;
    SpringAnimation* spring_;
};

} // namespace velquin
