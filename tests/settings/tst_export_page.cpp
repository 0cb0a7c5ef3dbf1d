#include "openedScreen.h"
#include "pythonCsv.h"
#include "recordingPlugin.h"

#include <core/clock.h>
#include <net/endpoints.h>
#include <records/casehoraire.h>
#include <records/clientInfo.h>
#include <settings/exportCsv.h>
#include <settings/exportPage.h>
#include <settings/langue.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <channelNames.h>
#include <platformKind.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PlatformKind)

// The CSV export screen: the revenue and client formats byte for byte, the request it sends,
// the file it writes and hands to the device, what a spreadsheet reader makes of it, the model
// and groomer choices and the groomer lists it is given.
class TestExportPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void revenueColumns_data();
    void revenueColumns();
    void oneRecordEndsWithItsTotals();
    void emptyAnswers();
    void clientColumns_data();
    void clientColumns();
    void openingValues();

    void revenueFileMatchesTheGoldenFile();
    void clientFileMatchesTheGoldenFileAndReadsBack();
    void groomerIdSent_data();
    void groomerIdSent();
    void secondExportReplacesTheFile();
    void failedExtractionWritesNothingAndSaysSo_data();
    void failedExtractionWritesNothingAndSaysSo();
    void failedWriteIsTold();
    void fileNoProgramOpensIsToldWithItsPath_data();
    void fileNoProgramOpensIsToldWithItsPath();
    void phonesOfferTheFile_data();
    void phonesOfferTheFile();
    void modelChoiceGreysTheGroomerAndDates();
    void datePickerOpensOnTheFieldAndKeepsNoOrder();
    void groomerListsOfTheCalendarStayUnchanged();
    void backClosesWithoutResult();
};

namespace {

const QString key = u"CLE-EXPORT"_s;
const QStringList groomerIds{u"3"_s, u"7"_s};
const QStringList groomerNames{u"Julie Tremblay"_s, u"Marc Gagnon"_s};

QJsonObject entry(const QString &prixFinal, const QString &prixAvTx, const QString &tps,
                  const QString &tvq)
{
    return {{"prenomToiletteur", "Julie"},
            {"nomToiletteur", "Tremblay"},
            {"dateJour", "2024-03-05"},
            {"prenomClient", "Éloïse"},
            {"nomClient", "Lévesque"},
            {"nomAnimal", "Zéphyr"},
            {"descSoins", "Bain"},
            {"prixFinal", prixFinal},
            {"prixAvTx", prixAvTx},
            {"tauxTPS", tps},
            {"tauxTVQ", tvq}};
}

CaseHoraire record(const QJsonObject &object)
{
    return CaseHoraire::fromJson(object).value();
}

QJsonObject client(const QString &nom, const QString &maison, const QString &cell,
                   const QString &note)
{
    return {{"nomClient", nom},
            {"prenomClient", "Anne"},
            {"actif", "1"},
            {"animaux", "Pacha"},
            {"telMaison", maison},
            {"telCell", cell},
            {"courriel", "a@b.ca"},
            {"adresseDep", "12 rue Principale, Lévis"},
            {"anniversaire", "03-05"},
            {"note", note},
            {"note2", "n2"},
            {"note3", ""},
            {"note4", "n4"}};
}

const QString revenueHeader = u"TOILETTEUR;DATE;CLIENT;ANIMAL;SERVICE;PRIX;TVQ;TPS;MONTANT\n"_s;
const QString clientHeader = u"NOM;PRÉNOM;actif;ANIMAUX;FIXE;CELLULAIRE;COURRIEL;ADRESSE;"
                             u"ANNIVERSAIRE;NOTE CLIENT;NOTE CLIENT 2;NOTE CLIENT 3;"
                             u"NOTE CLIENT 4;\n"_s;

QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KAVIREL_GOLDEN_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The export screen against the stand-in service, its documents folder in a temporary folder,
// and recording plugins in place of the device's file opener and share sheet.
struct ExportScreen : OpenedScreen<ExportPageState>
{
    QTemporaryDir documents;
    RecordingPlugin appDirectory{Channels::appDirectory};
    RecordingPlugin fileOpener{Channels::fileOpener};
    RecordingPlugin shareSheet{Channels::shareSheet};

