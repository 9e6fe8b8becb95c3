#pragma once

#include "xkb/MessageCatalog.h"
#include "xkb/XkbLayoutName.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace velquin {

/// The keyboard layouts and variants xkeyboard-config describes (its "evdev" rules, exotic
/// ones included), with their names in the interface language from xkeyboard-config's own
/// translations.
///
/// Not thread-safe: one thread at a time (translations are loaded on first use).
class XkbLayoutRegistry {
public:
    struct Entry {
        XkbLayoutName name;
        /// xkeyboard-config's description, in English ("French (AZERTY)", "German (no dead
        /// keys)").
        QString description;
    };

    /// A registry that knows no layout.
    XkbLayoutRegistry() = default;

    /// Reads the system's registry; empty when it cannot be read. Blocks for a moment: call it
    /// once. `catalogueFolder` holds the translations, as LANGUAGE/LC_MESSAGES/*.mo.
    static XkbLayoutRegistry
    load(const QString& catalogueFolder = QStringLiteral("/usr/share/locale"));

    /// Every layout, then its variants right after it; layouts by description, and the
    /// variants of each by description, in English.
    const QList<Entry>& entries() const { return entries_; }
    std::optional<Entry> find(const XkbLayoutName& name) const;
    /// The entry's description in `language` ("fr", "en", "es", "de"; "fr_CA" falls back to
    /// "fr"): xkeyboard-config's own translation of it, else the English description; the name
    /// itself ("fr(bepo)") when the registry does not know it.
    QString displayName(const XkbLayoutName& name, const QString& language) const;

private:
    MessageCatalog catalogue(const QString& language) const;

    QString catalogueFolder_;
    QList<Entry> entries_;
    /// The index in `entries_` of each name, as `XkbLayoutName::toString()` gives it.
    QHash<QString, qsizetype> index_;
    mutable QHash<QString, MessageCatalog> catalogues_;
};

} // namespace velquin
