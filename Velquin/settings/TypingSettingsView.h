#pragma once

#include <QWidget>

namespace velquin {

class GlassSegmented;
class Settings;

/// The typing tab: the pace and the wait of a run, and that Escape stops it.
class TypingSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit TypingSettingsView(Settings& settings, QWidget* parent = nullptr);

    GlassSegmented* speed() const { return speed_; }
    GlassSegmented* delay() const { return delay_; }

private:
    void reload();

    Settings& settings_;
    GlassSegmented* speed_;
    GlassSegmented* delay_;
};

} // namespace velquin