    explicit ExportScreen(const QStringList &names = groomerNames)
    {
        appDirectory.answerWith([this](const QString &, const QVariant &) {
            return ChannelResult::success(documents.path());
        });
        open(new ExportPageState(context(), key, groomerIds, names));
    }

    [[nodiscard]] QString pathOf(const QString &fileName) const
    {
        return documents.filePath(fileName);
    }
    [[nodiscard]] QByteArray written(const QString &fileName) const
    {
        QFile file(pathOf(fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

void TestExportPage::initTestCase()
{
    Clock::setForTesting(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TestExportPage::cleanup()
{
    Platform::setCurrentForTesting(PlatformKind::Other);
}

void TestExportPage::revenueColumns_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<QString>("line");

    QTest::newRow("taxes added")
        << entry(u"50"_s, u"57.49"_s, u"0.05"_s, u"0.09975"_s)
        << u"Julie Tremblay;2024-03-05;Éloïse Lévesque;Zéphyr;Bain;50.00;4.99;2.50;57.49\n"_s;
    QTest::newRow("taxes included")
        << entry(u"50"_s, u"43.49"_s, u"-0.05"_s, u"-0.09975"_s)
        << u"Julie Tremblay;2024-03-05;Éloïse Lévesque;Zéphyr;Bain;43.49;4.34;2.17;50.00\n"_s;
    QTest::newRow("the TPS sign alone chooses")
        << entry(u"50"_s, u"52.50"_s, u"0.05"_s, u"-0.09975"_s)
        << u"Julie Tremblay;2024-03-05;Éloïse Lévesque;Zéphyr;Bain;50.00;-4.99;2.50;52.50\n"_s;
    QTest::newRow("comma decimals")
        << entry(u"10,5"_s, u"12"_s, u"0,05"_s, u"0"_s)
        << u"Julie Tremblay;2024-03-05;Éloïse Lévesque;Zéphyr;Bain;10.50;0.00;0.53;12.00\n"_s;
    QTest::newRow("unreadable rate and price count as zero")
        << entry(u"gratuit"_s, u"20"_s, u"n/d"_s, u"0.09975"_s)
        << u"Julie Tremblay;2024-03-05;Éloïse Lévesque;Zéphyr;Bain;0.00;0.00;0.00;20.00\n"_s;

    QJsonObject awkward = entry(u"5"_s, u"5"_s, u"0"_s, u"0"_s);
    awkward.insert("descSoins", "Bain; coupe \"lion\"\nsans griffes");
    awkward.insert("nomAnimal", "Rex, le \"grand\"");
    awkward.remove("prenomClient");
    QTest::newRow("quoted values and a missing text")
        << awkward
        << u"Julie Tremblay;2024-03-05; Lévesque;\"Rex, le \"\"grand\"\"\";"
           u"\"Bain; coupe \"\"lion\"\"\nsans griffes\";5.00;0.00;0.00;5.00\n"_s;
}

void TestExportPage::revenueColumns()
{
    QFETCH(QJsonObject, entry);
    QFETCH(QString, line);
    const QString csv = ExportCsv::revenueText({record(entry)});
    QVERIFY(csv.startsWith(revenueHeader));
    QCOMPARE(csv.mid(revenueHeader.size(), line.size()), line);
}

void TestExportPage::oneRecordEndsWithItsTotals()
{
    const QString csv =
        ExportCsv::revenueText({record(entry(u"50"_s, u"43.49"_s, u"-0.05"_s, u"-0.09975"_s))});
    QVERIFY(csv.endsWith(u"\n;;;;TOTAL:;43.49;4.34;2.17;50.00"_s));
    QCOMPARE(csv.count(u'\n'), 2);

    // The totals add the rounded taxes: three times 4.99 is 14.97, not three times 4.98750.
    const CaseHoraire added = record(entry(u"50"_s, u"57.49"_s, u"0.05"_s, u"0.09975"_s));
    QVERIFY(ExportCsv::revenueText({added, added, added})
                .endsWith(u"\n;;;;TOTAL:;150.00;14.97;7.50;172.47"_s));
}

void TestExportPage::emptyAnswers()
{
    QCOMPARE(ExportCsv::revenueText({}), revenueHeader + u";;;;TOTAL:;0.00;0.00;0.00;0.00"_s);
    QCOMPARE(ExportCsv::clientText({}), clientHeader);
}

void TestExportPage::clientColumns_data()
{
    QTest::addColumn<QJsonObject>("client");
    QTest::addColumn<QString>("line");

    QTest::newRow("ten-digit phones")
        << client(u"Roy"_s, u"4185550142"_s, u"5815550199"_s, u"Calme"_s)
        << u"Roy;Anne;1;Pacha;418-555-0142;581-555-0199;a@b.ca;12 rue Principale, Lévis;"
           u"03-05;Calme;n2;;n4;\n"_s;
    QJsonObject noHomePhone = client(u"Roy"_s, u""_s, u"418555014"_s, u"Calme"_s);
    noHomePhone.remove("telMaison");
    QTest::newRow("no home phone, nine-digit cell")
        << noHomePhone
        << u"Roy;Anne;1;Pacha;;418555014;a@b.ca;12 rue Principale, Lévis;03-05;Calme;n2;;n4;\n"_s;
    QTest::newRow("a note that would shift the columns")
        << client(u"Roy"_s, u"4185550142"_s, u"(418) 555-0199"_s,
                  u"Mord; \"attention\"\r\nmuseler"_s)
        << u"Roy;Anne;1;Pacha;418-555-0142;(418) 555-0199;a@b.ca;12 rue Principale, Lévis;03-05;"
           u"\"Mord; \"\"attention\"\"\r\nmuseler\";n2;;n4;\n"_s;
}

void TestExportPage::clientColumns()
{
    QFETCH(QJsonObject, client);
    QFETCH(QString, line);
    QCOMPARE(ExportCsv::clientText({ClientInfo::fromJson(client).value()}), clientHeader + line);
}

void TestExportPage::openingValues()
{
    ExportScreen opened;
    ExportPageState &screen = *opened.screen;
    QCOMPARE(screen.globalLicenceKey(), key);
    QCOMPARE(screen.listExtraction(), (QStringList{u"Revenu-Service"_s, u"Liste clients"_s}));
    QCOMPARE(screen.controllerExtraction(), u"Revenu-Service"_s);
    QCOMPARE(screen.controllerToiletteur(), u"Tous"_s);
    QCOMPARE(screen.controllerDateDebut(), u"2024-03-05"_s);
    QCOMPARE(screen.controllerDateFin(), u"2024-03-05"_s);
    QVERIFY(screen.isRevenuService());
    QVERIFY(!screen.isLoading());
    QCOMPARE(screen.csvText(), QString());
}

void TestExportPage::revenueFileMatchesTheGoldenFile()
{
    ExportScreen opened;
    QJsonObject awkward = entry(u"35"_s, u"40.24"_s, u"0.05"_s, u"0.09975"_s);
    awkward.insert("prenomToiletteur", "Marc");
    awkward.insert("nomToiletteur", "Gagnon");
    awkward.insert("descSoins", "Coupe; \"teddy\"\net bain");
    opened.script(Endpoint::getStatsCaseHoraire,
                  jsonArray({entry(u"50"_s, u"57.49"_s, u"0.05"_s, u"0.09975"_s),
                             entry(u"50"_s, u"43.49"_s, u"-0.05"_s, u"-0.09975"_s), awkward}));
    opened.screen->extractToFile();
    QVERIFY(opened.screen->isLoading());
    QTRY_COMPARE(opened.fileOpener.calls().size(), 1);
    QVERIFY(!opened.screen->isLoading());

    const QString path = opened.pathOf(u"Revenu-Service.csv"_s);
    QCOMPARE(opened.fileOpener.calls().first().method, u"open"_s);
    QCOMPARE(opened.fileOpener.calls().first().arguments.toString(), path);
    const QByteArray bytes = opened.written(u"Revenu-Service.csv"_s);
    QCOMPARE(bytes, golden("revenu-service.csv"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes), opened.screen->csvText());
    QVERIFY(opened.shareSheet.calls().isEmpty());
    QCOMPARE(opened.ui().openDialogCount(), 0);

    const auto requests = opened.requestsTo(Endpoint::getStatsCaseHoraire);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().fields, (DevService::FormFields{{u"license"_s, key},
                                                              {u"dateDebut"_s, u"2024-03-05"_s},
                                                              {u"dateFin"_s, u"2024-03-05"_s},
                                                              {u"idToiletteur"_s, u"1000"_s}}));
}

void TestExportPage::clientFileMatchesTheGoldenFileAndReadsBack()
{
    ExportScreen opened;
    const QString note = u"Mord; \"attention\"\nmuseler"_s;
    QJsonObject noHomePhone = client(u"Bélanger"_s, u""_s, u"418555014"_s, u"Douce"_s);
    noHomePhone.remove("telMaison");
    opened.script(
        Endpoint::searchClient,
        jsonArray({client(u"Roy"_s, u"4185550142"_s, u"5815550199"_s, note), noHomePhone}));
    opened.screen->onSelectExtraction(u"Liste clients"_s);
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.fileOpener.calls().size(), 1);
    const QString path = opened.pathOf(u"Liste-clients.csv"_s);
    QCOMPARE(opened.fileOpener.calls().first().arguments.toString(), path);
    QCOMPARE(opened.written(u"Liste-clients.csv"_s), golden("liste-clients.csv"));
    QCOMPARE(opened.requestsTo(Endpoint::searchClient).first().fields,
             (DevService::FormFields{{u"license"_s, key}, {u"search"_s, QString()}}));

    // Debian's Python reads the file back with its own CSV reader: every line has the same
    // columns, and the note keeps its separator, quotes and line break in its one column.
    const QJsonArray rows = pythonCsvRows(path);
    QCOMPARE(rows.size(), 3);
    for (const QJsonValue &row : rows)
        QCOMPARE(row.toArray().size(), 14);
    QCOMPARE(rows.at(0).toArray().at(1).toString(), u"PRÉNOM"_s);
    QCOMPARE(rows.at(1).toArray().at(9).toString(), note);
    QCOMPARE(rows.at(1).toArray().at(4).toString(), u"418-555-0142"_s);
    QCOMPARE(rows.at(2).toArray().at(0).toString(), u"Bélanger"_s);
    QCOMPARE(rows.at(2).toArray().at(4).toString(), QString());
    QCOMPARE(rows.at(2).toArray().at(5).toString(), u"418555014"_s);
}

void TestExportPage::groomerIdSent_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("id");

    const QStringList sameName{u"Julie Tremblay"_s, u"Julie Tremblay"_s};
    const QStringList namedTous{u"Tous"_s, u"Marc Gagnon"_s};
    QTest::newRow("none chosen: Tous") << groomerNames << -1 << u"Tous"_s << u"1000"_s;
    QTest::newRow("Tous") << groomerNames << 2 << u"Tous"_s << u"1000"_s;
    QTest::newRow("first") << groomerNames << 0 << u"Julie Tremblay"_s << u"3"_s;
    QTest::newRow("second") << groomerNames << 1 << u"Marc Gagnon"_s << u"7"_s;
    QTest::newRow("first of one name") << sameName << 0 << u"Julie Tremblay"_s << u"3"_s;
    QTest::newRow("second of one name") << sameName << 1 << u"Julie Tremblay"_s << u"7"_s;
    QTest::newRow("a groomer named Tous, none chosen") << namedTous << -1 << u"Tous"_s << u"1000"_s;
    QTest::newRow("a groomer named Tous, chosen") << namedTous << 0 << u"Tous"_s << u"3"_s;
    QTest::newRow("a groomer named Tous, then the added Tous")
        << namedTous << 2 << u"Tous"_s << u"1000"_s;
}

void TestExportPage::groomerIdSent()
{
    QFETCH(QStringList, names);
    QFETCH(int, entry);
    QFETCH(QString, shown);
    QFETCH(QString, id);
    ExportScreen opened(names);
    opened.script(Endpoint::getStatsCaseHoraire, "[]");
    if (entry >= 0) {
        // Another entry first, so that the one chosen last is the one that counts.
        opened.screen->selectToiletteurAt(entry == 0 ? 1 : 0);
        opened.screen->selectToiletteurAt(entry);
    }
    QCOMPARE(opened.screen->controllerToiletteur(), shown);
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.fileOpener.calls().size(), 1);
    QCOMPARE(opened.requestsTo(Endpoint::getStatsCaseHoraire).first().fields,
             (DevService::FormFields{{u"license"_s, key},
                                     {u"dateDebut"_s, u"2024-03-05"_s},
                                     {u"dateFin"_s, u"2024-03-05"_s},
                                     {u"idToiletteur"_s, id}}));
}

void TestExportPage::secondExportReplacesTheFile()
{
    ExportScreen opened;
    opened.script(Endpoint::getStatsCaseHoraire,
                  jsonArray({entry(u"50"_s, u"57.49"_s, u"0.05"_s, u"0.09975"_s)}));
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.fileOpener.calls().size(), 1);
    opened.script(Endpoint::getStatsCaseHoraire, "[]");
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.fileOpener.calls().size(), 2);
    QCOMPARE(opened.written(u"Revenu-Service.csv"_s),
             (revenueHeader + u";;;;TOTAL:;0.00;0.00;0.00;0.00"_s).toUtf8());
    QCOMPARE(QDir(opened.documents.path()).entryList(QDir::Files),
             QStringList{u"Revenu-Service.csv"_s});
}

