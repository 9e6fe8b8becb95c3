#include "DesignAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace velquin {

namespace {

/// A switch: a two-state toggle with its checked state (the check box role: the only toggle Qt's
/// bridge to the desktop's accessibility bus knows), and a toggle action.
class AccessibleSwitch : public QAccessibleWidget {
public:
    explicit AccessibleSwitch(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::CheckBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction())
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("velquin::GlossySwitch"))
        return new AccessibleSwitch(static_cast<QAbstractButton*>(widget));
    if (className == QLatin1String("velquin::ValueBadge") ||
        className == QLatin1String("velquin::StatusPill") ||
        className == QLatin1String("velquin::KeyCap"))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void installDesignAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace velquin
