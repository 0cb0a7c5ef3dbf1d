/*
 * Checks the calendar's outgoing messages at three depths. The lowest calls SmsText and
 * ReceiptHtml directly and compares the text they write, or the name of the value they lacked. The
 * middle one drives a MainCalendarState against scripted HTTP answers and reads back the form
 * fields and the toasts. The last sends receipts to a local SMTP server and parses the mail it
 * accepted. Rows start from the same salon settings and appointment and change a value or two, so
 * a change to those shared samples moves the expected texts of many tests.
 */
#include "closedPort.h"
#include "mailReader.h"
#include "mainCalendarTesting.h"
#include "shownToasts.h"
#include "smtpTestServer.h"

#include <messages/receiptHtml.h>
#include <messages/smsText.h>

#include <QElapsedTimer>
#include <optional>

using namespace Qt::StringLiterals;
using namespace MainCalendarTesting;

// The text messages and the e-mailed receipt: their texts from the salon's templates, the SMS
// request as the service receives it, and the receipt as a mail client reads it.
namespace {

const QString certificates = QStringLiteral(SMTP_TEST_CERTIFICATES);
// Named once because receiptFailureIsSaid searches the toasts for this same text; the settings and
// that search must agree.
const QString smtpPassword = u"Kx7#pQ2!mZ9w"_s;

// The calendar's settings with the receipts sent through the SMTP test server at `port`.
AppSettings smtpSettings(quint16 port)
{
    AppSettings settings = rigSettings();
    settings.smtpHost = u"127.0.0.1"_s;
    settings.smtpPort = port;
    settings.smtpUser = u"recus@salon-kavirel.test"_s;
    settings.smtpPassword = smtpPassword;
    settings.smtpCaFile = certificates + u"/ca.pem"_s;
    return settings;
}

// Complete settings, from which both a message and a receipt can be written. The receipt template
// is just its placeholders separated by bars, so an expected receipt can be read field by field.
// Tests that need a value missing call reset() on a copy.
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

// Turns a result into one comparable string, so a failed comparison prints the reason instead of a
// bare false. A result that is not a QString, such as the request's fields, gives "(written)" on
// success: those tests look at the error alone.
template <class Written> QString text(const std::expected<Written, QString> &result)
{
    if constexpr (std::is_same_v<Written, QString>)
        return result ? *result : u"(not written: "_s + result.error() + u')';
    else
        return result ? u"(written)"_s : u"(not written: "_s + result.error() + u')';
}

// An appointment whose figures agree: 100 plus 5% (5.00) plus 9.975% (9.98) makes 114.98. With
// these positive rates prixFinal fills vMontantTotal and prixAvTx fills vGrandTotal. The client,
// animal and e-mail address that the tests expect come from entry().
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

// QTest::addColumn refuses at compile time a type that is not declared as a metatype. The macro
// has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(SmsText::Kind)
Q_DECLARE_METATYPE(ParamAppInfo)
Q_DECLARE_METATYPE(std::optional<ParamAppInfo>)
Q_DECLARE_METATYPE(CaseHoraire)
Q_DECLARE_METATYPE(std::optional<SmtpTestServer::Behaviour>)

class TestCalendarMessages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others, and the default locale holds for the whole
    // process, so the results do not hang on the machine's language. French Canadian writes
    // decimals with a comma, yet the receipts are expected with a point, as in 114.98.
    void initTestCase() { QLocale::setDefault(QLocale(u"fr_CA"_s)); }

    // Qt Test runs a slot ending in _data first, then the slot of the same name once per row. The
    // two names must match exactly, or QFETCH finds no column to read.
    void confirmationFillsItsThreePlaceholders_data();
    void confirmationFillsItsThreePlaceholders();
    void eachKindFillsEveryOccurrence_data();
    void eachKindFillsEveryOccurrence();
    void missingValueWritesNoMessage_data();
    void missingValueWritesNoMessage();
    void receiptTotalsAndTaxes_data();
    void receiptTotalsAndTaxes();
    void receiptEscapesTheValuesItPutsIn();
    void receiptFillsEachPlaceholderOnce();
    void receiptTakesOnlyAWebAddressForItsLogo_data();
    void receiptTakesOnlyAWebAddressForItsLogo();
    void receiptNeedsEveryValue_data();
    void receiptNeedsEveryValue();
    void smsRequestAndItsAnswers_data();
    void smsRequestAndItsAnswers();
    void messageNotSentNamesTheValueMissing_data();
    void messageNotSentNamesTheValueMissing();
    void receiptIsEmailedAndReadBack_data();
    void receiptIsEmailedAndReadBack();
    void receiptFailureIsSaid_data();
    void receiptFailureIsSaid();
    void receiptFailureIsSaidOnceTheScreenIsGone();
    void smsFailureIsSaid_data();
    void smsFailureIsSaid();
    void templateWithAStraySurrogateIsFilled();
};

