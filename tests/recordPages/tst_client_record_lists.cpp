#include "mailReader.h"
#include "recordPageTesting.h"
#include "smtpTestServer.h"

#include <editing/caseHorairePage.h>
#include <net/endpoints.h>
#include <recordPages/animalPage.h>
#include <recordPages/clientRecordLists.h>
#include <ui/gridMenuRequest.h>
#include <ui/theme.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

// The client record's animal and appointment lists against the stand-in salon: their loads and
// reloads, what each tile shows, the screens a tap opens, and the appointment's status menu with
// its cancellation, confirmation message and receipt.
namespace {

// The macro has to be a string literal supplied by the build, since QStringLiteral accepts nothing
// else. It names the folder that holds the mail server's certificate, its key and the CA file.
const QString certificates = QStringLiteral(SMTP_TEST_CERTIFICATES);
// Names and ids go together to the lists and have the same length. The appointments built below
// carry id "5", the second entry.
const QStringList groomerNames{u"Marie Roy"_s, u"Luc Gagnon"_s};
const QStringList groomerIds{u"3"_s, u"5"_s};

// The two templates hold placeholders that the tests expect to find filled in: vNomAnimal becomes
// "Pistache" in both the text message and the receipt. Changing a template here changes the exact
// strings compared in those two tests.
ParamAppInfo salonSettings()
{
    ParamAppInfo settings;
    settings.nomSalon = u"Salon Kavirel"_s;
    settings.msgConfirmation = u"vNomAnimal chez vNomSalon: vRDV"_s;
    settings.htmlReceipt = u"<p>Reçu vNoFacture: vNomAnimal, vGrandTotal $</p>"_s;
    settings.urlLogo = u"https://exemple.ca/logo.png"_s;
    settings.noTPS = u"123456789RT0001"_s;
    settings.noTVQ = u"1234567890TQ0001"_s;
    return settings;
}

// A record as the service sends it, with numbers as strings. Hours are decimal, so 9.5 means 09:30
// and 10.25 means 10:15. The amounts agree with each other: 63.2 plus 5 % and 9.975 % gives 72.66,
// the total the receipt test expects. Phone and e-mail are parameters because they decide which
// menu entries are enabled.
QJsonObject appointment(const QString &id, const QString &telCell, const QString &courriel)
{
    return {{u"idCaseHoraire"_s, id},
            {u"typeCase"_s, u"1"_s},
            {u"dateJour"_s, u"2024-03-05"_s},
            {u"hreDebut"_s, u"9.5"_s},
            {u"hreFin"_s, u"10.25"_s},
            {u"idClient"_s, u"21"_s},
            {u"prenomClient"_s, u"Élise"_s},
            {u"nomClient"_s, u"Tremblay"_s},
            {u"nomAnimal"_s, u"Pistache"_s},
            {u"codeSoins"_s, u"TC"_s},
            {u"descSoins"_s, u"Toilettage complet"_s},
            {u"couleur"_s, u"#3366cc"_s},
            {u"noteRDV"_s, u"Apporter la laisse"_s},
            {u"prixFinal"_s, u"63.2"_s},
            {u"prixAvTx"_s, u"72.66"_s},
            {u"tauxTPS"_s, u"0.05"_s},
            {u"tauxTVQ"_s, u"0.09975"_s},
            {u"telCell"_s, telCell},
            {u"courriel"_s, courriel},
            {u"idToiletteur"_s, u"5"_s}};
}

// Wraps the records in the JSON array the list endpoints answer with. No records give "[]", which
// is a valid empty list and not a failure.
QByteArray listOf(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Reads one role down the rows in order, so comparing the result with a list checks the row count
// and the order as well as the texts.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

// The seeded salon, the key, and the lists of one client, made the way the client record makes
// them.
struct ListsRig
{
    // Has to stay declared before the lists: they are built from its context and key, and members
    // are destroyed in reverse order, so the lists go first.
    OpenedRecordPage<AnimalPageState> page;
    std::unique_ptr<ClientRecordLists> lists;

    // Setting the client sends nothing; only load() does. Tests that need a seeded client pass "0"
    // here, because its id can be looked up only once the rig's service exists, and set the real
    // id afterwards.
    explicit ListsRig(const QString &idClient)
        : lists(std::make_unique<ClientRecordLists>(page.context(), page.key, groomerNames,
                                                    groomerIds, salonSettings()))
    {
        lists->setIdClient(idClient);
    }

    [[nodiscard]] UiServices &ui() { return page.ui(); }
    [[nodiscard]] ClientAnimalListModel &animals() { return *lists->animals(); }
    [[nodiscard]] ClientAppointmentListModel &appointments() { return *lists->appointments(); }
    // True only when both lists hold an answer and neither waits for another. A failed load leaves
    // a list without data, so the failure tests wait on pending() instead; waiting on this would
    // time out.
    [[nodiscard]] bool loaded()
    {
        return animals().hasData() && !animals().pending() && appointments().hasData() &&
               !appointments().pending();
    }
    // The lists' loads, told from the appointment editor's own requests by "addNew" "0".
    [[nodiscard]] qsizetype loads() const
    {
        // One load of the record sends one such request, so the number of matching forms is the
        // number of loads. It tells that a request was made, not that its answer has reached the
        // list, which is why tests wait for loaded() afterwards.
        qsizetype count = 0;
        for (const DevService::FormFields &form : page.formsTo(Endpoint::getAnimalFromClientV1))
            count += valueOf(form, "addNew") == QLatin1String("0") ? 1 : 0;
        return count;
    }
    // Chooses the status menu's entry of an appointment by its label; false when the menu or
    // the entry is not there.
    [[nodiscard]] bool chooseStatus(int row, const QString &label)
    {
        // No menu opens while the appointments are being reloaded, so a caller has to wait for the
        // lists to settle first.
        lists->openStatusMenu(row, QPointF(10, 10));
        GridMenuRequest *menu = ui().gridMenu();
        if (!menu || !menu->labels().contains(label))
            return false;
        // The entry is found by its text, so tests don't depend on the menu's order. True means
        // only that the entry exists: a greyed one would return true as well, although choosing it
        // sends nothing.
        menu->choose(static_cast<int>(menu->labels().indexOf(label)));
        return true;
    }
};

QString seededClient(DevService::SalonService &salon, const QString &key)
{
    // The 2 goes with the check in the first test that at least two appointments come back.
    return seededClientWithRecords(salon, key, 2);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase, and a slot
// whose name ends in _data supplies the rows for the slot it is named after. Each test builds its
// own lists and service, so none relies on what another left behind.
class TestClientRecordLists : public QObject
{
    Q_OBJECT

private slots:
    // The default locale is fixed so that results don't depend on the machine. Dates are expected
    // in French, as in "mardi 5 mars", yet prices keep a point, as in "63.20", where this locale
    // would write a comma.
    void initTestCase() { QLocale::setDefault(QLocale(u"fr_CA"_s)); }

    void seededClientShowsItsRecords();
    void clientWithoutAnimals();
    void newClientLoadsBothListsWithZero();
    void appointmentTilesShowTheirRecord();
    void emptyNamesAndCodesGiveEmptyAvatars();
    void statusMenuGreysWhatCannotBeSent_data();
    void statusMenuGreysWhatCannotBeSent();
    void plainStatusesPostTheirCode_data();
    void plainStatusesPostTheirCode();
    void cancellationAsksFirst();
    void errorAnswerIsToastedAndTheListStays();
    void statusAnswerWithoutTextReloads();
    void unansweredStatusChangeIsSaid_data();
    void unansweredStatusChangeIsSaid();
    void smsConfirmationPostsStatusThenMessage();
    void receiptIsEmailed();
    void editorSavedReloadsWithoutToast();
    void animalScreenSavedToastsAndReloads();
    void addAnimalOpensANewAnimalOfTheClient();
    void failedAppointmentsLoadKeepsTheRing();
    void failedReloadShowsTheRingUntilALaterLoad();
    void lateAnswerNeverReplacesANewerList();
    void reloadingListTakesNoTaps();
};

void TestClientRecordLists::seededClientShowsItsRecords()
{
    ListsRig rig(u"0"_s);
    const QString idClient = seededClient(rig.page.service, rig.page.key);
    QVERIFY(!idClient.isEmpty());
    rig.lists->setIdClient(idClient);
    // Choosing a client is not loading it: both lists stay without data until load() has been
    // answered.
    QVERIFY(!rig.animals().hasData());
    QVERIFY(!rig.appointments().hasData());

    rig.lists->load();
    QTRY_VERIFY(rig.loaded());

    // The expected records are asked of the service object directly and not over HTTP, so this
    // call does not appear among the recorded requests, which are compared below with exactly one
    // form.
    const auto expected = QJsonDocument::fromJson(
        rig.page.service
            .answer(
                u"getAnimalFromClientV1.php"_s,
                {{u"license"_s, rig.page.key}, {u"idClient"_s, idClient}, {u"addNew"_s, u"0"_s}})
            .body);
    QStringList names;
    QStringList letters;
    QStringList breeds;
    for (const QJsonValue &animal : expected.array()) {
        names.append(animal[u"nomAnimal"_s].toString());
        // The first letter in upper case, worked out here independently of the model. An empty
        // name would give an empty letter.
        letters.append(names.last().left(1).toUpper());
        breeds.append(animal[u"nomRace"_s].toString());
    }
    QCOMPARE(column(rig.animals(), ClientAnimalListModel::TitleRole), names);
    QCOMPARE(column(rig.animals(), ClientAnimalListModel::AvatarLetterRole), letters);
    QCOMPARE(column(rig.animals(), ClientAnimalListModel::SubtitleRole), breeds);
    QVERIFY(rig.appointments().rowCount() >= 2);
    // The recorded forms are compared without the licence key, which is checked apart by
    // allCarryTheKey(). Comparing whole lists also proves that one load sends one request to each
    // endpoint.
    QCOMPARE(rig.page.formsTo(Endpoint::getAnimalFromClientV1),
             (QList<DevService::FormFields>{{{u"idClient"_s, idClient}, {u"addNew"_s, u"0"_s}}}));
    QCOMPARE(rig.page.formsTo(Endpoint::getCaseHoraireByClient),
             (QList<DevService::FormFields>{{{u"idClient"_s, idClient}}}));
    QVERIFY(rig.page.allCarryTheKey());
}

void TestClientRecordLists::clientWithoutAnimals()
{
    ListsRig rig(u"0"_s);
    // The client is inserted with id "0", the id of a new record, and the answer is checked only
    // for its success word. The real id therefore has to be found by searching for the surname.
    const DevService::ServiceAnswer created =
        rig.page.service.answer(u"insertClientV1.php"_s, {{u"license"_s, rig.page.key},
                                                          {u"idClient"_s, u"0"_s},
                                                          {u"actif"_s, u"1"_s},
                                                          {u"prenom"_s, u"Zoé"_s},
                                                          {u"nom"_s, u"Sansanimal"_s},
                                                          {u"telMaison"_s, u"5145550000"_s},
                                                          {u"telCell"_s, u"5145550001"_s},
                                                          {u"courriel"_s, QString()},
                                                          {u"anniversaire"_s, QString()},
                                                          {u"adresseDep"_s, QString()},
                                                          {u"noteClient"_s, QString()},
                                                          {u"noteClient2"_s, QString()},
                                                          {u"noteClient3"_s, QString()},
                                                          {u"noteClient4"_s, QString()}});
    QVERIFY2(created.body.contains("succes"), created.body.constData());
    const auto found =
        QJsonDocument::fromJson(rig.page.service
                                    .answer(u"searchClient.php"_s, {{u"license"_s, rig.page.key},
                                                                    {u"search"_s, u"Sansanimal"_s}})
                                    .body);
    const QString idClient = found.array().first()[u"idClient"_s].toString();
    QVERIFY(!idClient.isEmpty());
    rig.lists->setIdClient(idClient);

    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // Because loaded() requires data, this tells an empty answer from a missing one: the lists
    // were answered and hold nothing.
    QCOMPARE(rig.animals().rowCount(), 0);
    QCOMPARE(rig.appointments().rowCount(), 0);
}

// A client not saved yet still sends both requests, with "0" as its id. Both are answered with
// empty lists, so the record ends up with loaded, empty lists and no wait left open.
void TestClientRecordLists::newClientLoadsBothListsWithZero()
{
    ListsRig rig(u"0"_s);
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    QCOMPARE(rig.page.formsTo(Endpoint::getAnimalFromClientV1),
             (QList<DevService::FormFields>{{{u"idClient"_s, u"0"_s}, {u"addNew"_s, u"0"_s}}}));
    QCOMPARE(rig.page.formsTo(Endpoint::getCaseHoraireByClient),
             (QList<DevService::FormFields>{{{u"idClient"_s, u"0"_s}}}));
    QCOMPARE(rig.animals().rowCount(), 0);
    QCOMPARE(rig.appointments().rowCount(), 0);
}

void TestClientRecordLists::appointmentTilesShowTheirRecord()
{
    ListsRig rig(u"21"_s);
    // The second record varies what the tile has to format: 17.75 becomes 17:45, 1234.5 becomes
    // "1234.50" without a thousands separator, and the colour has eight digits without a leading
    // #.
    QJsonObject evening = appointment(u"418"_s, u"5145550199"_s, u"elise@exemple.ca"_s);
    evening[u"hreDebut"_s] = u"17.75"_s;
    evening[u"prixFinal"_s] = u"1234.5"_s;
    evening[u"couleur"_s] = u"80ca2c92"_s;
    rig.page.script(
        Endpoint::getCaseHoraireByClient,
        listOf({appointment(u"417"_s, u"5145550199"_s, u"elise@exemple.ca"_s), evening}));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());

    const ClientAppointmentListModel &model = rig.appointments();
    // The letter comes from the care code "TC", not from the description. The next test shows it,
    // where the code is missing, the description stays and the letter is empty.
    QCOMPARE(column(model, ClientAppointmentListModel::AvatarLetterRole),
             (QStringList{u"T"_s, u"T"_s}));
    QCOMPARE(model.index(0).data(ClientAppointmentListModel::AvatarColourRole).value<QColor>(),
             QColor(0x33, 0x66, 0xcc));
    // Eight digits are read as alpha, red, green and blue, so the alpha here is 0x80. fromRgba
    // keeps that alpha, while the QColor constructor taking a QRgb would drop it and make the
    // expected colour opaque.
    QCOMPARE(model.index(1).data(ClientAppointmentListModel::AvatarColourRole).value<QColor>(),
             QColor::fromRgba(0x80ca2c92));
    QCOMPARE(column(model, ClientAppointmentListModel::TitleRole),
             (QStringList{u"Toilettage complet\nPistache"_s, u"Toilettage complet\nPistache"_s}));
    QCOMPARE(column(model, ClientAppointmentListModel::SubtitleRole),
             (QStringList{u"2024-03-05 09:30\nApporter la laisse"_s,
                          u"2024-03-05 17:45\nApporter la laisse"_s}));
    QCOMPARE(column(model, ClientAppointmentListModel::PriceRole),
             (QStringList{u"63.20"_s, u"1234.50"_s}));
}

void TestClientRecordLists::emptyNamesAndCodesGiveEmptyAvatars()
{
    ListsRig rig(u"21"_s);
    QJsonObject bare = appointment(u"417"_s, QString(), QString());
    // One record lacks the code altogether and the other has it as an empty string; both have to
    // give an empty letter.
    bare.remove(u"codeSoins"_s);
    // Qt knows "violet" as a colour name, but the list expects hexadecimal digits, so the avatar
    // falls back to grey.
    bare[u"couleur"_s] = u"violet"_s;
    QJsonObject emptyCode = appointment(u"418"_s, QString(), QString());
    emptyCode[u"codeSoins"_s] = QString();
    rig.page.script(Endpoint::getCaseHoraireByClient, listOf({bare, emptyCode}));
    // The first animal has a breed and no name, the second a name and no breed. The accented
    // "éclair" checks that upper case works beyond ASCII.
    rig.page.script(Endpoint::getAnimalFromClientV1, listOf({{{u"idAnimal"_s, u"34"_s},
                                                              {u"idClient"_s, u"21"_s},
                                                              {u"nomAnimal"_s, QString()},
                                                              {u"nomRace"_s, u"Caniche"_s}},
                                                             {{u"idAnimal"_s, u"35"_s},
                                                              {u"idClient"_s, u"21"_s},
                                                              {u"nomAnimal"_s, u"éclair"_s}}}));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());

    QCOMPARE(column(rig.animals(), ClientAnimalListModel::AvatarLetterRole),
             (QStringList{QString(), u"É"_s}));
    QCOMPARE(column(rig.animals(), ClientAnimalListModel::SubtitleRole),
             (QStringList{u"Caniche"_s, QString()}));
    QCOMPARE(column(rig.appointments(), ClientAppointmentListModel::AvatarLetterRole),
             (QStringList{QString(), QString()}));
    QCOMPARE(rig.appointments()
                 .index(0)
                 .data(ClientAppointmentListModel::AvatarColourRole)
                 .value<QColor>(),
             Theme::grey());
}

void TestClientRecordLists::statusMenuGreysWhatCannotBeSent_data()
{
    QTest::addColumn<QString>("telCell");
    QTest::addColumn<QString>("courriel");
    // One flag for each menu entry, in the order of the labels. Entry 2, the text message, needs a
    // cell number, and entry 6, the receipt, needs an e-mail address; the other five are enabled
    // in all rows.
    QTest::addColumn<QVariantList>("enabled");
    QTest::newRow("cell and e-mail") << u"5145550199"_s << u"elise@exemple.ca"_s
                                     << QVariantList{true, true, true, true, true, true, true};
    QTest::newRow("no cell") << QString() << u"elise@exemple.ca"_s
                             << QVariantList{true, true, false, true, true, true, true};
    QTest::newRow("no e-mail") << u"5145550199"_s << QString()
                               << QVariantList{true, true, true, true, true, true, false};
}

void TestClientRecordLists::statusMenuGreysWhatCannotBeSent()
{
    QFETCH(QString, telCell);
    QFETCH(QString, courriel);
    QFETCH(QVariantList, enabled);
    ListsRig rig(u"21"_s);
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, telCell, courriel)}));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // Forgets the requests of the load, so that the final check for an empty list sees only what
    // the menu itself might send.
    rig.page.backend.server.clearRequests();

    rig.lists->openStatusMenu(0, QPointF(120, 300));
    GridMenuRequest *menu = rig.ui().gridMenu();
    QVERIFY(menu);
    QVERIFY(menu->listLayout());
    QCOMPARE(menu->anchor(), QPointF(120, 300));
    QCOMPARE(menu->labels(),
             (QStringList{u"Confirmer"_s, u"Annuler"_s, u"Sms conf."_s, u"Msg laissé"_s,
                          u"No show"_s, u"Inscrit"_s, u"Envoyer reçu"_s}));
    // The colours run parallel to the labels above, so a new or moved entry has to change both
    // lists and the flags in the data rows.
    QCOMPARE(menu->iconColours(),
             (QVariantList{QColor(0x00, 0x99, 0x00), QColor(0x2f, 0x1a, 0x2f),
                           QColor(0xcc, 0x84, 0x00), QColor(0x7e, 0x3f, 0x12),
                           QColor(0xd2, 0x19, 0x19), QColor(0x80, 0x00, 0x80), Theme::grey()}));
    QCOMPARE(menu->enabledEntries(), enabled);

    // A greyed entry neither closes the menu nor sends anything, and shows no toast.
    for (int index = 0; index < enabled.size(); ++index) {
        if (!enabled.at(index).toBool())
            menu->choose(index);
    }
    // Comparing with the same pointer shows that the first menu is still open, not that another
    // one took its place.
    QCOMPARE(rig.ui().gridMenu(), menu);
    QCOMPARE(rig.ui().toast(), QString());
    // Closes the menu without choosing. In the row where everything is enabled the loop chose
    // nothing, so this is the only thing that closes it.
    menu->dismiss();
    QCOMPARE(rig.ui().gridMenu(), nullptr);
    QVERIFY(rig.page.backend.server.requests().isEmpty());
}

