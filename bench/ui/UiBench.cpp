// Measures Velquin's windows: how soon they show, what a paint costs, what an open window costs
// while nothing happens, and the memory they take and give back. bench/ui/run.sh runs it.
//
//   velquin-ui-bench about
//   velquin-ui-bench settings VELQUIN-BINARY   (needs a D-Bus session bus)
//   velquin-ui-bench settings-frames | settings-launch VELQUIN-BINARY   (one part of it)

#include "about/AboutView.h"
#include "about/AboutWindow.h"
#include "commands/Shortcuts.h"
#include "design/Artwork.h"
#include "design/ChoiceBox.h"
#include "design/GlassSegmented.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/Palette.h"
#include "design/StatusPill.h"
#include "freedesktop/XdgAutostart.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlOpener.h"
#include "preferences/Settings.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindowState.h"
#include "tesseract/TesseractRecognizer.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"
#include "x11/X11FocusedWindow.h"
#include "x11/X11HotkeyService.h"
#include "x11/X11KeyboardLayout.h"
#include "x11/X11SessionAccess.h"
#include "x11/X11SpareKeys.h"
#include "x11/X11TaskbarPresence.h"
#include "x11/Xcb.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/damage.h>

using namespace velquin;

namespace {

// Reports each URL as opened without launching anything, so the windows can be built with a
// complete UrlOpener and no other program runs during a measurement.
struct NoBrowser : UrlOpener {
    bool open(const QUrl&) override { return true; }
};

/// Counts the paint events of a window and notes when the first frame was done.
class PaintWatch : public QObject {
public:
    // Counts widgets, not frames: a frame that repaints three watched widgets adds three.
    int paints = 0;
    // Nanoseconds on `clock`; -1 until a first frame is done, which is what the waiting loops
    // test.
    qint64 firstPaintDone = -1;
    // Borrowed, and read later by a queued call. Left null, the watch only counts paints, as the
    // idle measurements use it.
    QElapsedTimer* clock = nullptr;

protected:
    // A filter sees the event before the widget paints, so the time can't be taken here. The
    // queued call runs once control is back in the event loop, after the synchronous painting of
    // the frame.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (firstPaintDone < 0 && clock)
                // Right after the frame this paint belongs to is done.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Several widgets paint within one frame and each may queue a call while
                        // the value is still -1. Testing again keeps the time of the first call.
                        if (firstPaintDone < 0)
                            firstPaintDone = clock->nsecsElapsed();
                    },
                    Qt::QueuedConnection);
        }
        // The base filter returns false, which lets the event go on to the widget. Returning true
        // would stop the watched window from painting.
        return QObject::eventFilter(watched, event);
    }
};

// Covers the children that exist at the time of the call; a widget created afterwards is not
// watched, so call this once the window has been built.
void watchAll(QWidget* window, PaintWatch* watch) {
    window->installEventFilter(watch);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(watch);
}