void TestCalendarMessages::confirmationFillsItsThreePlaceholders_data()
{
    QTest::addColumn<QString>("hreDebut");
    QTest::addColumn<QString>("nomAnimal");
    QTest::addColumn<QString>("message");
    QTest::newRow("point") << "9.5"
                           << "Pistache" << u"Pistache|Salon Kavirel|Le mardi 5 mars\n09:30\n"_s;
    // The start hour reads as the receipt's prices do.
    QTest::newRow("comma") << "9,5"
                           << "Pistache" << u"Pistache|Salon Kavirel|Le mardi 5 mars\n09:30\n"_s;
    // Filling placeholders one after the other would fail here: once the animal's name is in, a
    // later pass for vNomSalon would turn "vNomSalon vRDV" into "Salon Kavirel vRDV". The expected
    // text keeps the animal's name as it was typed.
    QTest::newRow("a value holding a placeholder's name is not filled again")
        << "9.5"
        << "vNomSalon vRDV" << u"vNomSalon vRDV|Salon Kavirel|Le mardi 5 mars\n09:30\n"_s;
}

// The hour is a decimal number of hours, so 9.5 must read 09:30. The text put in for vRDV spans
// two lines and ends with a line break, which is why the expected messages end with one too.
void TestCalendarMessages::confirmationFillsItsThreePlaceholders()
{
    QFETCH(QString, hreDebut);
    QFETCH(QString, nomAnimal);
    QFETCH(QString, message);
    ParamAppInfo settings = salonSettings();
    settings.msgConfirmation = u"vNomAnimal|vNomSalon|vRDV"_s;
    CaseHoraire record = appointment();
    record.hreDebut = hreDebut;
    record.nomAnimal = nomAnimal;
    QCOMPARE(text(SmsText::message(SmsText::Kind::Confirmation, settings, record)), message);
}

// The template for finished care names the animal twice, so a filling that stops at the first
// occurrence leaves a vNomAnimal in the text and fails the first row.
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

// Each row takes away or spoils one value, and expects the error to be the label of that value. A
// present but unreadable value counts like an absent one: "9h30" is not a decimal hour, and
// "05/03/2024" is not in the year-month-day form of the other records.
void TestCalendarMessages::missingValueWritesNoMessage_data()
{
    QTest::addColumn<SmsText::Kind>("kind");
    QTest::addColumn<ParamAppInfo>("settings");
    QTest::addColumn<CaseHoraire>("record");
    QTest::addColumn<QString>("missing");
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
    CaseHoraire badHour = record;
    badHour.hreDebut = u"9h30"_s;
    ParamAppInfo noReminderText = settings;
    noReminderText.msgRappel.reset();
    const SmsText::Kind confirmation = SmsText::Kind::Confirmation;
    QTest::newRow("no confirmation text")
        << confirmation << noText << record << u"SMS de confirmation des RDV"_s;
    QTest::newRow("no salon name") << confirmation << noSalon << record << u"nom du salon"_s;
    QTest::newRow("unreadable day") << confirmation << settings << badDay << u"date du RDV"_s;
    QTest::newRow("no start hour") << confirmation << settings << noHour << u"heure du RDV"_s;
    QTest::newRow("unreadable start hour")
        << confirmation << settings << badHour << u"heure du RDV"_s;
    // The reminder is the kind used here because its template has vNomAnimal as its sole
    // placeholder, so no other value can be the one reported.
    QTest::newRow("reminder without animal")
        << SmsText::Kind::Rappel << settings << noAnimal << u"nom de l'animal"_s;
    QTest::newRow("no reminder text")
        << SmsText::Kind::Rappel << noReminderText << record << u"SMS de rappel"_s;
}

// Goes through requestFields rather than message, which shows that the reason a text could not be
// written comes out of the building of the request unchanged.
void TestCalendarMessages::missingValueWritesNoMessage()
{
    QFETCH(SmsText::Kind, kind);
    QFETCH(ParamAppInfo, settings);
    QFETCH(CaseHoraire, record);
    QFETCH(QString, missing);
    QCOMPARE(text(SmsText::requestFields(kind, settings, record)),
             u"(not written: "_s + missing + u')');
}

