#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace velquin {

/// The choice of recognition languages of the capture tab, as plain operations.
namespace CaptureLanguages {

/// A language's name in the interface language, first letter upper-cased by that language's
/// rules ("fr-FR" in German: "Französisch (Frankreich)"); the identifier itself when the name is
/// unknown.
QString displayName(const QString& identifier, const QString& interfaceLanguage);

/// The languages the list shows: the chosen ones the recognizer offers (in the chosen order),
/// then the others it offers (in its order); with a query, those whose name or identifier
/// contains it, whatever the case.
QStringList visibleLanguages(const QStringList& selected, const QStringList& available,
                             const QString& query,
                             const std::function<QString(const QString&)>& nameOf);

/// The chosen list after checking (`on`) or unchecking `identifier`: appended at the end, or
/// every occurrence removed; the last language cannot be removed.
QStringList toggled(const QStringList& selected, const QString& identifier, bool on);

} // namespace CaptureLanguages

} // namespace velquin
