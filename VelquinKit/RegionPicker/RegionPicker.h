#pragma once

#include "RegionPicker/SelectionPanel.h"
#include "platform/RegionPicking.h"
#include "platform/RegionSelection.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace velquin {

/// Lets the user drag a rectangle on any screen. Covers every screen with a panel; a large enough
/// rectangle ends the picker with a selection, Escape or a right click ends it with none, and so
/// does a screen added or removed. One picker at a time: opening a new one ends the open one with
/// no selection.
class RegionPicker : public QObject {
    Q_OBJECT
public:
    using Selection = RegionSelection;
    using Completion = std::function<void(const std::optional<Selection>&)>;

    /// Opens a picker on every screen. The completion runs once, on the main thread, after the
    /// panels have left the screen.
    static void pick(const std::optional<QString>& hint, Completion completion);
    /// Opens a picker on the given panels instead of one per screen.
    static void pick(std::vector<SelectionPanel*> panels, Completion completion);
    /// The open picker, or none.
    static RegionPicker* active();

    /// Ends the picker; does nothing when it has ended already.
    void finish(const std::optional<Selection>& selection);
    const std::vector<QPointer<SelectionPanel>>& panels() const { return panels_; }
    /// The panel that takes the keyboard.
    SelectionPanel* keyPanel() const { return keyPanel_; }
    /// Gives the keyboard and the pointer to a panel.
    void makeKey(SelectionPanel* panel);

    ~RegionPicker() override;

private:
    RegionPicker() = default;
    void retryGrab();

    std::vector<QPointer<SelectionPanel>> panels_;
    Completion completion_;
    QPointer<SelectionPanel> keyPanel_;
    QTimer* grabRetry_ = nullptr;
    QDeadlineTimer grabDeadline_;
    bool cursorPushed_ = false;
};

/// The picker as the capture sees it.
class OverlayRegionPicking final : public RegionPicking {
public:
    void pickRegion(const std::optional<QString>& hint, Completion completion) override {
        RegionPicker::pick(hint, [completion](const std::optional<RegionSelection>& selection) {
            completion({selection, {}, {}});
        });
    }
};

} // namespace velquin
