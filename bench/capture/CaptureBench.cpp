// Capture latency and the history's cost on a desktop, measured on the real program:
//
//   velquin-capture-bench sway VELQUIN     a headless sway of its own (screen copy, data control)
//   velquin-capture-bench x11 VELQUIN      the X server and session bus it is given
//   velquin-capture-bench gnome VELQUIN    a headless GNOME Shell of its own (the portal's
//                                          screenshots, Xwayland's clipboard)
//   velquin-capture-bench plasma VELQUIN   a headless KWin of its own (data control only: KWin
//                                          takes no screenshots headless)
//   (bench/capture/run.sh)
//
// With a window showing a known text: from `velquin --capture` to the picker on screen, and from
// the end of the drag to the recognized text on the clipboard, over 10 captures (medians); then
// Velquin's CPU time per clipboard change over 100 copies made by another client, and its
// wake-ups (context switches) per second over 30 idle seconds. Prints a Markdown table, then what
// its figures rest on (how the picker is seen there, and how precisely).

#include "AccessibleTree.h"
#include "DataControlOwner.h"
#include "HeadlessGnome.h"
#include "HeadlessKWin.h"
#include "HeadlessSway.h"
#include "MutterPointer.h"
#include "ReceiverWindow.h"
#include "SeatKeyboard.h"
#include "SeatPointer.h"
#include "XServers.h"
#include "freedesktop/PortalScreenshotSource.h"
#include "platform/Clipboard.h"
#include "wayland/DataControlClipboard.h"
#include "x11/X11Clipboard.h"
#include "x11/Xcb.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xtest.h>

using namespace velquin;

