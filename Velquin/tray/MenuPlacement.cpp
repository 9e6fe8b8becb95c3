#include "tray/MenuPlacement.h"

#include <QColor>
#include <algorithm>
#include <vector>

namespace velquin::menuPlacement {

namespace {

/// What panels are at most thick, in Qt's pixels.
constexpr int panelThickness = 96;
/// Between the menu and the anchor: a panel's edge is rarely exactly where its icon ends.
constexpr int gap = 4;

} // namespace

Edge panelEdge(const QRect& anchor, const QRect& screen, const QRect& available) {
    const QPoint centre = anchor.center();
    // A panel that reserves its room lies outside the free area.
    if (centre.y() > available.bottom())
        return Edge::bottom;
    if (centre.y() < available.top())
        return Edge::top;
    if (centre.x() < available.left())
        return Edge::left;
    if (centre.x() > available.right())
        return Edge::right;
    // One that does not (it hides, floats, or is a bare tray such as trayer): most panels run
    // along the top or the bottom, so an anchor within a panel's thickness of either is taken to
    // be on it, even in a corner; else the nearest edge.
    const int top = centre.y() - screen.top();
    const int bottom = screen.bottom() - centre.y();
    const int left = centre.x() - screen.left();
    const int right = screen.right() - centre.x();
    if (std::min(top, bottom) < panelThickness)
        return top <= bottom ? Edge::top : Edge::bottom;
    if (std::min(left, right) < panelThickness)
        return left <= right ? Edge::left : Edge::right;
    const std::pair<int, Edge> distances[] = {
        {top, Edge::top}, {bottom, Edge::bottom}, {left, Edge::left}, {right, Edge::right}};
    return std::min_element(std::begin(distances), std::end(distances),
                            [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}

QPoint position(const QRect& anchor, const QSize& size, const QRect& screen,
                const QRect& available) {
    // Where the panel reserves no room, the whole screen is the menu's.
    const QRect area = available.isValid() ? available : screen;
    const auto clampX = [&](int x) {
        return std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    };
    const auto clampY = [&](int y) {
        return std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    };
    const Edge edge = panelEdge(anchor, screen, area);
    // A panel that reserves no room has an extent nobody says; the place a panel gives is on its
    // icon, near the middle of the panel's thickness, so the panel is taken to reach as far from
    // it inwards as to the screen's edge.
    QRect at = anchor;
    const QPoint centre = anchor.center();
    if (area.contains(centre)) {
        switch (edge) {
        case Edge::bottom:
            at.setTop(std::min(at.top(), 2 * centre.y() - screen.bottom()));
            break;
        case Edge::top:
            at.setBottom(std::max(at.bottom(), 2 * centre.y() - screen.top()));
            break;
        case Edge::left:
            at.setRight(std::max(at.right(), 2 * centre.x() - screen.left()));
            break;
        case Edge::right:
            at.setLeft(std::min(at.left(), 2 * centre.x() - screen.right()));
            break;
        }
    }
    switch (edge) {
    case Edge::bottom:
        return {clampX(at.left()),
                clampY(std::min(at.top() - gap, area.bottom() + 1) - size.height())};
    case Edge::top:
        return {clampX(at.left()), clampY(std::max(at.bottom() + 1 + gap, area.top()))};
    case Edge::left:
        return {clampX(std::max(at.right() + 1 + gap, area.left())), clampY(at.top())};
    case Edge::right:
        return {clampX(std::min(at.left() - gap, area.right() + 1) - size.width()),
                clampY(at.top())};
    }
    return anchor.topLeft();
}

std::optional<bool> darkAround(const QImage& picture, const QRect& anchor) {
    // The ring just inside the slot: trays centre a smaller icon in it, so what shows there is
    // the panel (outside, another window or the bare root may be).
    const QRect frame = anchor.adjusted(1, 1, -1, -1);
    std::vector<int> lightness;
    const auto take = [&](int x, int y) {
        if (picture.valid(x, y))
            lightness.push_back(QColor(picture.pixel(x, y)).lightness());
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        take(x, frame.top());
        take(x, frame.bottom());
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        take(frame.left(), y);
        take(frame.right(), y);
    }
    if (lightness.empty())
        return std::nullopt;
    const auto middle = lightness.begin() + qsizetype(lightness.size() / 2);
    std::nth_element(lightness.begin(), middle, lightness.end());
    return *middle < 128;
}

} // namespace velquin::menuPlacement
