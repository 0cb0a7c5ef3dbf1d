#include "openedScreen.h"

#include <settings/horairePage.h>

using namespace Qt::StringLiterals;

// The schedule screen: its opening values from the calendar, the model rule that greys the
// groomer and dates, the two dates kept in order, and an app bar that saves nothing.
class TestHorairePage : public QObject
{
    Q_OBJECT

private slots:
    void openingValuesFromTheCalendar();
    void modelGreysTheGroomerAndDates();
    void groomerIsTheEntryChosen_data();
    void groomerIsTheEntryChosen();
    void datesKeepTheirOrder_data();
    void datesKeepTheirOrder();
    void saveChangesNothingAndBackCloses_data();
    void saveChangesNothingAndBackCloses();
};

namespace {

const QStringList ids{u"3"_s, u"7"_s};
const QStringList names{u"Julie Tremblay"_s, u"Marc Gagnon"_s};

struct HoraireScreen : OpenedScreen<HorairePageState>
{
    explicit HoraireScreen(const QStringList &groomers = names,
                           const QString &nomToiletteur = u"Marc Gagnon"_s)
    {
        open(new HorairePageState(ui(), u"CLE-HORAIRE"_s, ids, groomers, nomToiletteur,
                                  QDateTime(QDate(2024, 3, 5), QTime(14, 30))),
             u"fr_CA"_s);
    }
};

} // namespace

void TestHorairePage::openingValuesFromTheCalendar()
{
    HoraireScreen opened;
    HorairePageState &screen = *opened.screen;
    QCOMPARE(screen.globalLicenceKey(), u"CLE-HORAIRE"_s);
    QCOMPARE(screen.controllerExtraction(), u"Horaire"_s);
    QCOMPARE(screen.listExtraction(), (QStringList{u"Revenu-Service"_s, u"Liste clients"_s}));
    QCOMPARE(screen.controllerToiletteur(), u"Marc Gagnon"_s);
    QCOMPARE(screen.listToiletteur(), names);
    QCOMPARE(screen.listIdToiletteur(), ids);
    QCOMPARE(screen.controllerDateDebut(), u"2024-03-05"_s);
    QCOMPARE(screen.controllerDateFin(), u"2024-03-05"_s);
    QVERIFY(screen.isRevenuService());
    QCOMPARE(opened.ui().navigator()->top()->locale(), u"fr_CA"_s);

    screen.selectToiletteurAt(0);
    QCOMPARE(screen.controllerToiletteur(), u"Julie Tremblay"_s);
    QCOMPARE(screen.selectedIdToiletteur(), u"3"_s);
    QCOMPARE(screen.listToiletteur(), names);
}

void TestHorairePage::modelGreysTheGroomerAndDates()
{
    HoraireScreen opened;
    HorairePageState &screen = *opened.screen;
    screen.onSelectModele(u"Liste clients"_s);
    QCOMPARE(screen.controllerExtraction(), u"Liste clients"_s);
    QVERIFY(!screen.isRevenuService());
    screen.showPickerDateDeb();
    screen.showPickerDateFin();
    QVERIFY(!opened.ui().picker());

    screen.onSelectModele(u"Revenu-Service"_s);
    QVERIFY(screen.isRevenuService());
    QCOMPARE(screen.controllerToiletteur(), u"Marc Gagnon"_s);
    screen.showPickerDateDeb();
    QVERIFY(opened.ui().picker());
    QCOMPARE(opened.ui().picker()->look(), PickerRequest::Look::MonthCalendar);
    QCOMPARE(opened.ui().picker()->title(), u"Date début"_s);
    QCOMPARE(opened.ui().picker()->date(), QDate(2024, 3, 5));
    QCOMPARE(opened.ui().picker()->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(opened.ui().picker()->maximumDate(), QDate(2101, 1, 1));
}

void TestHorairePage::groomerIsTheEntryChosen_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("id");

    QTest::newRow("the first of one name") << 0 << u"3"_s;
    QTest::newRow("the second of one name") << 1 << u"7"_s;
}

