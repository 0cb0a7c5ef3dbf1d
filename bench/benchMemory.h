#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The process's own memory, as the kernel reports it, in kibibytes.
namespace BenchMemory {

// A field of /proc/self/status: "VmRSS" the resident size now, "VmHWM" its peak; -1 unknown.
[[nodiscard]] inline qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak of the resident size; false where the kernel does not allow it.
[[nodiscard]] inline bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace BenchMemory
