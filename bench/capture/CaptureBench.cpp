// Capture latency and the history's cost on a desktop, measured on the real program:
//
//   velquin-capture-bench sway VELQUIN   a headless sway of its own (screen copy, data control)
//   velquin-capture-bench x11 VELQUIN    the X server and session bus it is given
//   (bench/capture/run.sh)
//
// With a window showing a known text: from `velquin --capture` to the picker on screen, and from
// the end of the drag to the recognized text on the clipboard, over 10 captures (medians); then
// Velquin's CPU time per clipboard change over 100 copies made by another client, and its
// wake-ups (context switches) per second over 30 idle seconds. Prints a Markdown table.

#include "DataControlOwner.h"
#include "HeadlessSway.h"
#include "ReceiverWindow.h"
#include "SeatKeyboard.h"
#include "SeatPointer.h"
#include "platform/Pasteboard.h"
#include "wayland/DataControlPasteboard.h"
#include "x11/X11Pasteboard.h"
#include "x11/Xcb.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <cstdio>
#include <unistd.h>
#include <xcb/xtest.h>

using namespace velquin;

namespace {

// Drives a running Velquin from outside, as a user and other programs would, and times what comes
// back. `main` makes one `Desktop`, opens a window with this text, starts Velquin and waits for
// its bus name before measuring. Each capture round resets the picker watch, runs the command,
// waits for `pickerShown`, drags, and waits for a clipboard change. The later part copies through
// `Desktop::copy` and reads Velquin's CPU time and context switches from /proc. The waits run the
// Qt event loop, which also delivers the clipboard and window events they wait for.
const QString shownText = QStringLiteral("Quarterly report ready");

// Takes the list by value, so sorting leaves the caller's order alone. For an even count it
// returns the upper of the two middle values: with 10 captures that is index 5, the sixth
// smallest. An empty list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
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
    /// Starts watching for the picker; `shown` tells when it came.
    virtual void watchPicker() = 0;
    virtual bool pickerShown() const = 0;
    virtual void drag(const QPoint& from, const QPoint& to) = 0;
    virtual Pasteboard& clipboard() = 0;
    /// Another client copies `text`.
    virtual void copy(const QByteArray& text) = 0;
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
        pasteboard_ = std::make_unique<DataControlPasteboard>(sway_.socketPath());
        events_.setProcessEnvironment(sway_.environment());
        events_.start("swaymsg", {"-s", sway_.ipcSocketPath(), "-t", "subscribe", "-m", "-r",
                                  R"(["window"])"});
        QObject::connect(&events_, &QProcess::readyReadStandardOutput, [this] {
            // One signal may bring several events or only part of one. With `-r` each event is a
            // line of JSON, so whole lines are taken and a partial one stays buffered until the
            // next signal.
            while (events_.canReadLine()) {
                const QJsonObject event = QJsonDocument::fromJson(events_.readLine()).object();
                const QJsonObject window = event.value("container").toObject();
                // Both conditions must hold, since the id alone would also match an ordinary
                // Velquin window. Any window event with these values counts, not just the window's
                // creation, as it may turn fullscreen after it is made.
                if (window.value("app_id").toString().contains("velquin", Qt::CaseInsensitive) &&
                    window.value("fullscreen_mode").toInt() == 1)
                    shown_ = true;
            }
        });
        events_.waitForStarted();
    }
    ~SwayDesktop() override {
        // The subscription runs until it is stopped, so it is killed and waited for here, while
        // the members its handler uses still exist.
        events_.kill();
        events_.waitForFinished();
    }
    QProcessEnvironment environment() const override { return sway_.environment(); }
    void watchPicker() override { shown_ = false; }
    bool pickerShown() const override { return shown_; }
    void drag(const QPoint& from, const QPoint& to) override {
        pointer_->moveTo(from);
        pointer_->button(true);
        pointer_->moveTo((from + to) / 2);
        pointer_->moveTo(to);
        pointer_->button(false);
    }
    Pasteboard& clipboard() override { return *pasteboard_; }
    void copy(const QByteArray& text) override {
        owner_->copy({{"text/plain;charset=utf-8", text}});
    }

private:
    // Declared first and so destroyed last: the clients below are connected to this compositor.
    testing::HeadlessSway sway_;
    std::unique_ptr<testing::SeatKeyboard> keyboard_;
    std::unique_ptr<testing::SeatPointer> pointer_;
    std::unique_ptr<testing::DataControlOwner> owner_;
    std::unique_ptr<DataControlPasteboard> pasteboard_;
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
        owner_ = std::make_unique<X11Pasteboard>();
    }
    QProcessEnvironment environment() const override {
        return QProcessEnvironment::systemEnvironment();
    }
    void watchPicker() override {
        // Events already queued are taken first. Were the flag cleared before this, the map event
        // of an earlier round could set it again and end the next wait at once.
        readEvents();
        shown_ = false;
    }
    bool pickerShown() const override {
        // The queue is read here too, because xcb may already have moved an event from the socket
        // into its own queue, where the notifier cannot see it. Draining can change `shown_`,
        // hence the cast.
        const_cast<X11Desktop*>(this)->readEvents();
        return shown_;
    }
    void drag(const QPoint& from, const QPoint& to) override {
        moveTo(from);
        button(true);
        moveTo((from + to) / 2);
        moveTo(to);
        button(false);
    }
    Pasteboard& clipboard() override { return *watcher_; }
    void copy(const QByteArray& text) override { owner_->setString(QString::fromUtf8(text)); }

