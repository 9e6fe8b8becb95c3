#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>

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
    void clear() { pictures_.clear(); }
    qsizetype bytes() const { return pictures_.totalCost(); }

    /// Empties every cache (when no window shows, nothing needs them).
    static void clearAll();

private:
    QCache<QByteArray, QImage> pictures_;
};

} // namespace velquin
