#pragma once

#include <QWidget>

namespace velquin {

class FocusedWindow;
class GlassSegmented;
class ReceivingLayoutGroup;
class Settings;

/// The typing tab: the pace and the wait of a run, the layout the receiving windows read the keys
/// with, and that Escape stops it.
class TypingSettingsView : public QWidget {
    Q_OBJECT
public:
    TypingSettingsView(Settings& settings, FocusedWindow& focusedWindow, QWidget* parent = nullptr);

    GlassSegmented* speed() const { return speed_; }
    GlassSegmented* delay() const { return delay_; }
    ReceivingLayoutGroup* receivingLayout() const { return receivingLayout_; }

private:
    void reload();

    Settings& settings_;
    GlassSegmented* speed_;
    GlassSegmented* delay_;
    ReceivingLayoutGroup* receivingLayout_;
};

} // namespace velquin
