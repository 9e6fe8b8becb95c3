#pragma once

#include "platform/RegionSelection.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <optional>

namespace velquin {

class MarqueeView;

/// One screen's part of the region picker: a frameless window above everything else that covers
/// the screen exactly and shows it dimmed.
class SelectionPanel : public QWidget {
    Q_OBJECT
public:
    /// A panel for a screen of Qt's screen list, showing what Qt reads of it.
    SelectionPanel(QScreen* screen, const std::optional<QString>& hint);
    /// The same showing `snapshot`; with none, the screen shows through the panel.
    SelectionPanel(QScreen* screen, const std::optional<QString>& hint, QImage snapshot);
    /// A panel for a screen given by its frame (global logical pixels) and scale.
    SelectionPanel(const QRectF& frame, double scale, const std::optional<QString>& hint,
                   QImage snapshot = {});

    /// Called with the selection, or with none when the user cancelled on this panel.
    std::function<void(const std::optional<RegionSelection>&)> onFinished;

    MarqueeView* overlay() const { return overlay_; }
    /// The screen's frame now, in global logical pixels.
    QRectF frame() const;
    /// The screen's device pixels per logical pixel now.
    double scale() const;
    /// Takes the keyboard and the pointer, so that every key and click reaches this panel.
    /// Returns whether the server granted both.
    bool grabInput();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(const std::optional<RegionSelection>& selection);

    QPointer<QScreen> screen_;
    QRectF frame_;
    double scale_;
    MarqueeView* overlay_ = nullptr;
};

} // namespace velquin
