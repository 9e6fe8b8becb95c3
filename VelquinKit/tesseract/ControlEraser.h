#pragma once

#include <QImage>
#include <QList>
#include <QRect>

namespace velquin {

/// What the controls of an interface look like in a gray image (dark on light), found by its
/// connected components alone: the recognizer clears them away before it reads, and reads
/// filled buttons with light text once more on their own.
namespace ControlEraser {

/// The filled dark rectangles of a gray image, between the two heights and at least twice as
/// wide as high, that cover less than 40 % of it: buttons and bars with light text.
QList<QRect> darkPatches(const QImage& gray, int minimumHeight, int maximumHeight);

/// Paints the controls of a gray image (dark on light) over with its background: the
/// outlines of buttons and the frames of fields between the two heights (their labels and
/// values stay), and check boxes, radio buttons and switches before their labels. Filled
/// buttons and bars become their label, dark, on the background, whatever their colours.
/// Returns how many controls it changed.
int eraseControls(QImage& gray, int minimumHeight, int maximumHeight);

} // namespace ControlEraser

} // namespace velquin
