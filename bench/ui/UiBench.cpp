// Measures Velquin's windows: how soon they show, what a paint costs, what an open window costs
// while nothing happens, and the memory they take and give back. bench/ui/run.sh runs it.
//
//   velquin-ui-bench about

#include "AboutView.h"
#include "AboutWindowController.h"
#include "Localization.h"
#include "StatusIcon.h"
#include "design/ChoiceBox.h"
#include "design/GlassSegmented.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/Palette.h"
#include "design/StatusPill.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>

using namespace velquin;

namespace {

struct NoBrowser : UrlOpener {
    bool open(const QUrl&) override { return true; }
};

/// Counts the paint events of a window and notes when the first frame was done.
class PaintWatch : public QObject {
public:
    int paints = 0;
    qint64 firstPaintDone = -1;
    QElapsedTimer* clock = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (firstPaintDone < 0 && clock)
                // Right after the frame this paint belongs to is done.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (firstPaintDone < 0)
                            firstPaintDone = clock->nsecsElapsed();
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchAll(QWidget* window, PaintWatch* watch) {
    window->installEventFilter(watch);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(watch);
}

void runFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

template <typename Done> void runUntil(Done done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
           usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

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

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

/// Milliseconds one full paint of `widget` takes at two device pixels per pixel (median).
double paintCost(QWidget* widget, int rounds = 60) {
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        image.fill(Qt::transparent);
        QElapsedTimer timer;
        timer.start();
        widget->render(&image);
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

void row(const char* measure, const QString& value, const char* goal) {
    std::printf("| %s | %s | %s |\n", measure, qPrintable(value), goal);
}

int about() {
    NoBrowser browser;
    const long cold = residentKiB();
    // The first window loads what every later one shares (fonts, glyphs, the icon's picture).
    {
        AboutWindowController first(browser);
        first.show();
        runUntil([&] { return first.view() && !first.view()->animating(); }, 5000);
        first.window()->close();
        runFor(300);
    }
    malloc_trim(0);
    const long before = residentKiB();
    // Show to first frame, over several openings.
    QList<double> firstFrames;
    for (int round = 0; round < 7; ++round) {
        AboutWindowController controller(browser);
        PaintWatch watch;
        QElapsedTimer clock;
        watch.clock = &clock;
        clock.start();
        controller.show();
        watchAll(controller.window(), &watch);
        runUntil([&] { return watch.firstPaintDone >= 0; }, 5000);
        firstFrames << watch.firstPaintDone / 1e6;
        controller.window()->close();
        runFor(50);
    }
    AboutWindowController controller(browser);
    controller.show();
    runUntil([&] { return controller.view() && !controller.view()->animating(); }, 5000);
    runFor(300);
    const long open = residentKiB();
    const double paint = paintCost(controller.window());

    // The busiest pieces, alone.
    double busiest = 0;
    QString busiestName;
    const auto measure = [&](const QString& name, QWidget* piece) {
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
        {{1, "Fast", "hare.fill"}, {2, "Normal", "figure.walk"}, {3, "Slow", "tortoise.fill"}},
        Palette::violet());
    segmented->setSelection(2);
    measure("segmented picker", segmented);
    measure("button", new GlossyButton("Relaunch", Palette::orange()));
    auto* choice = new ChoiceBox("character.bubble.fill", Palette::blue());
    choice->setText("Français");
    measure("choice box", choice);
    measure("status pill", new StatusPill("Ready", Palette::green()));

    // An open, settled window while nothing happens: the event loop waits for ten seconds.
    PaintWatch idle;
    watchAll(controller.window(), &idle);
    const double cpuBefore = cpuMilliseconds();
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpuIdle = cpuMilliseconds() - cpuBefore;

    controller.window()->close();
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installInterfaceLanguage("en");
    QApplication::setWindowIcon(appIcon());
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about");
    if (what == "about")
        return about();
    std::fprintf(stderr, "usage: velquin-ui-bench about\n");
    return 2;
}
