#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>

// The rows of a ";"-separated UTF-8 file as Debian's Python CSV reader reads them: a reader that
// is not ours, so that it does not share our misreadings. Empty when Python could not read it.
[[nodiscard]] inline QJsonArray pythonCsvRows(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    json.dump(list(csv.reader(f, delimiter=';')), sys.stdout)\n"),
                  path});
    if (!reader.waitForFinished(TestWaits::scaled(60000)) || reader.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}
