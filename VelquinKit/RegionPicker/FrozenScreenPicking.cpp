#include "RegionPicker/FrozenScreenPicking.h"

#include "RegionPicker/RegionPicker.h"
#include "RegionPicker/SelectionPanel.h"
#include "capture/ScreenGrabber.h"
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

/// The part of the picture shown on the selection's screen that the selection covers, in device
/// pixels; null when that screen showed none.
QImage cut(const RegionSelection& selection, const QList<std::pair<QRect, QImage>>& shown) {
    for (const auto& [geometry, picture] : shown) {
        if (QRectF(geometry) != selection.screenFrame || picture.isNull())
            continue;
        const QRect display(geometry.topLeft(), picture.size());
        const std::optional<ScreenGrabber::Placement> placement =
            ScreenGrabber::place(selection, {display});
        if (!placement || placement->pixels.isEmpty())
            return {};
        return picture.copy(placement->pixels.translated(-geometry.topLeft()));
    }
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
        const std::optional<QList<QRect>> displays = source ? source->displays() : std::nullopt;
        const std::variant<QList<QImage>, ScreenFailure> pictures =
            displays ? source->captureDisplays(*displays) : ScreenFailure::unreadable;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [=] {
                const std::shared_ptr<int> current = generation.lock();
                if (!current || *current != asked) {
                    completion({});
                    return;
                }
                // Without a picture there is nothing to drag over: the capture says why.
                if (const ScreenFailure* failure = std::get_if<ScreenFailure>(&pictures)) {
                    completion({std::nullopt, {}, *failure});
                    return;
                }
                std::vector<SelectionPanel*> panels;
                auto shown = std::make_shared<QList<std::pair<QRect, QImage>>>();
                for (QScreen* screen : QGuiApplication::screens()) {
                    const QImage picture =
                        pictureOf(screen, *displays, std::get<QList<QImage>>(pictures));
                    panels.push_back(new SelectionPanel(screen, hint, picture));
                    shown->append({screen->geometry(), picture});
                }
                RegionPicker::pick(std::move(panels), [completion,
                                                       shown](const std::optional<RegionSelection>&
                                                                  picked) {
                    completion({picked, picked ? cut(*picked, *shown) : QImage(), std::nullopt});
                });
            },
            Qt::QueuedConnection);
    });
}

} // namespace velquin