void TestClientRecordLists::plainStatusesPostTheirCode_data()
{
    // The codes don't follow the menu's order. Only the four entries that post at once are here;
    // the text message posts 2 and the cancellation 99, and each has its own test because more
    // happens around the post.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("idStatut");
    QTest::newRow("Confirmer") << u"Confirmer"_s << u"3"_s;
    QTest::newRow("Msg laissé") << u"Msg laissé"_s << u"5"_s;
    QTest::newRow("No show") << u"No show"_s << u"4"_s;
    QTest::newRow("Inscrit") << u"Inscrit"_s << u"1"_s;
}

void TestClientRecordLists::plainStatusesPostTheirCode()
{
    QFETCH(QString, label);
    QFETCH(QString, idStatut);
    ListsRig rig(u"0"_s);
    const QString idClient = seededClient(rig.page.service, rig.page.key);
    rig.lists->setIdClient(idClient);
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // Copied before the choice, because the reload that follows replaces the records it is read
    // from.
    const QString idCaseHoraire = *rig.appointments().records().first().idCaseHoraire;

    QVERIFY(rig.chooseStatus(0, label));
    // The count has to be awaited before loaded(): right after the choice the lists are still
    // loaded from the first time, so loaded() alone could pass at once on the old records.
    QTRY_COMPARE(rig.loads(), 2);
    QTRY_VERIFY(rig.loaded());
    QCOMPARE(rig.page.formsTo(Endpoint::updateCaseStatut),
             (QList<DevService::FormFields>{
                 {{u"idCaseHoraire"_s, idCaseHoraire}, {u"idStatut"_s, idStatut}}}));
    QCOMPARE(rig.page.countOf(Endpoint::getAnimalFromClientV1), 2);
    // The status endpoint is not scripted here, so the seeded service stores the change and the
    // reload brings it back. The new status therefore comes from the service and is not just a
    // local edit.
    QCOMPARE(rig.appointments().records().first().idStatut, idStatut);
    QCOMPARE(rig.ui().toast(), QString());
    QVERIFY(rig.page.allCarryTheKey());
}

