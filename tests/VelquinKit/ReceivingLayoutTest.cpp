// Which layout a run's receiving window reads keys with: the command's, else the rule for the
// focused window's application, else the settings'; each layout compiled once, and one this
// system cannot compile told once.

#include "typing/ReceivingLayout.h"
#include "TypingFakes.h"

#include <QTest>

using namespace velquin;

namespace {

std::optional<XkbLayoutName> name(const char* text) {
    return XkbLayoutName::parse(QString::fromLatin1(text));
}

} // namespace

class ReceivingLayoutTest : public QObject {
    Q_OBJECT

    fakes::FakeFocusedWindow window_;
    QStringList compiled_;

    // The returned object works on the fixture's own members: it holds this test's window, and its
    // compiler writes to compiled_, so the counts below show what the rule under test did.
    ReceivingLayout layouts() {
        return ReceivingLayout(window_, [this](const XkbLayoutName& layout) {
            compiled_ << layout.toString();
            std::optional<TargetKeys> keys;
            // "zz" plays the layout that cannot be compiled and gives nullopt. Other layouts get
            // keys that carry just their name, which is how chosen() tells which one won.
            if (layout.layout != "zz") {
                keys = TargetKeys{};
                keys->layout = layout.toString();
            }
            return keys;
        });
    }

    /// The layout a run would type with, "" for this computer's.
    static QString chosen(const KeyboardTyper::TargetChoice& choice) {
        const std::shared_ptr<const TargetKeys> keys = choice();
        return keys ? keys->layout : QString();
    }

private slots:
    // Runs before each test and each data row. The window and the compile log belong to the
    // fixture, so leftovers from one row would spoil the next one's counts.
    void init() {
        window_.set({});
        window_.asked = 0;
        compiled_.clear();
    }

    void theChoiceGoesCommandRuleSettings_data() {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("focused");
        QTest::addColumn<QString>("expected");
        const QStringList viewer{"virt-viewer", "Virt-viewer"};
        QTest::newRow("nothing: this computer's") << ""
                                                  << "" << QStringList{"xterm"} << "";
        QTest::newRow("the setting") << ""
                                     << "ch" << QStringList{"xterm", "XTerm"} << "ch";
        QTest::newRow("the rule for the focused window") << ""
                                                         << "ch" << viewer << "de(neo)";
        // The second rule is written in capitals and matches the second name of the window, not
        // the first: "ORG.REMMINA.REMMINA" against "org.remmina.Remmina" gives "fr".
        QTest::newRow("a rule by the class name, case aside")
            << ""
            << "" << QStringList{"remmina", "org.remmina.Remmina"} << "fr";
        QTest::newRow("the command's, over the rule") << "us"
                                                      << "ch" << viewer << "us";
        QTest::newRow("no window has the focus") << ""
                                                 << "" << QStringList{} << "";
    }
    void theChoiceGoesCommandRuleSettings() {
        QFETCH(QString, forced);
        QFETCH(QString, setting);
        QFETCH(QStringList, focused);
        QFETCH(QString, expected);
        // A rule pairs an application name with a layout and its variant: {"de", "neo"} comes out
        // as "de(neo)", and an empty variant leaves plain "fr".
        const QList<LayoutRule> rules{{"Virt-viewer", {"de", "neo"}},
                                      {"ORG.REMMINA.REMMINA", {"fr", {}}}};
        window_.set(focused);
        const ReceivingLayout receiving = layouts();
        QCOMPARE(chosen(receiving.choiceFor(XkbLayoutName::parse(forced),
                                            XkbLayoutName::parse(setting), rules)),
                 expected);
    }

    // With no rule to match, the focused window cannot change the result, so the setting "fr" must
    // win with the window's counter still at 0.
    void withoutRulesTheFocusedWindowIsNotAsked() {
        const ReceivingLayout receiving = layouts();
        QCOMPARE(chosen(receiving.choiceFor({}, name("fr"), {})), QString("fr"));
        QCOMPARE(window_.asked, 0);
    }

    // Two runs of the choice and a direct keys() call share one cache, so three uses leave a
    // single "fr" in the log.
    void eachLayoutIsCompiledOnce() {
        const ReceivingLayout receiving = layouts();
        const auto choice = receiving.choiceFor({}, name("fr"), {});
        QCOMPARE(chosen(choice), QString("fr"));
        QCOMPARE(chosen(choice), QString("fr"));
        QVERIFY(receiving.keys(*name("fr")));
        QCOMPARE(compiled_, QStringList{"fr"});
    }

    // The failure is remembered as well: three uses of "zz" compile it once and give null keys
    // each time. takeUnknown() hands the name over and empties its list, and the use after that
    // does not put it back.
    void aLayoutThisSystemLacksGivesThisComputersAndIsToldOnce() {
        ReceivingLayout receiving = layouts();
        const auto choice = receiving.choiceFor({}, name("zz"), {});
        QCOMPARE(chosen(choice), QString());
        QCOMPARE(chosen(choice), QString());
        QCOMPARE(receiving.takeUnknown(), QStringList{"zz"});
        QCOMPARE(chosen(choice), QString());
        QCOMPARE(receiving.takeUnknown(), QStringList{});
        QCOMPARE(compiled_, QStringList{"zz"});
    }
};

// The focused window and the compiler are both fakes, so a core application without a display will
// do.
QTEST_GUILESS_MAIN(ReceivingLayoutTest)
#include "ReceivingLayoutTest.moc"
