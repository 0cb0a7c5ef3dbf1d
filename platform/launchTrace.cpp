#include "launchTrace.h"

#include <QFile>
#include <chrono>

namespace {

void append(const char *variable, const QByteArray &line)
{
    const QString path = qEnvironmentVariable(variable);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line + '\n');
}

} // namespace

void LaunchTrace::record(const QString &step)
{
    append("KAVIREL_LAUNCH_TRACE", step.toUtf8());
    time(step);
}

void LaunchTrace::time(const QString &milestone)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    append("KAVIREL_LAUNCH_TIMES",
           QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + ' ' +
               milestone.toUtf8());
}