void TestClientRecordLists::cancellationAsksFirst()
{
    ListsRig rig(u"0"_s);
    rig.lists->setIdClient(seededClient(rig.page.service, rig.page.key));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    const QString idCaseHoraire = *rig.appointments().records().first().idCaseHoraire;

    QVERIFY(rig.chooseStatus(0, u"Annuler"_s));
    DialogRequest *dialog = rig.ui().dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Suppression du RDV"_s);
    QCOMPARE(dialog->message(), u"Êtes-vous sûr(e) de vouloir supprimer ce RDV?"_s);
    QCOMPARE(dialog->buttons(), (QStringList{u"non"_s, u"SUPPRIMER"_s}));
    // Refusing closes the dialog and posts nothing. The second round then expects exactly one post
    // in all, which would also catch one sent late from this refusal.
    QVERIFY(rig.page.choose(u"non"_s));
    QCOMPARE(rig.ui().dialog(), nullptr);
    QCOMPARE(rig.page.countOf(Endpoint::updateCaseStatut), 0);

    QVERIFY(rig.chooseStatus(0, u"Annuler"_s));
    QVERIFY(rig.page.choose(u"SUPPRIMER"_s));
    QTRY_COMPARE(rig.loads(), 2);
    QTRY_VERIFY(rig.loaded());
    QCOMPARE(rig.page.formsTo(Endpoint::updateCaseStatut),
             (QList<DevService::FormFields>{
                 {{u"idCaseHoraire"_s, idCaseHoraire}, {u"idStatut"_s, u"99"_s}}}));
    // Although the dialog speaks of deletion, the appointment stays in the list and only takes
    // status 99.
    QCOMPARE(rig.appointments().records().first().idStatut, u"99"_s);
}