// Two groomers share a name: the entry chosen is the one kept, through a change of model too.
void TestHorairePage::groomerIsTheEntryChosen()
{
    QFETCH(int, entry);
    QFETCH(QString, id);
    const QString shared = u"Julie Tremblay"_s;
    HoraireScreen opened({shared, shared}, shared);
    HorairePageState &screen = *opened.screen;
    screen.selectToiletteurAt(1 - entry);
    screen.selectToiletteurAt(entry);
    QCOMPARE(screen.controllerToiletteur(), shared);
    QCOMPARE(screen.selectedIdToiletteur(), id);

    screen.onSelectModele(u"Liste clients"_s);
    screen.onSelectModele(u"Revenu-Service"_s);
    QCOMPARE(screen.controllerToiletteur(), shared);
    QCOMPARE(screen.selectedIdToiletteur(), id);
    QVERIFY(opened.backend.server.requests().isEmpty());
}

void TestHorairePage::datesKeepTheirOrder_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QString>("dateDebut");
    QTest::addColumn<QString>("dateFin");

    QTest::newRow("start after the end: the end follows")
        << true << QDate(2024, 3, 20) << u"2024-03-20"_s << u"2024-03-20"_s;
    QTest::newRow("start before the end")
        << true << QDate(2024, 3, 1) << u"2024-03-01"_s << u"2024-03-10"_s;
    QTest::newRow("end before the start: the start follows")
        << false << QDate(2024, 2, 28) << u"2024-02-28"_s << u"2024-02-28"_s;
    QTest::newRow("end after the start")
        << false << QDate(2024, 4, 1) << u"2024-03-05"_s << u"2024-04-01"_s;
    QTest::newRow("past the last day allowed")
        << false << QDate(2200, 1, 1) << u"2024-03-05"_s << u"2101-01-01"_s;
}

void TestHorairePage::datesKeepTheirOrder()
{
    QFETCH(bool, start);
    QFETCH(QDate, chosen);
    QFETCH(QString, dateDebut);
    QFETCH(QString, dateFin);
    HoraireScreen opened;
    HorairePageState &screen = *opened.screen;
    if (start) {
        // A period of its own first: from the 5th to the 10th.
        screen.showPickerDateFin();
        opened.ui().picker()->confirmDate(2024, 3, 10);
        screen.showPickerDateDeb();
    } else {
        screen.showPickerDateFin();
    }
    opened.ui().picker()->confirmDate(chosen.year(), chosen.month(), chosen.day());
    QCOMPARE(screen.controllerDateDebut(), dateDebut);
    QCOMPARE(screen.controllerDateFin(), dateFin);
}

void TestHorairePage::saveChangesNothingAndBackCloses_data()
{
    QTest::addColumn<bool>("bySystemBack");
    QTest::newRow("back arrow") << false;
    QTest::newRow("system back") << true;
}

void TestHorairePage::saveChangesNothingAndBackCloses()
{
    QFETCH(bool, bySystemBack);
    HoraireScreen opened;
    HorairePageState &screen = *opened.screen;
    screen.selectToiletteurAt(0);
    screen.saveFiche();
    screen.saveFiche();
    QVERIFY(!opened.closed);
    QVERIFY(!screen.isLoading());
    QVERIFY(!screen.isModified());
    QCOMPARE(screen.controllerToiletteur(), u"Julie Tremblay"_s);
    QCOMPARE(screen.controllerExtraction(), u"Horaire"_s);
    QCOMPARE(opened.ui().openDialogCount(), 0);
    QVERIFY(opened.backend.server.requests().isEmpty());

    if (bySystemBack)
        opened.ui().systemBack();
    else
        screen.onLeavePage();
    QVERIFY(opened.closed);
    QCOMPARE(opened.result, std::nullopt);
    QCOMPARE(opened.ui().openDialogCount(), 0);
}

QTEST_MAIN(TestHorairePage)
#include "tst_horaire_page.moc"
