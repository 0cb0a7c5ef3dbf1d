#include "launchTrace.h"

#include <QFile>

void LaunchTrace::record(const QString &step)
{
    const QString path = qEnvironmentVariable("KAVIREL_LAUNCH_TRACE");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(step.toUtf8() + '\n');
}