void TestClientRecordLists::errorAnswerIsToastedAndTheListStays()
{
    ListsRig rig(u"0"_s);
    rig.lists->setIdClient(seededClient(rig.page.service, rig.page.key));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // Kept as a separate list, so the records after the refusal can be compared with those before
    // it.
    const QList<CaseHoraire> before = rig.appointments().records();
    rig.page.script(Endpoint::updateCaseStatut, "error: statut refusé");

    QVERIFY(rig.chooseStatus(0, u"Confirmer"_s));
    QTRY_COMPARE(rig.ui().toast(), u"error: statut refusé"_s);
    // A refused change must not reload: the count stays at the first load and the list keeps its
    // old status.
    QCOMPARE(rig.loads(), 1);
    QVERIFY(!rig.appointments().pending());
    QCOMPARE(rig.appointments().records().size(), before.size());
    QCOMPARE(rig.appointments().records().first().idStatut, before.first().idStatut);
}

void TestClientRecordLists::statusAnswerWithoutTextReloads()
{
    ListsRig rig(u"0"_s);
    rig.lists->setIdClient(seededClient(rig.page.service, rig.page.key));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // An answer with no text counts as success: the lists are reloaded and nothing is said.
    rig.page.script(Endpoint::updateCaseStatut, "");

    QVERIFY(rig.chooseStatus(0, u"Confirmer"_s));
    QTRY_COMPARE(rig.loads(), 2);
    QCOMPARE(rig.ui().toast(), QString());
}

