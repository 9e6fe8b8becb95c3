/*
 * Picks one back end each for typing, screen, shortcuts and clipboard from what the session
 * offers, with a reason for each pick. choose() first decides by its own preference, then lets the
 * forced text override a pick through force(), which accepts only known names the session offers
 * and otherwise adds a warning. The clipboard is settled last because its portal depends on the
 * final typing choice.
 */
#include "app/BackEndChoice.h"

#include <QHash>
#include <optional>

namespace velquin::backEndChoice {

namespace {

/// The names of a facility's back ends, in the order of the enumeration.
template <typename E> struct Names;
// Names and values are matched by position alone, so a back end added to or moved in the
// enumeration must change here in the same way.
template <> struct Names<Typing> {
    static QStringList all() { return {"virtual-keyboard", "portal", "none"}; }
};
template <> struct Names<Screen> {
    static QStringList all() { return {"screencopy", "portal", "none"}; }
};
template <> struct Names<Shortcuts> {
    static QStringList all() { return {"kglobalaccel", "portal", "gnome", "compositor"}; }
};
template <> struct Names<Clipboard> {
    static QStringList all() { return {"data-control", "portal", "xwayland"}; }
};

// A value beyond the list gives an empty string, not a failure.
template <typename E> QString nameOf(E value) {
    return Names<E>::all().value(int(value));
}

// The match is exact, case included: for Typing, "portal" is index 1 and becomes the second value,
// while "Portal" gives none.
template <typename E> std::optional<E> parse(const QString& text) {
    const qsizetype index = Names<E>::all().indexOf(text);
    return index < 0 ? std::nullopt : std::optional<E>(E(index));
}

// The offered() overloads check a forced pick. Each switch has no default, so a compiler can warn
// of an unhandled value; the return after it covers numbers outside the enumeration.
bool offered(const WaylandFacts& facts, Typing typing) {
    switch (typing) {
    case Typing::virtualKeyboard:
        return facts.virtualKeyboard;
    case Typing::portal:
        return facts.remoteDesktopPortal > 0;
    case Typing::none:
        return true;
    }
    return false;
}

bool offered(const WaylandFacts& facts, Screen screen) {
    switch (screen) {
    case Screen::screencopy:
        return facts.screencopy;
    case Screen::portal:
        return facts.screenshotPortal;
    case Screen::none:
        return true;
    }
    return false;
}

bool offered(const WaylandFacts& facts, Shortcuts shortcuts) {
    switch (shortcuts) {
    case Shortcuts::kglobalaccel:
        return facts.kglobalaccel;
    case Shortcuts::portal:
        return facts.globalShortcutsPortal > 0;
    case Shortcuts::gnomeKeybindings:
        return facts.gnomeCustomKeybindings;
    case Shortcuts::compositor:
        return true;
    }
    return false;
}

bool offered(const WaylandFacts& facts, Clipboard clipboard, Typing typing) {
    switch (clipboard) {
    case Clipboard::dataControl:
        return facts.dataControl;
    // The only case that depends on another facility, which is why this overload also takes the
    // typing choice.
    case Clipboard::portal:
        // The portal's clipboard comes with the typing session, under its consent.
        return facts.clipboardPortal && typing == Typing::portal;
    case Clipboard::xwayland:
        return true;
    }
    return false;
}

/// Honours what `forced` asks for `facility`, where the session offers it.
template <typename E, typename Offered>
void force(const QHash<QString, QString>& forced, const char* facility, E& chosen, QString& why,
           QStringList& warnings, Offered isOffered) {
    // A facility that was not mentioned reads as empty here and keeps its automatic pick without a
    // warning.
    const QString asked = forced.value(QLatin1String(facility));
    if (asked.isEmpty())
        return;
    const std::optional<E> value = parse<E>(asked);
    if (!value) {
        // All texts go in through one arg() call, so a "%2" inside the user's own text is not
        // replaced in turn.
        warnings << QStringLiteral("VELQUIN_BACKENDS: no back end \"%1\" for %2 (%3)")
                        .arg(asked, QLatin1String(facility),
                             Names<E>::all().join(QStringLiteral(", ")));
        return;
    }
    if (!isOffered(*value)) {
        // Names the pick that stays in force, since `chosen` has not been touched yet.
        warnings << QStringLiteral("VELQUIN_BACKENDS: this session does not offer %1 for %2; "
                                   "%3 serves")
                        .arg(asked, QLatin1String(facility), nameOf(chosen));
        return;
    }
    // Pick and reason change together, so the reason always describes the back end in use.
    chosen = *value;
    why = QStringLiteral("asked for by VELQUIN_BACKENDS");
}

} // namespace

QString name(Typing typing) {
    return nameOf(typing);
}
QString name(Screen screen) {
    return nameOf(screen);
}
QString name(Shortcuts shortcuts) {
    return nameOf(shortcuts);
}
QString name(Clipboard clipboard) {
    return nameOf(clipboard);
}

Choice choose(const WaylandFacts& facts, const QString& forced) {
    Choice choice;
    const bool kde = facts.desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive);

