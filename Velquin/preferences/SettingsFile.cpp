#include "preferences/SettingsFile.h"

#include "i18n/Localization.h"
#include "platform/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>

namespace velquin::settingsFile {

namespace {

/// What tells one file at a path from the next: a save puts a new file there.
struct Identity {
    bool exists = false;
    bool link = false;
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};

Identity identityOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, S_ISLNK(status.st_mode), status.st_dev, status.st_ino};
}

/// Replaces the link at `path` by a regular file with what it leads to; false if it could not.
bool replaceLink(const QString& path) {
    QByteArray content;
    QFile linked(path);
    if (linked.exists() && linked.open(QIODevice::ReadOnly))
        content = linked.readAll(); // a link to nothing, or to what cannot be read: empty
    linked.close();
    QTemporaryFile copy(QFileInfo(path).absolutePath() + QStringLiteral("/.velquin-XXXXXX"));
    if (!copy.open() || copy.write(content) != content.size() || !copy.flush())
        return false;
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename() replaces the link itself, never what it leads to.
    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return false;
    copy.setAutoRemove(false);
    return true;
}

/// Why `path` could not be written, as far as the file system tells.
SaveFailure diagnose(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return {SaveFailure::Kind::folderMissing, folder};
    if (!folderInfo.isWritable())
        return {SaveFailure::Kind::folderReadOnly, folder};
    if (file.exists() && !file.isWritable())
        return {SaveFailure::Kind::fileReadOnly, path};
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < 64 * 1024)
        return {SaveFailure::Kind::diskFull, folder};
    return {SaveFailure::Kind::notWritten, path};
}

} // namespace

std::optional<SaveFailure> save(QSettings& store) {
    const QString path = store.fileName();
    if (identityOf(path).link) {
        if (!replaceLink(path)) {
            qCWarning(logPreferences) << "the settings file is a symbolic link that could not be"
                                         " replaced: not saved";
            return diagnose(path);
        }
        qCWarning(logPreferences) << "the settings file was a symbolic link: replaced by a file of"
                                     " Velquin's own before saving";
    }
    const Identity before = identityOf(path);
    store.sync();
    const Identity after = identityOf(path);
    if (after.exists && !after.link && after != before)
        return std::nullopt;
    // Nothing changed since the last save (the file stays as it was, or absent): only an error is
    // one. The status stays an error once there was one, and then only a new file tells a save
    // that worked.
    if (!after.link && after == before && store.status() == QSettings::NoError)
        return std::nullopt;
    const SaveFailure failure = diagnose(path);
    qCWarning(logPreferences) << "the settings could not be saved, kind" << int(failure.kind);
    return failure;
}

QString describe(const SaveFailure& failure) {
    const QString path = QDir::toNativeSeparators(failure.path);
    switch (failure.kind) {
    case SaveFailure::Kind::folderMissing:
        return text("settings.notSaved.folderMissing").arg(path);
    case SaveFailure::Kind::folderReadOnly:
        return text("settings.notSaved.folderReadOnly").arg(path);
    case SaveFailure::Kind::fileReadOnly:
        return text("settings.notSaved.fileReadOnly").arg(path);
    case SaveFailure::Kind::diskFull:
        return text("settings.notSaved.diskFull").arg(path);
    case SaveFailure::Kind::notWritten:
        break;
    }
    return text("settings.notSaved.notWritten").arg(path);
}

} // namespace velquin::settingsFile