// Keeps timers, animations and deferred deletions going while time passes. The short sleep avoids
// a busy loop, but the regular wake-ups still cost processor time, so this process's own idle cost
// is measured with a blocking QEventLoop instead.
void runFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// `done` is tested before each pass, so it may do work of its own, as the one in waitForDrawing
// does. Running out of time is not reported: the caller has to look at the awaited state again.
// There is no sleep, which keeps the reaction quick at the price of a busy loop.
template <typename Done> void runUntil(Done done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// User plus system time of the whole process, all threads included. A reading of 1 s and 250000 µs
// gives 1000 + 250 = 1250 ms. Only differences between two readings are meaningful here.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
           usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

// From a line such as "VmRSS:   51234 kB", dropping six characters and trimming leaves "51234 kB",
// and the first word is the number. Returns -1 if the file can't be read or has no such line.
long residentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Takes the list by value because it sorts it. With an even count it returns the upper of the two
// middle values: 60 times give the one at index 30. An empty list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

/// Milliseconds one full paint of `widget` takes at two device pixels per pixel (median).
double paintCost(QWidget* widget, int rounds = 60) {
    // Twice the pixels in each direction with a device pixel ratio of 2 keeps the logical size: a
    // 360x40 widget fills an image of 720x80 pixels.
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        // Cleared before the timer starts, so each round paints onto the same empty picture and
        // the clearing is not part of the cost.
        image.fill(Qt::transparent);
        QElapsedTimer timer;
        timer.start();
        // Paints the widget and its children into the image before returning, so the time holds
        // drawing alone, without the event loop or the transfer to the screen.
        widget->render(&image);
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

// One row of a Markdown table; the header has to be printed first. The goal is only text for the
// reader: nothing compares the value with it or changes the exit status.
void row(const char* measure, const QString& value, const char* goal) {
    std::printf("| %s | %s | %s |\n", measure, qPrintable(value), goal);
}

// The order matters. A first window is opened and closed so that shared resources are loaded
// before the `before` reading; openings are then timed, one window stays open for the paint and
// idle measurements, and memory is read again after it closes. The table is printed last, so
// output doesn't disturb the measurements.
int about() {
    NoBrowser browser;
    const long cold = residentKiB();
    // The first window loads what every later one shares (fonts, glyphs, the icon's picture).
    {
        AboutWindow first(browser);
        first.show();
        // Waits for the opening animation to end, so that whatever it loads is loaded too. The
        // view is tested for null before it is asked.
        runUntil([&] { return first.view() && !first.view()->animating(); }, 5000);
        first.window()->close();
        runFor(300);
    }
    // Returns free heap pages to the system. Otherwise memory the allocator merely keeps for reuse
    // would count as resident and blur the comparison with the reading after closing.
    malloc_trim(0);
    const long before = residentKiB();
    // Show to first frame, over several openings.
    QList<double> firstFrames;
    for (int round = 0; round < 7; ++round) {
        AboutWindow controller(browser);
        PaintWatch watch;
        QElapsedTimer clock;
        watch.clock = &clock;
        // Started after the controller is constructed and before show(), so the figure covers what
        // show() does up to the end of the first frame.
        clock.start();
        controller.show();
        watchAll(controller.window(), &watch);
        runUntil([&] { return watch.firstPaintDone >= 0; }, 5000);
        firstFrames << watch.firstPaintDone / 1e6;
        controller.window()->close();
        runFor(50);
    }
    AboutWindow controller(browser);
    controller.show();
    runUntil([&] { return controller.view() && !controller.view()->animating(); }, 5000);
    runFor(300);
    const long open = residentKiB();
    const double paint = paintCost(controller.window());

    // The busiest pieces, alone.
    double busiest = 0;
    QString busiestName;
    // Takes ownership of `piece` and deletes it after the measurement, so pass a fresh widget
    // without using it afterwards.
    const auto measure = [&](const QString& name, QWidget* piece) {
        // Gives each piece a width of at least 360 for a fair comparison: a hint of 120x32 becomes
        // 360x32, while 400x32 stays as it is.
        piece->resize(piece->sizeHint().expandedTo(QSize(360, 0)));
        const double cost = paintCost(piece);
        if (cost > busiest) {
            busiest = cost;
            busiestName = name;
        }
        delete piece;
    };
    auto* toggle = new GlossySwitch(Palette::violet());
    toggle->setChecked(true);
    measure("switch", toggle);
    auto* segmented = new GlassSegmented(
        {{1, "Fast", "directions_run"}, {2, "Normal", "directions_walk"}, {3, "Slow", "elderly"}},
        Palette::violet());
    segmented->setSelection(2);
    measure("segmented picker", segmented);
    measure("button", new GlossyButton("Relaunch", Palette::orange()));
    auto* choice = new ChoiceBox("translate", Palette::blue());
    choice->setText("Français");
    measure("choice box", choice);
    measure("status pill", new StatusPill("Ready", Palette::green()));

    // An open, settled window while nothing happens: the event loop waits for ten seconds.
    PaintWatch idle;
    // A new watch, installed after the window has settled, so its count starts at zero and leaves
    // out the opening.
    watchAll(controller.window(), &idle);
    const double cpuBefore = cpuMilliseconds();
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // Blocks until an event arrives instead of polling as runFor does, so the processor time
    // measured belongs to the window and not to the waiting.
    loop.exec();
    const double cpuIdle = cpuMilliseconds() - cpuBefore;

    controller.window()->close();
    // Gives deferred deletions and closing work time to run before the heap is trimmed and read; a
    // reading straight after close() could still include the window.
    runFor(500);
    malloc_trim(0);
    const long after = residentKiB();

    std::printf("| measure | value | goal |\n|---|---|---|\n");
    row("About: command to first painted frame (median of 7)",
        QString("%1 ms").arg(median(firstFrames), 0, 'f', 1), "—");
    row("About: one full paint at 2x", QString("%1 ms").arg(paint, 0, 'f', 2), "< 8 ms");
    row("busiest control: one paint at 2x",
        QString("%1 ms (%2)").arg(busiest, 0, 'f', 2).arg(busiestName), "< 8 ms");
    row("About open and settled, 10 s",
        QString("%1 ms CPU, %2 repaints").arg(cpuIdle, 0, 'f', 1).arg(idle.paints), "0 repaints");
    row("resident memory at start / after a first window / open / after closing",
        QString("%1 / %2 / %3 / %4 KiB").arg(cold).arg(before).arg(open).arg(after),
        "after closing within 3 MiB of before opening");
    return 0;
}

/// Velquin's application object, timing each whole frame of one window: its dirty widgets
/// painted and the result put on screen.
class FrameTimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Not owned. Null turns frame timing off; settingsFrames resets it before deleting the window,
    // so it never compares against a dead one.
    QWidget* watched = nullptr;
    // Milliseconds for each UpdateRequest the watched window handled, in order of arrival.
    QList<double> frames;
    /// When on, the time each kind of widget spends painting.
    bool profilePaints = false;
    // Total milliseconds by widget kind, summed over all profiled paints; the caller divides by
    // the number of rounds.
    QHash<QString, double> paintTimes;

    // Every event of the application passes here, so the two measurements share one hook. With
    // profiling on, paint events are timed for any widget; otherwise only the update requests of
    // `watched` are timed and everything else goes straight through.
    bool notify(QObject* receiver, QEvent* event) override {
        if (profilePaints && event->type() == QEvent::Paint) {
            QElapsedTimer timer;
            timer.start();
            const bool handled = QApplication::notify(receiver, event);
            QString kind = QString::fromLatin1(receiver->metaObject()->className());
            // Many plain containers share the class name QWidget, so the parent's class and the
            // size are added to tell them apart, in the form "QWidget in Parent 360x40".
            if (kind == "QWidget" && receiver->parent())
                kind += QStringLiteral(" in ") + receiver->parent()->metaObject()->className() +
                        QStringLiteral(" %1x%2")
                            .arg(static_cast<QWidget*>(receiver)->width())
                            .arg(static_cast<QWidget*>(receiver)->height());
            paintTimes[kind] += timer.nsecsElapsed() / 1e6;
            return handled;
        }
        // Qt handles an UpdateRequest to a top-level widget by painting its dirty widgets and
        // flushing them, all inside this call. Its duration is therefore the frame; animation
        // steps and layout handled in other events are not in it.
        if (!watched || receiver != watched || event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        frames << timer.nsecsElapsed() / 1e6;
        return handled;
    }
};

struct NoNotifications : NotificationCenter {
    // Answers at once with a refusal, so the Notifier gets a definite state without any
    // notification service; deliver drops what it is given.
    void requestAuthorization() override { emit authorizationChanged(false); }
    void deliver(const QString&, const QString&) override {}
};

/// The X server's answers, counted.
struct CountingSession : SessionAccess {
    X11SessionAccess session;
    // Both kinds of question add to this one counter. They are still passed to the real session,
    // so their cost stays in the processor time measured beside them.
    int checks = 0;
    bool inputInjectionAvailable() override {
        ++checks;
        return session.inputInjectionAvailable();
    }
    bool screenReadable() override {
        ++checks;
        return session.screenReadable();
    }
};

/// The resident memory of another process (`field`: VmRSS, RssAnon, RssFile or RssShmem), and
/// its processor time.
long residentKiB(qint64 pid, const QByteArray& field = "VmRSS") {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon makes the whole key match, and the same length is cut off before the number is
        // read. A process that has ended has no status file and gives -1.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}
// The total first, then its three parts. Each number comes from its own reading of the status
// file, so they may not add up exactly if the process allocates in between.
QString memoryOf(qint64 pid) {
    return QStringLiteral("%1 (%2 anon + %3 file + %4 shm)")
        .arg(residentKiB(pid))
        .arg(residentKiB(pid, "RssAnon"))
        .arg(residentKiB(pid, "RssFile"))
        .arg(residentKiB(pid, "RssShmem"));
}
double cpuMilliseconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command's name, which ends with the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // The command's name may itself contain spaces or parentheses, hence the cut at its last ')'.
    // Index 0 is then the process state, and indexes 11 and 12 are user and system time, so 13
    // fields are needed.
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    // At 100 ticks per second, 7 ticks are 70 ms; differences smaller than one tick don't show.
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

/// Follows the X server's top-level windows and what is drawn into them, as a compositor does:
/// each new window gets a damage record, and each report of fresh drawing is counted. Events
/// are read as they arrive, while the event loop runs.
class ScreenWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Must succeed before any other method is used, as those take the connection without testing
    // it. It must also run before the observed program starts: only windows created from now on
    // get a damage record.
    bool start() {
        connection_ = xcb::connect();
        xcb_connection_t* c = connection_.get();
        if (!c)
            return false;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!damage || !damage->present)
            return false;
        // The server assigns an extension's event numbers at run time, so the number to compare
        // with has to be computed for this connection.
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        xcb::Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
            c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        if (!version)
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // On the root window this mask reports the creation of its direct children, which is how
        // pump learns of new top-level windows.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb::sync(c);
        notifier_ =
            std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
        // The socket only signals unread data. Events that libxcb already queued while waiting for
        // a reply don't wake the notifier, which is why the public methods that depend on events
        // also call pump themselves.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { pump(); });
        return true;
    }

    struct Drawn {
        xcb_window_t window = 0;
        // When the report was read here, not when the server drew; this is why waitForDrawing
        // polls closely.
        Clock::time_point at;
    };
    /// The first drawing into a window of at least `minimum` size from now on, waiting at most
    /// `milliseconds`.
    std::optional<Drawn> waitForDrawing(QSize minimum, int milliseconds) {
        // A valid size arms the search in pump, and an invalid one, set again below, disarms it.
        // The result is empty when the time runs out.
        wanted_ = minimum;
        found_.reset();
        runUntil(
            [this] {
                pump();
                return found_.has_value();
            },
            milliseconds);
        wanted_ = QSize();
        return found_;
    }
    /// How many times `window` was drawn into since `reset`.
    int drawings(xcb_window_t window) {
        // Takes in waiting reports first, so the count is current. A window without reports gives
        // 0.
        pump();
        return drawings_.value(window);
    }
    void reset() {
        // Reads pending events before clearing; left in the queue, they would be counted as
        // drawing done after the reset.
        pump();
        drawings_.clear();
    }

    /// Asks the window to close as a window manager's close button does.
    void close(xcb_window_t window) {
        xcb_connection_t* c = connection_.get();
        const auto atom = [c](const char* name) { return xcb::atom(c, name); };
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the message goes to the client that created the window. That
        // program closes the window in its own time, so callers wait on mapped() afterwards.
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb::sync(c);
    }
    bool mapped(xcb_window_t window) {
        xcb_connection_t* c = connection_.get();
        xcb::Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        // A destroyed window gives no reply and counts as not mapped, so waiting for this to turn
        // false works whether the program hides its window or destroys it.
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

private:
    void pump() {
        xcb_connection_t* c = connection_.get();
        while (xcb::Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            // The top bit marks events sent by another client; without the mask such events would
            // match no type. An error for a window that has already gone arrives as type 0 and is
            // passed over.
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created =
                    reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                // At this level the server reports when a window's damage goes from empty to
                // non-empty, not for each drawing operation.
                xcb_damage_create(c, xcb_generate_id(c), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            } else if (type == damageEvent_) {
                const auto* notify =
                    reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
                // Empties the damage so that the next drawing is reported. Without it each window
                // would be reported once and then stay silent. Drawing done before this takes
                // effect is merged into one report.
                xcb_damage_subtract(c, notify->damage, XCB_NONE, XCB_NONE);
                xcb_flush(c);
                ++drawings_[notify->drawable];
                // `geometry` is that of the whole window, not of the area drawn, so even a small
                // first drawing counts if the window is large enough. Smaller windows are passed
                // over, and the first match is kept.
                if (wanted_.isValid() && !found_ && notify->geometry.width >= wanted_.width() &&
                    notify->geometry.height >= wanted_.height())
                    found_ = Drawn{notify->drawable, Clock::now()};
            }
        }
    }

    xcb::Connection connection_;
    // Declared after the connection and so destroyed before it, while the descriptor it watches is
    // still open.
    std::unique_ptr<QSocketNotifier> notifier_;
    std::uint8_t damageEvent_ = 0;
    QSize wanted_;
    std::optional<Drawn> found_;
    QHash<xcb_window_t, int> drawings_;
};

/// The real program: `velquin --settings` asked of a running Velquin, until the window's first
/// frame is on the screen; what the open window costs that Velquin while nothing happens; its
/// memory before, open and after closing.
int settingsLaunch(const QString& binary) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "settings: needs a D-Bus session bus\n");
        return 2;
    }
    // A fresh configuration folder keeps the user's settings out of the measurement and untouched
    // by it; the folder is removed on return.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("LANGUAGE", "en");
    ScreenWatch screen;
    if (!screen.start()) {
        std::fprintf(stderr, "settings: the X server has no DAMAGE extension\n");
        return 2;
    }
    QProcess velquin;
    velquin.setProcessEnvironment(environment);
    velquin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velquin.start(binary, {});
    auto* bus = QDBusConnection::sessionBus().interface();
    // The bus name shows that the program is up and can be reached by a second launch. It is asked
    // for again below because runUntil doesn't tell success from a time-out.
    runUntil([&] { return bus->isServiceRegistered("app.velquin.Velquin"); }, 20000);
    if (!bus->isServiceRegistered("app.velquin.Velquin")) {
        std::fprintf(stderr, "settings: Velquin did not start\n");
        return 1;
    }
    const qint64 pid = velquin.processId();
    runFor(3000); // settled
    const QString before = memoryOf(pid);

    QList<double> firstFrames;
    QStringList afterClosing;
    QString open;
    double idleCpu = 0;
    int idleDrawings = 0;
    for (int round = 0; round < 8; ++round) {
        QProcess request;
        request.setProcessEnvironment(environment);
        screen.reset(); // what was drawn before the request does not count
        // Taken before the process starts, so the figure includes launching the second process and
        // its request to the running one. It uses the same clock as Drawn::at.
        const auto asked = ScreenWatch::Clock::now();
        request.start(binary, {"--settings"});
        // The size of the settings content tells the awaited window from smaller ones that may be
        // created meanwhile.
        const auto drawn = screen.waitForDrawing(SettingsView::contentSize, 10000);
        request.waitForFinished(10000);
        if (!drawn) {
            std::fprintf(stderr, "settings: the window did not show\n");
            return 1;
        }
        firstFrames << std::chrono::duration<double, std::milli>(drawn->at - asked).count();
        // Only the first opening is watched at rest; the later rounds serve the opening times and
        // the memory after repeated closing.
        if (round == 0) {
            // Settled, then ten seconds of nothing.
            runFor(2000);
            open = memoryOf(pid);
            screen.reset();
            const double cpu = cpuMilliseconds(pid);
            runFor(10000);
            idleCpu = cpuMilliseconds(pid) - cpu;
            idleDrawings = screen.drawings(drawn->window);
        }
        screen.close(drawn->window);
        runUntil([&] { return !screen.mapped(drawn->window); }, 5000);
        // Leaves the program time to release the window after it has disappeared, both for the
        // memory reading and so that the next round starts from rest.
        runFor(2500);
        afterClosing << memoryOf(pid);
    }
    velquin.terminate();
    velquin.waitForFinished(10000);

    std::printf("| measure | value | goal |\n|---|---|---|\n");
    // The first opening is listed apart, as it loads what later ones reuse; mid(1) leaves seven
    // values, whose median is the fourth.
    row("`velquin --settings` to the first frame on screen: first / median of the next 7",
        QString("%1 ms / %2 ms")
            .arg(firstFrames.first(), 0, 'f', 1)
            .arg(median(firstFrames.mid(1)), 0, 'f', 1),
        "< 150 ms");
    row("open settled window, 10 s: Velquin's CPU, frames drawn",
        QString("%1 ms CPU, %2 frames").arg(idleCpu, 0, 'f', 1).arg(idleDrawings),
        "permission checks only, 0 frames");
    row("Velquin's resident memory before the first opening, KiB", before, "—");
    row("… with the window open", open, "—");
    row("… after the first closing", afterClosing.first(), "within 3 MiB of before");
    row("… after the last of 8 closings", afterClosing.last(), "within 3 MiB of before");
    return 0;
}