void TestExportPage::failedExtractionWritesNothingAndSaysSo_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");

    QTest::newRow("not a list") << QByteArray("erreur de session") << 200;
    QTest::newRow("an element not a record") << QByteArray("[1]") << 200;
    QTest::newRow("server error") << QByteArray() << 500;
}

void TestExportPage::failedExtractionWritesNothingAndSaysSo()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    ExportScreen opened;
    DevService::ScriptedAnswer scripted;
    scripted.body = answer;
    scripted.status = status;
    opened.backend.server.script(Endpoint::getStatsCaseHoraire, scripted);
    QSignalSpy loading(opened.screen.data(), &EditingScreen::isLoadingChanged);
    opened.screen->extractToFile();
    QTRY_COMPARE(loading.size(), 2);
    QVERIFY(!opened.screen->isLoading());
    QVERIFY(opened.appDirectory.calls().isEmpty());
    QVERIFY(opened.fileOpener.calls().isEmpty());
    QCOMPARE(opened.ui().openDialogCount(), 0);
    QCOMPARE(opened.ui().toast(), ExportPageState::extractionFailed);
    QVERIFY(!opened.closed);
}

void TestExportPage::failedWriteIsTold()
{
    ExportScreen opened;
    // A file stands where the documents folder should be.
    const QString blocked = opened.documents.filePath(u"bloque"_s);
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    opened.appDirectory.answerWith(
        [blocked](const QString &, const QVariant &) { return ChannelResult::success(blocked); });
    opened.script(Endpoint::getStatsCaseHoraire, "[]");
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.ui().toast(), u"Le fichier n'a pu être écrit: Revenu-Service.csv"_s);
    QVERIFY(opened.fileOpener.calls().isEmpty());

    opened.appDirectory.answerWith(
        [](const QString &, const QVariant &) { return ChannelResult::failure(u"no folder"_s); });
    opened.ui().textToast(QString());
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.ui().toast(), u"Le fichier n'a pu être écrit: Revenu-Service.csv"_s);
    QVERIFY(opened.fileOpener.calls().isEmpty());
}

