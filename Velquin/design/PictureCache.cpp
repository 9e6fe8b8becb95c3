/*
 * Draws pictures through a caller's function once and then serves them from a cache bounded in
 * bytes. A miss in picture() checks the size limit, draws into a fresh image and hands it to
 * insert(). Each instance enters itself in one static list when built and leaves it when
 * destroyed, which is how clearAll() reaches them. Returned pointers belong to the cache, so use
 * them before the next insertion or clear.
 */
#include "PictureCache.h"

#include <QPainter>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velquin {

namespace {

std::vector<PictureCache*>& caches() {
    static std::vector<PictureCache*> all;
    return all;
}

} // namespace

PictureCache::PictureCache(qsizetype maxBytes) : pictures_(maxBytes) {
    caches().push_back(this);
}

PictureCache::~PictureCache() {
    auto& all = caches();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const QImage* PictureCache::insert(const QByteArray& key, QImage picture) {
    const qsizetype cost = picture.sizeInBytes();
    auto* kept = new QImage(std::move(picture));
    pictures_.insert(key, kept, cost);
    // Looked up again because QCache deletes at once an object that costs more than the whole
    // cache; the caller then gets null, not a dangling pointer.
    return pictures_.object(key);
}

const QImage* PictureCache::picture(const QByteArray& key, const QSizeF& size, double density,
                                    const std::function<void(QPainter&)>& draw) {
    if (const QImage* kept = find(key))
        return kept;
    const QSize pixels(int(std::ceil(size.width() * density)),
                       int(std::ceil(size.height() * density)));
    if (!keeps(qint64(pixels.width()) * pixels.height() * 4))
        return nullptr;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved away.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    return insert(key, std::move(image));
}

double PictureCache::density(const QPainter& painter) {
    const double scale = std::sqrt(std::abs(painter.worldTransform().determinant()));
    // A scale of 1.2 gives ceil(2.4) / 2 = 1.5, and one below 1 counts as 1.
    return painter.device()->devicePixelRatioF() * std::ceil(std::max(1.0, scale) * 2) / 2;
}

void PictureCache::clearAll() {
    for (PictureCache* cache : caches())
        cache->clear();
}

} // namespace velquin