void TestClientRecordLists::unansweredStatusChangeIsSaid_data()
{
    QTest::addColumn<DevService::ScriptedAnswer>("failure");
    // Two ways for a request to fail without a usable answer. The second one answers "succes"
    // under status 500, so a check of the text alone would take it for a success; the status has
    // to win.
    DevService::ScriptedAnswer cut;
    cut.body = QByteArray(4000, 'x');
    cut.dropConnection = true;
    QTest::newRow("connection cut") << cut;
    DevService::ScriptedAnswer serverError;
    serverError.status = 500;
    serverError.body = "succes";
    QTest::newRow("500 that says succes") << serverError;
}

void TestClientRecordLists::unansweredStatusChangeIsSaid()
{
    QFETCH(DevService::ScriptedAnswer, failure);
    ListsRig rig(u"0"_s);
    rig.lists->setIdClient(seededClient(rig.page.service, rig.page.key));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    const QList<CaseHoraire> before = rig.appointments().records();
    // Goes to the server itself, because a complete scripted answer with its dropped connection is
    // passed, not just a body and a status.
    rig.page.backend.server.script(Endpoint::updateCaseStatut, failure);

    QVERIFY(rig.chooseStatus(0, u"No show"_s));
    QTRY_COMPARE(rig.ui().toast(), UiServices::connectionFailedToast);
    QVERIFY(rig.page.probeReturns());
    // Neither failure reloads, and the appointment keeps the status it had, so what is shown still
    // matches the last list received.
    QCOMPARE(rig.loads(), 1);
    QCOMPARE(rig.appointments().records().first().idStatut, before.first().idStatut);
    // A later status change that succeeds is the first to reload: the failed one did nothing.
    rig.page.backend.server.clearScript(Endpoint::updateCaseStatut);
    QVERIFY(rig.chooseStatus(0, u"Inscrit"_s));
    QTRY_COMPARE(rig.loads(), 2);
    // Two choices made two posts, so the failed one was not sent again on its own.
    QCOMPARE(rig.page.countOf(Endpoint::updateCaseStatut), 2);
}

