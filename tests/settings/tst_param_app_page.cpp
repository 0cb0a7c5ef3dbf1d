#include "openedScreen.h"

#include <net/endpoints.h>
#include <settings/paramAppPage.h>

#include <QSignalSpy>

using Field = ParamAppPageState::Field;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ParamAppPageState::Field)
Q_DECLARE_METATYPE(std::optional<QString>)

// The salon settings screen: the load, the edits that count, the time pickers, the save of the
// 14 fields in their order, its answers, the refused rates and the two ways of leaving.
class TestParamAppPage : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheSeededSettings();
    void loadLeavesFieldsItCannotRead_data();
    void loadLeavesFieldsItCannotRead();
    void loadedTextReportedAsTypingIsNoEdit();
    void unchangedSaveClosesWithCancel();
    void erasedEditStillCountsAndTheLeaveDialogDecides_data();
    void erasedEditStillCountsAndTheLeaveDialogDecides();
    void timePicker_data();
    void timePicker();
    void onlyTypedFieldsAreTyped();
    void savePostsTheFourteenFieldsInOrder();
    void saveAnswer_data();
    void saveAnswer();
    void rates_data();
    void rates();
    void savedSettingsReachTheSalon();
};

namespace {

const QString key = u"CLE-PARAM"_s;

QJsonObject settingsRecord()
{
    return {
        {"nomSalon", "Salon Pattes Douces"},
        {"urlRdv", "https://rdv.example/pattes"},
        {"afficherAdresse", "0"},
        {"heureRappel", "17:30"},
        {"hreOuverture", "09:00"},
        {"hreFermeture", "18:00"},
        {"msgConfirmation", "Confirmé: vRDV"},
        {"msgRappel", "Rappel  "},
        {"msgTermine", "Prêt!\nÀ bientôt"},
        {"noTPS", "111 RT"},
        {"noTVQ", "222 TQ"},
        {"tauxTPS", "0.05"},
        {"tauxTVQ", "0.09975"},
        {"tauxNegTPS", "-0.05"},
        {"htmlReceipt", "<html/>"},
    };
}

// The screen opened over a settings answer, loaded.
struct SettingsScreen : OpenedScreen<ParamAppPageState>
{
    explicit SettingsScreen(const QByteArray &settingsAnswer = jsonArray({settingsRecord()}))
    {
        script(Endpoint::getParam_V1, settingsAnswer);
        script(Endpoint::updateParam_V2, "succes");
        open(new ParamAppPageState(context(), key));
    }
    [[nodiscard]] bool waitForLoad()
    {
        return TestWaits::waitFor([&] { return !screen->controllerNomSalon().isEmpty(); });
    }
};

} // namespace

void TestParamAppPage::loadsTheSeededSettings()
{
    SeededSalon salon;
    OpenedScreen<ParamAppPageState> opened;
    opened.backend.server.setSalon(&salon.service);
    opened.open(new ParamAppPageState(opened.context(), salon.key));
    ParamAppPageState &screen = *opened.screen;
    QCOMPARE(screen.globalLicenceKey(), salon.key);
    QTRY_COMPARE(screen.controllerNomSalon(), u"Toilettage Toutou Chic"_s);
    QCOMPARE(screen.controllerUrlRdv(), u"https://rdv.toutouchic.example/reserver"_s);
    QCOMPARE(screen.controllerAfficherAdresse(), u"1"_s);
    QCOMPARE(screen.controllerHeureRappel(), u"18:00"_s);
    QCOMPARE(screen.controllerHreOuverture(), u"08:00"_s);
    QCOMPARE(screen.controllerHreFermeture(), u"17:00"_s);
    QVERIFY(screen.controllerMsgConfirmation().startsWith(u"Bonjour! vNomSalon"_s));
    QVERIFY(screen.controllerMsgRappel().startsWith(u"Bonjour! Il est temps"_s));
    QVERIFY(screen.controllerMsgTermine().startsWith(u"Bonne nouvelle!"_s));
    QCOMPARE(screen.controllerNoTPS(), u"123456789 RT0001"_s);
    QCOMPARE(screen.controllerNoTVQ(), u"1234567890 TQ0001"_s);
    QCOMPARE(screen.controllerTauxTPS(), u"0.05"_s);
    QCOMPARE(screen.controllerTauxTVQ(), u"0.09975"_s);
    QVERIFY(!screen.isModified());
    QVERIFY(!screen.isLoading());
    const auto loads = opened.requestsTo(Endpoint::getParam_V1);
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first().fields, (DevService::FormFields{{u"license"_s, salon.key}}));
}

