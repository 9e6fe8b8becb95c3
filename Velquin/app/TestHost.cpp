#include "app/TestHost.h"

#include <QtGlobal>
#include <dlfcn.h>

namespace velquin {

bool isTestHost() {
    // QTest::qExec(QObject*, int, char**), present whenever the QtTest library is loaded.
    if (dlsym(RTLD_DEFAULT, "_ZN5QTest5qExecEP7QObjectiPPc"))
        return true;
    return qEnvironmentVariableIsSet(testHostVariable);
}

} // namespace velquin