void TestClientRecordLists::smsConfirmationPostsStatusThenMessage()
{
    ListsRig rig(u"21"_s);
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, u"5145550199"_s, QString())}));
    // Client 21 and its appointment exist only in the scripted list, so the status change and the
    // message get scripted answers too.
    rig.page.script(Endpoint::updateCaseStatut, "succes");
    rig.page.script(Endpoint::insertSendSms, "succes");
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());

    QVERIFY(rig.chooseStatus(0, u"Sms conf."_s));
    QTRY_COMPARE(rig.ui().toast(), u"Message envoyé"_s);
    QTRY_COMPARE(rig.loads(), 2);
    QCOMPARE(
        rig.page.formsTo(Endpoint::updateCaseStatut),
        (QList<DevService::FormFields>{{{u"idCaseHoraire"_s, u"417"_s}, {u"idStatut"_s, u"2"_s}}}));
    // The message is the salon's template filled in: vRDV becomes the day and time, so 2024-03-05
    // at 9.5 gives "Le mardi 5 mars", a line break, "09:30" and a last line break. The line breaks
    // are part of the expected text.
    QCOMPARE(rig.page.formsTo(Endpoint::insertSendSms),
             (QList<DevService::FormFields>{
                 {{u"idCaseHoraire"_s, u"417"_s},
                  {u"telCell"_s, u"5145550199"_s},
                  {u"message"_s, u"Pistache chez Salon Kavirel: Le mardi 5 mars\n09:30\n"_s},
                  {u"messageId"_s, QString()},
                  {u"type"_s, u"1"_s},
                  {u"sentStatus"_s, u"1"_s}}}));
    QVERIFY(rig.page.allCarryTheKey());

    // An answer holding "error" is shown whole.
    QTRY_VERIFY(rig.loaded());
    rig.page.script(Endpoint::insertSendSms, "error: passerelle SMS indisponible");
    // The wait above is needed because the reload from the first message must be over before the
    // menu opens again.
    QVERIFY(rig.chooseStatus(0, u"Sms conf."_s));
    QTRY_COMPARE(rig.ui().toast(), u"error: passerelle SMS indisponible"_s);
}

void TestClientRecordLists::receiptIsEmailed()
{
    // Started first, because its port goes into the settings below.
    SmtpTestServer server(certificates + "/server.pem", certificates + "/server.key",
                          SmtpTestServer::Behaviour::Normal);
    OpenedRecordPage<AnimalPageState> page;
    // The mail settings have to be in place when the context is built, so this test makes its own
    // context instead of using the page's and only borrows the page's service and key. Menus and
    // toasts therefore appear on context.ui(), not on page.ui().
    AppSettings settings;
    settings.serviceBaseAddress = page.backend.server.baseAddress();
    settings.smtpHost = u"127.0.0.1"_s;
    settings.smtpPort = server.port();
    settings.smtpUser = u"recus@salon-kavirel.test"_s;
    settings.smtpPassword = u"Kx7#pQ2!mZ9w"_s;
    settings.smtpCaFile = certificates + u"/ca.pem"_s;
    AppContext context(settings);
    ClientRecordLists lists(context, page.key, groomerNames, groomerIds, salonSettings());
    lists.setIdClient(u"21"_s);
    page.script(Endpoint::getCaseHoraireByClient,
                listOf({appointment(u"417"_s, QString(), u"elise@exemple.ca"_s)}));
    lists.load();
    QTRY_VERIFY(lists.appointments()->hasData());

    lists.openStatusMenu(0, QPointF());
    GridMenuRequest *menu = context.ui().gridMenu();
    QVERIFY(menu);
    // Entry 6 is the last of the seven, "Envoyer reçu". It is enabled here because the appointment
    // has an e-mail address; the missing cell number greys only the text message.
    menu->choose(6);

    // Checked without waiting: the toast announces the sending and doesn't depend on the server
    // having accepted the mail.
    QCOMPARE(context.ui().toast(), u"Reçu envoyer à elise@exemple.ca"_s);
    // The mail goes through a real SMTP exchange with the test server, hence a limit of 20
    // seconds, longer than the default wait.
    QTRY_COMPARE_WITH_TIMEOUT(server.acceptedMessages().size(), 1, 20000);
    const SmtpTestServer::Session session = server.sessions().constFirst();
    QCOMPARE(session.recipients, QStringList{u"elise@exemple.ca"_s});
    const ReadMail mail = readMail(session.message);
    // The receipt's number is the appointment's id, 417, both in the subject and in the body.
    QCOMPARE(mail.values(u"Subject"_s), QStringList{u"Reçu no 417 - Salon Kavirel"_s});
    QCOMPARE(mail.values(u"From"_s),
             QStringList{u"\"Salon Kavirel\" <recus@salon-kavirel.test>"_s});
    QCOMPARE(mail.body, u"<p>Reçu 417: Pistache, 72.66 $</p>"_s);
    // Sending a receipt leaves the appointment's status alone, unlike the text message, which also
    // posts status 2.
    QCOMPARE(page.countOf(Endpoint::updateCaseStatut), 0);
}