namespace {

const QString shownText = QStringLiteral("Quarterly report ready");
constexpr int rounds = 10;
constexpr QRgb white = 0xffffffff;

/// Waits for `done`, at most `timeoutMs`, looking again within a millisecond of every event:
/// QTest::qWaitFor sleeps 10 ms between its looks, which would count in the figures.
template <typename Predicate> bool waitFor(Predicate done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Takes the list by value, so sorting leaves the caller's order alone. For an even count it
// returns the upper of the two middle values: with 10 captures that is index 5, the sixth
// smallest. An empty list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double maximum(const QList<double>& values) {
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

double minimum(const QList<double>& values) {
    return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
}

/// Why the bench sees two changes a copy where its owner speaks data control.
QString twoChanges(const QString& compositor) {
    return compositor + " tells of each copy of the bench's owner, which withdraws its last offer "
                        "before it makes the next, as two changes (none, then the new offer); "
                        "the CPU figure is per copy";
}

/// A field of /proc/PID/stat or status.
long procValue(qint64 pid, const char* file, const QByteArray& key) {
    QFile source(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!source.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = source.readAll();
    if (key.isEmpty()) {
        // stat: utime and stime, in clock ticks, are fields 14 and 15.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // The text is cut after the last `)` because the program name in field 2 may itself hold
        // spaces and parentheses. Index 0 is then field 3, so fields 14 and 15 sit at 11 and 12; a
        // size above 12 means both exist.
        return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
    }
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().toLong();
    return -1;
}

// Converts by the system's own tick rate: at 100 ticks a second, 25 ticks are 250 ms. One tick is
// then 10 ms, so a small cost shows only when it is summed over many changes.
double cpuMilliseconds(qint64 pid) {
    return procValue(pid, "stat", {}) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

/// The context switches of all of a process's threads: each is a wake-up.
long contextSwitches(qint64 pid) {
    long total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    // The process's own status file counts the switches of its main thread only, so the counters
    // of every task are added up.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = QStringLiteral("task/%1/status").arg(task);
        total += procValue(pid, qPrintable(file), "voluntary_ctxt_switches") +
                 procValue(pid, qPrintable(file), "nonvoluntary_ctxt_switches");
    }
    return total;
}

/// What differs from one desktop to the other.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual QProcessEnvironment environment() const = 0;
    /// What Velquin's environment needs on top of the desktop's.
    virtual void prepareVelquin(QProcessEnvironment&) const {}
    /// Why capture cannot be measured on this desktop; empty where it can.
    virtual QString noCapture() const { return {}; }
    /// What the figures rest on (how the picker is seen...), for the lines under the table.
    virtual QStringList notes() const = 0;
    /// Where the window shows its text, to drag over it.
    virtual QRect text() { return QRect(QPoint(8, 8), QPoint(620, 110)); }
    /// Starts watching for the picker of Velquin (process `velquin`); `pickerShown` tells when
    /// it came.
    virtual void watchPicker(qint64 velquin) = 0;
    virtual bool pickerShown() = 0;
    /// How precisely the picker's coming is seen, when not at once.
    virtual QString pickerPrecision() const { return {}; }
    /// Waits until the picker can take the drag.
    virtual void pickerReady() { QTest::qWait(300); } // the panels take the pointer
    virtual void drag(const QPoint& from, const QPoint& to) = 0;
    /// A right click, which gives the picker up.
    virtual void cancel() = 0;
    virtual Clipboard& clipboard() = 0;
    /// Another client copies `text`; false when it could not.
    virtual bool copy(const QByteArray& text) = 0;
};

class SwayDesktop final : public Desktop {
public:
    SwayDesktop() {
        if (!sway_.started())
            qFatal("sway did not start: %s", qPrintable(sway_.failure()));
        keyboard_ = std::make_unique<testing::SeatKeyboard>(sway_.socketPath(), "us");
        pointer_ =
            std::make_unique<testing::SeatPointer>(sway_.socketPath(), QRect(0, 0, 1280, 800));
        owner_ = std::make_unique<testing::DataControlOwner>(sway_.socketPath());
        clipboard_ = std::make_unique<DataControlClipboard>(sway_.socketPath());
        events_.setProcessEnvironment(sway_.environment());
        events_.start("swaymsg", {"-s", sway_.ipcSocketPath(), "-t", "subscribe", "-m", "-r",
                                  R"(["window"])"});
        QObject::connect(&events_, &QProcess::readyReadStandardOutput, [this] {
            while (events_.canReadLine()) {
                const QJsonObject event = QJsonDocument::fromJson(events_.readLine()).object();
                const QJsonObject window = event.value("container").toObject();
                if (window.value("app_id").toString().contains("velquin", Qt::CaseInsensitive) &&
                    window.value("fullscreen_mode").toInt() == 1)
                    shown_ = true;
            }
        });
        events_.waitForStarted();
    }
    ~SwayDesktop() override {
        events_.kill();
        events_.waitForFinished();
    }
    QProcessEnvironment environment() const override { return sway_.environment(); }
    QStringList notes() const override {
        return {"the picker is on screen at sway's window event that makes Velquin's window "
                "full-screen (`swaymsg -t subscribe`), read as it comes",
                twoChanges("sway")};
    }
    void watchPicker(qint64) override { shown_ = false; }
    bool pickerShown() override { return shown_; }
    void drag(const QPoint& from, const QPoint& to) override {
        pointer_->moveTo(from);
        pointer_->button(true);
        pointer_->moveTo((from + to) / 2);
        pointer_->moveTo(to);
        pointer_->button(false);
    }
    void cancel() override {
        pointer_->button(true, true);
        pointer_->button(false, true);
    }
    Clipboard& clipboard() override { return *clipboard_; }
    bool copy(const QByteArray& text) override {
        return owner_->copy({{"text/plain;charset=utf-8", text}});
    }

private:
    testing::HeadlessSway sway_;
    std::unique_ptr<testing::SeatKeyboard> keyboard_;
    std::unique_ptr<testing::SeatPointer> pointer_;
    std::unique_ptr<testing::DataControlOwner> owner_;
    std::unique_ptr<DataControlClipboard> clipboard_;
    QProcess events_;
    bool shown_ = false;
};

class X11Desktop final : public Desktop {
public:
    X11Desktop() : x_(xcb::connect()) {
        if (!x_)
            qFatal("no X server");
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x_.get(), xcb::screen(x_.get())->root, XCB_CW_EVENT_MASK,
                                     &mask);
        xcb_flush(x_.get());
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_.get()),
                                                      QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
        owner_ = std::make_unique<X11Clipboard>();
    }
    QProcessEnvironment environment() const override {
        return QProcessEnvironment::systemEnvironment();
    }
    QStringList notes() const override {
        return {"the picker is on screen at the X server's map of its panel (an "
                "override-redirect window), read as it comes"};
    }
    void watchPicker(qint64) override {
        readEvents();
        shown_ = false;
    }
    bool pickerShown() override {
        readEvents();
        return shown_;
    }
    void drag(const QPoint& from, const QPoint& to) override {
        moveTo(from);
        button(true);
        moveTo((from + to) / 2);
        moveTo(to);
        button(false);
    }
    void cancel() override {
        button(true, 3);
        button(false, 3);
    }
    Clipboard& clipboard() override { return *watcher_; }
    bool copy(const QByteArray& text) override {
        owner_->setString(QString::fromUtf8(text));
        return true;
    }

private:
    void readEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
            // The picker's panels are the only windows Velquin maps outside a window manager.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect)
                shown_ = true;
            free(event);
        }
    }
    void moveTo(const QPoint& point) {
        xcb_test_fake_input(x_.get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME,
                            xcb::screen(x_.get())->root, qint16(point.x()), qint16(point.y()), 0);
        xcb_flush(x_.get());
        QTest::qWait(1);
    }
    void button(bool press, std::uint8_t number = 1) {
        xcb_test_fake_input(x_.get(), press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, number,
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x_.get());
    }

    xcb::Connection x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<X11Clipboard> owner_;
    std::unique_ptr<X11Clipboard> watcher_ = std::make_unique<X11Clipboard>();
    bool shown_ = false;
};

