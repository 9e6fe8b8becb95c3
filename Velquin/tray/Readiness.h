#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

namespace velquin {

class Permissions;

/// Whether Velquin is ready (it can send key presses in this session), as the tray icon and the
/// menu header show it. Readiness can only change while Velquin is not ready: it is looked at
/// again every `interval` then, and whenever `refresh` is called; never once it is ready.
class Readiness : public QObject {
    Q_OBJECT
public:
    static constexpr int interval = 5000;

    explicit Readiness(Permissions& permissions, QObject* parent = nullptr);

    /// The readiness shown now; false before the first `refresh`.
    bool ready() const { return ready_.value_or(false); }
    /// Whether it is looked at every `interval`.
    bool isWatching() const { return timer_.isActive(); }

public slots:
    /// Looks again; `changed` follows when it changed.
    void refresh();

signals:
    void changed(bool ready);

private:
    Permissions& permissions_;
    QTimer timer_;
    std::optional<bool> ready_;
};

} // namespace velquin
