// The focused window's class on the test's X server: the window manager's active window, else
// the window that holds the input focus or the nearest named window above it.

#include "x11/X11FocusedWindow.h"
#include "WaitFor.h"
#include "x11/Xcb.h"

#include <QTest>

using namespace velquin;

class X11FocusedWindowTest : public QObject {
    Q_OBJECT

    xcb::Connection connection_;
    xcb_screen_t* screen_ = nullptr;
    xcb_atom_t active_ = XCB_ATOM_NONE;

    /// A mapped window under `parent`, named `classes` ("instance\0class\0") when given.
    xcb_window_t window(xcb_window_t parent, const QByteArray& classes) {
        xcb_connection_t* c = connection_.get();
        const xcb_window_t id = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, parent, 10, 10, 100, 80, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        if (!classes.isEmpty())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                                std::uint32_t(classes.size()), classes.constData());
        xcb_map_window(c, id);
        xcb::sync(c);
        return id;
    }

    void setActive(xcb_window_t window) {
        xcb_connection_t* c = connection_.get();
        if (window == XCB_WINDOW_NONE)
            xcb_delete_property(c, screen_->root, active_);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen_->root, active_, XCB_ATOM_WINDOW,
                                32, 1, &window);
        xcb::sync(c);
    }

private slots:
    void initTestCase() {
        int number = 0;
        connection_ = xcb::connect(&number);
        QVERIFY2(connection_, "no X server");
        screen_ = xcb::screen(connection_.get(), number);
        QVERIFY(screen_);
        active_ = xcb::atom(connection_.get(), "_NET_ACTIVE_WINDOW");
    }

    void cleanupTestCase() {
        if (connection_)
            setActive(XCB_WINDOW_NONE);
    }

    void theActiveWindowsClass() {
        const xcb_window_t viewer =
            window(screen_->root, QByteArray("virt-viewer\0Virt-viewer\0", 24));
        setActive(viewer);
        QCOMPARE(X11FocusedWindow().windowClass(), (QStringList{"virt-viewer", "Virt-viewer"}));
        xcb_destroy_window(connection_.get(), viewer);
        xcb::sync(connection_.get());
    }

    void withoutAWindowManagerTheFocusAndTheNamedWindowAboveIt() {
        setActive(XCB_WINDOW_NONE);
        const xcb_window_t named = window(screen_->root, QByteArray("xephyr\0Xephyr\0", 14));
        const xcb_window_t inner = window(named, {});
        xcb_connection_t* c = connection_.get();
        // The server gives the focus to a mapped window once it is viewable.
        WAIT_VERIFY2(
            [&] {
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, inner, XCB_CURRENT_TIME);
                xcb::Reply<xcb_get_input_focus_reply_t> focus(
                    xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                return focus && focus->focus == inner;
            }(),
            "the inner window never got the focus", 5000);
        QCOMPARE(X11FocusedWindow().windowClass(), (QStringList{"xephyr", "Xephyr"}));
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                            XCB_CURRENT_TIME);
        xcb::sync(c);
        QCOMPARE(X11FocusedWindow().windowClass(), QStringList());
        xcb_destroy_window(c, named);
        xcb::sync(c);
    }
};

QTEST_GUILESS_MAIN(X11FocusedWindowTest)
#include "X11FocusedWindowTest.moc"
