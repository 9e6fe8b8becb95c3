#pragma once

#include <QColor>
#include <QPushButton>

namespace velquin {

class SpringAnimation;

/// A filled button: bold white label on the tint's tone gradient, a gloss, a light rim and a
/// coloured shadow; it grows a little under the pointer and shrinks while pressed.
class GlossyButton : public QPushButton {
    Q_OBJECT
public:
    GlossyButton(const QString& text, QColor tint, double height = 28, double fontSize = 12.5,
                 QWidget* parent = nullptr);

    /// The scale it is drawn at now (1, 1.02 under the pointer, 0.97 pressed).
    double scale() const { return scale_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// Symbol drawn before the text, if any.
    void setSymbol(const QString& symbol);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void settle(bool pressChange);

    QColor tint_;
    double height_;
    double fontSize_;
    QString symbol_;
    bool hovering_ = false;
    double scale_ = 1.0;
    double hoverAmount_ = 0;
    SpringAnimation* pressSpring_;
    SpringAnimation* hoverScaleSpring_;
    SpringAnimation* hoverSpring_;
};

} // namespace velquin
