#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <functional>

class QPainter;
class QSizeF;

namespace velquin {

/// Pictures drawn once and copied after, by a key naming what they show; shared by every window.
class PictureCache {
public:
    explicit PictureCache(qsizetype maxBytes);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// Whether a picture of this many bytes is worth keeping (small beside the whole cache).
    bool keeps(qint64 bytes) const { return bytes <= pictures_.maxCost() / 4; }
    const QImage* find(const QByteArray& key) const { return pictures_.object(key); }
    /// Keeps `picture` and returns it.
    const QImage* insert(const QByteArray& key, QImage picture);
    /// The picture under `key`, drawn the first time by `draw` (antialiased) into a transparent
    /// image of `size` logical units at `density`; none when it is too large to keep, and the
    /// caller draws directly.
    const QImage* picture(const QByteArray& key, const QSizeF& size, double density,
                          const std::function<void(QPainter&)>& draw);

    /// The density a picture shows at under `painter`: the device's, times the painter's own
    /// scale in half steps (a shape growing under the pointer is drawn from a sharper picture).
    static double density(const QPainter& painter);
    void clear() { pictures_.clear(); }
    qsizetype bytes() const { return pictures_.totalCost(); }

    /// Empties every cache (when no window shows, nothing needs them).
    static void clearAll();

private:
    QCache<QByteArray, QImage> pictures_;
};

} // namespace velquin
