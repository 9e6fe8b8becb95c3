#pragma once

#include <QLabel>

namespace velquin {

/// A text of the design: the interface font at a size and weight, in the primary, secondary or
/// tertiary colour of the appearance, recoloured when the appearance changes.
class DesignLabel : public QLabel {
    Q_OBJECT
public:
    enum class Tone { primary, secondary, tertiary };

    DesignLabel(const QString& text, double size, QFont::Weight weight, Tone tone = Tone::primary,
                QWidget* parent = nullptr);
    /// The primary colour at this opacity instead of a tone.
    void setOpacity(double opacity);

private:
    void recolor();

    Tone tone_;
    double opacity_ = -1;
};

} // namespace velquin
