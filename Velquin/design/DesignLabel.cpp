/*
 * A plain-text label that writes its colour into its own palette, once when built and again
 * whenever the appearance or its opacity changes.
 */
#include "DesignLabel.h"

#include "Appearance.h"
#include "Symbols.h"

namespace velquin {

DesignLabel::DesignLabel(const QString& text, double size, QFont::Weight weight, Tone tone,
                         QWidget* parent)
    : QLabel(text, parent), tone_(tone) {
    setFont(uiFont(size, weight));
    setTextFormat(Qt::PlainText);
    recolor();
    connect(&Appearance::shared(), &Appearance::changed, this, &DesignLabel::recolor);
}

void DesignLabel::setOpacity(double opacity) {
    opacity_ = opacity;
    recolor();
}

void DesignLabel::recolor() {
    const Appearance& appearance = Appearance::shared();
    QColor color;
    // A negative opacity means that the tone decides, so 0 gives invisible text, not a return to
    // the tone.
    if (opacity_ >= 0)
        color = appearance.primary(opacity_);
    else if (tone_ == Tone::primary)
        color = appearance.primary();
    else if (tone_ == Tone::secondary)
        color = appearance.secondary();
    else
        color = appearance.tertiary();
    // Starts from the label's present palette, so that the other roles are kept.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

} // namespace velquin
