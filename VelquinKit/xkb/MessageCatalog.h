#pragma once

#include <QHash>
#include <QString>

namespace velquin {

/// The translations of a GNU gettext catalogue (a .mo file), read without gettext: gettext
/// follows the process locale, and Velquin's interface language is a setting of its own.
///
/// Only plain look-ups: a plural entry answers for its singular with its first form, and
/// the header entry is left out.
class MessageCatalog {
public:
    /// A catalogue that translates nothing.
    MessageCatalog() = default;

    /// The catalogue in `data`; empty unless it is a whole, well-formed .mo file.
    static MessageCatalog fromData(const QByteArray& data);
    /// The catalogue in the file; empty when it cannot be read or is not one.
    static MessageCatalog fromFile(const QString& path);

    bool isEmpty() const { return translations_.isEmpty(); }
    qsizetype size() const { return translations_.size(); }
    /// The translation of exactly `original`; empty when the catalogue has none.
    QString translate(const QString& original) const { return translations_.value(original); }

private:
    QHash<QString, QString> translations_;
};

} // namespace velquin
