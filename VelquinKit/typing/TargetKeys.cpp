#include "typing/TargetKeys.h"

#include "typing/TypedText.h"

namespace velquin {

std::optional<QList<KeyStroke>> TargetKeys::strokesFor(QStringView character) const {
    const QString composed = character.toString().normalized(QString::NormalizationForm_C);
    const QList<uint> points = composed.toUcs4();
    if (points.size() == 1) {
        if (const auto found = strokes.constFind(char32_t(points.first())); found != strokes.cend())
            return *found;
    }
    // A letter the layout has no key for may still type as its base and the combining marks
    // the layout has keys for; and a text written with combining marks finds the precomposed
    // letter above.
    QList<KeyStroke> sequence;
    for (const uint point :
         character.toString().normalized(QString::NormalizationForm_D).toUcs4()) {
        const auto found = strokes.constFind(char32_t(point));
        if (found == strokes.cend())
            return std::nullopt;
        sequence += *found;
    }
    if (sequence.isEmpty())
        return std::nullopt;
    return sequence;
}

std::optional<std::uint16_t> TargetKeys::modifierKey(Modifier modifier) const {
    std::uint16_t key = 0;
    switch (modifier) {
    case Modifier::shift:
        key = shiftKey;
        break;
    case Modifier::levelThree:
        key = levelThreeKey;
        break;
    case Modifier::levelFive:
        key = levelFiveKey;
        break;
    default:
        break;
    }
    return key ? std::optional(key) : std::nullopt;
}

QStringList TargetKeys::lacking(const QString& text) const {
    QStringList missing;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TypedText::Clusters clusters(plain);
    for (QStringView cluster = clusters.next(); !cluster.isEmpty(); cluster = clusters.next()) {
        if (TypedText::isSkipped(cluster))
            continue;
        if (cluster == u"\t"                  ? tabKey != 0
            : TypedText::isLineBreak(cluster) ? returnKey != 0
                                              : bool(strokesFor(cluster)))
            continue;
        const QString character = cluster.toString();
        if (!missing.contains(character))
            missing << character;
    }
    return missing;
}

} // namespace velquin
