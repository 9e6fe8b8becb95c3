#pragma once

// The windows of the test's X server as a window manager sees them.

#include "x11/Xcb.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace velquin::testing {

/// Whether a top-level window of the display is mapped with the given title, as window managers
/// show it (its _NET_WM_NAME), nothing added.
inline bool windowShown(xcb_connection_t* c, const QString& title) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb::Reply<xcb_intern_atom_reply_t> netName(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr));
    if (!netName)
        return false;
    xcb::Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        xcb::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        xcb::Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, children[i], netName->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (name && QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                      xcb_get_property_value_length(name.get())) == title)
            return true;
    }
    return false;
}

/// The class of a window (the second string of WM_CLASS), or empty.
inline QString windowClassOf(xcb_connection_t* c, xcb_window_t window) {
    xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply)
        return {};
    const QList<QByteArray> parts =
        QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                   xcb_get_property_value_length(reply.get()))
            .split('\0');
    return parts.size() > 1 ? QString::fromLatin1(parts[1]) : QString();
}

/// The place of the first viewable top-level window of class `name`, or an empty rectangle.
inline QRect topLevelOfClass(xcb_connection_t* c, const QString& name) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb::Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        xcb::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            windowClassOf(c, children[i]).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        xcb::Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
        if (geometry)
            return QRect(geometry->x, geometry->y, geometry->width, geometry->height);
    }
    return {};
}

/// The median lightness of a column of `window`'s pixels near its right edge (the menu's own
/// margin, where no text is drawn).
inline int marginLightness(xcb_connection_t* c, xcb_window_t window, QSize size) {
    const int x = size.width() - 3;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, qint16(x), 0, 1,
                                          quint16(size.height()), ~0u),
                            nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < size.height() * 4)
        return -1;
    const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
    QList<int> lightness;
    for (int y = 0; y < size.height(); ++y)
        lightness << QColor::fromRgb(pixels[y]).lightness();
    std::sort(lightness.begin(), lightness.end());
    return lightness.at(lightness.size() / 2);
}

/// The viewable top-level windows of class `name` that bypass the window manager and are larger
/// than 100 by 100: the application's popup menus.
inline QList<QPair<xcb_window_t, QRect>> popupsOfClass(xcb_connection_t* c, const QString& name) {
    QList<QPair<xcb_window_t, QRect>> popups;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb::Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return popups;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        xcb::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            !attributes->override_redirect ||
            windowClassOf(c, children[i]).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        xcb::Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
        if (geometry && geometry->width > 100 && geometry->height > 100)
            popups << qMakePair(children[i],
                                QRect(geometry->x, geometry->y, geometry->width, geometry->height));
    }
    return popups;
}

/// What the screen shows in `rect`, or a null image.
inline QImage grab(xcb_connection_t* c, const QRect& rect) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(rect.x()),
                                          qint16(rect.y()), quint16(rect.width()),
                                          quint16(rect.height()), ~0u),
                            nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < rect.width() * rect.height() * 4)
        return {};
    return QImage(xcb_get_image_data(image.get()), rect.width(), rect.height(),
                  QImage::Format_RGB32)
        .copy();
}

/// The part of `image` whose pixels are strongly coloured (saturated): Velquin's icon on a grey
/// panel.
inline QRect colouredArea(const QImage& image) {
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).hsvSaturation() > 120)
                found |= QRect(x, y, 1, 1);
    return found;
}

/// A click of `button` at `point` of the screen, as the pointer makes it.
inline void pointerClick(xcb_connection_t* c, const QPoint& point, std::uint8_t button) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, qint16(point.x()),
                        qint16(point.y()), 0);
    xcb::sync(c);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb::sync(c);
}

/// Clicks `point` with `button` until one popup menu of class `menuClass` is open, at most ten
/// times, three seconds apart: a panel reads a new item's menu first, and a click before that
/// opens nothing, as for a person who clicks again. The menus open then.
inline QList<QPair<xcb_window_t, QRect>> clickUntilMenu(xcb_connection_t* c, const QPoint& point,
                                                        std::uint8_t button,
                                                        const QString& menuClass) {
    QList<QPair<xcb_window_t, QRect>> menus;
    for (int tries = 0; tries < 10 && menus.size() != 1; ++tries) {
        pointerClick(c, point, button);
        (void)QTest::qWaitFor([&] { return (menus = popupsOfClass(c, menuClass)).size() == 1; },
                              3000);
    }
    return menus;
}

} // namespace velquin::testing
