#pragma once

#include <QImage>
#include <QRect>

#include <array>

namespace velquin {

/// Counting the values of 8-bit gray images, as the recognizer and the control eraser do.
namespace GrayLevels {

/// How many pixels of a gray image, or of an area of it, have each value.
std::array<qint64, 256> histogram(const QImage& gray, const QRect& area = {});

/// The value most pixels have.
int mostCommon(const std::array<qint64, 256>& counts);

} // namespace GrayLevels

} // namespace velquin
