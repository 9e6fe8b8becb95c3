// The menu offered to panels: how its items are described, in the names each panel's toolkit
// reads. Panels reading it over the bus are in the tray's end-to-end test.

#include "freedesktop/DBusMenuExporter.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QtTest>

using namespace velquin;
using KeyNames = DBusMenuExporter::KeyNames;

// Lets the enum be a column of test data. The macro has to stand outside any namespace, hence the
// full name.
Q_DECLARE_METATYPE(velquin::DBusMenuExporter::KeyNames)

class DBusMenuExporterTest : public QObject {
    Q_OBJECT

private slots:
    void shortcutNames_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<KeyNames>("names");
        // One inner list for each key press of a sequence; the rows here have a single press.
        QTest::addColumn<QList<QStringList>>("expected");
        const QKeySequence comma(Qt::CTRL | Qt::Key_Comma);
        QTest::newRow("GTK: punctuation by keysym name")
            << comma << KeyNames::gtk << QList<QStringList>{{"Control", "comma"}};
        QTest::newRow("Qt: punctuation as it is")
            << comma << KeyNames::qt << QList<QStringList>{{"Control", ","}};
        // Unlike the comma, plus is spelled out under Qt's names as well.
        QTest::newRow("plus, named for both")
            << QKeySequence(Qt::CTRL | Qt::Key_Plus) << KeyNames::qt
            << QList<QStringList>{{"Control", "plus"}};
        // The flags are combined without an order, so the order of the names is the exporter's:
        // Alt, Shift, Super. Meta is called Super.
        QTest::newRow("every modifier, a function key")
            << QKeySequence(Qt::META | Qt::SHIFT | Qt::ALT | Qt::Key_F5) << KeyNames::gtk
            << QList<QStringList>{{"Alt", "Shift", "Super", "F5"}};
        QTest::newRow("letters") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V) << KeyNames::gtk
                                 << QList<QStringList>{{"Control", "Alt", "V"}};
        QTest::newRow("GTK: page keys")
            << QKeySequence(Qt::Key_PageDown) << KeyNames::gtk << QList<QStringList>{{"Page_Down"}};
    }
    void shortcutNames() {
        QFETCH(QKeySequence, keys);
        QFETCH(KeyNames, names);
        QFETCH(QList<QStringList>, expected);
        QCOMPARE(DBusMenuExporter::shortcutNames(keys, names), expected);
    }

    void theDesktopsToolkit_data() {
        QTest::addColumn<QString>("currentDesktop");
        QTest::addColumn<KeyNames>("expected");
        QTest::newRow("KDE Plasma") << "KDE" << KeyNames::qt;
        QTest::newRow("LXQt") << "LXQt" << KeyNames::qt;
        QTest::newRow("Xfce") << "XFCE" << KeyNames::gtk;
        // The variable can hold several names separated by colons.
        QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << KeyNames::gtk;
        QTest::newRow("none said") << "" << KeyNames::gtk;
    }
    void theDesktopsToolkit() {
        QFETCH(QString, currentDesktop);
        QFETCH(KeyNames, expected);
        QCOMPARE(DBusMenuExporter::keyNamesFor(currentDesktop), expected);
    }

    void anItemsProperties() {
        QMenu menu;
        QAction* save = menu.addAction("&Save_as && more");
        // Qt marks the access key with & and writes a plain one as &&; the menu protocol uses _
        // and __. So &S becomes _S, the underscore in Save_as is doubled, and && becomes a single
        // &.
        QCOMPARE(DBusMenuExporter::properties(save).value("label").toString(),
                 QString("_Save__as & more"));
        // An enabled item is the protocol's default and is left out; the property appears once it
        // differs.
        QVERIFY(!DBusMenuExporter::properties(save).contains("enabled"));
        save->setEnabled(false);
        save->setVisible(false);
        QCOMPARE(DBusMenuExporter::properties(save).value("enabled"), QVariant(false));
        QCOMPARE(DBusMenuExporter::properties(save).value("visible"), QVariant(false));
        QCOMPARE(DBusMenuExporter::properties(menu.addSeparator()).value("type").toString(),
                 QString("separator"));
        // Has the menu as parent but lives on the stack: declared after the menu, it is destroyed
        // first and leaves the menu's children, so it is not deleted twice.
        QActionGroup group(&menu);
        QAction* choice = menu.addAction("Fast");
        choice->setCheckable(true);
        choice->setChecked(true);
        QCOMPARE(DBusMenuExporter::properties(choice).value("toggle-type").toString(),
                 QString("checkmark"));
        // Action groups are exclusive by default, which turns the same action from a checkmark
        // into a radio item.
        group.addAction(choice);
        QCOMPARE(DBusMenuExporter::properties(choice).value("toggle-type").toString(),
                 QString("radio"));
        QCOMPARE(DBusMenuExporter::properties(choice).value("toggle-state"), QVariant(1));
        QMenu* submenu = menu.addMenu("History");
        // A submenu appears in its parent as an action, and that action carries the property.
        QCOMPARE(DBusMenuExporter::properties(submenu->menuAction())
                     .value("children-display")
                     .toString(),
                 QString("submenu"));
    }
};

// Menus are widgets, so a full QApplication is needed.
QTEST_MAIN(DBusMenuExporterTest)
#include "DBusMenuExporterTest.moc"
