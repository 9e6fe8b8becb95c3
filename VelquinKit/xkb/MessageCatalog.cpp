#include "xkb/MessageCatalog.h"

#include <QByteArrayView>
#include <QFile>
#include <QtEndian>
#include <optional>

namespace velquin {

namespace {

// Catalogues of keyboard layouts take about 100 KB; a file much larger is not one of them.
constexpr qint64 largestFile = 8 * 1024 * 1024;
constexpr quint32 magic = 0x950412de;
constexpr qsizetype headerSize = 28;

class MoReader {
public:
    explicit MoReader(const QByteArray& data) : data_(data) {}

    /// Whether the file starts with the magic number, in either byte order.
    bool readMagic() {
        if (data_.size() < headerSize)
            return false;
        const quint32 value = qFromLittleEndian<quint32>(data_.constData());
        bigEndian_ = value == qbswap(magic);
        return value == magic || bigEndian_;
    }

    /// The 32-bit word at `offset`; none past the end.
    std::optional<quint64> word(quint64 offset) const {
        if (offset + 4 > quint64(data_.size()))
            return std::nullopt;
        const char* at = data_.constData() + offset;
        return bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
    }

    /// The `index`th string of the table at `table`, up to its first NUL (a plural entry's
    /// singular, or its first form); none when it does not lie whole within the file.
    std::optional<QByteArrayView> string(quint64 table, quint64 index) const {
        const auto length = word(table + 8 * index);
        const auto offset = word(table + 8 * index + 4);
        // Each string is followed by a NUL, which the length leaves out.
        if (!length || !offset || *offset + *length >= quint64(data_.size()) ||
            data_.at(qsizetype(*offset + *length)) != '\0')
            return std::nullopt;
        const QByteArrayView text(data_.constData() + *offset, qsizetype(*length));
        const qsizetype end = text.indexOf('\0');
        return end < 0 ? text : text.first(end);
    }

private:
    const QByteArray& data_;
    bool bigEndian_ = false;
};

} // namespace

MessageCatalog MessageCatalog::fromData(const QByteArray& data) {
    MoReader reader(data);
    if (!reader.readMagic())
        return {};
    const auto revision = reader.word(4);
    const auto count = reader.word(8);
    const auto originals = reader.word(12);
    const auto translations = reader.word(16);
    // Major revisions 0 and 1 have these tables alike; a later one may not.
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations)
        return {};
    const quint64 size = quint64(data.size());
    if (*originals + 8 * *count > size || *translations + 8 * *count > size)
        return {};

    MessageCatalog catalogue;
    catalogue.translations_.reserve(qsizetype(*count));
    for (quint64 i = 0; i < *count; ++i) {
        const auto original = reader.string(*originals, i);
        const auto translation = reader.string(*translations, i);
        if (!original || !translation)
            return {};
        // The header entry is no translation, and an entry that is not UTF-8 is left to
        // the original rather than shown garbled.
        if (original->isEmpty() || translation->isEmpty() || !original->isValidUtf8() ||
            !translation->isValidUtf8())
            continue;
        catalogue.translations_.insert(QString::fromUtf8(*original),
                                       QString::fromUtf8(*translation));
    }
    return catalogue;
}

MessageCatalog MessageCatalog::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read with a bound: the path may name a device that never ends.
    const QByteArray data = file.read(largestFile + 1);
    if (data.size() > largestFile)
        return {};
    return fromData(data);
}

} // namespace velquin
