// Velquin's windows as a screen reader finds them on the desktop's accessibility bus.

#include "AboutWindowController.h"
#include "AccessibilityBus.h"
#include "AccessibleTree.h"
#include "Localization.h"
#include "VersionText.h"
#include "WaitFor.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QtTest>

using namespace velquin;
using testing::AccessibleNode;
using testing::AccessibleTree;

namespace {
struct NoBrowser : UrlOpener {
    bool open(const QUrl&) override { return true; }
};

QString describe(const QList<AccessibleNode>& nodes) {
    QStringList lines;
    for (const AccessibleNode& node : nodes)
        lines << QStringLiteral("%1 [%2]").arg(node.name, node.role);
    return lines.join("; ");
}
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::AccessibilityBus> bus_;

    /// The tree once `name` is in it.
    std::optional<QList<AccessibleNode>> treeWith(const QString& name) {
        std::optional<QList<AccessibleNode>> nodes;
        (void)QTest::qWaitFor(
            [&] {
                nodes = AccessibleTree::read();
                return nodes && AccessibleTree::find(*nodes, name);
            },
            20000);
        return nodes;
    }

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        bus_ = std::make_unique<testing::AccessibilityBus>();
        QVERIFY(bus_->ready());
    }

    void theAboutWindowReadsOut() {
        NoBrowser browser;
        AboutWindowController about(browser);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(about.window()));
        const auto nodes = treeWith(text("about.tagline"));
        QVERIFY(nodes);
        QVERIFY2(AccessibleTree::find(*nodes, "Velquin", "label"), qPrintable(describe(*nodes)));
        QVERIFY2(AccessibleTree::find(*nodes, text("about.tagline"), "label"),
                 qPrintable(describe(*nodes)));
        QVERIFY2(AccessibleTree::find(*nodes, versionText()), qPrintable(describe(*nodes)));
        const auto link = AccessibleTree::find(*nodes, "Norvale");
        QVERIFY2(link, qPrintable(describe(*nodes)));
        QVERIFY(link->has(AccessibleNode::focusable));
        about.window()->close();
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
