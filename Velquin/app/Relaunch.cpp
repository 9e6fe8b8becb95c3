#include "app/Relaunch.h"

#include "app/SingleInstance.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace velquin {

bool relaunch(const QString& program) {
    QProcess process;
    process.setProgram(program);
    // The new instance waits until this one has left before it takes over.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(SingleInstance::awaitPreviousVariable),
                       QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

} // namespace velquin
