#include "DesignAccessibility.h"

#include "GlassSegmented.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace velquin {

namespace {

/// A button that toggles or chooses: a switch or a check-box row (the check box role: the only
/// two-state toggle Qt's bridge to the desktop's accessibility bus knows), or a segment of a
/// segmented control (a radio button), with its checked state. Its action does what a click
/// does: Qt's own toggle action would only flip the check mark, and nothing would follow it.
class AccessibleToggle : public QAccessibleWidget {
public:
    AccessibleToggle(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? button()->text()
                                                        : widget()->accessibleName();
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
        if (widget()->isEnabled() && (action == pressAction() || action == toggleAction()))
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The segments are plain buttons of their control.
    if (className == QLatin1String("QAbstractButton") &&
        qobject_cast<GlassSegmented*>(widget->parentWidget()))
        return new AccessibleToggle(static_cast<QAbstractButton*>(widget),
                                    QAccessible::RadioButton);
    if (className == QLatin1String("velquin::GlossySwitch") ||
        className == QLatin1String("velquin::LanguageCheckRow"))
        return new AccessibleToggle(static_cast<QAbstractButton*>(widget), QAccessible::CheckBox);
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