void TestCalendarMessages::receiptTotalsAndTaxes_data()
{
    QTest::addColumn<QString>("tauxTPS");
    QTest::addColumn<QString>("tauxTVQ");
    QTest::addColumn<QString>("noTPS");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("taxes");
    // The label shows the rate as a percentage without its sign: both 0.05 and -0.05 must give
    // "(5%)".
    const QString tps = u"TPS: 123456789RT0001 (5%)"_s;
    const QString tvq = u"TVQ: 1234567890TQ0001 (9.975%)"_s;
    // Taxes are worked out on the first total: 100 x 0.05 = 5.00, and 100 x 0.09975 = 9.975,
    // written 9.98.
    QTest::newRow("taxes added") << "0.05"
                                 << "0.09975"
                                 << "123456789RT0001"
                                 << "100.00|114.98" << tps + u'|' + tvq + u"|5.00|9.98"_s;
    // Two negative rates mark a price with its taxes included. The totals swap, so 114.98 comes
    // first and the taxes are taken on it: 114.98 x 0.05 = 5.749, written 5.75, and 114.98 x
    // 0.09975 = 11.469, written 11.47.
    QTest::newRow("taxes included: totals trade places")
        << "-0.05"
        << "-0.09975"
        << "123456789RT0001"
        << "114.98|100.00" << tps + u'|' + tvq + u"|5.75|11.47"_s;
    // The swap needs both rates below zero. With one alone the totals stay in place and the rate
    // counts without its sign, so the amounts are those of the first row.
    QTest::newRow("one negative rate: no trade")
        << "-0.05"
        << "0.09975"
        << "123456789RT0001"
        << "100.00|114.98" << tps + u'|' + tvq + u"|5.00|9.98"_s;
    // An empty registration number blanks both the label and the amount of that tax, while the
    // other tax is still shown. This differs from a number that is absent altogether, which stops
    // the receipt: see receiptNeedsEveryValue.
    QTest::newRow("no TPS number") << "0.05"
                                   << "0.09975"
                                   << ""
                                   << "100.00|114.98" << u'|' + tvq + u"||9.98"_s;
}

// The expected text follows the order of the template in salonSettings: eight fixed fields, then
// the two totals, the two labels and the two amounts.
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

// Values land in element text, in a double-quoted attribute and in a single-quoted one. Both kinds
// of quote must therefore be escaped along with &, < and >, or the first name used here would
// close the title attribute and add an onerror handler. The template's own markup must come
// through untouched.
void TestCalendarMessages::receiptEscapesTheValuesItPutsIn()
{
    ParamAppInfo settings = salonSettings();
    settings.htmlReceipt =
        u"<p>vNomClient</p><img src=\"vUrlLogo\"><p title='vPrenomClient'>vNomClient</p>"_s;
    settings.urlLogo = u"https://exemple.ca/logo?a=1&b=\"2\"&c='3'"_s;
    CaseHoraire record = appointment();
    record.nomClient = u"<b>Tom & Jerry</b>"_s;
    record.prenomClient = u"x' onerror='alert(1)"_s;
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, record)),
             u"<p>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</p>"
             "<img src=\"https://exemple.ca/logo?a=1&amp;b=&quot;2&quot;&amp;c=&#39;3&#39;\">"
             "<p title='x&#39; onerror=&#39;alert(1)'>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;</p>"_s);
}

// What a value brings into the receipt is never read for placeholders again, whichever comes
// first in the order of filling.
void TestCalendarMessages::receiptFillsEachPlaceholderOnce()
{
    // Three of the values are themselves the names of placeholders, and vSoins stands at the start
    // of the template while the salon's name is put in at its end. Any second pass over the text,
    // in either direction, would replace at least one of them.
    ParamAppInfo settings = salonSettings();
    settings.htmlReceipt = u"vSoins|vNomClient|vGrandTotal|vNomSalon"_s;
    settings.nomSalon = u"vSoins"_s;
    CaseHoraire record = appointment();
    record.descSoins = u"vGrandTotal"_s;
    record.nomClient = u"vNoTps vMontantTvq"_s;
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, record)),
             u"vGrandTotal|vNoTps vMontantTvq|114.98|vSoins"_s);
}