void TestParamAppPage::loadLeavesFieldsItCannotRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("nomSalon");
    QTest::addColumn<QString>("tauxTPS");
    QTest::addColumn<QString>("hreFermeture");

    // The user has typed a name and a rate before the answer comes.
    const QString typedName = u"Mon salon"_s;
    const QString typedRate = u"0.07"_s;
    QJsonObject partial = settingsRecord();
    partial.remove("nomSalon");
    partial.insert("tauxTPS", QJsonValue::Null);
    QTest::newRow("missing and null keys")
        << jsonArray({partial}) << typedName << typedRate << u"18:00"_s;
    QTest::newRow("second record ignored") << jsonArray({settingsRecord(), {{"nomSalon", "Autre"}}})
                                           << u"Salon Pattes Douces"_s << u"0.05"_s << u"18:00"_s;
    QTest::newRow("empty list") << QByteArray("[]") << typedName << typedRate << QString();
    QTest::newRow("not a list") << QByteArray("erreur de session") << typedName << typedRate
                                << QString();
}

void TestParamAppPage::loadLeavesFieldsItCannotRead()
{
    QFETCH(QByteArray, answer);
    SettingsScreen opened(answer);
    ParamAppPageState &screen = *opened.screen;
    screen.typeText(Field::NomSalon, u"Mon salon"_s);
    screen.typeText(Field::TauxTPS, u"0.07"_s);
    QTRY_COMPARE(opened.requestsTo(Endpoint::getParam_V1).size(), 1);
    QVERIFY(opened.probeReturns());
    QTEST(screen.controllerHreFermeture(), "hreFermeture");
    QTEST(screen.controllerNomSalon(), "nomSalon");
    QTEST(screen.controllerTauxTPS(), "tauxTPS");
    // Loading never takes an edit back.
    QVERIFY(screen.isModified());
    QCOMPARE(opened.ui().toast(), QString());
}

void TestParamAppPage::loadedTextReportedAsTypingIsNoEdit()
{
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    ParamAppPageState &screen = *opened.screen;
    // A focused field reports the load's fill as typing: the text the field already holds.
    screen.typeText(Field::MsgTermine, screen.controllerMsgTermine());
    QVERIFY(!screen.isModified());
    screen.saveFiche();
    QVERIFY(opened.closed);
    QCOMPARE(opened.result, std::optional<QString>(u"cancel"_s));
    QVERIFY(opened.requestsTo(Endpoint::updateParam_V2).isEmpty());
}

void TestParamAppPage::unchangedSaveClosesWithCancel()
{
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    opened.screen->saveFiche();
    QVERIFY(opened.closed);
    QCOMPARE(opened.result, std::optional<QString>(u"cancel"_s));
    QVERIFY(opened.requestsTo(Endpoint::updateParam_V2).isEmpty());
}

void TestParamAppPage::erasedEditStillCountsAndTheLeaveDialogDecides_data()
{
    QTest::addColumn<bool>("bySystemBack");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<std::optional<QString>>("result");

    QTest::newRow("back arrow, not saving")
        << false << u"Ne pas enregistrer"_s << std::optional<QString>(u"cancel"_s);
    QTest::newRow("system back, not saving")
        << true << u"Ne pas enregistrer"_s << std::optional<QString>(u"cancel"_s);
    QTest::newRow("system back, saving")
        << true << u"ENREGISTRER"_s << std::optional<QString>(u"saved"_s);
}

