// The menu offered to panels: how its items are described, in the names each panel's toolkit
// reads, and what it answers over a real bus to callers of every kind, careless or hostile.
// The panels' own menu libraries read Velquin's menu in the panel menu test.

#include "freedesktop/DBusMenuExporter.h"
#include "DBusMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace velquin;
using KeyNames = DBusMenuExporter::KeyNames;

// Lets KeyNames be a column of test data, which travels through QVariant; it has to stand at
// global scope, before the first use in addColumn().
Q_DECLARE_METATYPE(velquin::DBusMenuExporter::KeyNames)

namespace {

/// The ids a caller names, `count` of them, cycling through `ids`.
QList<int> repeated(const QList<int>& ids, int count) {
    // For ids {5, 8} and a count of 5 this gives 5, 8, 5, 8, 5. With a count above zero, ids must
    // not be empty, since the index is taken modulo its size.
    QList<int> all;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all << ids[i % ids.size()];
    return all;
}

} // namespace

// A menu exported on a connection of the test's own, called through another as a panel does.
class DBusMenuExporterTest : public QObject {
    Q_OBJECT

    QMenu menu_;
    // The actions and the submenu belong to menu_ and live through all the tests, so a state that
    // one test leaves behind is what the next one finds.
    QAction* type_ = nullptr;
    QAction* about_ = nullptr;
    QMenu* history_ = nullptr;
    // A connection by an empty name, not connected to anything, until initTestCase() puts the real
    // one in its place.
    QDBusConnection bus_{QString()};
    std::unique_ptr<DBusMenuExporter> exporter_;

