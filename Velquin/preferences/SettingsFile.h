#pragma once

#include <QString>
#include <optional>

class QSettings;

namespace velquin::settingsFile {

/// Why the settings could not reach their file.
struct SaveFailure {
    enum class Kind { folderMissing, folderReadOnly, fileReadOnly, diskFull, notWritten };
    Kind kind = Kind::notWritten;
    /// The folder or the file concerned.
    QString path;
    friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

/// Writes what `store` holds to its file, and says whether it got there.
///
/// Never through a symbolic link: QSettings saves through QSaveFile, which writes to the file a
/// link leads to, so a settings file linked to any other file would replace that file's content.
/// A link is first replaced by a file of Velquin's own with what the link led to (read as the
/// store read it), and only then written. Whether the write reached the file is told by the file
/// itself, a new one after every save: QSettings keeps its first error for good and says nothing
/// of later ones.
std::optional<SaveFailure> save(QSettings& store);

/// The failure in the user's words, for the settings window and a notification.
QString describe(const SaveFailure& failure);

} // namespace velquin::settingsFile
