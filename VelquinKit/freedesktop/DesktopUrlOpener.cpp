#include "DesktopUrlOpener.h"

#include <QDesktopServices>

namespace velquin {

bool DesktopUrlOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace velquin