/// Where the window's text shows on `screen`: the lowest run of rows with dark pixels on the
/// white page that holds the middle of the screen (the window is larger than half the screen,
/// wherever GNOME puts it), and the columns they take there. As GnomeCaptureTest finds it.
QRect textOn(const QImage& screen) {
    const QPoint middle = screen.rect().center();
    if (screen.isNull() || screen.pixel(middle) != white)
        return {};
    int left = middle.x(), right = middle.x(), bottom = middle.y();
    while (left > 0 && screen.pixel(left - 1, middle.y()) == white)
        --left;
    while (right < screen.width() - 1 && screen.pixel(right + 1, middle.y()) == white)
        ++right;
    while (bottom < screen.height() - 1 && screen.pixel(middle.x(), bottom + 1) == white)
        ++bottom;
    const auto darkColumns = [&](int y) {
        QList<int> columns;
        for (int x = left; x <= right; ++x)
            if (qGray(screen.pixel(x, y)) < 128)
                columns << x;
        return columns;
    };
    int y = bottom;
    while (y >= 0 && darkColumns(y).isEmpty())
        --y;
    QRect text;
    for (; y >= 0; --y) {
        const QList<int> columns = darkColumns(y);
        if (columns.isEmpty())
            break;
        text |= QRect(QPoint(columns.first(), y), QPoint(columns.last(), y));
    }
    return text;
}

