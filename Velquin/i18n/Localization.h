#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace velquin {

/// The text of a key in the interface language.
QString text(const char* key);

/// The languages Velquin's interface speaks, by their codes.
const QStringList& interfaceLanguages();

/// The interface language for this run: the first forced code when it is one of ours, else the
/// first of the desktop's languages that is, else English.
QString chooseInterfaceLanguage(const QStringList& forced, const QStringList& desktopLanguages);

/// Loads the texts of one interface language for the rest of the process. Called once at launch;
/// the language never changes while the process runs. Returns false when its table is missing.
bool installInterfaceLanguage(const QString& code);

/// The interface language in use (English until one is installed).
QString interfaceLanguage();

/// A file installed with Velquin under share/velquin/, found next to the running program (the
/// installed or the build tree) or in the desktop's data folders; empty when there is none.
QString dataFilePath(const QString& relativePath);

} // namespace velquin
