#pragma once

#include <QStringList>

namespace velquin {

/// `velquin --recognize`: prints the text of each image on standard output, in reading order,
/// with several files each under a "==> FILE <==" header; with the recognition languages stored
/// in the settings unless `languages` names others. Needs no display. Returns the exit status:
/// 1 when a file cannot be read or no language data is installed.
int recognizeFiles(const QStringList& files, const QStringList& languages);

} // namespace velquin
