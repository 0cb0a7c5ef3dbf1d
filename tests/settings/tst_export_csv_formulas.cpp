#include "pythonCsv.h"

#include <records/casehoraire.h>
#include <records/clientInfo.h>
#include <settings/exportCsv.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Text that a client typed never runs as a formula in the exported files: a value that a
// spreadsheet would run is written as text, and numbers stay numbers. Checked on the texts, then
// with Debian's Python CSV reader and Debian's spreadsheet.
namespace {

ClientInfo client(const QString &nom)
{
    ClientInfo info;
    info.nomClient = nom;
    info.prenomClient = u"Élise"_s;
    info.telCell = u"5145550199"_s;
    return info;
}

CaseHoraire entry(const QString &nomAnimal)
{
    CaseHoraire record;
    record.prenomToiletteur = u"Marie"_s;
    record.nomToiletteur = u"Roy"_s;
    record.dateJour = u"2024-03-15"_s;
    record.prenomClient = u"Élise"_s;
    record.nomClient = u"Tremblay"_s;
    record.nomAnimal = nomAnimal;
    record.descSoins = u"Bain"_s;
    record.prixFinal = u"50"_s;
    record.prixAvTx = u"57.49"_s;
    record.tauxTPS = u"0.05"_s;
    record.tauxTVQ = u"0.09975"_s;
    return record;
}

// The client line's first column, and the revenue line's animal column.
QString clientField(const QString &value)
{
    const QString line = ExportCsv::clientText({client(value)}).section(u'\n', 1);
    return line.left(line.indexOf(u";Élise;"_s));
}

QString revenueField(const QString &value)
{
    const QString line = ExportCsv::revenueText({entry(value)}).section(u'\n', 1, 1);
    const QString prefix = u"Marie Roy;2024-03-15;Élise Tremblay;"_s;
    const QString suffix = u";Bain;50.00;4.99;2.50;57.49"_s;
    if (!line.startsWith(prefix) || !line.endsWith(suffix))
        return u"(line changed: "_s + line + u')';
    return line.sliced(prefix.size(), line.size() - prefix.size() - suffix.size());
}

struct Formula
{
    const char *name;
    QString value;
    // What each extraction writes for it.
    QString field;
};

// Values a spreadsheet would run.
const QList<Formula> formulas{
    {"equals", u"=1+1"_s, u"\"'=1+1\""_s},
    {"link", u"=HYPERLINK(\"http://x.test\";\"clic\")"_s,
     u"\"'=HYPERLINK(\"\"http://x.test\"\";\"\"clic\"\")\""_s},
    {"plus", u"+1 514 555 0199"_s, u"\"'+1 514 555 0199\""_s},
    {"minus", u"-Max"_s, u"\"'-Max\""_s},
    {"at sign", u"@SUM(A1)"_s, u"\"'@SUM(A1)\""_s},
    {"tab", u"\t=1+1"_s, u"\"'\t=1+1\""_s},
    {"carriage return", u"\r=1+1"_s, u"\"'\r=1+1\""_s},
};

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

class TestExportCsvFormulas : public QObject
{
    Q_OBJECT

private slots:
    void textThatWouldRunIsWrittenAsText_data();
    void textThatWouldRunIsWrittenAsText();
    void pythonReadsTheTextAsTyped();
    void spreadsheetShowsTheTextAsTyped();
};

void TestExportCsvFormulas::textThatWouldRunIsWrittenAsText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    for (const Formula &formula : formulas)
        QTest::newRow(formula.name) << formula.value << formula.field;
    // Numbers stay numbers, and every other value stays as it was written before.
    QTest::newRow("negative number") << u"-5"_s << u"-5"_s;
    QTest::newRow("number with a comma") << u"-12,5"_s << u"-12,5"_s;
    QTest::newRow("number with a plus") << u"+15145550199"_s << u"+15145550199"_s;
    QTest::newRow("number with an exponent") << u"-1e3"_s << u"-1e3"_s;
    QTest::newRow("blank first") << u" =1+1"_s << u" =1+1"_s;
    QTest::newRow("sign inside") << u"Marie-Ève"_s << u"Marie-Ève"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestExportCsvFormulas::textThatWouldRunIsWrittenAsText()
{
    QFETCH(QString, value);
    QFETCH(QString, field);
    QCOMPARE(clientField(value), field);
    QCOMPARE(revenueField(value), field);
}

void TestExportCsvFormulas::pythonReadsTheTextAsTyped()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QList<ClientInfo> clients;
    QList<CaseHoraire> entries;
    for (const Formula &formula : formulas) {
        clients.append(client(formula.value));
        entries.append(entry(formula.value));
    }
    const QString clientsPath = folder.filePath(u"Liste-clients.csv"_s);
    const QString revenuePath = folder.filePath(u"Revenu-Service.csv"_s);
    QVERIFY(writeFile(clientsPath, ExportCsv::clientText(clients)));
    QVERIFY(writeFile(revenuePath, ExportCsv::revenueText(entries)));