// An address that is refused gives an empty src and the receipt is still written; it is not an
// error as a missing logo value is.
void TestCalendarMessages::receiptTakesOnlyAWebAddressForItsLogo_data()
{
    QTest::addColumn<QString>("urlLogo");
    QTest::addColumn<QString>("shown");
    QTest::newRow("https") << "https://exemple.ca/logo.png"
                           << "https://exemple.ca/logo.png";
    // The scheme is compared without regard to case, and the accepted address keeps its own
    // capitals.
    QTest::newRow("http, in capitals") << "HTTP://exemple.ca/logo.png"
                                       << "HTTP://exemple.ca/logo.png";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("data") << "data:image/svg+xml,<svg onload=alert(1)>"
                          << "";
    QTest::newRow("a file") << "file:///etc/passwd"
                            << "";
    // Browsers drop blanks before a scheme, so this address would still run as a script if it were
    // let through.
    QTest::newRow("a blank before the scheme") << " javascript:alert(1)"
                                               << "";
    // Without a scheme the reader's program would choose one from where the page is shown, so the
    // address does not count as a web address.
    QTest::newRow("no scheme") << "//exemple.ca/logo.png"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCalendarMessages::receiptTakesOnlyAWebAddressForItsLogo()
{
    QFETCH(QString, urlLogo);
    QFETCH(QString, shown);
    ParamAppInfo settings = salonSettings();
    settings.htmlReceipt = u"<img src=\"vUrlLogo\">"_s;
    settings.urlLogo = urlLogo;
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, appointment())),
             u"<img src=\""_s + shown + u"\">"_s);
}

// The receipt is all or nothing: one absent or unreadable value and no HTML is written, just the
// label of that value. Absent means an unset optional here; an empty tax number or logo address is
// accepted by the tests above.
void TestCalendarMessages::receiptNeedsEveryValue_data()
{
    QTest::addColumn<ParamAppInfo>("settings");
    QTest::addColumn<CaseHoraire>("record");
    QTest::addColumn<QString>("missing");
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
    ParamAppInfo noLogo = settings;
    noLogo.urlLogo.reset();
    CaseHoraire noClient = record;
    noClient.nomClient.reset();
    // A price must be a bare number: "100 $" is refused rather than read as 100.
    CaseHoraire badPrice = record;
    badPrice.prixFinal = u"100 $"_s;
    QTest::newRow("no template") << noTemplate << record << u"modèle du reçu"_s;
    QTest::newRow("no TVQ number") << noTvqNumber << record << u"Numéro de TVQ"_s;
    QTest::newRow("no logo address") << noLogo << record << u"adresse du logo"_s;
    QTest::newRow("no client name") << settings << noClient << u"nom du client"_s;
    QTest::newRow("no care") << settings << noCare << u"soins"_s;
    QTest::newRow("rate not a number") << settings << badRate << u"taux TVQ"_s;
    QTest::newRow("price not a number") << settings << badPrice << u"prix"_s;
    QTest::newRow("no price before taxes") << settings << noPrice << u"prix Av Taxes"_s;
}

void TestCalendarMessages::receiptNeedsEveryValue()
{
    QFETCH(ParamAppInfo, settings);
    QFETCH(CaseHoraire, record);
    QFETCH(QString, missing);
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, record)),
             u"(not written: "_s + missing + u')');
}

