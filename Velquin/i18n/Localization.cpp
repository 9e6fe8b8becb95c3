/*
 * Chooses the interface language, loads its texts into the application and finds data files
 * installed with the program. The choice depends only on the two lists passed in; installing then
 * records the code and loads Qt's table, then Velquin's own, found through dataFilePath(). The
 * current code and both translators are statics shared by the whole process.
 */
#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTranslator>

namespace velquin {

namespace {
QString& currentLanguage() {
    static QString code = QStringLiteral("en");
    return code;
}

QString languagePart(const QString& tag) {
    // Keeps what precedes the first separator: "de_AT.UTF-8" gives "de", "FR" gives "fr".
    return tag.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0).toLower();
}
} // namespace

QString text(const char* key) {
    // An id without a translation comes back as the id itself.
    return qtTrId(key);
}

const QStringList& interfaceLanguages() {
    static const QStringList codes{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("es"),
                                   QStringLiteral("de")};
    return codes;
}

QString chooseInterfaceLanguage(const QStringList& forced, const QStringList& desktopLanguages) {
    // Only the first forced tag counts. With "it" forced and a desktop list of "pt-BR", "es-MX",
    // the result is "es".
    if (!forced.isEmpty() && interfaceLanguages().contains(languagePart(forced.first())))
        return languagePart(forced.first());
    for (const QString& tag : desktopLanguages) {
        const QString code = languagePart(tag);
        if (interfaceLanguages().contains(code))
            return code;
    }
    return QStringLiteral("en");
}

bool installInterfaceLanguage(const QString& code) {
    // Recorded before any loading, so interfaceLanguage() reports this code even when the function
    // returns false.
    currentLanguage() = code;
    // Qt's own texts in the same language, among them the names of the keys as the language's
    // desktops write them ("Strg" in German), where the system has Qt's translations.
    static QTranslator qtTranslator;
    // Removed first, so that a repeated call does not keep the earlier language's Qt texts when
    // the new table is absent.
    QCoreApplication::removeTranslator(&qtTranslator);
    if (qtTranslator.load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    const QString path = dataFilePath(QStringLiteral("translations/velquin_%1.qm").arg(code));
    if (path.isEmpty())
        return false;
    // Static because Qt does not take ownership of an installed translator.
    static QTranslator translator;
    if (!translator.load(path))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

QString interfaceLanguage() {
    return currentLanguage();
}

QString dataFilePath(const QString& relativePath) {
    const QString besideProgram = QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/../share/velquin/") + relativePath;
    if (QFileInfo::exists(besideProgram))
        return QDir::cleanPath(besideProgram);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("velquin/") + relativePath);
}

} // namespace velquin
