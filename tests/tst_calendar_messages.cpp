#include "mainCalendarTesting.h"
#include "support/mailReader.h"
#include "support/smtpTestServer.h"

#include <receiptHtml.h>
#include <smsText.h>

using namespace Qt::StringLiterals;
using namespace mainCalendarTesting;

// The text messages and the e-mailed receipt: their texts from the salon's templates, the SMS
// request as the service receives it, and the receipt as a mail client reads it.
namespace {

const QString certificates = QStringLiteral(SMTP_TEST_CERTIFICATES);

ParamAppInfo salonSettings()
{
    ParamAppInfo settings;
    settings.nomSalon = u"Salon Kavirel"_s;
    settings.msgConfirmation = u"vNomAnimal chez vNomSalon: vRDV"_s;
    settings.msgTermine = u"vNomAnimal est prêt, vNomAnimal vous attend"_s;
    settings.msgRappel = u"Il est temps de toiletter vNomAnimal"_s;
    settings.urlLogo = u"https://exemple.ca/logo.png"_s;
    settings.noTPS = u"123456789RT0001"_s;
    settings.noTVQ = u"1234567890TQ0001"_s;
    settings.htmlReceipt = u"vNomSalon|vNomClient|vPrenomClient|vDateJour|vNomAnimal|vUrlLogo|"
                           "vNoFacture|vSoins|vMontantTotal|vGrandTotal|vNoTps|vNoTvq|"
                           "vMontantTps|vMontantTvq"_s;
    return settings;
}

CaseHoraire appointment()
{
    CaseHoraire record = entry(u"1"_s, u"417"_s, u"2024-03-05"_s, u"9.5"_s);
    record.descSoins = u"Toilettage complet"_s;
    record.prixFinal = u"100"_s;
    record.prixAvTx = u"114.98"_s;
    record.tauxTPS = u"0.05"_s;
    record.tauxTVQ = u"0.09975"_s;
    return record;
}

} // namespace

Q_DECLARE_METATYPE(SmsText::Kind)
Q_DECLARE_METATYPE(ParamAppInfo)
Q_DECLARE_METATYPE(CaseHoraire)

class TestCalendarMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(u"fr_CA"_s)); }

    void confirmationFillsItsThreePlaceholders();
    void eachKindFillsEveryOccurrence_data();
    void eachKindFillsEveryOccurrence();
    void missingValueWritesNoMessage_data();
    void missingValueWritesNoMessage();
    void receiptTotalsAndTaxes_data();
    void receiptTotalsAndTaxes();
    void receiptEscapesTheValuesItPutsIn();
    void receiptNeedsEveryValue_data();
    void receiptNeedsEveryValue();
    void smsRequestAndItsAnswers_data();
    void smsRequestAndItsAnswers();
    void receiptIsEmailedAndReadBack();
    void toastIsShownWhenTheSendingFails();
};

void TestCalendarMessages::confirmationFillsItsThreePlaceholders()
{
    ParamAppInfo settings = salonSettings();
    settings.msgConfirmation = u"vNomAnimal|vNomSalon|vRDV"_s;
    QCOMPARE(text(SmsText::message(SmsText::Kind::Confirmation, settings, appointment())),
             u"Pistache|Salon Kavirel|Le mardi 5 mars\n09:30\n"_s);
}

void TestCalendarMessages::eachKindFillsEveryOccurrence_data()
{
    QTest::addColumn<SmsText::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("care finished")
        << SmsText::Kind::SoinsTermines << u"Pistache est prêt, Pistache vous attend"_s;
    QTest::newRow("reminder") << SmsText::Kind::Rappel << u"Il est temps de toiletter Pistache"_s;
}

void TestCalendarMessages::eachKindFillsEveryOccurrence()
{
    QFETCH(SmsText::Kind, kind);
    QFETCH(QString, message);
    QCOMPARE(text(SmsText::message(kind, salonSettings(), appointment())), message);
}

void TestCalendarMessages::missingValueWritesNoMessage_data()
{
    QTest::addColumn<SmsText::Kind>("kind");
    QTest::addColumn<ParamAppInfo>("settings");
    QTest::addColumn<CaseHoraire>("record");
    const ParamAppInfo settings = salonSettings();
    const CaseHoraire record = appointment();
    ParamAppInfo noText = settings;
    noText.msgConfirmation.reset();
    ParamAppInfo noSalon = settings;
    noSalon.nomSalon.reset();
    CaseHoraire noAnimal = record;
    noAnimal.nomAnimal.reset();
    CaseHoraire badDay = record;
    badDay.dateJour = u"05/03/2024"_s;
    CaseHoraire noHour = record;
    noHour.hreDebut.reset();
    QTest::newRow("no confirmation text") << SmsText::Kind::Confirmation << noText << record;
    QTest::newRow("no salon name") << SmsText::Kind::Confirmation << noSalon << record;
    QTest::newRow("unreadable day") << SmsText::Kind::Confirmation << settings << badDay;
    QTest::newRow("no start hour") << SmsText::Kind::Confirmation << settings << noHour;
    QTest::newRow("reminder without animal") << SmsText::Kind::Rappel << settings << noAnimal;
}

