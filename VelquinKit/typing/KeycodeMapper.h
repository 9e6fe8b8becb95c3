#pragma once

#include "platform/KeyboardLayout.h"
#include "typing/KeyStroke.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace velquin {

/// Which key, with which modifiers, types a character on the keyboard layout in use.
///
/// The table covers every character that one key produces under no modifier, Shift, AltGr or
/// Shift+AltGr; the first stroke found wins, keypad and dead keys are left out. It is built on the
/// main thread and read from the typer's thread: a build never holds the lock, only the swap does.
class KeycodeMapper {
public:
    using Table = QHash<char16_t, KeyStroke>;

    /// Follows the layout in use: builds from it now and again after every switch.
    explicit KeycodeMapper(KeyboardLayout& layout);
    /// Built once from a given layout; never changes afterwards.
    explicit KeycodeMapper(const KeyboardLayoutSource& source);
    ~KeycodeMapper();
    KeycodeMapper(const KeycodeMapper&) = delete;
    KeycodeMapper& operator=(const KeycodeMapper&) = delete;

    /// Builds a fresh table from `source` and publishes it whole. A missing source gives an empty
    /// table.
    void rebuild(const KeyboardLayoutSource* source);

    /// The stroke that types `character` (one user-perceived character, compared after NFC
    /// normalization), or none.
    std::optional<KeyStroke> stroke(const QString& character) const;

    /// The stroke whose key types exactly `character`, code point for code point: none for a
    /// character in another normalization form than the key's (a letter followed by a combining
    /// mark types differently from the precomposed letter a key produces).
    std::optional<KeyStroke> exactStroke(QStringView character) const;

    /// The table as it stands (for inspection).
    Table table() const;

    static Table buildTable(const KeyboardLayoutSource& source);

private:
    std::optional<KeyStroke> lookup(char16_t key) const;

    KeyboardLayout* followed_ = nullptr;
    QMetaObject::Connection following_;
    mutable std::mutex lock_;
    std::shared_ptr<const Table> table_;
};

} // namespace velquin
