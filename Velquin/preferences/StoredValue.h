#pragma once

// How Velquin reads the values of its settings file, which the user may have edited by hand:
// a value of the wrong kind reads as absent, never as something else.

#include <QSettings>
#include <QStringList>
#include <optional>

namespace velquin::storedValue {

/// The stored text of a key, or empty when it holds anything but a text.
inline QString text(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

/// A list of strings as the store gives it back; a one-element list comes back as a plain text.
inline std::optional<QStringList> textList(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.isEmpty() ? QStringList() : QStringList{text};
    }
    return std::nullopt;
}

/// A stored Boolean: "true" and "yes" in any case, or a non-zero number; any other stored value
/// reads as false, and an absent one as `absent`.
inline bool flag(const QSettings& store, const QString& key, bool absent) {
    const QVariant value = store.value(key);
    if (!value.isValid())
        return absent;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0;
}

} // namespace velquin::storedValue