    const QJsonArray clientRows = pythonCsvRows(clientsPath);
    const QJsonArray revenueRows = pythonCsvRows(revenuePath);
    QCOMPARE(clientRows.size(), formulas.size() + 1);
    QCOMPARE(revenueRows.size(), formulas.size() + 2);
    for (qsizetype i = 0; i < formulas.size(); ++i) {
        const QString asText = u'\'' + formulas.at(i).value;
        QCOMPARE(clientRows.at(i + 1).toArray().at(0).toString(), asText);
        QCOMPARE(clientRows.at(i + 1).toArray().at(1).toString(), u"Élise"_s);
        QCOMPARE(revenueRows.at(i + 1).toArray().at(3).toString(), asText);
        QCOMPARE(revenueRows.at(i + 1).toArray().at(8).toString(), u"57.49"_s);
    }
}

// Debian's spreadsheet opens the files with formulas evaluated: the same "=1+1" written plainly
// shows 2, while the exported values show as typed, behind their apostrophe.
void TestExportCsvFormulas::spreadsheetShowsTheTextAsTyped()
{
    const QString office = QStandardPaths::findExecutable(u"soffice"_s);
    if (office.isEmpty())
        QSKIP("LibreOffice Calc is not installed (scripts/test.sh installs it)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QList<ClientInfo> clients;
    for (const Formula &formula : formulas)
        clients.append(client(formula.value));
    const QString plainPath = folder.filePath(u"plain.csv"_s);
    const QString clientsPath = folder.filePath(u"clients.csv"_s);
    const QString revenuePath = folder.filePath(u"revenue.csv"_s);
    QVERIFY(writeFile(plainPath, u"=1+1;Élise\n"_s));
    QVERIFY(writeFile(clientsPath, ExportCsv::clientText(clients)));
    QVERIFY(writeFile(revenuePath, ExportCsv::revenueText({entry(u"=1+1"_s)})));

    // Import: ";" separated, '"' quoted, UTF-8, from line 1, formulas evaluated. Export: the
    // cells as shown, ";" separated, every text quoted.
    QProcess convert;
    convert.setWorkingDirectory(folder.path());
    convert.start(
        office,
        {u"-env:UserInstallation=file://"_s + folder.filePath(u"profile"_s), u"--headless"_s,
         u"--infilter=CSV:59,34,76,1,,0,false,true,false,false,false,false,true"_s,
         u"--convert-to"_s, u"csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,false"_s,
         u"--outdir"_s, folder.filePath(u"out"_s), plainPath, clientsPath, revenuePath});
    QVERIFY(convert.waitForFinished(TestWaits::scaled(120000)));
    QCOMPARE(convert.exitCode(), 0);

    const QJsonArray plain = pythonCsvRows(folder.filePath(u"out/plain.csv"_s));
    QCOMPARE(plain.size(), 1);
    QCOMPARE(plain.at(0).toArray().at(0).toString(), u"2"_s);
    const QJsonArray shownClients = pythonCsvRows(folder.filePath(u"out/clients.csv"_s));
    QCOMPARE(shownClients.size(), formulas.size() + 1);
    for (qsizetype i = 0; i < formulas.size(); ++i) {
        // It writes a carriage return inside a cell as a line feed.
        const QString shown = QString(formulas.at(i).value).replace(u'\r', u'\n');
        QCOMPARE(shownClients.at(i + 1).toArray().at(0).toString(), u'\'' + shown);
    }
    const QJsonArray shownRevenue = pythonCsvRows(folder.filePath(u"out/revenue.csv"_s));
    QCOMPARE(shownRevenue.size(), 3);
    QCOMPARE(shownRevenue.at(1).toArray().at(3).toString(), u"'=1+1"_s);
    QCOMPARE(shownRevenue.at(1).toArray().at(8).toString(), u"57.49"_s);
}

QTEST_MAIN(TestExportCsvFormulas)
#include "tst_export_csv_formulas.moc"
