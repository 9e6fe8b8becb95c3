#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace velquin {

/// The cases of an enumeration, in their order, each with the key it is stored and passed by
/// ("fast", "oneSecond", "de"): what every stored enumeration needs, written once.
template <typename Enum, std::size_t N> class EnumTable {
public:
    using Entry = std::pair<Enum, const char*>;

    constexpr explicit EnumTable(std::array<Entry, N> entries) : entries_(entries) {}

    /// Every case, in order.
    constexpr std::array<Enum, N> all() const {
        std::array<Enum, N> cases{};
        for (std::size_t i = 0; i < N; ++i)
            cases[i] = entries_[i].first;
        return cases;
    }
    /// The key of `value`.
    QString key(Enum value) const {
        for (const Entry& entry : entries_) {
            if (entry.first == value)
                return QString::fromLatin1(entry.second);
        }
        return {};
    }
    /// The case of `key`, exactly as written; none for anything else.
    std::optional<Enum> fromKey(const QString& key) const {
        for (const Entry& entry : entries_) {
            if (key == QLatin1String(entry.second))
                return entry.first;
        }
        return std::nullopt;
    }

private:
    std::array<Entry, N> entries_;
};

} // namespace velquin