// A desktop without a program for CSV files: the file is written, and the toast says where.
void TestExportPage::fileNoProgramOpensIsToldWithItsPath_data()
{
    QTest::addColumn<bool>("openerFails");
    QTest::newRow("no program for the file") << false;
    QTest::newRow("the opener fails") << true;
}

void TestExportPage::fileNoProgramOpensIsToldWithItsPath()
{
    QFETCH(bool, openerFails);
    ExportScreen opened;
    opened.fileOpener.answerWith([openerFails](const QString &, const QVariant &) {
        return openerFails ? ChannelResult::failure(u"no opener"_s) : ChannelResult::success(false);
    });
    opened.script(Endpoint::searchClient, "[]");
    opened.screen->onSelectExtraction(ExportPageState::listeClients);
    opened.screen->extractToFile();
    const QString path = opened.pathOf(u"Liste-clients.csv"_s);
    QTRY_COMPARE(opened.ui().toast(), ExportPageState::notOpened + path);
    QCOMPARE(opened.written(u"Liste-clients.csv"_s), clientHeader.toUtf8());
}

void TestExportPage::phonesOfferTheFile_data()
{
    QTest::addColumn<PlatformKind>("platform");
    QTest::addColumn<QString>("action");

    QTest::newRow("iOS, share") << PlatformKind::IOS << u"Partager le fichier"_s;
    QTest::newRow("Android, share") << PlatformKind::Android << u"Partager le fichier"_s;
    QTest::newRow("iOS, open") << PlatformKind::IOS << u"Ouvrir le fichier"_s;
}