    // Addresses the exporter by the unique name of bus_, so no service name has to be registered.
    // The reply may be an error message; callers check its type.
    QDBusMessage call(const QString& method, const QVariantList& arguments) const {
        QDBusMessage message = QDBusMessage::createMethodCall(bus_.baseService(), "/menu",
                                                              "com.canonical.dbusmenu", method);
        message.setArguments(arguments);
        return testing::callAndWait(message);
    }
    // Asks for the whole tree, from the root 0 and with no limit of depth (-1), and looks the
    // label up in it. The tree is the second value of the reply. Gives -1 both when the call fails
    // and when no item has the label, so callers check the id before using it.
    int idOf(const QString& label) const {
        QDBusMessage reply = call("GetLayout", {0, -1, QStringList()});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return -1;
        const testing::MenuNode root =
            testing::readNode(qvariant_cast<QDBusArgument>(reply.arguments().at(1)));
        const testing::MenuNode* node = root.find(label);
        return node ? node->id : -1;
    }

private slots:
    void initTestCase() {
        // A method or signal Qt D-Bus cannot offer is skipped with a warning: none may be.
        QTest::failOnWarning(QRegularExpression("Skipped|Unregistered"));
        type_ = menu_.addAction("Type Clipboard");
        type_->setShortcut(QKeySequence("Ctrl+Alt+V"));
        history_ = menu_.addMenu("History");
        history_->addAction("first entry");
        menu_.addSeparator();
        about_ = menu_.addAction("About");
        // A private connection under a name of its own; cleanupTestCase() must close it by the
        // same name.
        bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "exporter");
        QVERIFY2(bus_.isConnected(), "no session bus");
        exporter_ = std::make_unique<DBusMenuExporter>(&menu_, bus_, "/menu");
    }

    void cleanupTestCase() {
        // The exporter goes while its connection is still open and before menu_, which it was
        // given a pointer to.
        exporter_.reset();
        QDBusConnection::disconnectFromBus("exporter");
    }

    // What the object says it offers is what the class declares for the bus.
    void everyMethodAndSignalIsOffered() {
        QDBusMessage introspect = QDBusMessage::createMethodCall(
            bus_.baseService(), "/menu", "org.freedesktop.DBus.Introspectable", "Introspect");
        const QDBusMessage reply = testing::callAndWait(introspect);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const QString xml = reply.arguments().value(0).toString();
        const QMetaObject& meta = DBusMenuExporter::staticMetaObject;
        QStringList missing;
        // Starting at methodOffset() leaves out what is inherited from QObject, so only the
        // exporter's own methods and signals are compared.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            // Only members marked scriptable are meant for the bus; the others may be missing from
            // the description.
            if (!(method.attributes() & QMetaMethod::Scriptable))
                continue;
            const QString kind = method.methodType() == QMetaMethod::Signal ? "signal" : "method";
            // The closing quote is part of the pattern, so a method is not taken as offered
            // because a longer name begins with its own.
            if (!xml.contains(QString("<%1 name=\"%2\"").arg(kind, method.name())))
                missing << method.name();
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not offered: " + missing.join(", ")));
    }

    void oneProperty_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("set") << "About"
                             << "label" << QVariant("About") << QString();
        // An enabled item leaves this property out of its description, as anItemsProperties()
        // shows; asked for by name, it still has to be answered, with the default.
        QTest::newRow("not set: its default") << "About"
                                              << "enabled" << QVariant(true) << QString();
        QTest::newRow("not set: no toggle") << "About"
                                            << "toggle-state" << QVariant(-1) << QString();
        QTest::newRow("the root") << ""
                                  << "children-display" << QVariant("submenu") << QString();
        QTest::newRow("unknown property")
            << "About"
            << "no-such-property" << QVariant() << "org.freedesktop.DBus.Error.InvalidArgs";
        QTest::newRow("unknown item")
            << "(none)"
            << "label" << QVariant() << "org.freedesktop.DBus.Error.InvalidArgs";
    }
    void oneProperty() {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        QFETCH(QString, error);
        // An empty label stands for the root, whose id is 0, and "(none)" for an id no item has.
        // Other labels are looked up, and a failed lookup gives -1, which the next line catches.
        const int id = label.isEmpty() ? 0 : label == "(none)" ? 99999 : idOf(label);
        QVERIFY(id >= 0);
        const QDBusMessage reply = call("GetProperty", {id, name});
        if (!error.isEmpty()) {
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), error);
            return;
        }
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The value comes wrapped in a D-Bus variant and is unwrapped before it is compared.
        QCOMPARE(qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant(), expected);
    }

    // A caller that names an item a hundred thousand times gets a reply of the menu's size, and
    // every item acts once: nothing near the bus's limit on a message, which would cost Velquin
    // its connection.
    void aHundredThousandIds_data() {
        QTest::addColumn<QString>("method");
        QTest::newRow("GetGroupProperties") << "GetGroupProperties";
        QTest::newRow("AboutToShowGroup") << "AboutToShowGroup";
        QTest::newRow("EventGroup") << "EventGroup";
    }
    void aHundredThousandIds() {
        QFETCH(QString, method);
        const int type = idOf("Type Clipboard"), history = idOf("History");
        QVERIFY(type > 0 && history > 0);
        // Two items, the root and an id that does not exist, each named 25000 times.
        const QList<int> ids = repeated({type, history, 0, 424242}, 100000);
        // Both spies stand before the call, so that nothing set off while waiting for the reply is
        // missed.
        QSignalSpy typed(type_, &QAction::triggered);
        QSignalSpy shown(history_, &QMenu::aboutToShow);
        QDBusMessage reply;
        if (method == "GetGroupProperties") {
            reply = call(method, {QVariant::fromValue(ids), QStringList()});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            const sni::MenuItemList items =
                qdbus_cast<sni::MenuItemList>(reply.arguments().value(0));
            QCOMPARE(items.size(), 2); // each known item once
        } else if (method == "AboutToShowGroup") {
            reply = call(method, {QVariant::fromValue(ids)});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            // The second list of the reply holds the ids not found: 424242 once, though it was
            // named 25000 times.
            QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().value(1)), QList<int>{424242});
            // The submenu is told just once that it is about to show.
            QCOMPARE(shown.size(), 1);
        } else {
            sni::MenuEventList events;
            for (const int id : ids)
                events << sni::MenuEvent{id, "clicked", QDBusVariant(0), 0};
            reply = call(method, {QVariant::fromValue(events)});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().value(0)), QList<int>{424242});
            // Waited for, since the action may be triggered only after the reply has been sent.
            QTRY_COMPARE_WITH_TIMEOUT(typed.size(), 1, 5000);
        }
        QVERIFY(bus_.isConnected());
        // Nothing more arrives later.
        QCoreApplication::processEvents();
        // At most one click: one after EventGroup, none after the other two methods. A repeat that
        // was merely delayed would show here.
        QVERIFY(typed.size() <= 1);
    }

    // Panels built on libdbusmenu-glib click through a group of events.
    void aGroupOfEvents() {
        QSignalSpy typed(type_, &QAction::triggered);
        QSignalSpy about(about_, &QAction::triggered);
        // Each event is the item's id, the kind of event, its data and a timestamp; the data and
        // the time are left at zero here.
        const sni::MenuEventList events{{idOf("Type Clipboard"), "clicked", QDBusVariant(0), 0},
                                        {idOf("About"), "clicked", QDBusVariant(0), 0}};
        const QDBusMessage reply = call("EventGroup", {QVariant::fromValue(events)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The reply lists the ids not found, so an empty list means that both were known.
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().value(0)), QList<int>());
        QTRY_COMPARE_WITH_TIMEOUT(typed.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(about.size(), 1, 5000);
        // A group that names no item at all is an error.
        const sni::MenuEventList unknown{{77777, "clicked", QDBusVariant(0), 0}};
        // Unknown ids among known ones are only listed in the reply, as aHundredThousandIds()
        // checks; the error is for a group in which none is known.
        QCOMPARE(call("EventGroup", {QVariant::fromValue(unknown)}).errorName(),
                 QString("org.freedesktop.DBus.Error.InvalidArgs"));
    }

    // A change of an item's properties alone is told as such, with only what changed.
    void propertyChanges_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QVariantMap>("updated");
        QTest::addColumn<QStringList>("removed");
        // The order of these rows matters: the first leaves About disabled, and the second needs
        // it so, because enabling an enabled action changes nothing and would send no signal.
        QTest::newRow("disabled") << false << QVariantMap{{"enabled", false}} << QStringList();
        // Enabled is the default, so going back to it is told as a property removed, not as one
        // updated to true.
        QTest::newRow("enabled again") << true << QVariantMap() << QStringList{"enabled"};
    }
    void propertyChanges() {
        QFETCH(bool, enabled);
        QFETCH(QVariantMap, updated);
        QFETCH(QStringList, removed);
        const int id = idOf("About"); // read, as a panel has
        QVERIFY(id > 0);
        // Spied on only after the layout has been read, so that just the signals of the change
        // below are counted.
        QSignalSpy layouts(exporter_.get(), &DBusMenuExporter::LayoutUpdated);
        QSignalSpy changes(exporter_.get(), &DBusMenuExporter::ItemsPropertiesUpdated);
        about_->setEnabled(enabled);
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 5000);
        // The signal carries two lists: items with their new values, then items with the names of
        // properties that went back to the default. Each row fills exactly one of them.
        const auto items = changes.at(0).at(0).value<sni::MenuItemList>();
        const auto keys = changes.at(0).at(1).value<sni::MenuItemKeysList>();
        QCOMPARE(items.size(), updated.isEmpty() ? 0 : 1);
        if (!items.isEmpty()) {
            QCOMPARE(items[0].id, id);
            QCOMPARE(items[0].properties, updated);
        }
        QCOMPARE(keys.size(), removed.isEmpty() ? 0 : 1);
        if (!keys.isEmpty()) {
            QCOMPARE(keys[0].id, id);
            QCOMPARE(keys[0].properties, removed);
        }
        // A change of properties alone must not make the panel read the whole layout again.
        QCOMPARE(layouts.size(), 0);
    }

    // Items that come or go make the panel read the menu again.
    void anItemAdded() {
        QSignalSpy layouts(exporter_.get(), &DBusMenuExporter::LayoutUpdated);
        // Added to the submenu, not to the top level, so changes further down have to be noticed
        // as well.
        QAction* added = history_->addAction("second entry");
        // Waiting here, before the item is deleted, keeps the two changes apart: each has to bring
        // a signal of its own.
        QTRY_COMPARE_WITH_TIMEOUT(layouts.size(), 1, 5000);
        delete added;
        QTRY_COMPARE_WITH_TIMEOUT(layouts.size(), 2, 5000);
    }

    void shortcutNames_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<KeyNames>("names");
        // The outer list has one entry for each key combination of the sequence; the inner one
        // holds the modifiers and then the key.
        QTest::addColumn<QList<QStringList>>("expected");
        const QKeySequence comma(Qt::CTRL | Qt::Key_Comma);
        QTest::newRow("GTK: punctuation by keysym name")
            << comma << KeyNames::gtk << QList<QStringList>{{"Control", "comma"}};
        QTest::newRow("Qt: punctuation as it is")
            << comma << KeyNames::qt << QList<QStringList>{{"Control", ","}};
        // Unlike the comma, the plus is spelled out even with the Qt names.
        QTest::newRow("plus, named for both")
            << QKeySequence(Qt::CTRL | Qt::Key_Plus) << KeyNames::qt
            << QList<QStringList>{{"Control", "plus"}};
        // The modifiers come out in a fixed order, whatever order they were given in: Control,
        // Alt, Shift, Super. Qt's META is named Super.
        QTest::newRow("every modifier, a function key")
            << QKeySequence(Qt::META | Qt::SHIFT | Qt::ALT | Qt::Key_F5) << KeyNames::gtk
            << QList<QStringList>{{"Alt", "Shift", "Super", "F5"}};
        QTest::newRow("letters") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V) << KeyNames::gtk
                                 << QList<QStringList>{{"Control", "Alt", "V"}};
        // Without modifiers the list holds the key alone, by its keysym name with the underscore.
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
        // The value can be a list separated by colons.
        QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << KeyNames::gtk;
        // With no desktop named, the GTK names are the fallback.
        QTest::newRow("none said") << "" << KeyNames::gtk;
    }
    void theDesktopsToolkit() {
        QFETCH(QString, currentDesktop);
        QFETCH(KeyNames, expected);
        QCOMPARE(DBusMenuExporter::keyNamesFor(currentDesktop), expected);
    }

    void anItemsProperties() {
        QMenu menu;
        // The label needs three conversions: Qt marks the access key with &, the menu protocol
        // with _. So &S becomes _S, the plain underscore is doubled to stay visible, and &&
        // becomes a single &.
        QAction* save = menu.addAction("&Save_as && more");
        QCOMPARE(DBusMenuExporter::properties(save).value("label").toString(),
                 QString("_Save__as & more"));
        // Properties at their default are left out; enabled and visible appear only once they are
        // false.
        QVERIFY(!DBusMenuExporter::properties(save).contains("enabled"));
        save->setEnabled(false);
        save->setVisible(false);
        QCOMPARE(DBusMenuExporter::properties(save).value("enabled"), QVariant(false));
        QCOMPARE(DBusMenuExporter::properties(save).value("visible"), QVariant(false));
        QCOMPARE(DBusMenuExporter::properties(menu.addSeparator()).value("type").toString(),
                 QString("separator"));
        // Being in a group is what turns the mark from a checkmark into a radio button: the same
        // action is described before and after it joins.
        QActionGroup group(&menu);
        QAction* choice = menu.addAction("Fast");
        choice->setCheckable(true);
        choice->setChecked(true);
        QCOMPARE(DBusMenuExporter::properties(choice).value("toggle-type").toString(),
                 QString("checkmark"));
        group.addAction(choice);
        QCOMPARE(DBusMenuExporter::properties(choice).value("toggle-type").toString(),
                 QString("radio"));
        QCOMPARE(DBusMenuExporter::properties(choice).value("toggle-state"), QVariant(1));
        QMenu* submenu = menu.addMenu("History");
        // A submenu is described through the action that opens it, and this property tells the
        // panel that there are children to ask for.
        QCOMPARE(DBusMenuExporter::properties(submenu->menuAction())
                     .value("children-display")
                     .toString(),
                 QString("submenu"));
    }
};

// Not the guiless variant: QMenu is a widget and needs a QApplication, which this macro creates
// before the test object and its menu_ member.
QTEST_MAIN(DBusMenuExporterTest)
#include "DBusMenuExporterTest.moc"