// The three kinds through the appointment and reminder menus' entries.
void TestCalendarMessages::smsRequestAndItsAnswers_data()
{
    // The label column holds the menu entry's text with its exact blanks and line breaks, since
    // this text is what picks the kind of message. The fields column is a list in order, so a
    // field that moves in the form fails the test as much as a changed value.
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
    // The service's own error text must reach the toast word for word, without the "Message
    // envoyé" of a success.
    QTest::newRow("care finished, error answer")
        << "1"
        << "  Soins\nterminés" << QByteArray("error: passerelle SMS indisponible")
        << QStringList{"license=K-FIELD5", "idCaseHoraire=417",
                       "telCell=" + cell,  "message=Pistache est prêt, Pistache vous attend",
                       "messageId=",       "type=7",
                       "sentStatus=1"}
        << u"error: passerelle SMS indisponible"_s;
    // A reminder goes out with idCaseHoraire=0 although the record clicked has the id 417, so the
    // request does not carry the id of the menu's record.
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
    // Serves the salon's name and the three message texts and nothing else, which also shows that
    // a text message does not need the receipt's settings.
    rig.script(Endpoint::getParam_V1,
               QJsonDocument(QJsonArray{QJsonObject{
                                 {"nomSalon", "Salon Kavirel"},
                                 {"msgConfirmation", *salonSettings().msgConfirmation},
                                 {"msgTermine", *salonSettings().msgTermine},
                                 {"msgRappel", *salonSettings().msgRappel},
                             }})
                   .toJson(QJsonDocument::Compact));
    rig.script(Endpoint::insertSendSms, answer);
    // Both updates have an answer ready, so the same set-up serves the three rows whichever of
    // them the calendar asks for.
    rig.script(Endpoint::updateCaseStatut, "succes");
    rig.script(Endpoint::updateAnimalRappel, "succes");
    auto *calendar = new MainCalendarState(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    // The click must wait for both: without the settings there is no template, and until the
    // session key has replaced the opening key the license field would hold the wrong one.
    QTRY_VERIFY(calendar->loading()->paramApp() && calendar->licenseKey() == sessionKey);

    const CaseHoraire record = entry(typeCase, u"417"_s, u"2024-03-05"_s, u"9.5"_s);
    // The menu's state is set by hand, as if it had been opened on this record; the click handler
    // receives the action alone and must find the record there.
    calendar->setMenuIdCaseHoraire(record.idCaseHoraire);
    calendar->setMenuCaseHoraire(record);
    calendar->onClickMenuCaseHoraire(entryAction(label));

    // The toast depends on the service's answer, so once it shows, the request has been received
    // and its fields can be read.
    QTRY_COMPARE(rig.ui().toast(), toast);
    QStringList sent;
    for (const auto &[name, value] : rig.lastFields(Endpoint::insertSendSms))
        sent.append(name + u'=' + value);
    QCOMPARE(sent, fields);
}

// Nothing is skipped silently: the toast names what kept the message from leaving.
void TestCalendarMessages::messageNotSentNamesTheValueMissing_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<std::optional<ParamAppInfo>>("settings");
    QTest::addColumn<CaseHoraire>("record");
    QTest::addColumn<QString>("toast");
    // Starts from a complete appointment, so the value spoiled in a row is the one the toast must
    // name. An empty optional in the settings column stands for settings that have not been loaded
    // yet.
    const CaseHoraire record = appointment();
    CaseHoraire badHour = record;
    badHour.hreDebut = u"9h30"_s;
    CaseHoraire noAddress = record;
    noAddress.courriel.reset();
    // An address made of blanks counts as missing, and one with a blank inside is refused. Blanks
    // around a good address are another matter: receiptIsEmailedAndReadBack expects them to be
    // trimmed.
    CaseHoraire blankAddress = record;
    blankAddress.courriel = u"  "_s;
    CaseHoraire blankInAddress = record;
    blankInAddress.courriel = u"elise @exemple.ca"_s;
    CaseHoraire badRate = record;
    badRate.tauxTVQ = u"9,975 %"_s;
    const QString sms = u"SMS non envoyé, valeur manquante ou illisible: "_s;
    const QString receipt = u"Reçu non envoyé, valeur manquante ou illisible: "_s;
    QTest::newRow("SMS, no settings loaded")
        << false << std::optional<ParamAppInfo>() << record << sms + u"paramètres du salon"_s;
    QTest::newRow("SMS, start hour unreadable")
        << false << std::optional(salonSettings()) << badHour << sms + u"heure du RDV"_s;
    QTest::newRow("receipt, no settings loaded")
        << true << std::optional<ParamAppInfo>() << record << receipt + u"paramètres du salon"_s;
    QTest::newRow("receipt, no address")
        << true << std::optional(salonSettings()) << noAddress << receipt + u"courriel"_s;
    QTest::newRow("receipt, address of blanks")
        << true << std::optional(salonSettings()) << blankAddress << receipt + u"courriel"_s;
    QTest::newRow("receipt, blank inside the address")
        << true << std::optional(salonSettings()) << blankInAddress << receipt + u"courriel"_s;
    QTest::newRow("receipt, rate unreadable")
        << true << std::optional(salonSettings()) << badRate << receipt + u"taux TVQ"_s;
}

void TestCalendarMessages::messageNotSentNamesTheValueMissing()
{
    QFETCH(bool, receipt);
    QFETCH(std::optional<ParamAppInfo>, settings);
    QFETCH(CaseHoraire, record);
    QFETCH(QString, toast);
    TestBackend backend(rigSettings());
    MainCalendarState calendar(*backend.context, openingKey);
    calendar.loading()->setParamApp(settings);

    if (receipt)
        calendar.envoyerRecu(record);
    else
        calendar.sendSms(SmsText::Kind::Confirmation, record);

    // Compared without waiting: the refusal must be said before the call returns.
    QCOMPARE(backend.context->ui().toast(), toast);
    QVERIFY(backend.requestsTo(Endpoint::insertSendSms).isEmpty());
}