/// GNOME 43: the portal's screenshots, Mutter's remote-control pointer, and Xwayland's clipboard,
/// which Velquin's history reads and writes there. GNOME lists its windows to the portal only
/// (org.gnome.Shell.Introspect): the picker is seen on the accessibility bus, as GnomeCaptureTest
/// sees it, by reading Velquin's windows over and over.
class GnomeDesktop final : public Desktop {
public:
    GnomeDesktop() {
        if (!gnome_.started())
            qFatal("GNOME Shell did not start: %s", qPrintable(gnome_.failure()));
        pointer_ = std::make_unique<testing::MutterPointer>(gnome_.bus("gnome-seat-pointer"),
                                                            QRect(0, 0, 1280, 800));
        if (!pointer_->valid())
            qFatal("the desktop's seat got no pointer");
        // Allowed once, as the user does in the desktop's dialog: Velquin and the bench, both
        // outside a sandbox, then take screenshots without it.
        if (!gnome_.setScreenshotPermission("yes"))
            qFatal("the permission store did not take the screenshots' permission");
        // The bench's X11 connections go to GNOME's Xwayland, where Velquin's history is.
        const QProcessEnvironment desktop = gnome_.environment();
        display_ =
            std::make_unique<testing::ScopedEnv>("DISPLAY", desktop.value("DISPLAY").toLocal8Bit());
        authority_ = std::make_unique<testing::ScopedEnv>(
            "XAUTHORITY", desktop.value("XAUTHORITY").toLocal8Bit());
        watcher_ = std::make_unique<X11Clipboard>();
        clock_.start();
    }
    QProcessEnvironment environment() const override { return gnome_.environment(); }
    QString pickerPrecision() const override {
        return QString(", each seen within %1 ms (median)").arg(median(spreads_), 0, 'f', 0);
    }
    void prepareVelquin(QProcessEnvironment& environment) const override {
        // Its windows on the accessibility bus, as with a screen reader running.
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    QStringList notes() const override {
        QString seen =
            QString("the picker is on screen once a window of Velquin's shows on the "
                    "accessibility bus (Velquin runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "
                    "throughout), read again and again (Velquin's main thread answers): a read "
                    "takes %1 ms (median), and each figure is the end of the first read that found "
                    "the window, which came after the start of the read before, %2 ms earlier "
                    "(median; at most %3 ms). That is when Qt has shown the window; GNOME shows it "
                    "after: the bench's own screenshots through the portal, one after the other "
                    "from then on (%4 ms each, median), first showed the dimmed screen in the one "
                    "that ended %5 ms after the window was found (median)")
                .arg(median(reads_), 0, 'f', 0)
                .arg(median(spreads_), 0, 'f', 0)
                .arg(maximum(spreads_), 0, 'f', 0)
                .arg(median(shots_), 0, 'f', 0)
                .arg(median(dimmed_), 0, 'f', 0);
        if (undimmed_ > 0)
            seen += QString("; %1 times no screenshot showed it within 10 s").arg(undimmed_);
        if (stayed_ > 0)
            seen += QString("; %1 times a picker stayed 10 s after its capture (%2 of them after "
                            "a right click too)")
                        .arg(stayed_)
                        .arg(stuck_);
        return {seen, "the history's copies are made with `wl-copy`, which GNOME hands on to "
                      "Xwayland's clipboard, where Velquin's history and the bench read them"};
    }
    QRect text() override {
        // Away from the text, as a user's pointer would be.
        pointer_->moveTo({1270, 790});
        QRect found;
        if (!QTest::qWaitFor(
                [&] {
                    found = textOn(screen());
                    return found.width() > 100 && found.height() > 10;
                },
                15000))
            qFatal("the window's text does not show on GNOME's screen");
        return found.adjusted(-10, -10, 10, 10);
    }
    void watchPicker(qint64 velquin) override {
        velquin_ = velquin;
        // The last capture's picker gone first (a right click ends one that stayed).
        const auto gone = [&] { return !windowShown(); };
        if (!QTest::qWaitFor(gone, 10000)) {
            ++stayed_;
            cancel();
            if (!QTest::qWaitFor(gone, 10000))
                ++stuck_;
        }
        lastMiss_ = clock_.nsecsElapsed() / 1e6;
    }
    bool pickerShown() override {
        const double start = clock_.nsecsElapsed() / 1e6;
        const bool shown = windowShown();
        seenAt_ = clock_.nsecsElapsed() / 1e6;
        reads_ << seenAt_ - start;
        if (!shown) {
            lastMiss_ = start;
            return false;
        }
        spreads_ << seenAt_ - lastMiss_;
        return true;
    }
    void pickerReady() override {
        // The picture under the picker's shade (a quarter of black) in the middle of the screen,
        // where the window's white page is. Velquin has its own screenshot by then: GNOME
        // answers one at a time and drops the other.
        const auto shaded = [&] {
            const double start = clock_.nsecsElapsed() / 1e6;
            const QImage shown = screen();
            shots_ << clock_.nsecsElapsed() / 1e6 - start;
            return !shown.isNull() &&
                   std::abs(qGray(shown.pixel(shown.rect().center())) - 191) <= 6;
        };
        if (waitFor(shaded, 10000))
            dimmed_ << clock_.nsecsElapsed() / 1e6 - seenAt_;
        else
            ++undimmed_;
    }
    void drag(const QPoint& from, const QPoint& to) override {
        pointer_->moveTo(from);
        pointer_->button(true);
        pointer_->moveTo((from + to) / 2);
        pointer_->moveTo(to);
        pointer_->button(false);
    }
    void cancel() override {
        pointer_->button(true, true);
        pointer_->button(false, true);
    }
    Clipboard& clipboard() override { return *watcher_; }
    bool copy(const QByteArray& text) override { return gnome_.run("wl-copy", {}, text); }

private:
    bool windowShown() {
        const auto nodes =
            testing::AccessibleTree::read(velquin_, 5000, gnome_.bus("picker-reader"));
        return nodes && !nodes->isEmpty();
    }
    /// The screen through the portal, as Velquin reads it; null when the portal gave none.
    QImage screen() {
        PortalScreenshotSource source(gnome_.bus("bench-screenshots"), gnome_.socketPath(), 10000);
        const auto shot = source.captureDisplays({QRect(0, 0, 1280, 800)});
        const QList<QImage>* images = std::get_if<QList<QImage>>(&shot);
        return images && images->size() == 1 ? images->first() : QImage();
    }

    testing::HeadlessGnome gnome_;
    std::unique_ptr<testing::MutterPointer> pointer_;
    std::unique_ptr<testing::ScopedEnv> display_, authority_;
    std::unique_ptr<X11Clipboard> watcher_;
    qint64 velquin_ = 0;
    QElapsedTimer clock_;
    double lastMiss_ = 0, seenAt_ = 0;
    QList<double> reads_, spreads_, shots_, dimmed_;
    int undimmed_ = 0, stayed_ = 0, stuck_ = 0;
};

/// KDE Plasma: data control, as on sway. KWin's screenshot interface needs OpenGL, which a
/// headless KWin has not: the portal gives Velquin no picture and capture cannot be measured.
class PlasmaDesktop final : public Desktop {
public:
    PlasmaDesktop() {
        if (!kwin_.started())
            qFatal("KWin did not start: %s", qPrintable(kwin_.failure()));
        owner_ = std::make_unique<testing::DataControlOwner>(kwin_.socketPath());
        if (!owner_->valid())
            qFatal("KWin offers no data control");
        clipboard_ = std::make_unique<DataControlClipboard>(kwin_.socketPath());
    }
    QProcessEnvironment environment() const override { return kwin_.environment(); }
    QString noCapture() const override {
        return "not measured: a headless KWin takes no screenshots (its screenshot interface "
               "needs OpenGL)";
    }
    QStringList notes() const override { return {"capture is " + noCapture(), twoChanges("KWin")}; }
    void watchPicker(qint64) override {}
    bool pickerShown() override { return false; }
    void drag(const QPoint&, const QPoint&) override {}
    void cancel() override {}
    Clipboard& clipboard() override { return *clipboard_; }
    bool copy(const QByteArray& text) override {
        return owner_->copy({{"text/plain;charset=utf-8", text}});
    }

private:
    testing::HeadlessKWin kwin_;
    std::unique_ptr<testing::DataControlOwner> owner_;
    std::unique_ptr<DataControlClipboard> clipboard_;
};

void row(const QString& measure, const QString& value) {
    std::printf("| %s | %s |\n", qPrintable(measure), qPrintable(value));
}

} // namespace

