// Which back end serves each facility on the Wayland desktops people use, from what each
// session offers; and what VELQUIN_BACKENDS may force.

#include "app/BackEndChoice.h"

#include <QtTest>

using namespace velquin::backEndChoice;

// QTest::addColumn and QFETCH need a type that QMetaType knows, so the types of this header that
// serve as data columns are declared here, at global scope as the macro requires.
Q_DECLARE_METATYPE(velquin::backEndChoice::WaylandFacts)
Q_DECLARE_METATYPE(velquin::backEndChoice::Typing)
Q_DECLARE_METATYPE(velquin::backEndChoice::Screen)
Q_DECLARE_METATYPE(velquin::backEndChoice::Shortcuts)
Q_DECLARE_METATYPE(velquin::backEndChoice::Clipboard)

namespace {

// Facts not set here keep the defaults of WaylandFacts, so this session has neither a virtual
// keyboard nor screencopy. A portal number of 0 stands for a portal that is not there.
WaylandFacts plasma(uint globalShortcuts) {
    WaylandFacts facts;
    facts.desktops = {"KDE"};
    facts.dataControl = true;
    facts.remoteDesktopPortal = 2;
    facts.screenshotPortal = true;
    facts.globalShortcutsPortal = globalShortcuts;
    facts.kglobalaccel = true;
    return facts;
}

// Leaves dataControl unset, which is why the GNOME rows expect the clipboard from the portal or
// from xwayland.
WaylandFacts gnome(uint remoteDesktop, uint globalShortcuts, bool clipboard) {
    WaylandFacts facts;
    facts.desktops = {"GNOME"};
    facts.remoteDesktopPortal = remoteDesktop;
    facts.screenshotPortal = true;
    facts.globalShortcutsPortal = globalShortcuts;
    // Follows the portal's number: gnome(1, 0, false) gives false and gnome(2, 1, true) gives
    // true. A row in which the two must disagree changes the field afterwards.
    facts.gnomePortalKeepsShortcuts = globalShortcuts > 0;
    facts.clipboardPortal = clipboard;
    facts.gnomeShell = true;
    facts.gnomeCustomKeybindings = true;
    return facts;
}

// Sets both screencopy and the screenshot portal, so the rows show that screencopy is preferred,
// while a forced portal is still on offer. No remote desktop portal is set, so typing through the
// portal cannot be had here.
WaylandFacts wlroots(const QString& desktop, uint globalShortcuts) {
    WaylandFacts facts;
    facts.desktops = {desktop};
    facts.virtualKeyboard = true;
    facts.screencopy = true;
    facts.dataControl = true;
    facts.screenshotPortal = true;
    facts.globalShortcutsPortal = globalShortcuts;
    return facts;
}

} // namespace