void TestCalendarMessages::missingValueWritesNoMessage()
{
    QFETCH(SmsText::Kind, kind);
    QFETCH(ParamAppInfo, settings);
    QFETCH(CaseHoraire, record);
    QVERIFY(!SmsText::requestFields(kind, settings, record));
}

void TestCalendarMessages::receiptTotalsAndTaxes_data()
{
    QTest::addColumn<QString>("tauxTPS");
    QTest::addColumn<QString>("tauxTVQ");
    QTest::addColumn<QString>("noTPS");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("taxes");
    const QString tps = u"TPS: 123456789RT0001 (5%)"_s;
    const QString tvq = u"TVQ: 1234567890TQ0001 (9.975%)"_s;
    QTest::newRow("taxes added") << "0.05"
                                 << "0.09975"
                                 << "123456789RT0001"
                                 << "100.00|114.98" << tps + u'|' + tvq + u"|5.00|9.98"_s;
    QTest::newRow("taxes included: totals trade places")
        << "-0.05"
        << "-0.09975"
        << "123456789RT0001"
        << "114.98|100.00" << tps + u'|' + tvq + u"|5.75|11.47"_s;
    QTest::newRow("one negative rate: no trade")
        << "-0.05"
        << "0.09975"
        << "123456789RT0001"
        << "100.00|114.98" << tps + u'|' + tvq + u"|5.00|9.98"_s;
    QTest::newRow("no TPS number") << "0.05"
                                   << "0.09975"
                                   << ""
                                   << "100.00|114.98" << u'|' + tvq + u"||9.98"_s;
}

void TestCalendarMessages::receiptTotalsAndTaxes()
{
    QFETCH(QString, tauxTPS);
    QFETCH(QString, tauxTVQ);
    QFETCH(QString, noTPS);
    QFETCH(QString, totals);
    QFETCH(QString, taxes);
    ParamAppInfo settings = salonSettings();
    settings.noTPS = noTPS;
    CaseHoraire record = appointment();
    record.tauxTPS = tauxTPS;
    record.tauxTVQ = tauxTVQ;
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, record)),
             u"Salon Kavirel|Tremblay|Élise|2024-03-05|Pistache|https://exemple.ca/logo.png|417|"
             "Toilettage complet|"_s +
                 totals + u'|' + taxes);
}

void TestCalendarMessages::receiptEscapesTheValuesItPutsIn()
{
    ParamAppInfo settings = salonSettings();
    settings.htmlReceipt = u"<p>vNomClient</p><img src=\"vUrlLogo\"><p>vNomClient</p>"_s;
    settings.urlLogo = u"https://exemple.ca/logo?a=1&b=\"2\""_s;
    CaseHoraire record = appointment();
    record.nomClient = u"<b>Tom & Jerry</b>"_s;
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, record)),
             u"<p>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</p>"
             "<img src=\"https://exemple.ca/logo?a=1&amp;b=&quot;2&quot;\">"
             "<p>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</p>"_s);
}

void TestCalendarMessages::receiptNeedsEveryValue_data()
{
    QTest::addColumn<ParamAppInfo>("settings");
    QTest::addColumn<CaseHoraire>("record");
    const ParamAppInfo settings = salonSettings();
    const CaseHoraire record = appointment();
    ParamAppInfo noTemplate = settings;
    noTemplate.htmlReceipt.reset();
    ParamAppInfo noTvqNumber = settings;
    noTvqNumber.noTVQ.reset();
    CaseHoraire noCare = record;
    noCare.descSoins.reset();
    CaseHoraire badRate = record;
    badRate.tauxTVQ = u"taxe"_s;
    CaseHoraire noPrice = record;
    noPrice.prixAvTx.reset();
    QTest::newRow("no template") << noTemplate << record;
    QTest::newRow("no TVQ number") << noTvqNumber << record;
    QTest::newRow("no care") << settings << noCare;
    QTest::newRow("rate not a number") << settings << badRate;
    QTest::newRow("no price before taxes") << settings << noPrice;
}

void TestCalendarMessages::receiptNeedsEveryValue()
{
    QFETCH(ParamAppInfo, settings);
    QFETCH(CaseHoraire, record);
    QVERIFY(!ReceiptHtml::getHtmlReceipt(settings, record));
}