void TestParamAppPage::erasedEditStillCountsAndTheLeaveDialogDecides()
{
    QFETCH(bool, bySystemBack);
    QFETCH(QString, choice);
    QFETCH(std::optional<QString>, result);
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    ParamAppPageState &screen = *opened.screen;
    screen.typeText(Field::NomSalon, screen.controllerNomSalon() + u'x');
    screen.typeText(Field::NomSalon, screen.controllerNomSalon().chopped(1));
    QCOMPARE(screen.controllerNomSalon(), u"Salon Pattes Douces"_s);
    QVERIFY(screen.isModified());

    if (bySystemBack)
        opened.ui().systemBack();
    else
        screen.onLeavePage();
    QVERIFY(!opened.closed);
    QVERIFY(opened.ui().dialog());
    QCOMPARE(opened.ui().dialog()->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(opened.ui().dialog()->buttons(),
             (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    QVERIFY(opened.choose(choice));
    QTRY_VERIFY(opened.closed);
    QCOMPARE(opened.result, result);
}

void TestParamAppPage::timePicker_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTime>("opensOn");

    QTest::newRow("opening hour") << Field::HreOuverture << u"09:00"_s << QTime(9, 0);
    QTest::newRow("closing hour") << Field::HreFermeture << u"18:00"_s << QTime(18, 0);
    QTest::newRow("reminder hour") << Field::HeureRappel << u"17:30"_s << QTime(17, 30);
    QTest::newRow("with seconds") << Field::HreOuverture << u"07:15:30"_s << QTime(7, 15);
    QTest::newRow("one-digit hour") << Field::HreOuverture << u"9:00"_s << QTime();
    QTest::newRow("empty") << Field::HreFermeture << u""_s << QTime();
    QTest::newRow("not a time") << Field::HreFermeture << u"25:00"_s << QTime();
}

void TestParamAppPage::timePicker()
{
    QFETCH(Field, field);
    QFETCH(QString, shown);
    QFETCH(QTime, opensOn);
    QJsonObject record = settingsRecord();
    const char *key = field == Field::HeureRappel    ? "heureRappel"
                      : field == Field::HreOuverture ? "hreOuverture"
                                                     : "hreFermeture";
    record.insert(QLatin1String(key), shown);
    SettingsScreen opened(jsonArray({record}));
    QVERIFY(opened.waitForLoad());
    ParamAppPageState &screen = *opened.screen;
    QCOMPARE(screen.text(field), shown);

    screen.tapHeure(field);
    QCOMPARE(opened.ui().picker() != nullptr, opensOn.isValid());
    if (!opensOn.isValid())
        return;
    QCOMPARE(opened.ui().picker()->mode(), PickerRequest::Mode::Time);
    QCOMPARE(opened.ui().picker()->time(), opensOn);

    // Cancelling changes nothing; confirming the time already shown is an edit all the same.
    opened.ui().picker()->cancel();
    QVERIFY(!screen.isModified());
    screen.tapHeure(field);
    opened.ui().picker()->confirmTime(opensOn.hour(), opensOn.minute());
    QVERIFY(screen.isModified());
    QCOMPARE(screen.text(field), opensOn.toString(u"HH:mm"_s));

    screen.tapHeure(field);
    opened.ui().picker()->confirmTime(8, 5);
    QVERIFY(!opened.ui().picker());
    QCOMPARE(screen.text(field), u"08:05"_s);

    screen.tapHeure(field);
    opened.ui().picker()->confirmTime(24, 0);
    QVERIFY(!opened.ui().picker());
    QCOMPARE(screen.text(field), u"08:05"_s);
}

void TestParamAppPage::onlyTypedFieldsAreTyped()
{
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    opened.screen->typeText(Field::HreOuverture, u"10:00"_s);
    QCOMPARE(opened.screen->controllerHreOuverture(), u"09:00"_s);
    QVERIFY(!opened.screen->isModified());
    opened.screen->tapHeure(Field::NomSalon);
    QVERIFY(!opened.ui().picker());
}

void TestParamAppPage::savePostsTheFourteenFieldsInOrder()
{
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    opened.screen->typeText(Field::UrlRdv, u"  https://rdv.example/nouveau "_s);
    opened.screen->saveFiche();
    QVERIFY(opened.screen->isLoading());
    QTRY_VERIFY(opened.closed);
    QCOMPARE(opened.result, std::optional<QString>(u"saved"_s));

    const auto saves = opened.requestsTo(Endpoint::updateParam_V2);
    QCOMPARE(saves.size(), 1);
    const DevService::FormFields expected{
        {u"license"_s, key},
        {u"afficherAdresse"_s, u"0"_s},
        {u"heureRappel"_s, u"17:30"_s},
        {u"heureOuverture"_s, u"09:00"_s},
        {u"heureFermeture"_s, u"18:00"_s},
        {u"msgConfirmation"_s, u"Confirmé: vRDV"_s},
        {u"msgRappel"_s, u"Rappel  "_s},
        {u"msgTermine"_s, u"Prêt!\nÀ bientôt"_s},
        {u"noTPS"_s, u"111 RT"_s},
        {u"noTVQ"_s, u"222 TQ"_s},
        {u"tauxTPS"_s, u"0.05"_s},
        {u"tauxTVQ"_s, u"0.09975"_s},
        {u"nomSalon"_s, u"Salon Pattes Douces"_s},
        {u"urlRdv"_s, u"  https://rdv.example/nouveau "_s},
    };
    QCOMPARE(saves.first().fields, expected);
}

void TestParamAppPage::saveAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("toast");

    QTest::newRow("succes") << QByteArray("succes") << true << QString();
    QTest::newRow("succes inside") << QByteArray("ok:succes;1") << true << QString();
    QTest::newRow("refusal") << QByteArray("session expirée") << false
                             << u"Erreur de sauvegardesession expirée"_s;
    QTest::newRow("empty") << QByteArray() << false << u"Erreur de sauvegarde"_s;
}

void TestParamAppPage::saveAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(QString, toast);
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    opened.script(Endpoint::updateParam_V2, answer);
    opened.screen->typeText(Field::MsgRappel, u"Nouveau rappel"_s);
    QSignalSpy loading(opened.screen.data(), &EditingScreen::isLoadingChanged);
    opened.screen->saveFiche();
    QTRY_COMPARE(loading.size(), 2);
    QCOMPARE(opened.closed, closes);
    if (closes) {
        QCOMPARE(opened.result, std::optional<QString>(u"saved"_s));
        return;
    }
    QCOMPARE(opened.ui().toast(), toast);
    QCOMPARE(opened.screen->controllerMsgRappel(), u"Nouveau rappel"_s);
    QVERIFY(opened.screen->isModified());
}