// Each test function runs once per row of its _data function. The first set of rows leaves the
// choice to choose(), the second passes a forcing text as well.
class BackEndChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void eachDesktop_data() {
        QTest::addColumn<WaylandFacts>("facts");
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<Shortcuts>("shortcuts");
        QTest::addColumn<Clipboard>("clipboard");
        QTest::newRow("Plasma 5.27") << plasma(0) << Typing::portal << Screen::portal
                                     << Shortcuts::kglobalaccel << Clipboard::dataControl;
        // Differs from the row above just in having a shortcuts portal; kglobalaccel is still
        // expected, so on KDE it goes before the portal.
        QTest::newRow("Plasma 6.3") << plasma(1) << Typing::portal << Screen::portal
                                    << Shortcuts::kglobalaccel << Clipboard::dataControl;
        QTest::newRow("GNOME 43") << gnome(1, 0, false) << Typing::portal << Screen::portal
                                  << Shortcuts::gnomeKeybindings << Clipboard::xwayland;
        QTest::newRow("GNOME 48") << gnome(2, 1, true) << Typing::portal << Screen::portal
                                  << Shortcuts::portal << Clipboard::portal;
        QTest::newRow("GNOME 50") << gnome(2, 2, true) << Typing::portal << Screen::portal
                                  << Shortcuts::portal << Clipboard::portal;
        // With 0 for the shortcuts portal nothing can register keys, and they are left to the
        // compositor. The next row has 1 and gets the portal.
        QTest::newRow("sway") << wlroots("sway", 0) << Typing::virtualKeyboard << Screen::screencopy
                              << Shortcuts::compositor << Clipboard::dataControl;
        QTest::newRow("a wlroots desktop whose portal keeps shortcuts")
            << wlroots("Hyprland", 1) << Typing::virtualKeyboard << Screen::screencopy
            << Shortcuts::portal << Clipboard::dataControl;
        // Keybindings do not depend on a portal, so shortcuts are served even while typing and
        // screen have no back end.
        WaylandFacts late = gnome(0, 0, false);
        late.screenshotPortal = false;
        QTest::newRow("GNOME before its portal comes")
            << late << Typing::none << Screen::none << Shortcuts::gnomeKeybindings
            << Clipboard::xwayland;
        // The presence of kglobalaccel is not enough to choose it: on this desktop the portal
        // still wins.
        WaylandFacts foreignKeys = gnome(2, 1, true);
        foreignKeys.kglobalaccel = true;
        QTest::newRow("kglobalaccel started under GNOME by a KDE application")
            << foreignKeys << Typing::portal << Screen::portal << Shortcuts::portal
            << Clipboard::portal;
        // A shortcuts portal numbered 1 is there, but GNOME does not keep its shortcuts, so the
        // keybindings are taken instead.
        WaylandFacts otherBackEnd = gnome(2, 1, true);
        otherBackEnd.gnomePortalKeepsShortcuts = false;
        QTest::newRow("GNOME whose shortcuts portal is another desktop's")
            << otherBackEnd << Typing::portal << Screen::portal << Shortcuts::gnomeKeybindings
            << Clipboard::portal;
        WaylandFacts bare;
        bare.desktops = {"weston"};
        QTest::newRow("no portal at all")
            << bare << Typing::none << Screen::none << Shortcuts::compositor << Clipboard::xwayland;
        // The clipboard portal is on offer, yet it counts just together with portal typing; with
        // remoteDesktopPortal at 0 both fall away, and the clipboard goes to xwayland.
        WaylandFacts consentless = gnome(2, 1, true);
        consentless.remoteDesktopPortal = 0;
        QTest::newRow("a clipboard portal without typing gives no clipboard")
            << consentless << Typing::none << Screen::portal << Shortcuts::portal
            << Clipboard::xwayland;
    }
    void eachDesktop() {
        QFETCH(WaylandFacts, facts);
        QFETCH(Typing, typing);
        QFETCH(Screen, screen);
        QFETCH(Shortcuts, shortcuts);
        QFETCH(Clipboard, clipboard);
        const Choice choice = choose(facts);
        // Comparing names instead of enum values makes a failure print which back end was chosen.
        QCOMPARE(name(choice.typing), name(typing));
        QCOMPARE(name(choice.screen), name(screen));
        QCOMPARE(name(choice.shortcuts), name(shortcuts));
        QCOMPARE(name(choice.clipboard), name(clipboard));
        // Warnings belong to forcing, so a choice without it has none. A reason is given for each
        // facility, even where the result is none.
        QVERIFY(choice.warnings.isEmpty());
        for (const QString& why :
             {choice.typingWhy, choice.screenWhy, choice.shortcutsWhy, choice.clipboardWhy})
            QVERIFY(!why.isEmpty());
    }

    // The chosen column holds four names joined by spaces, in the order its comment gives. The
    // warned column holds one fragment for each expected warning, in order.
    void forcing_data() {
        QTest::addColumn<WaylandFacts>("facts");
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("chosen"); // typing screen shortcuts clipboard
        QTest::addColumn<QStringList>("warned");
        // Unforced, this session would get screencopy and portal shortcuts, so both entries change
        // something. The entries may come in any order and with a space after the comma.
        QTest::newRow("what the session offers")
            << wlroots("sway", 1) << "shortcuts:compositor, screen:portal"
            << "virtual-keyboard portal compositor data-control" << QStringList();
        QTest::newRow("kglobalaccel under GNOME, asked for") <<
            [] {
                WaylandFacts f = gnome(2, 1, true);
                f.kglobalaccel = true;
                return f;
            }() << "shortcuts:kglobalaccel"
                                                             << "portal portal kglobalaccel portal"
                                                             << QStringList();
        // A forced back end that is not on offer is dropped with a warning, and the facility keeps
        // what it would have had anyway.
        QTest::newRow("what the session lacks")
            << wlroots("sway", 0) << "typing:portal,clipboard:portal"
            << "virtual-keyboard screencopy compositor data-control"
            << QStringList{"does not offer portal for typing",
                           "does not offer portal for clipboard"};
        // Entries that cannot be read are reported before an unknown back end, though
        // "typing:telepathy" comes first in the text. The choice stays as for plasma(1) unforced.
        QTest::newRow("names that mean nothing")
            << plasma(1) << "typing:telepathy,mouse:usb,shortcuts"
            << "portal portal kglobalaccel data-control"
            << QStringList{"\"mouse:usb\" names no", "\"shortcuts\" names no",
                           "no back end \"telepathy\" for typing"};
        QTest::newRow("the portal's clipboard follows a forced portal typing")
            <<
            [] {
                WaylandFacts f = gnome(2, 1, true);
                f.virtualKeyboard = true;
                return f;
            }()
            << "typing:portal"
            << "portal portal portal portal" << QStringList();
    }
    void forcing() {
        QFETCH(WaylandFacts, facts);
        QFETCH(QString, forced);
        QFETCH(QString, chosen);
        QFETCH(QStringList, warned);
        const Choice choice = choose(facts, forced);
        QCOMPARE(QStringList({name(choice.typing), name(choice.screen), name(choice.shortcuts),
                              name(choice.clipboard)})
                     .join(' '),
                 chosen);
        // QCOMPARE leaves the function on a mismatch, so the loop below cannot index past the end
        // of choice.warnings.
        QCOMPARE(choice.warnings.size(), warned.size());
        for (qsizetype i = 0; i < warned.size(); ++i)
            QVERIFY2(choice.warnings[i].contains(warned[i]), qPrintable(choice.warnings[i]));
    }
};

// The facts are plain data, so no display or GUI application is needed.
QTEST_GUILESS_MAIN(BackEndChoiceTest)
#include "BackEndChoiceTest.moc"