void TestClientRecordLists::editorSavedReloadsWithoutToast()
{
    ListsRig rig(u"0"_s);
    rig.lists->setIdClient(seededClient(rig.page.service, rig.page.key));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // A copy, since the records are replaced when the saved editor triggers a reload.
    const CaseHoraire first = rig.appointments().records().first();
    Navigator &navigator = *rig.ui().navigator();

    rig.lists->openAppointment(0);
    QCOMPARE(navigator.depth(), 1);
    auto *editor = qobject_cast<CaseHorairePageState *>(navigator.top()->state());
    QVERIFY(editor);
    QCOMPARE(navigator.top()->view(), CaseHorairePageState::view);
    QTRY_COMPARE(rig.page.countOf(Endpoint::getCaseHoraireById), 1);
    QCOMPARE(valueOf(rig.page.formsTo(Endpoint::getCaseHoraireById).first(), "idCaseHoraire"),
             *first.idCaseHoraire);
    // The editor is opened with the appointment's own groomer as the connected one.
    QCOMPARE(editor->idToiletteurConnecte(), *first.idToiletteur);

    // Closed without saving: nothing.
    navigator.pop(PageResult::Cancelled);
    // The second way to leave without saving: a result that is absent, as opposed to Cancelled.
    // The count after it covers both.
    rig.lists->openAppointment(0);
    navigator.pop(std::nullopt);
    QCOMPARE(rig.loads(), 1);

    rig.lists->openAppointment(0);
    navigator.pop(PageResult::Saved);
    // The reload starts within pop() itself, so the list is already pending here, before any event
    // is processed.
    QVERIFY(rig.appointments().pending());
    QTRY_COMPARE(rig.loads(), 2);
    QTRY_VERIFY(rig.loaded());
    QCOMPARE(rig.ui().toast(), QString());
}

void TestClientRecordLists::animalScreenSavedToastsAndReloads()
{
    ListsRig rig(u"0"_s);
    const QString idClient = seededClient(rig.page.service, rig.page.key);
    rig.lists->setIdClient(idClient);
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    Navigator &navigator = *rig.ui().navigator();
    const AnimalInfo first = rig.animals().records().first();

    rig.lists->openAnimal(0);
    QCOMPARE(navigator.depth(), 1);
    auto *screen = qobject_cast<AnimalPageState *>(navigator.top()->state());
    QVERIFY(screen);
    QCOMPARE(screen->idAnimal(), *first.idAnimal);
    QCOMPARE(screen->idClient(), idClient);

    navigator.pop(PageResult::Cancelled);
    QCOMPARE(rig.loads(), 1);
    QCOMPARE(rig.ui().toast(), QString());

    rig.lists->openAnimal(0);
    navigator.pop(PageResult::Saved);
    // Saving an animal says so at once, before the reload is answered, while saving an appointment
    // in the previous test stays silent.
    QCOMPARE(rig.ui().toast(), u"sauvegardé"_s);
    QTRY_COMPARE(rig.loads(), 2);
    QTRY_VERIFY(rig.loaded());
    // Counts all requests to this endpoint, whatever their addNew, so it also shows that the
    // animal's screen sent none of its own there.
    QCOMPARE(rig.page.countOf(Endpoint::getAnimalFromClientV1), 2);
}

void TestClientRecordLists::addAnimalOpensANewAnimalOfTheClient()
{
    ListsRig rig(u"0"_s);
    // Takes ids and not a row, so it works before anything is loaded. Both are "0" here: a new
    // animal for a client that is itself new.
    rig.lists->openAnimalPage(RecordIds::newRecord, rig.lists->idClient());
    Navigator &navigator = *rig.ui().navigator();
    auto *screen = qobject_cast<AnimalPageState *>(navigator.top()->state());
    QVERIFY(screen);
    QCOMPARE(screen->idAnimal(), u"0"_s);
    QCOMPARE(screen->idClient(), u"0"_s);
}

void TestClientRecordLists::failedAppointmentsLoadKeepsTheRing()
{
    ListsRig rig(u"21"_s);
    // The body is a valid list on purpose: only status 500 makes this a failure, so the list must
    // not take its rows.
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, u"5145550199"_s, QString())}), 500);
    rig.lists->load();
    QTRY_VERIFY(rig.animals().hasData() && !rig.appointments().pending());
    QVERIFY(!rig.appointments().hasData());
    QCOMPARE(rig.appointments().rowCount(), 0);

    rig.page.backend.server.clearScript(Endpoint::getCaseHoraireByClient);
    // The opposite case: the request itself goes through, but the text cannot be read as a list.
    // It has to leave the list without data just the same.
    rig.page.script(Endpoint::getCaseHoraireByClient, "pas du JSON");
    rig.lists->load();
    QTRY_COMPARE(rig.loads(), 2);
    QTRY_VERIFY(!rig.appointments().pending());
    QVERIFY(!rig.appointments().hasData());

    // A failure is not final: the next good answer fills the list, without anything being reset by
    // hand.
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, u"5145550199"_s, QString())}));
    rig.lists->load();
    QTRY_VERIFY(rig.appointments().hasData());
    QCOMPARE(rig.appointments().rowCount(), 1);
}

