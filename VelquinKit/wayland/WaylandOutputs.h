#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

struct wl_output;

namespace velquin::wl {

class Display;

/// One output as the compositor describes it.
struct Output {
    wl_output* handle = nullptr;
    QString name;
    /// Where it lies in the layout and how large it is there, in logical pixels.
    QRect logical;
    /// Its current mode: the size in device pixels, before any rotation.
    QSize mode;
    /// How its picture is turned (a wl_output transform).
    std::int32_t transform = 0;

    /// Its size in device pixels as it is seen, rotation included.
    QSize pixels() const;
    /// The frame the screen sources give it: its position in the layout, its size in device
    /// pixels.
    QRect frame() const { return QRect(logical.topLeft(), pixels()); }
};

/// The outputs of `display`'s compositor, bound on that connection until this goes. Where the
/// compositor does not describe logical geometry, an output's logical size is its mode's divided
/// by its scale. Empty when none is offered or the connection failed.
class Outputs {
public:
    explicit Outputs(Display& display);
    ~Outputs();
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;

    const QList<Output>& all() const { return outputs_; }

private:
    QList<wl_output*> bound_;
    QList<Output> outputs_;
};

/// Puts a buffer's pixels of an output the way the output shows them, undoing its transform.
QImage shownAs(const QImage& buffer, std::int32_t transform);

} // namespace velquin::wl
