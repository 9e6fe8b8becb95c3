/*
 * Wraps a frameless line edit in a painted rounded box with a magnifier and a clear button. The
 * line edit holds the text and the focus; this widget passes on its textChanged and paints
 * everything around it. Since the border depends on the focus of a child, an event filter on the
 * field asks for the repaint.
 */
#include "design/GlassSearchField.h"

#include "design/Appearance.h"
#include "design/FocusRing.h"
#include "design/GlassSurface.h"
#include "design/HandCursor.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace velquin {

namespace {

// Takes focus by Tab but not by click. Half its height as the ring's radius makes the ring a
// circle.
class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(18, 18);
        setFocusPolicy(Qt::TabFocus);
        HandCursor::attach(this);
        FocusRing::attach(this);
        setAccessibleName(velquin::text("settings.capture.search.clear"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, QStringLiteral("cancel"), QRectF(rect()).center(), 14,
                       Appearance::shared().secondary());
        FocusRing::paint(painter, this, QRectF(rect()), height() / 2.0);
    }
};

} // namespace

GlassSearchField::GlassSearchField(const QString& prompt, QWidget* parent) : QWidget(parent) {
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    // The magnifier is painted in the left margin.
    row->setContentsMargins(10 + 14 + 7, 0, 8, 0);
    row->setSpacing(7);
    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setPlaceholderText(prompt);
    field_->setAccessibleName(prompt);
    field_->setFont(uiFont(13));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The transparent base lets the box painted by the parent show through the field. It runs once
    // here and again at each change of appearance, where update() also refreshes box and
    // magnifier.
    auto recolor = [this] {
        QPalette palette = field_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, Appearance::shared().primary());
        palette.setColor(QPalette::PlaceholderText, Appearance::shared().tertiary());
        field_->setPalette(palette);
        update();
    };
    recolor();
    connect(&Appearance::shared(), &Appearance::changed, this, recolor);
    row->addWidget(field_, 1);
    clear_ = new ClearButton(this);
    clear_->hide();
    row->addWidget(clear_);
    // Clearing emits textChanged, which hides this button at once; the focus then goes to the
    // field so that typing can continue.
    connect(clear_, &QAbstractButton::clicked, field_, [this] {
        field_->clear();
        field_->setFocus();
    });
    // Shows the button while there is text. It starts hidden, which matches the empty field.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    // Focus given to this widget goes to the line edit.
    setFocusProxy(field_);
    // The field shows its focus however it came, as text fields do.
    field_->installEventFilter(this);
}

bool GlassSearchField::eventFilter(QObject* watched, QEvent* event) {
    // A focus change repaints the line edit, not its parent, which draws the border. The event is
    // passed on, so the field still handles it.
    if (watched == field_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

QString GlassSearchField::text() const {
    return field_->text();
}

void GlassSearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance& appearance = Appearance::shared();
    const QRectF box(rect());
    painter.fillPath(roundedRect(box, 9),
                     appearance.isDark() ? QColor(255, 255, 255, 20) : QColor(255, 255, 255, 224));
    // Focus changes the edge in width as well as colour, from 1 to 2. Being stroked inside the
    // box, it does not shift the layout.
    if (field_->hasFocus())
        strokeInside(painter, box, 9, appearance.focusRing(), 2);
    else
        strokeInside(painter, box, 9, appearance.boundary(), 1);
    // Centred at 17, the middle of the 14 kept for it after an inset of 10; the field's text area
    // starts at 31.
    Symbols::paint(painter, QStringLiteral("search"), QPointF(10 + 7, box.center().y()), 13,
                   appearance.secondary());
}

} // namespace velquin
