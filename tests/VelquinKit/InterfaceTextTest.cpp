/*
 * Runs lines of interface text, with the mistakes of text recognition in them, through
 * InterfaceText::tidy and compares the result with what should be shown. The rows cover three
 * repairs: names and letters in key combinations, three dots that stand for an ellipsis, and an
 * arrow at the end that marks a submenu. Among them are lines that look similar but must come back
 * unchanged, so a looser rule in tidy shows up here as a failing row.
 */
#include "tesseract/InterfaceText.h"

#include <QtTest>

using namespace velquin;

class InterfaceTextTest : public QObject {
    Q_OBJECT

private slots:
    void tidy_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("shown");
        // Key names read with look-alike strokes.
        QTest::newRow("Ctri") << "Open File… Ctri+O"
                              << "Open File… Ctrl+O";
        // Here the l was read as two strokes, so the repaired name is one character shorter.
        QTest::newRow("Ctril") << "New Window Ctril+N"
                               << "New Window Ctrl+N";
        QTest::newRow("Ctr1 and Shlft") << "Save As Shift+Ctr1+S"
                                        << "Save As Shift+Ctrl+S";
        QTest::newRow("AIt") << "Close AIt+F4"
                             << "Close Alt+F4";
        QTest::newRow("German") << "Beenden Strg+Q"
                                << "Beenden Strg+Q";
        // The last plus is the key itself and the one before it the separator, so "Ctri++" is Ctrl
        // and "+"; the closing bracket is not part of it.
        QTest::newRow("plus key") << "Zoom In (Ctri++)"
                                  << "Zoom In (Ctrl++)";
        QTest::newRow("the last key stays") << "Ctrl+I"
                                            << "Ctrl+I";
        QTest::newRow("capital read small") << "Salir ctrl+Q"
                                            << "Salir Ctrl+Q";
        QTest::newRow("small letter key") << "Enregistrer sous… Maj+Ctrl+s"
                                          << "Enregistrer sous… Maj+Ctrl+S";
        // One letter read both small and capital becomes the single capital: "sS" gives "S".
        QTest::newRow("letter key read twice") << "Enregistrer Ctrl+sS"
                                               << "Enregistrer Ctrl+S";
        QTest::newRow("in brackets") << "Gras (Ctrl+g)"
                                     << "Gras (Ctrl+G)";
        // Only a single letter is raised to a capital; a last key with a longer name keeps its
        // spelling. Two combinations can share a line.
        QTest::newRow("named last key") << "Ctrl+Tab, Ctrl+Fin"
                                        << "Ctrl+Tab, Ctrl+Fin";
        // Not key combinations: left alone.
        QTest::newRow("names that are no keys") << "size+s"
                                                << "size+s";
        // Plus signs alone make no combination: what stands before them has to be the name of a
        // modifier key.
        QTest::newRow("arithmetic") << "x1+y2 = 4"
                                    << "x1+y2 = 4";
        QTest::newRow("C++") << "Written in C++ and Python"
                             << "Written in C++ and Python";
        QTest::newRow("words joined by +") << "Coffee+Tea bundle"
                                           << "Coffee+Tea bundle";
        // Ellipses.
        QTest::newRow("ellipsis at the end") << "Learn More..."
                                             << "Learn More…";
        // Dots become an ellipsis at the end of the text or right before a shortcut. In "Wait...
        // what?" ordinary words follow, so they stay.
        QTest::newRow("ellipsis before a shortcut") << "Save As... Shift+Ctrl+S"
                                                    << "Save As… Shift+Ctrl+S";
        // The space before the dots is kept.
        QTest::newRow("spaced ellipsis") << "Datei öffnen ... Strg+O"
                                         << "Datei öffnen … Strg+O";
        QTest::newRow("dots inside a sentence") << "Wait... what?"
                                                << "Wait... what?";
        QTest::newRow("dots in code") << "def f(*args, ...):"
                                      << "def f(*args, ...):";
        // Submenu arrows.
        QTest::newRow("submenu arrow") << "Open Recent >"
                                       << "Open Recent";
        QTest::newRow("guillemet arrow") << "Zuletzt geöffnet »"
                                         << "Zuletzt geöffnet";
        // A closing guillemet is taken for an arrow only when no opening one comes before it.
        QTest::newRow("closing quote") << "« Le bon sens »"
                                       << "« Le bon sens »";
        QTest::newRow("include") << "#include <vector>"
                                 << "#include <vector>";
        // An earlier "<" is enough to keep the ">", even with a space in front of it.
        QTest::newRow("comparison") << "if a <b >"
                                    << "if a <b >";
    }
    void tidy() {
        QFETCH(QString, read);
        QFETCH(QString, shown);
        QCOMPARE(InterfaceText::tidy(read), shown);
    }
};

QTEST_GUILESS_MAIN(InterfaceTextTest)
#include "InterfaceTextTest.moc"
