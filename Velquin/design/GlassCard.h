#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace velquin {

/// A container on a glass surface: its content padded on every side, stretched to the full width.
class GlassCard : public QWidget {
    Q_OBJECT
public:
    explicit GlassCard(double cornerRadius = 18, double padding = 16,
                       std::optional<QColor> tint = std::nullopt, double tintOpacity = 0,
                       QWidget* parent = nullptr);

    /// Where the card's rows go.
    QVBoxLayout* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    std::optional<QColor> tint_;
    double tintOpacity_;
    QVBoxLayout* content_;
};

} // namespace velquin