void TestCalendarMessages::receiptIsEmailedAndReadBack_data()
{
    QTest::addColumn<QString>("courriel");
    QTest::newRow("plain address") << u"elise@exemple.ca"_s;
    // The address is trimmed once for all its uses: the toast, the SMTP recipient and the To
    // header must all show it without the blanks and the tab.
    QTest::newRow("blanks around the address") << u" \telise@exemple.ca  "_s;
}

void TestCalendarMessages::receiptIsEmailedAndReadBack()
{
    QFETCH(QString, courriel);
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          SmtpTestServer::Behaviour::Normal);
    TestBackend backend(smtpSettings(server.port()));
    MainCalendarState calendar(*backend.context, openingKey);
    ParamAppInfo salon = salonSettings();
    // The accents and the & test two different encodings. In the Subject and From headers the name
    // must be read back exactly as typed, with no HTML escaping, while the client's name in the
    // body must arrive escaped.
    salon.nomSalon = u"Salon Élégance & Cie"_s;
    salon.htmlReceipt = u"<html><body><h1>Reçu vNoFacture</h1><p>vNomClient: vGrandTotal $</p>"
                        "</body></html>"_s;
    calendar.loading()->setParamApp(salon);
    CaseHoraire record = appointment();
    record.nomClient = u"<b>Tom & Jerry</b>"_s;
    record.courriel = courriel;
    // Must exist before the sending starts, since the first toast is shown during the call itself.
    const ShownToasts toasts(backend.context->ui());

    calendar.envoyerRecu(record);

    QCOMPARE(toasts.list(), QStringList{u"Reçu envoyer à elise@exemple.ca"_s});
    // The mail leaves while the event loop runs, so the test waits up to 20 seconds for the server
    // to accept it before it reads the session.
    QTRY_COMPARE_WITH_TIMEOUT(server.acceptedMessages().size(), 1, 20000);
    const SmtpTestServer::Session session = server.sessions().constFirst();
    // The recipients of the SMTP session and the To header are separate things in a mail, so both
    // are checked: the first decides where it goes, the second is what the reader sees.
    QCOMPARE(session.recipients, QStringList{u"elise@exemple.ca"_s});
    const ReadMail mail = readMail(session.message);
    QCOMPARE(mail.values(u"To"_s), QStringList{u"elise@exemple.ca"_s});
    QCOMPARE(mail.values(u"Subject"_s), QStringList{u"Reçu no 417 - Salon Élégance & Cie"_s});
    QCOMPARE(mail.values(u"From"_s),
             QStringList{u"Salon Élégance & Cie <recus@salon-kavirel.test>"_s});
    QCOMPARE(mail.body, u"<html><body><h1>Reçu 417</h1><p>&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;: "
                        "114.98 $</p></body></html>"_s);
}

// Pairs a way for the server to refuse with the words the user must read. An empty server column
// means that no server is started at all. A refused message has no wording of its own and falls
// under the general "échec de l'envoi".
void TestCalendarMessages::receiptFailureIsSaid_data()
{
    QTest::addColumn<std::optional<SmtpTestServer::Behaviour>>("server");
    QTest::addColumn<QString>("courriel");
    QTest::addColumn<QString>("why");
    using enum SmtpTestServer::Behaviour;
    QTest::newRow("recipient refused")
        << std::optional(RefuseRecipient) << u"elise@exemple.ca"_s << u"destinataire refusé"_s;
    QTest::newRow("recipient refused, blanks around the address")
        << std::optional(RefuseRecipient) << u" elise@exemple.ca "_s << u"destinataire refusé"_s;
    QTest::newRow("login refused") << std::optional(RefuseLogin) << u"elise@exemple.ca"_s
                                   << u"identifiants du compte courriel refusés"_s;
    QTest::newRow("message refused")
        << std::optional(RefuseMessage) << u"elise@exemple.ca"_s << u"échec de l'envoi"_s;
    QTest::newRow("nobody listening")
        << std::optional<SmtpTestServer::Behaviour>() << u"elise@exemple.ca"_s
        << u"serveur de courriel injoignable"_s;
}