// The three kinds through the appointment and reminder menus' entries.
void TestCalendarMessages::smsRequestAndItsAnswers_data()
{
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("toast");
    const QString cell = u"5145550199"_s;
    QTest::newRow("confirmation")
        << "1"
        << "Sms conf." << QByteArray("succes")
        << QStringList{"license=K-FIELD5",
                       "idCaseHoraire=417",
                       "telCell=" + cell,
                       "message=Pistache chez Salon Kavirel: Le mardi 5 mars\n09:30\n",
                       "messageId=",
                       "type=1",
                       "sentStatus=1"}
        << u"Message envoyé"_s;
    QTest::newRow("care finished, error answer")
        << "1"
        << "  Soins\nterminés" << QByteArray("error: passerelle SMS indisponible")
        << QStringList{"license=K-FIELD5", "idCaseHoraire=417",
                       "telCell=" + cell,  "message=Pistache est prêt, Pistache vous attend",
                       "messageId=",       "type=7",
                       "sentStatus=1"}
        << u"error: passerelle SMS indisponible"_s;
    QTest::newRow("reminder")
        << "-98"
        << "Envoyer\nRappel" << QByteArray("succes")
        << QStringList{"license=K-FIELD5", "idCaseHoraire=0",
                       "telCell=" + cell,  "message=Il est temps de toiletter Pistache",
                       "messageId=",       "type=6",
                       "sentStatus=1"}
        << u"Message envoyé"_s;
}

void TestCalendarMessages::smsRequestAndItsAnswers()
{
    QFETCH(QString, typeCase);
    QFETCH(QString, label);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, fields);
    QFETCH(QString, toast);
    CalendarRig rig;
    rig.script(Endpoint::getParam_V1,
               QJsonDocument(QJsonArray{QJsonObject{
                                 {"nomSalon", "Salon Kavirel"},
                                 {"msgConfirmation", *salonSettings().msgConfirmation},
                                 {"msgTermine", *salonSettings().msgTermine},
                                 {"msgRappel", *salonSettings().msgRappel},
                             }})
                   .toJson(QJsonDocument::Compact));
    rig.script(Endpoint::insertSendSms, answer);
    rig.script(Endpoint::updateCaseStatut, "succes");
    rig.script(Endpoint::updateAnimalRappel, "succes");
    auto *calendar = new MainCalendarState(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    QTRY_VERIFY(calendar->paramApp() && calendar->licenseKey() == sessionKey);

    const CaseHoraire record = entry(typeCase, u"417"_s, u"2024-03-05"_s, u"9.5"_s);
    calendar->setMenuIdCaseHoraire(record.idCaseHoraire);
    calendar->setMenuCaseHoraire(record);
    calendar->onClickMenuCaseHoraire(label);

    QTRY_COMPARE(rig.ui().toast(), toast);
    QStringList sent;
    for (const auto &[name, value] : rig.lastFields(Endpoint::insertSendSms))
        sent.append(name + u'=' + value);
    QCOMPARE(sent, fields);
}

void TestCalendarMessages::receiptIsEmailedAndReadBack()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          SmtpTestServer::Behaviour::Normal);
    AppSettings settings = rigSettings();
    settings.smtpHost = u"127.0.0.1"_s;
    settings.smtpPort = server.port();
    settings.smtpUser = u"recus@salon-kavirel.test"_s;
    settings.smtpPassword = u"Kx7#pQ2!mZ9w"_s;
    settings.smtpCaFile = certificates + u"/ca.pem"_s;
    TestBackend backend(settings);
    MainCalendarState calendar(*backend.context, openingKey);
    ParamAppInfo salon = salonSettings();
    salon.nomSalon = u"Salon Élégance & Cie"_s;
    salon.htmlReceipt = u"<html><body><h1>Reçu vNoFacture</h1><p>vNomClient: vGrandTotal $</p>"
                        "</body></html>"_s;
    calendar.setParamApp(salon);
    CaseHoraire record = appointment();
    record.nomClient = u"<b>Tom & Jerry</b>"_s;

    calendar.envoyerRecu(record);

    QCOMPARE(backend.context->ui().toast(), u"Reçu envoyer à elise@exemple.ca"_s);
    QTRY_COMPARE_WITH_TIMEOUT(server.acceptedMessages().size(), 1, 20000);
    const SmtpTestServer::Session session = server.sessions().constFirst();
    QCOMPARE(session.recipients, QStringList{u"elise@exemple.ca"_s});
    const ReadMail mail = readMail(session.message);
    QCOMPARE(mail.values(u"Subject"_s), QStringList{u"Reçu no 417 - Salon Élégance & Cie"_s});
    QCOMPARE(mail.values(u"From"_s),
             QStringList{u"Salon Élégance & Cie <recus@salon-kavirel.test>"_s});
    QCOMPARE(mail.body, u"<html><body><h1>Reçu 417</h1><p>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;: "
                        "114.98 $</p></body></html>"_s);
}

void TestCalendarMessages::toastIsShownWhenTheSendingFails()
{
    AppSettings settings = rigSettings();
    // Nothing listens there: the sending fails, unreported.
    settings.smtpHost = u"127.0.0.1"_s;
    settings.smtpPort = 9;
    settings.smtpUser = u"recus@salon-kavirel.test"_s;
    TestBackend backend(settings);
    MainCalendarState calendar(*backend.context, openingKey);
    calendar.setParamApp(salonSettings());

    calendar.envoyerRecu(appointment());

    QCOMPARE(backend.context->ui().toast(), u"Reçu envoyer à elise@exemple.ca"_s);
}

QTEST_MAIN(TestCalendarMessages)
#include "tst_calendar_messages.moc"
