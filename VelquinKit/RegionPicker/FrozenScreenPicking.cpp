#include "RegionPicker/FrozenScreenPicking.h"

#include "RegionPicker/RegionPicker.h"
#include "RegionPicker/SelectionPanel.h"
#include "platform/ScreenSource.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <cmath>

namespace velquin {

namespace {

/// The picture of `screen` among the displays': the display placed where the screen is, as
/// large in device pixels.
QImage pictureOf(const QScreen* screen, const QList<QRect>& displays,
                 const QList<QImage>& pictures) {
    const QRect geometry = screen->geometry();
    const QSize pixels(int(std::lround(geometry.width() * screen->devicePixelRatio())),
                       int(std::lround(geometry.height() * screen->devicePixelRatio())));
    for (qsizetype i = 0; i < displays.size() && i < pictures.size(); ++i)
        if (displays[i].topLeft() == geometry.topLeft() && displays[i].size() == pixels)
            return pictures[i];
    return {};
}

} // namespace

FrozenScreenPicking::FrozenScreenPicking(std::shared_ptr<ScreenSource> source)
    : source_(std::move(source)) {}

void FrozenScreenPicking::pickRegion(const std::optional<QString>& hint, Completion completion) {
    // A newer request ends the open picker, as one on screen would be.
    if (RegionPicker* open = RegionPicker::active())
        open->finish(std::nullopt);
    const int asked = ++*generation_;
    std::weak_ptr<int> generation = generation_;
    std::shared_ptr<ScreenSource> source = source_;
    QThreadPool::globalInstance()->start([source, asked, generation, hint, completion] {
        std::optional<QList<QRect>> displays = source ? source->displays() : std::nullopt;
        std::optional<QList<QImage>> pictures =
            displays ? source->captureDisplays(*displays) : std::nullopt;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [=] {
                const std::shared_ptr<int> current = generation.lock();
                if (!current || *current != asked) {
                    completion(std::nullopt);
                    return;
                }
                // Without a picture the panels dim the live screen, which shows through them.
                std::vector<SelectionPanel*> panels;
                for (QScreen* screen : QGuiApplication::screens()) {
                    const QImage picture =
                        pictures ? pictureOf(screen, *displays, *pictures) : QImage();
                    panels.push_back(new SelectionPanel(screen, hint, picture));
                }
                RegionPicker::pick(std::move(panels), completion);
            },
            Qt::QueuedConnection);
    });
}

} // namespace velquin
