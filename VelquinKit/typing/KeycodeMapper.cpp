/*
 * Turns a keyboard layout into a table from characters to key strokes and answers lookups from it.
 * buildTable() asks the layout what each key gives under each modifier combination, and tableKey()
 * brings both the produced and the requested characters to one form, so the two sides can match.
 * rebuild() swaps in a finished table under the lock, while lookup() takes a reference to the
 * current one and searches it unlocked.
 */
#include "KeycodeMapper.h"

#include <array>
#include <utility>

namespace velquin {

namespace {

using State = KeyboardLayoutSource::ModifierState;

// The order decides which stroke wins: a character that some key gives without modifiers is never
// typed with Shift or AltGr.
const std::array<std::pair<State, Modifiers>, 4> modifierCombinations{{
    {State::none, {}},
    {State::shift, Modifier::shift},
    {State::levelThree, Modifier::levelThree},
    {State::shiftLevelThree, Modifier::shift | Modifier::levelThree},
}};

bool isTypable(char16_t unit) {
    return unit >= 0x20 && unit != 0x7F && !QChar::isSurrogate(unit);
}

/// The table key of one character: its NFC form when that is a single BMP scalar.
std::optional<char16_t> tableKey(const QString& character) {
    if (character.size() == 1 && !character.front().isSurrogate() &&
        character.front().unicode() < 0x300)
        return character.front().unicode(); // Latin-1 and friends are their own NFC form
    // "e" followed by U+0301 becomes the single unit U+00E9 and can be looked up; "x" followed by
    // U+0301 has no precomposed form, stays two units and gets no key.
    const QString normalized = character.normalized(QString::NormalizationForm_C);
    if (normalized.size() != 1 || normalized.front().isSurrogate())
        return std::nullopt;
    return normalized.front().unicode();
}

} // namespace

KeycodeMapper::KeycodeMapper(KeyboardLayout& layout)
    : followed_(&layout), table_(std::make_shared<const Table>()) {
    const auto source = layout.current();
    rebuild(source.get());
    following_ = QObject::connect(&layout, &KeyboardLayout::changed, [this] {
        const auto current = followed_->current();
        // No layout reported: keep the table we have rather than lose every stroke.
        if (current)
            rebuild(current.get());
    });
}

KeycodeMapper::KeycodeMapper(const KeyboardLayoutSource& source)
    : table_(std::make_shared<const Table>(buildTable(source))) {}

KeycodeMapper::~KeycodeMapper() {
    // The connection has no receiver object to end it, so without this a later layout change would
    // call into a destroyed mapper.
    QObject::disconnect(following_);
}

KeycodeMapper::Table KeycodeMapper::buildTable(const KeyboardLayoutSource& source) {
    Table table;
    const QList<std::uint16_t> keyCodes = source.keyCodes();
    for (const auto& [state, modifiers] : modifierCombinations) {
        for (std::uint16_t keyCode : keyCodes) {
            if (source.isKeypadKey(keyCode))
                continue;
            const auto translation = source.translate(keyCode, state);
            if (!translation.succeeded || translation.deadKey || translation.text.size() != 1)
                continue;
            const char16_t unit = translation.text.front().unicode();
            if (!isTypable(unit))
                continue;
            const std::optional<char16_t> key = tableKey(translation.text);
            // Keys are tried in the source's order within a combination, so of two keys giving the
            // same character the earlier one stays.
            if (key && !table.contains(*key))
                table.insert(*key, KeyStroke{keyCode, modifiers});
        }
    }
    return table;
}

void KeycodeMapper::rebuild(const KeyboardLayoutSource* source) {
    auto fresh = std::make_shared<const Table>(source ? buildTable(*source) : Table());
    std::lock_guard guard(lock_);
    table_ = std::move(fresh);
}

std::optional<KeyStroke> KeycodeMapper::stroke(const QString& character) const {
    const std::optional<char16_t> key = tableKey(character);
    return key ? lookup(*key) : std::nullopt;
}

std::optional<KeyStroke> KeycodeMapper::exactStroke(QStringView character) const {
    if (character.size() != 1)
        return std::nullopt;
    // Its own NFC form, or the key would type another code point.
    const std::optional<char16_t> key = tableKey(character.toString());
    // U+212B (angstrom sign) normalizes to U+00C5: stroke() may find that key, but here the units
    // differ and the result is none.
    return key && *key == character.front().unicode() ? lookup(*key) : std::nullopt;
}

std::optional<KeyStroke> KeycodeMapper::lookup(char16_t key) const {
    std::shared_ptr<const Table> table;
    {
        // The copied pointer keeps this table alive if rebuild() replaces it during the search.
        std::lock_guard guard(lock_);
        table = table_;
    }
    const auto it = table->constFind(key);
    if (it == table->cend())
        return std::nullopt;
    return *it;
}

KeycodeMapper::Table KeycodeMapper::table() const {
    std::lock_guard guard(lock_);
    return *table_;
}

} // namespace velquin