void TestParamAppPage::rates_data()
{
    QTest::addColumn<QString>("tps");
    QTest::addColumn<QString>("tvq");
    QTest::addColumn<bool>("tpsRefused");
    QTest::addColumn<bool>("tvqRefused");

    QTest::newRow("comma, posted as typed") << u"0,05"_s << u"0.09975"_s << false << false;
    QTest::newRow("negative rates") << u"-0.05"_s << u"-0.09975"_s << false << false;
    QTest::newRow("zero and blanks") << u" 0 "_s << u"0.0"_s << false << false;
    QTest::newRow("word") << u"cinq"_s << u"0.09975"_s << true << false;
    QTest::newRow("empty TVQ") << u"0.05"_s << u""_s << false << true;
    QTest::newRow("percent") << u"5%"_s << u"9.975"_s << true << true;
    QTest::newRow("one") << u"1"_s << u"-1"_s << true << true;
    QTest::newRow("two separators") << u"0.0.5"_s << u"0,09,975"_s << true << true;
}

void TestParamAppPage::rates()
{
    QFETCH(QString, tps);
    QFETCH(QString, tvq);
    QFETCH(bool, tpsRefused);
    QFETCH(bool, tvqRefused);
    SettingsScreen opened;
    QVERIFY(opened.waitForLoad());
    ParamAppPageState &screen = *opened.screen;
    screen.typeText(Field::TauxTPS, tps);
    screen.typeText(Field::TauxTVQ, tvq);
    screen.saveFiche();

    const QString refused = ParamAppPageState::rateRefused;
    QCOMPARE(screen.erreurTauxTPS(), tpsRefused ? refused : QString());
    QCOMPARE(screen.erreurTauxTVQ(), tvqRefused ? refused : QString());
    if (!tpsRefused && !tvqRefused) {
        QTRY_VERIFY(opened.closed);
        const DevService::FormFields sent =
            opened.requestsTo(Endpoint::updateParam_V2).first().fields;
        QCOMPARE(sent.at(10), (std::pair{u"tauxTPS"_s, tps}));
        QCOMPARE(sent.at(11), (std::pair{u"tauxTVQ"_s, tvq}));
        return;
    }
    QVERIFY(!screen.isLoading());
    QVERIFY(!screen.isSavePending());
    QVERIFY(!opened.closed);

    // Typing into a refused field takes its message away; a good rate is then sent.
    screen.typeText(Field::TauxTPS, u"0.05"_s);
    screen.typeText(Field::TauxTVQ, u"0.09975"_s);
    QCOMPARE(screen.erreurTauxTPS(), QString());
    QCOMPARE(screen.erreurTauxTVQ(), QString());
    screen.saveFiche();
    QTRY_VERIFY(opened.closed);
    QCOMPARE(opened.result, std::optional<QString>(u"saved"_s));
}

void TestParamAppPage::savedSettingsReachTheSalon()
{
    SeededSalon salon;
    OpenedScreen<ParamAppPageState> opened;
    opened.backend.server.setSalon(&salon.service);
    opened.open(new ParamAppPageState(opened.context(), salon.key));
    QTRY_COMPARE(opened.screen->controllerHreOuverture(), u"08:00"_s);
    opened.screen->tapHeure(Field::HreOuverture);
    opened.ui().picker()->confirmTime(7, 30);
    opened.screen->typeText(Field::NomSalon, u"Toutou Chic; Québec"_s);
    opened.screen->saveFiche();
    QTRY_VERIFY(opened.closed);
    QCOMPARE(opened.result, std::optional<QString>(u"saved"_s));

    // A new screen reads back what was saved.
    OpenedScreen<ParamAppPageState> reopened;
    reopened.backend.server.setSalon(&salon.service);
    reopened.open(new ParamAppPageState(reopened.context(), salon.key));
    QTRY_COMPARE(reopened.screen->controllerNomSalon(), u"Toutou Chic; Québec"_s);
    QCOMPARE(reopened.screen->controllerHreOuverture(), u"07:30"_s);
    QCOMPARE(reopened.screen->controllerHreFermeture(), u"17:00"_s);
}

QTEST_MAIN(TestParamAppPage)
#include "tst_param_app_page.moc"