// The toast naming the recipient comes at once; the failure, once the sending has ended, names
// the same address and says why, in words that never hold the account's password.
void TestCalendarMessages::receiptFailureIsSaid()
{
    QFETCH(std::optional<SmtpTestServer::Behaviour>, server);
    QFETCH(QString, courriel);
    QFETCH(QString, why);
    std::optional<SmtpTestServer> smtp;
    // Built in place and only for the rows that name a behaviour; otherwise the settings point at
    // a closed port and the connection itself fails.
    if (server)
        smtp.emplace(certificates + "/server.pem", certificates + "/server.key", *server);
    TestBackend backend(smtpSettings(smtp ? smtp->port() : closedPort()));
    MainCalendarState calendar(*backend.context, openingKey);
    calendar.loading()->setParamApp(salonSettings());
    const ShownToasts toasts(backend.context->ui());
    QElapsedTimer sent;
    // Stays empty until the second toast has been seen. An empty optional compares as less than
    // any number, so the check of the delay below also fails if that moment was missed.
    std::optional<qint64> failureSaidAfter;
    // Notes the time of the first change at which two toasts are listed; later changes leave it as
    // it is.
    QObject::connect(&backend.context->ui(), &UiServices::toastChanged, &calendar, [&] {
        if (toasts.list().size() == 2 && !failureSaidAfter)
            failureSaidAfter = sent.elapsed();
    });
    CaseHoraire record = appointment();
    record.courriel = courriel;

    // The clock starts just before the call that shows the first toast, so the time measured
    // covers that toast's whole display.
    sent.start();
    calendar.envoyerRecu(record);

    // Exactly one toast at this point: the failure must not be said before the call returns, even
    // when nobody listens on the port.
    QCOMPARE(toasts.list(), QStringList{u"Reçu envoyer à elise@exemple.ca"_s});
    QTRY_COMPARE_WITH_TIMEOUT(toasts.list().size(), 2, 20000);
    QCOMPARE(toasts.list().last(), u"Reçu non envoyé à elise@exemple.ca : "_s + why);
    // The recipient's toast had its whole time, however soon the sending failed.
    QVERIFY(failureSaidAfter >= UiServices::toastMilliseconds);
    QVERIFY(!toasts.list().join(u'\n').contains(smtpPassword));
    // Whatever the refusal, the server must not have kept a message that the user is told was not
    // sent.
    if (smtp)
        QVERIFY(smtp->acceptedMessages().isEmpty());
}

// The screen that started the sending is closed before the server has even greeted: the failure
// is still said.
void TestCalendarMessages::receiptFailureIsSaidOnceTheScreenIsGone()
{
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          SmtpTestServer::Behaviour::RefuseRecipient);
    TestBackend backend(smtpSettings(server.port()));
    // Listens to the context's UiServices, which outlives the calendar, so the toast shown after
    // the calendar is destroyed is still recorded.
    const ShownToasts toasts(backend.context->ui());
    {
        // The block destroys the calendar right after the call, without returning to the event
        // loop in between. Whatever reports the failure must therefore not depend on the calendar
        // still existing.
        MainCalendarState calendar(*backend.context, openingKey);
        calendar.loading()->setParamApp(salonSettings());
        calendar.envoyerRecu(appointment());
    }

    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two strings would otherwise split the macro's arguments.
    QTRY_COMPARE_WITH_TIMEOUT(toasts.list(),
                              (QStringList{u"Reçu envoyer à elise@exemple.ca"_s,
                                           u"Reçu non envoyé à elise@exemple.ca : destinataire "
                                           "refusé"_s}),
                              20000);
}

void TestCalendarMessages::smsFailureIsSaid_data()
{
    QTest::addColumn<bool>("serviceListens");
    QTest::addColumn<ScriptedAnswer>("smsAnswer");
    QTest::addColumn<QString>("toast");
    // Starts from an ordinary scripted answer and replaces its status and content type, so a row
    // can imitate a web page sent in place of the service's answer.
    const auto page = [](int status, QByteArray body, QByteArray contentType) {
        ScriptedAnswer scripted = answer(std::move(body));
        scripted.status = status;
        scripted.contentType = std::move(contentType);
        return scripted;
    };
    const QString notSent = u"Message non envoyé : "_s;
    // The answer is a placeholder for the column: no request reaches the server in this row.
    QTest::newRow("nobody listening")
        << false << answer("succes") << notSent + u"connexion impossible"_s;
    QTest::newRow("connection cut")
        << true << droppedConnection() << notSent + u"connexion impossible"_s;
    QTest::newRow("500 page") << true
                              << page(500, "<html><body>Internal Server Error</body></html>",
                                      "text/html")
                              << notSent + u"erreur du service (500)"_s;
    // A redirect must be reported as a failure with its own status, not followed: the page behind
    // it would hold no "error" and could pass for an acceptance.
    QTest::newRow("captive portal's redirect")
        << true << page(302, "<html><body>Wi-Fi du café</body></html>", "text/html")
        << notSent + u"erreur du service (302)"_s;
    // The byte E8 opens a three-byte sequence in UTF-8 and the "s" after it cannot continue one,
    // so the body does not decode. Without that check it would count as accepted, as it does not
    // contain "error".
    QTest::newRow("unreadable answer")
        << true << page(200, "succ\xE8s", "text/plain; charset=utf-8")
        << notSent + u"réponse illisible"_s;
    // An answer without "error" in it is an acceptance, an empty one too.
    QTest::newRow("empty answer") << true << page(200, "", "text/plain; charset=utf-8")
                                  << u"Message envoyé"_s;
}