int main(int argc, char* argv[]) {
    const QByteArray kind = argc > 1 ? argv[1] : "";
    // X11's clipboard is written through Qt's; on the Wayland desktops the bench itself shows
    // nothing.
    if (kind != "x11")
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An owner's reader may close its end early (the tests' owners write regardless).
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 3 || !QByteArrayList{"sway", "x11", "gnome", "plasma"}.contains(kind)) {
        std::fprintf(stderr, "usage: velquin-capture-bench sway|x11|gnome|plasma VELQUIN\n");
        return 2;
    }
    const QString binary = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<Desktop> desktop;
    if (kind == "sway")
        desktop = std::make_unique<SwayDesktop>();
    else if (kind == "gnome")
        desktop = std::make_unique<GnomeDesktop>();
    else if (kind == "plasma")
        desktop = std::make_unique<PlasmaDesktop>();
    else
        desktop = std::make_unique<X11Desktop>();
    const bool captures = desktop->noCapture().isEmpty();

    QTemporaryDir dir;
    QProcessEnvironment environment =
        testing::velquinEnvironment(dir.filePath("config"), desktop->environment());
    desktop->prepareVelquin(environment);
    testing::writeVelquinSettings(dir.filePath("config"), "");
    std::unique_ptr<testing::ReceiverWindow> window;
    QRect area;
    if (captures) {
        window =
            testing::readyReceiver(dir.filePath("shown.txt"), desktop->environment(),
                                   testing::ReceiverWindow::Toolkit::qt, {"--show", shownText});
        if (!window)
            qFatal("the window showing the text did not come up");
        area = desktop->text();
    }
    QProcess velquin;
    velquin.setProcessEnvironment(environment);
    velquin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velquin.start(binary, {});
    const QDBusConnection bus =
        QDBusConnection::connectToBus(environment.value("DBUS_SESSION_BUS_ADDRESS"), "bench-bus");
    if (!QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered("app.velquin.Velquin").value(); },
            30000))
        qFatal("Velquin did not start");
    QTest::qWait(2000);
    const qint64 pid = velquin.processId();

    QList<double> toPicker, toClipboard;
    int recognized = 0, noPicker = 0, noText = 0, uncopied = 0;
    QStringList misread;
    Clipboard& clipboard = desktop->clipboard();
    int changes = 0;
    QObject::connect(&clipboard, &Clipboard::changed, [&] { ++changes; });
    for (int round = 0; captures && round < rounds; ++round) {
        // Another text first, so that what the read finds is this capture's; the history has
        // read it by the time the capture starts.
        const int copies = changes;
        if (!desktop->copy("before capture " + QByteArray::number(round)) ||
            !QTest::qWaitFor([&] { return changes > copies; }, 5000))
            ++uncopied;
        QTest::qWait(600);
        desktop->watchPicker(pid);
        QProcess command;
        command.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        command.start(binary, {"--capture"});
        if (!waitFor([&] { return desktop->pickerShown(); }, 20000)) {
            ++noPicker;
            desktop->cancel();
            command.waitForFinished(5000);
            QTest::qWait(1000);
            continue;
        }
        toPicker << clock.nsecsElapsed() / 1e6;
        desktop->pickerReady();
        command.waitForFinished(5000);
        const int before = changes;
        desktop->drag(area.topLeft(), area.bottomRight());
        clock.restart();
        if (!waitFor([&] { return changes > before; }, 20000)) {
            ++noText;
            desktop->cancel();
            QTest::qWait(1000);
            continue;
        }
        toClipboard << clock.nsecsElapsed() / 1e6;
        // Shared with the read, which may answer after the wait (within its own deadline).
        const auto read = std::make_shared<std::optional<QString>>();
        clipboard.read({}, 1000, [read](const std::optional<ClipboardContent>& content) {
            *read = content && content->text ? *content->text : QString("(no text)");
        });
        if (!QTest::qWaitFor([&] { return read->has_value(); }, 5000))
            *read = QString("(no answer in 5 s)");
        if (*read == shownText)
            ++recognized;
        else
            misread << QString("\"%1\"").arg(QString(**read)
                                                 .replace('\n', QLatin1String("\\n"))
                                                 .replace('|', QLatin1String("\\|")));
        QTest::qWait(500);
    }

    // The history's cost: copies from another client, 0.6 s apart (past the 0.5 s rule).
    QTest::qWait(1000);
    const int changesBefore = changes;
    int copied = 0;
    const double cpuBefore = cpuMilliseconds(pid);
    for (int i = 0; i < 100; ++i) {
        copied += desktop->copy("copied text number " + QByteArray::number(i)) ? 1 : 0;
        QTest::qWait(600);
    }
    const double perChange = (cpuMilliseconds(pid) - cpuBefore) / 100;
    const int seenChanges = changes - changesBefore;
    QTest::qWait(2000);
    const long switchesBefore = contextSwitches(pid);
    QTest::qWait(30000);
    const double wakeUps = (contextSwitches(pid) - switchesBefore) / 30.0;

    velquin.terminate();
    velquin.waitForFinished(10000);
    std::printf("| %s | value |\n|---|---|\n", kind.constData());
    if (captures) {
        const QString missed =
            noPicker > 0 ? QString(", %1 of %2 without a picker in 20 s").arg(noPicker).arg(rounds)
                         : QString();
        row(QString("`velquin --capture` to the picker on screen (median of %1)")
                .arg(toPicker.size()),
            QString("%1 ms (%2 to %3 ms%4%5)")
                .arg(median(toPicker), 0, 'f', 0)
                .arg(minimum(toPicker), 0, 'f', 0)
                .arg(maximum(toPicker), 0, 'f', 0)
                .arg(desktop->pickerPrecision(), missed));
        QString exact = QString("%1 of %2 exact").arg(recognized).arg(rounds);
        if (noText > 0)
            exact += QString(", %1 with nothing copied in 20 s").arg(noText);
        if (!misread.isEmpty())
            exact += ", read " + misread.join(", ");
        if (uncopied > 0)
            exact += QString(", %1 with the text before not seen").arg(uncopied);
        row(QString("end of the drag to the text on the clipboard (median of %1)")
                .arg(toClipboard.size()),
            QString("%1 ms (%2 to %3 ms, %4)")
                .arg(median(toClipboard), 0, 'f', 0)
                .arg(minimum(toClipboard), 0, 'f', 0)
                .arg(maximum(toClipboard), 0, 'f', 0)
                .arg(exact));
    } else {
        row("`velquin --capture` to the picker on screen", desktop->noCapture());
        row("end of the drag to the text on the clipboard", desktop->noCapture());
    }
    row("history: Velquin's CPU per clipboard change (100 copies)",
        QString("%1 ms (%2 copies made, %3 changes seen by the bench)")
            .arg(perChange, 0, 'f', 2)
            .arg(copied)
            .arg(seenChanges));
    row("idle: Velquin's wake-ups per second (30 s)", QString("%1").arg(wakeUps, 0, 'f', 2));
    std::printf("\n");
    for (const QString& note : desktop->notes())
        std::printf("- %s: %s.\n", kind.constData(), qPrintable(note));
    std::printf("\n");
    return 0;
}