void TestExportPage::phonesOfferTheFile()
{
    QFETCH(PlatformKind, platform);
    QFETCH(QString, action);
    Platform::setCurrentForTesting(platform);
    ExportScreen opened;
    opened.script(Endpoint::getStatsCaseHoraire, "[]");
    opened.screen->extractToFile();
    QTRY_VERIFY(opened.ui().dialog());
    const QPointer<DialogRequest> dialog = opened.ui().dialog();
    QCOMPARE(dialog->kind(), DialogRequest::Kind::DoubleAction);
    QCOMPARE(dialog->title(), u"Extraction terminée"_s);
    QCOMPARE(dialog->message(), u"Que voulez-vous faire?"_s);
    QCOMPARE(dialog->buttons(), (QStringList{u"Partager le fichier"_s, u"Ouvrir le fichier"_s}));
    QVERIFY(opened.appDirectory.calls().isEmpty());

    // The file holds the text of the moment the action is chosen: a client list extracted
    // meanwhile.
    opened.script(Endpoint::searchClient, "[]");
    opened.screen->onSelectExtraction(u"Liste clients"_s);
    opened.screen->extractToFile();
    QTRY_COMPARE(opened.ui().openDialogCount(), 2);
    QVERIFY(dialog);
    dialog->choose(static_cast<int>(dialog->buttons().indexOf(action)));
    const QString path = opened.pathOf(u"Revenu-Service.csv"_s);
    if (action == u"Ouvrir le fichier"_s) {
        QTRY_COMPARE(opened.fileOpener.calls().size(), 1);
        QCOMPARE(opened.fileOpener.calls().first().arguments.toString(), path);
    } else {
        QTRY_COMPARE(opened.shareSheet.calls().size(), 1);
        const QVariantMap share = opened.shareSheet.calls().first().arguments.toMap();
        QCOMPARE(share.value("paths").toStringList(), QStringList{path});
        QCOMPARE(share.value("subject").toString(), u"Export CSV (Excel) Revenu-Service"_s);
        QCOMPARE(share.value("text").toString(), Langue::exportCSVBody());
        QVERIFY(opened.fileOpener.calls().isEmpty());
    }
    QCOMPARE(opened.written(u"Revenu-Service.csv"_s), clientHeader.toUtf8());
}

