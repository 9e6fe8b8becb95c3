#pragma once

#include <QUrl>

class QMessageBox;

namespace velquin {

/// Tells the user that no program opened `url` (no browser installed, say), with a button that
/// copies the address so that it can be opened elsewhere. Returns the alert, shown.
QMessageBox* tellUnopenedAddress(const QUrl& url);

} // namespace velquin