void TestCalendarMessages::smsFailureIsSaid()
{
    QFETCH(bool, serviceListens);
    QFETCH(ScriptedAnswer, smsAnswer);
    QFETCH(QString, toast);
    TestBackend backend(rigSettings());
    backend.server.script(Endpoint::insertSendSms, smsAnswer);
    // The backend's own context keeps the standard settings. A second context is built here so
    // that its service address can point at the scripted server or at nothing; the calendar and
    // the recorded toasts must both use this one.
    AppSettings settings = rigSettings();
    settings.serviceBaseAddress =
        serviceListens ? backend.server.baseAddress() : unreachableServiceAddress();
    AppContext context(settings);
    MainCalendarState calendar(context, openingKey);
    calendar.loading()->setParamApp(salonSettings());
    const ShownToasts toasts(context.ui());

    calendar.sendSms(SmsText::Kind::Confirmation, appointment());

    // Compares the whole list, so a "Message envoyé" shown before or after the failure would fail
    // the test as well.
    QTRY_COMPARE_WITH_TIMEOUT(toasts.list(), QStringList{toast}, 20000);
    // Exactly one request when the service listens, the cut connection included: a failed SMS is
    // not sent again by itself, which could otherwise deliver it twice.
    QCOMPARE(backend.requestsTo(Endpoint::insertSendSms).size(), serviceListens ? 1 : 0);
}

// The settings as the service sends them, with a stray surrogate code in each template.
void TestCalendarMessages::templateWithAStraySurrogateIsFilled()
{
    CalendarRig rig;
    rig.script(Endpoint::getParam_V1,
               R"([{"nomSalon":"Salon Kavirel","msgConfirmation":"\ud800 vNomAnimal chez )"
               R"(vNomSalon, vRDV","htmlReceipt":"<p>\ud800 vNomClient: vGrandTotal $</p>",)"
               R"("urlLogo":"","noTPS":"","noTVQ":""}])");
    rig.script(Endpoint::insertSendSms, "succes");
    rig.script(Endpoint::updateCaseStatut, "succes");
    auto *calendar = new MainCalendarState(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    QTRY_VERIFY(calendar->loading()->paramApp() && calendar->licenseKey() == sessionKey);
    const ParamAppInfo settings = *calendar->loading()->paramApp();
    // D800 is the first half of a surrogate pair. With no second half after it, it is not a
    // character, though a QString can hold it.
    const QChar straySurrogate(char16_t(0xD800));
    QCOMPARE(settings.msgConfirmation.value_or(QString()).first(1), QString(straySurrogate));

    const CaseHoraire record = appointment();
    // The stray code must neither stop the filling nor disappear: it comes out where the template
    // had it, and the placeholders after it are filled.
    QCOMPARE(text(ReceiptHtml::getHtmlReceipt(settings, record)),
             u"<p>"_s + straySurrogate + u" Tremblay: 114.98 $</p>"_s);
    calendar->setMenuIdCaseHoraire(record.idCaseHoraire);
    calendar->setMenuCaseHoraire(record);
    calendar->onClickMenuCaseHoraire(entryAction(u"Sms conf."_s));
    QTRY_COMPARE(rig.ui().toast(), u"Message envoyé"_s);
    // The form carries the stray code as the UTF-8 encoder writes any code it cannot encode.
    QCOMPARE(rig.lastField(Endpoint::insertSendSms, u"message"_s).sliced(1),
             u" Pistache chez Salon Kavirel, Le mardi 5 mars\n09:30\n"_s);
}

// Provides main() and runs the slots of the class. Q_OBJECT is used in a .cpp file here, so the
// generated .moc has to be included after the class, or its meta-object is missing at link time.
QTEST_MAIN(TestCalendarMessages)
#include "tst_calendar_messages.moc"
