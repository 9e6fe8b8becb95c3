#pragma once

#include "design/PreferenceGroup.h"
#include "settings/LayoutChooser.h"
#include "typing/LayoutRules.h"

#include <QPointer>

class QGridLayout;
class QTimer;

namespace velquin {

class ChoiceBox;
class DesignLabel;
class FocusedWindow;
class GlossyButton;
class Settings;

/// The layout windows read the typed keys with: one for every window (this computer's, unless
/// the user chose another), and rules for the applications whose windows read another one (a
/// virtual machine's viewer, a remote console), each added from the window that has the focus
/// after a short countdown.
class ReceivingLayoutGroup : public PreferenceGroup {
    Q_OBJECT
public:
    /// The countdown before the focused window is read, in seconds.
    static constexpr int countdownSeconds = 3;

    ReceivingLayoutGroup(Settings& settings, FocusedWindow& focusedWindow,
                         QWidget* parent = nullptr);

    ChoiceBox* allWindows() const { return allWindows_; }
    GlossyButton* addButton() const { return add_; }
    /// The chooser open now, if any.
    LayoutChooser* chooser() const { return chooser_; }
    /// The rows of the rules, in order: each its class's label, its layout box, its Remove.
    struct RuleRow {
        DesignLabel* windowClass;
        ChoiceBox* layout;
        GlossyButton* remove;
    };
    const QList<RuleRow>& ruleRows() const { return ruleRows_; }
    QString status() const;

private:
    void reload();
    void startCountdown();
    void tick();
    void chooseForRule(const QString& windowClass, bool isNew);
    LayoutChooser* openChooser(const QString& title, const QString& prompt, bool withThisComputers,
                               const std::optional<XkbLayoutName>& current);

    Settings& settings_;
    FocusedWindow& focusedWindow_;
    ChoiceBox* allWindows_;
    QGridLayout* rows_;
    DesignLabel* rulesTitle_;
    QList<RuleRow> ruleRows_;
    GlossyButton* add_ = nullptr;
    DesignLabel* status_ = nullptr;
    QTimer* countdown_ = nullptr;
    int left_ = 0;
    QPointer<LayoutChooser> chooser_;
};

} // namespace velquin
