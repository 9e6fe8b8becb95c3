#include "PictureCache.h"

#include <algorithm>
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
    return pictures_.object(key);
}

void PictureCache::clearAll() {
    for (PictureCache* cache : caches())
        cache->clear();
}

} // namespace velquin
