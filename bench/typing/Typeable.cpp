// Prints the text of FILE without the characters the layout LAYOUT has no keys for, as the
// typer sees them: velquin-typeable LAYOUT[(VARIANT)] FILE
// The guest benchmark types, for each guest layout, the part of the corpus that layout can type.

#include "typing/TypedText.h"
#include "xkb/XkbLayoutName.h"
#include "xkb/XkbTargetKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace velquin;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velquin-typeable LAYOUT FILE\n");
        return 2;
    }
    const auto name = XkbLayoutName::parse(QString::fromLocal8Bit(argv[1]));
    const auto keys = name ? XkbTargetKeys::compile(name->layout, name->variant) : std::nullopt;
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!keys || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velquin-typeable: no such layout or file\n");
        return 2;
    }
    const QString text = QString::fromUtf8(file.readAll()).replace("\r\n", "\n");
    const QStringList lacking = keys->lacking(text);
    QString kept;
    TypedText::Clusters clusters(text);
    for (QStringView cluster = clusters.next(); !cluster.isEmpty(); cluster = clusters.next())
        if (!lacking.contains(cluster.toString()) && !TypedText::isSkipped(cluster))
            kept += cluster;
    std::fputs(kept.toUtf8().constData(), stdout);
    return 0;
}
