#pragma once

#include <QUrl>

namespace velquin {

/// Hands an address to the desktop (browser, file manager, ...).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Returns whether the desktop accepted the address.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace velquin