    if (facts.virtualKeyboard) {
        choice.typing = Typing::virtualKeyboard;
        choice.typingWhy = QStringLiteral("the compositor offers a virtual keyboard");
    } else if (facts.remoteDesktopPortal > 0) {
        choice.typing = Typing::portal;
        // Any version above 0 is enough to use the portal; from 2 on the reason says that consent
        // is kept.
        choice.typingWhy = facts.remoteDesktopPortal >= 2
                               ? QStringLiteral("the RemoteDesktop portal, which keeps consent")
                               : QStringLiteral("the RemoteDesktop portal, which asks each time");
    } else {
        // Only the reason is set; the pick stays as Choice initialises it. The last branches for
        // screen, shortcuts and clipboard do the same.
        choice.typingWhy =
            QStringLiteral("neither a virtual keyboard nor the RemoteDesktop portal");
    }

    if (facts.screencopy) {
        choice.screen = Screen::screencopy;
        choice.screenWhy = QStringLiteral("the compositor offers screen copies");
    } else if (facts.screenshotPortal) {
        choice.screen = Screen::portal;
        choice.screenWhy = QStringLiteral("the Screenshot portal");
    } else {
        choice.screenWhy = QStringLiteral("neither screen copies nor the Screenshot portal");
    }

    // kglobalaccel only under KDE Plasma: a KDE application may start it elsewhere, where its
    // keys read as bound and never fire.
    if (facts.kglobalaccel && kde) {
        choice.shortcuts = Shortcuts::kglobalaccel;
        choice.shortcutsWhy = QStringLiteral("KDE Plasma's kglobalaccel");
    } else if (facts.globalShortcutsPortal > 0 &&
               (!facts.gnomeShell || facts.gnomePortalKeepsShortcuts)) {
        choice.shortcuts = Shortcuts::portal;
        choice.shortcutsWhy = QStringLiteral("the GlobalShortcuts portal");
    } else if (facts.gnomeCustomKeybindings && facts.gnomeShell) {
        choice.shortcuts = Shortcuts::gnomeKeybindings;
        choice.shortcutsWhy = QStringLiteral("GNOME's custom keybindings (no shortcuts portal)");
    } else {
        choice.shortcutsWhy = QStringLiteral("no shortcut service: the user binds the commands");
    }

    QHash<QString, QString> asked;
    // The form is "typing:portal, screen:none": pairs split at commas, blanks around names and
    // values dropped, empty pairs skipped.
    for (const QString& pair : forced.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString facility = pair.section(QLatin1Char(':'), 0, 0).trimmed();
        // Takes everything after the first colon, so "typing:a:b" asks for "a:b", which then fails
        // as an unknown name.
        const QString value = pair.section(QLatin1Char(':'), 1).trimmed();
        if (!QStringList{"typing", "screen", "shortcuts", "clipboard"}.contains(facility) ||
            value.isEmpty()) {
            choice.warnings << QStringLiteral("VELQUIN_BACKENDS: \"%1\" names no facility "
                                              "(typing, screen, shortcuts, clipboard) with a "
                                              "back end")
                                   .arg(pair.trimmed());
            // A bad pair costs only itself; the others still apply.
            continue;
        }
        // A facility named twice keeps the later value: "typing:none,typing:portal" asks for the
        // portal.
        asked.insert(facility, value);
    }
    // Must run before the clipboard is chosen, as it may change the typing pick that choice reads.
    force(asked, "typing", choice.typing, choice.typingWhy, choice.warnings,
          [&](Typing t) { return offered(facts, t); });
    force(asked, "screen", choice.screen, choice.screenWhy, choice.warnings,
          [&](Screen s) { return offered(facts, s); });
    force(asked, "shortcuts", choice.shortcuts, choice.shortcutsWhy, choice.warnings,
          [&](Shortcuts s) { return offered(facts, s); });

    // The clipboard last: the portal's comes with the typing session.
    if (facts.dataControl) {
        choice.clipboard = Clipboard::dataControl;
        choice.clipboardWhy = QStringLiteral("the compositor offers data control");
    } else if (offered(facts, Clipboard::portal, choice.typing)) {
        choice.clipboard = Clipboard::portal;
        choice.clipboardWhy = QStringLiteral("the Clipboard portal, with the typing session");
    } else {
        choice.clipboardWhy = QStringLiteral("neither data control nor the Clipboard portal");
    }
    // Judged against the final typing pick: "typing:none,clipboard:portal" gets a warning and the
    // clipboard chosen above stays.
    force(asked, "clipboard", choice.clipboard, choice.clipboardWhy, choice.warnings,
          [&](Clipboard c) { return offered(facts, c, choice.typing); });
    return choice;
}

} // namespace velquin::backEndChoice