void TestClientRecordLists::failedReloadShowsTheRingUntilALaterLoad()
{
    ListsRig rig(u"21"_s);
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, u"5145550199"_s, QString())}));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    QCOMPARE(rig.appointments().rowCount(), 1);

    // Only the animals fail on this second load. Their earlier data is dropped rather than kept on
    // display, while the appointments, loaded alongside, are unaffected.
    rig.page.script(Endpoint::getAnimalFromClientV1, "<html>erreur</html>");
    rig.lists->load();
    QVERIFY(rig.animals().pending());
    QTRY_VERIFY(!rig.animals().pending());
    QVERIFY(!rig.animals().hasData());
    // The other list took its own answer.
    QTRY_VERIFY(!rig.appointments().pending());
    QVERIFY(rig.appointments().hasData());
}

// Each list takes only an answer newer than the one it shows.
void TestClientRecordLists::lateAnswerNeverReplacesANewerList()
{
    // At the model, without the network's timing: answers 2 then 1.
    ClientAppointmentListModel direct;
    // Each request gets a number, and the answer has to be handed back with it; that is how the
    // model tells a late answer from a current one.
    const quint64 first = direct.requestStarted();
    const quint64 second = direct.requestStarted();
    CaseHoraire newer;
    newer.idCaseHoraire = u"2"_s;
    // Two rows, so that a late empty answer would show as a change from 2 to 0. The answer to the
    // newest request ends the wait even though the first is still unanswered.
    direct.answered(second, QList<CaseHoraire>{newer, newer});
    QVERIFY(direct.hasData());
    QVERIFY(!direct.pending());
    direct.answered(first, QList<CaseHoraire>{});
    QCOMPARE(direct.rowCount(), 2);
    // A late failure must be ignored like a late list; otherwise it would discard data that is
    // newer than itself.
    direct.answered(first, std::unexpected(u"late failure"_s));
    QVERIFY(direct.hasData());
    QCOMPARE(direct.rowCount(), 2);

    // Over the network: the first load's answer is held back until after the second's; the
    // third, held back longer still, comes last. Only the second and third reach the list.
    ListsRig rig(u"21"_s);
    ClientAppointmentListModel &model = rig.appointments();
    // Attached before the first load, so it counts one reset for each answer the model takes.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"1"_s, QString(), QString())}), 200, Delivery::Held);
    rig.lists->load();
    // The first request has to reach the server before the script changes below, or it could be
    // given the second answer and nothing would be held back.
    QTRY_COMPARE(rig.page.countOf(Endpoint::getCaseHoraireByClient), 1);
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"2"_s, QString(), QString()),
                            appointment(u"3"_s, QString(), QString())}));
    rig.lists->load();
    QTRY_COMPARE(model.rowCount(), 2);
    QVERIFY(!model.pending());
    rig.page.script(Endpoint::getCaseHoraireByClient, "[]", 200, Delivery::Held);
    rig.lists->load();
    QVERIFY(model.pending());
    // Lets go of the first and the third answers together. The first has one row and the third
    // none, so the row count afterwards tells which was kept.
    QVERIFY(rig.page.releaseHeld(2));
    QTRY_VERIFY_WITH_TIMEOUT(!model.pending(), 10000);
    QCOMPARE(model.rowCount(), 0);
    // The second and third answers make two resets. A third reset would mean the late first answer
    // had been shown, even if only briefly.
    QCOMPARE(resets.count(), 2);
}

void TestClientRecordLists::reloadingListTakesNoTaps()
{
    ListsRig rig(u"21"_s);
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, u"5145550199"_s, QString())}));
    rig.lists->load();
    QTRY_VERIFY(rig.loaded());
    // Holding the answer back keeps the list in the middle of its reload for as long as the test
    // needs: it still has its old rows but is waiting for new ones.
    rig.page.script(Endpoint::getCaseHoraireByClient,
                    listOf({appointment(u"417"_s, u"5145550199"_s, QString())}), 200,
                    Delivery::Held);
    rig.lists->load();
    QVERIFY(rig.appointments().pending());
    QVERIFY(rig.appointments().hasData());

    rig.lists->openStatusMenu(0, QPointF());
    rig.lists->openAppointment(0);
    // Both taps were ignored although row 0 exists, so no menu or editor can open on a record that
    // is about to be replaced.
    QCOMPARE(rig.ui().gridMenu(), nullptr);
    QCOMPARE(rig.ui().navigator()->depth(), 0);
    QVERIFY(rig.page.releaseHeld());
    QTRY_VERIFY(!rig.appointments().pending());
    // The same tap works once the answer is in, so the refusal came from the reload and not from
    // the row.
    rig.lists->openStatusMenu(0, QPointF());
    QVERIFY(rig.ui().gridMenu());
}

// Creates the application object and runs the tests. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header; without it the class would
// lack its meta-object code and fail to link.
QTEST_MAIN(TestClientRecordLists)
#include "tst_client_record_lists.moc"
