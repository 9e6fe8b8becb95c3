#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace velquin {

/// A glass capsule with a coloured status dot and a short text. Its halo pulses once when it
/// appears and once whenever the text changes, then everything stands still.
class StatusPill : public QWidget {
    Q_OBJECT
public:
    StatusPill(QString text, QColor color, QString accessibility = {}, QWidget* parent = nullptr);

    /// Shows another status; an unchanged text changes nothing.
    void setStatus(const QString& text, const QColor& color, const QString& accessibility = {});
    QString text() const { return text_; }
    QColor color() const { return color_; }
    /// How many times the halo has pulsed.
    int pulses() const { return pulses_; }
    bool isPulsing() const { return halo_.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pingOnce();

    QString text_;
    QString previousText_;
    QColor color_;
    int pulses_ = 0;
    QVariantAnimation halo_;
    QVariantAnimation fade_;
};

} // namespace velquin