void TestExportPage::modelChoiceGreysTheGroomerAndDates()
{
    ExportScreen opened;
    ExportPageState &screen = *opened.screen;
    screen.selectToiletteurAt(1);
    screen.onSelectExtraction(u"Liste clients"_s);
    QCOMPARE(screen.controllerExtraction(), u"Liste clients"_s);
    QVERIFY(!screen.isRevenuService());
    screen.showPickerDateDeb();
    screen.showPickerDateFin();
    QVERIFY(!opened.ui().picker());

    screen.onSelectExtraction(u"Revenu-Service"_s);
    QVERIFY(screen.isRevenuService());
    QCOMPARE(screen.controllerToiletteur(), u"Marc Gagnon"_s);
    QCOMPARE(screen.controllerDateDebut(), u"2024-03-05"_s);
    screen.showPickerDateDeb();
    QVERIFY(opened.ui().picker());
}

void TestExportPage::datePickerOpensOnTheFieldAndKeepsNoOrder()
{
    ExportScreen opened;
    ExportPageState &screen = *opened.screen;
    const auto picker = [&opened] { return opened.ui().picker(); };
    screen.showPickerDateFin();
    QCOMPARE(picker()->look(), PickerRequest::Look::Wheels);
    QCOMPARE(picker()->title(), u"Date fin"_s);
    QCOMPARE(picker()->date(), QDate(2024, 3, 5));
    QCOMPARE(picker()->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(picker()->maximumDate(), QDate(3000, 12, 31));
    picker()->confirmDate(2024, 2, 9);
    QCOMPARE(screen.controllerDateFin(), u"2024-02-09"_s);
    QCOMPARE(screen.controllerDateDebut(), u"2024-03-05"_s);

    screen.showPickerDateDeb();
    QCOMPARE(picker()->title(), u"Date début"_s);
    picker()->cancel();
    QCOMPARE(screen.controllerDateDebut(), u"2024-03-05"_s);

    // A day past the end of its month, and years the picker does not allow.
    screen.showPickerDateDeb();
    picker()->confirmDate(2023, 2, 31);
    QCOMPARE(screen.controllerDateDebut(), u"2023-02-28"_s);
    screen.showPickerDateDeb();
    picker()->confirmDate(1850, 6, 1);
    QCOMPARE(screen.controllerDateDebut(), u"1900-01-01"_s);
    screen.showPickerDateDeb();
    picker()->confirmDate(2024, 13, 1);
    QVERIFY(!picker());
    QCOMPARE(screen.controllerDateDebut(), u"1900-01-01"_s);
    screen.showPickerDateDeb();
    QCOMPARE(picker()->date(), QDate(1900, 1, 1));
    picker()->confirmDate(2024, 3, 5);

    opened.script(Endpoint::getStatsCaseHoraire, "[]");
    screen.extractToFile();
    QTRY_COMPARE(opened.requestsTo(Endpoint::getStatsCaseHoraire).size(), 1);
    const DevService::FormFields sent =
        opened.requestsTo(Endpoint::getStatsCaseHoraire).first().fields;
    QCOMPARE(sent.at(1).second, u"2024-03-05"_s);
    QCOMPARE(sent.at(2).second, u"2024-02-09"_s);
}

void TestExportPage::groomerListsOfTheCalendarStayUnchanged()
{
    const QStringList calendarIds = groomerIds;
    const QStringList calendarNames = groomerNames;
    TestBackend backend;
    Navigator &navigator = *backend.context->ui().navigator();
    for (int opening = 0; opening < 3; ++opening) {
        auto *screen = new ExportPageState(*backend.context, key, calendarIds, calendarNames);
        navigator.push(ExportPageState::view, screen);
        QCOMPARE(screen->listToiletteur(), calendarNames + QStringList{u"Tous"_s});
        QCOMPARE(screen->listIdToiletteur(), calendarIds + QStringList{u"1000"_s});
        screen->onLeavePage();
        QCOMPARE(navigator.depth(), 0);
    }
    QCOMPARE(calendarNames, groomerNames);
    QCOMPARE(calendarIds, groomerIds);
}

void TestExportPage::backClosesWithoutResult()
{
    for (const bool bySystemBack : {false, true}) {
        ExportScreen opened;
        opened.screen->onSelectExtraction(u"Liste clients"_s);
        if (bySystemBack)
            opened.ui().systemBack();
        else
            opened.screen->onLeavePage();
        QVERIFY(opened.closed);
        QCOMPARE(opened.result, std::nullopt);
        QCOMPARE(opened.ui().openDialogCount(), 0);
    }
}

QTEST_MAIN(TestExportPage)
#include "tst_export_page.moc"
