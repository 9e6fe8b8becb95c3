#pragma once

#include <QString>
#include <optional>

namespace velquin {

/// A keyboard layout as XKB names it: the layout, and one of its variants or none.
struct XkbLayoutName {
    QString layout;  ///< "fr"
    QString variant; ///< "" or "bepo"

    /// "fr", or "fr(bepo)" with a variant: the form users write (setxkbmap's, and the command
    /// line's `--layout`).
    QString toString() const;
    /// "LAYOUT" or "LAYOUT(VARIANT)"; none for anything else: empty, white space, unbalanced or
    /// nested parentheses, an empty variant "fr()", and any character outside [A-Za-z0-9_-]
    /// (names reach xkbcommon's file lookup: nothing like "../" or "/" may pass).
    static std::optional<XkbLayoutName> parse(const QString& text);

    friend bool operator==(const XkbLayoutName&, const XkbLayoutName&) = default;
};

} // namespace velquin