/// The window in this process: a full paint at 2x, the frames of tab changes, an open window
/// over ten seconds.
int settingsFrames(FrameTimingApplication& app) {
    QTemporaryDir dir;
    XdgAutostart autostart("app.velquin.Velquin", "Velquin", {"velquin"});
    X11TaskbarPresence presence;
    Settings settings(
        std::make_unique<QSettings>(dir.filePath("velquin.conf"), QSettings::IniFormat), autostart,
        presence);
    NoNotifications center;
    Notifier notifier(center);
    NoBrowser browser;
    CountingSession session;
    Permissions permissions(session, browser, QUrl(), QUrl());
    SettingsWindowState state;
    UpdateChecker checker(QUrl(), "0.1.0", settings.store());
    Updates updates(checker, notifier, browser);
    updates.start();
    // The lambda in `services` holds its own share, so the recognizer lives as long as any copy of
    // that function.
    auto recognizer = std::make_shared<TesseractRecognizer>();
    X11SpareKeys spareKeys;
    X11KeyboardLayout layout(spareKeys);
    X11HotkeyService hotkeys(layout);
    Shortcuts shortcuts(hotkeys, notifier);
    X11FocusedWindow focusedWindow;
    const SettingsView::Services services{
        settings,
        updates,
        permissions,
        notifier,
        browser,
        shortcuts,
        focusedWindow,
        [recognizer] { return recognizer->supportedLanguages().value_or(QStringList{"en-US"}); },
        {}};

    // Made and shown to its first frame, over several openings (the first loads what all share).
    QList<double> firstFrames;
    QList<double> makeTimes;
    for (int round = 0; round < 8; ++round) {
        PaintWatch watch;
        QElapsedTimer clock;
        watch.clock = &clock;
        // Unlike in about(), building the window is included: the time up to make() returning is
        // noted by itself, and the first-frame time contains it.
        clock.start();
        SettingsView* opened = SettingsView::make(services, state);
        makeTimes << clock.nsecsElapsed() / 1e6;
        opened->show();
        watchAll(opened, &watch);
        runUntil([&] { return watch.firstPaintDone >= 0; }, 5000);
        firstFrames << watch.firstPaintDone / 1e6;
        delete opened;
        runFor(100);
    }

    SettingsView* window = SettingsView::make(services, state);
    window->show();
    runFor(1500);
    const double paint = paintCost(window);
    // Profiling gets its own pass after the plain paint cost is taken, so the extra timers don't
    // inflate that figure.
    app.profilePaints = true;
    (void)paintCost(window, 20);
    app.profilePaints = false;
    QList<QPair<double, QString>> byKind;
    // Divides by the number of rounds profiled above, and the two must stay equal: 30 ms in total
    // over 20 rounds is 1.5 ms per paint. The cost comes first in the pair because the sort
    // compares it first.
    for (auto it = app.paintTimes.cbegin(); it != app.paintTimes.cend(); ++it)
        byKind.append({it.value() / 20, it.key()});
    std::sort(byKind.begin(), byKind.end(), std::greater<>());
    QStringList heaviest;
    for (const auto& [cost, kind] : byKind.mid(0, 6))
        heaviest << QString("%1 %2 ms").arg(kind).arg(cost, 0, 'f', 2);
    // Full paints of each tab.
    double slowestTab = 0;
    QString slowestName;
    for (const SettingsTab tab : settingsTab::all) {
        window->selectTab(tab);
        // Lets the transition finish, so that the paint measured is of the settled tab.
        runFor(800);
        const double cost = paintCost(window, 20);
        if (cost > slowestTab) {
            slowestTab = cost;
            slowestName = settingsTab::key(tab);
        }
    }

    // Tab changes, each frame of their transitions timed.
    app.watched = window;
    app.frames.clear();
    int changes = 0;
    for (int lap = 0; lap < 3; ++lap) {
        for (const SettingsTab tab : settingsTab::all) {
            window->selectTab(tab);
            ++changes;
            runFor(700);
        }
    }
    // Copied before the watch is switched off, so the table describes the tab changes alone and
    // not the frames that follow.
    const QList<double> frames = app.frames;
    app.watched = nullptr;

    // Open and settled, ten seconds of nothing.
    window->selectTab(SettingsTab::general);
    runFor(1000);
    PaintWatch idle;
    watchAll(window, &idle);
    // The counter has been running since the session was made; the difference leaves only the
    // checks made during the ten seconds.
    const int checksBefore = session.checks;
    const double cpuBefore = cpuMilliseconds();
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpuIdle = cpuMilliseconds() - cpuBefore;
    const int checks = session.checks - checksBefore;
    // Deleted while the services and state it was made with, all locals of this function, still
    // exist.
    delete window;

    std::printf("| measure | value | goal |\n|---|---|---|\n");
    row("settings in this process: made, then shown to its first frame: first / median of 7",
        QString("%1 ms / %2 ms (made in %3 ms)")
            .arg(firstFrames.first(), 0, 'f', 1)
            .arg(median(firstFrames.mid(1)), 0, 'f', 1)
            .arg(median(makeTimes.mid(1)), 0, 'f', 1),
        "—");
    row("settings: one full paint at 2x (General)", QString("%1 ms").arg(paint, 0, 'f', 2),
        "< 8 ms");
    row("settings: where a full paint at 2x goes", heaviest.join(", "), "—");
    row("settings: slowest tab, one full paint at 2x",
        QString("%1 ms (%2)").arg(slowestTab, 0, 'f', 2).arg(slowestName), "< 8 ms");
    const auto over =
        std::count_if(frames.cbegin(), frames.cend(), [](double f) { return f >= 8; });
    QList<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    // For 250 frames the index is 247, so two frames are slower; with 100 or fewer it is the
    // slowest frame.
    const double p99 =
        sorted.isEmpty() ? 0
                         : sorted[std::min<qsizetype>(sorted.size() - 1, sorted.size() * 99 / 100)];
    // arg() fills the lowest remaining number, not the next place in the text. %6 stands second in
    // the row, yet its value has to be passed last.
    row("tab changes: frames (slowest / 99th percentile / median / count)",
        QString("%1 ms / %6 ms / %2 ms / %3 frames over %4 changes, %5 of 8 ms or more")
            .arg(frames.isEmpty() ? 0 : *std::max_element(frames.cbegin(), frames.cend()), 0, 'f',
                 2)
            .arg(median(frames), 0, 'f', 2)
            .arg(frames.size())
            .arg(changes)
            .arg(over)
            .arg(p99, 0, 'f', 2),
        "every frame < 8 ms");
    row("open settled window in this process, 10 s",
        QString("%1 ms CPU, %2 repaints, %3 session checks")
            .arg(cpuIdle, 0, 'f', 1)
            .arg(idle.paints)
            .arg(checks),
        "permission checks only, 0 repaints");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Has to exist before any widget, and it is of the timing class because settingsFrames reads
    // its measurements from the application object.
    FrameTimingApplication app(argc, argv);
    // Set before any window is made, so texts and the widths that follow from them don't depend on
    // the user's language.
    installInterfaceLanguage("en");
    QApplication::setWindowIcon(appIcon());
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about");
    if (what == "about")
        return about();
    // settings: the window in this process, then the real program; either part alone with
    // settings-frames or settings-launch.
    if (what == "settings" || what == "settings-frames") {
        if (const int failed = settingsFrames(app))
            return failed;
    }
    if ((what == "settings" || what == "settings-launch") && argc > 2)
        return settingsLaunch(QString::fromLocal8Bit(argv[2]));
    // The in-process part alone ends here with success. An unknown word, or a launch without the
    // path of a binary, goes on to the usage text and status 2.
    if (what == "settings-frames")
        return 0;
    std::fprintf(stderr,
                 "usage: velquin-ui-bench about | settings[-frames|-launch] VELQUIN-BINARY\n");
    return 2;
}