private:
    void readEvents() {
        // Empties the queue without blocking; null ends the loop. The mask on the type drops the
        // top bit, which marks events made with SendEvent. Each event is allocated memory that the
        // caller has to free.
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
    void button(bool press) {
        // Presses or releases button 1 wherever the pointer is. No position goes with it, so
        // `moveTo` must come first.
        xcb_test_fake_input(x_.get(), press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x_.get());
    }

    xcb::Connection x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<X11Pasteboard> owner_;
    std::unique_ptr<X11Pasteboard> watcher_ = std::make_unique<X11Pasteboard>();
    bool shown_ = false;
};

void row(const QString& measure, const QString& value) {
    std::printf("| %s | %s |\n", qPrintable(measure), qPrintable(value));
}

} // namespace

int main(int argc, char* argv[]) {
    // X11's clipboard is written through Qt's; on sway the bench itself shows nothing.
    if (argc > 1 && qstrcmp(argv[1], "sway") == 0)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3 || (qstrcmp(argv[1], "sway") != 0 && qstrcmp(argv[1], "x11") != 0)) {
        std::fprintf(stderr, "usage: velquin-capture-bench sway|x11 VELQUIN\n");
        return 2;
    }
    const QString kind = QString::fromLatin1(argv[1]);
    const QString binary = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<Desktop> desktop;
    if (kind == "sway")
        desktop = std::make_unique<SwayDesktop>();
    else
        desktop = std::make_unique<X11Desktop>();

    QTemporaryDir dir;
    QProcessEnvironment environment =
        testing::velquinEnvironment(dir.filePath("config"), desktop->environment());
    testing::writeVelquinSettings(dir.filePath("config"), "");
    const auto window =
        testing::readyReceiver(dir.filePath("shown.txt"), desktop->environment(),
                               testing::ReceiverWindow::Toolkit::qt, {"--show", shownText});
    if (!window)
        qFatal("the window showing the text did not come up");
    QProcess velquin;
    velquin.setProcessEnvironment(environment);
    velquin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velquin.start(binary, {});
    // The bus address comes from Velquin's environment rather than the bench's own, since the two
    // can differ.
    const QDBusConnection bus =
        QDBusConnection::connectToBus(environment.value("DBUS_SESSION_BUS_ADDRESS"), "bench-bus");
    if (!QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered("app.velquin.Velquin").value(); },
            30000))
        qFatal("Velquin did not start");
    QTest::qWait(2000);
    // The /proc figures are those of the process started here. Were the given binary a script that
    // runs Velquin as a child, they would be the script's.
    const qint64 pid = velquin.processId();

    QList<double> toPicker, toClipboard;
    int recognized = 0;
    Pasteboard& clipboard = desktop->clipboard();
    int changes = 0;
    QObject::connect(&clipboard, &Pasteboard::changed, [&] { ++changes; });
    for (int round = 0; round < 10; ++round) {
        desktop->watchPicker();
        QProcess command;
        command.setProcessEnvironment(environment);
        QElapsedTimer clock;
        // Started before the process, so the time includes launching the command itself.
        clock.start();
        command.start(binary, {"--capture"});
        if (!QTest::qWaitFor([&] { return desktop->pickerShown(); }, 10000))
            qFatal("no picker");
        toPicker << clock.nsecsElapsed() / 1e6;
        command.waitForFinished(5000);
        QTest::qWait(300); // the panels take the pointer
        // Taken just before the drag, so an earlier clipboard change cannot end the wait. Any
        // later change does end it, whatever its text; whether the text is right is tested after
        // the clock is read.
        const int before = changes;
        desktop->drag({8, 8}, {620, 110});
        // Restarted once `drag` has returned, so the pointer's travel is not counted.
        clock.restart();
        if (!QTest::qWaitFor([&] { return changes > before; }, 20000))
            qFatal("nothing came to the clipboard");
        toClipboard << clock.nsecsElapsed() / 1e6;
        // Only an exact match counts: one wrong letter leaves the tally as it was, though the
        // round's time is kept.
        clipboard.read({}, 1000, [&](const std::optional<PasteboardContent>& content) {
            if (content && content->text == shownText)
                ++recognized;
        });
        QTest::qWait(500);
    }

    // The history's cost: copies from another client, 0.6 s apart (past the 0.5 s rule).
    QTest::qWait(1000);
    const double cpuBefore = cpuMilliseconds(pid);
    for (int i = 0; i < 100; ++i) {
        desktop->copy("copied text number " + QByteArray::number(i));
        QTest::qWait(600);
    }
    // The difference leaves out start-up and the captures. It spans the whole minute or so of
    // copying (100 times 0.6 s), so any work not caused by a copy is in it too. 250 ms over the
    // run gives 2.50 ms per change.
    const double perChange = (cpuMilliseconds(pid) - cpuBefore) / 100;
    QTest::qWait(2000);
    // Read after a pause, which keeps the last copy's work out of the idle figure. 60 switches in
    // the 30 seconds would print as 2.00.
    const long switchesBefore = contextSwitches(pid);
    QTest::qWait(30000);
    const double wakeUps = (contextSwitches(pid) - switchesBefore) / 30.0;

    velquin.terminate();
    velquin.waitForFinished(10000);
    std::printf("| %s | value |\n|---|---|\n", qPrintable(kind));
    row("`velquin --capture` to the picker on screen (median of 10)",
        QString("%1 ms").arg(median(toPicker), 0, 'f', 0));
    row("end of the drag to the text on the clipboard (median of 10)",
        QString("%1 ms (%2 of 10 exact)").arg(median(toClipboard), 0, 'f', 0).arg(recognized));
    row("history: Velquin's CPU per clipboard change (100 copies)",
        QString("%1 ms").arg(perChange, 0, 'f', 2));
    row("idle: Velquin's wake-ups per second (30 s)", QString("%1").arg(wakeUps, 0, 'f', 2));
    return 0;
}
