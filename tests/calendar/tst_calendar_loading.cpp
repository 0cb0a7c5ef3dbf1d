#include "mainCalendarTesting.h"
#include "mainScreenApp.h"
#include "testBackend.h"

#include <ui/theme.h>

#include <QPointer>

// The entry loads whose items are built off the UI thread, with their answer: an answer for a
// screen that has gone meanwhile reaches nothing, and an answer whose items cannot be built ends
// the load as a failure in the window too.
class TestCalendarLoading : public QObject
{
    Q_OBJECT

private slots:
    void lateAnswerForAGoneScreenIsDropped();
    void failedBuildLiftsTheOverlayAndTurnsTheRefreshButtonRed();
};

void TestCalendarLoading::lateAnswerForAGoneScreenIsDropped()
{
    using namespace MainCalendarTesting;
    CalendarRig rig;
    QPointer<RecordingCalendar> gone = rig.openAndSettle();
    QVERIFY(gone);
    QList<CaseHoraire> entries;
    for (int id = 1; id <= 2000; ++id)
        entries.append(entry("1", QString::number(id)));
    ScriptedAnswer late = answer(entriesBody(entries));
    late.held = true;
    rig.backend.server.script(Endpoint::getCaseHoraireByToiletteurV4, late);
    gone->reload();
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QVERIFY(rig.navigator().popPageOf(gone));
    QTRY_VERIFY(!gone);
    QVERIFY(releaseHeldAnswers(rig.backend.server));

    // A screen opened meanwhile shows its own items, never the gone screen's.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({entry("1", "after")}));
    RecordingCalendar *after = rig.open();
    QTRY_COMPARE(ids(after->calendarItems()), QStringLiteral("after"));
    QVERIFY(!after->loadFailed());
    QCOMPARE(rig.navigator().views(), QStringList{MainCalendarState::view});
}

void TestCalendarLoading::failedBuildLiftsTheOverlayAndTurnsTheRefreshButtonRed()
{
    MainScreenApp app(QDateTime(QDate(2024, 3, 13), QTime(10, 0)));
    QVERIFY2(app.start(), qPrintable(app.failure()));
    const qsizetype shown = app.calendar->calendarItems().size();
    QQuickItem *refresh = app.shown(QStringLiteral("refreshButton"));
    QVERIFY(refresh);
    QCOMPARE(refresh->property("fill").value<QColor>(), Theme::button());

    // A record whose end is no hour cannot be placed.
    CaseHoraire unplaceable = MainCalendarTesting::entry("1", "900");
    unplaceable.hreFin = QStringLiteral("dix heures");
    DevService::ScriptedAnswer failing;
    failing.body = MainCalendarTesting::entriesBody({unplaceable});
    failing.contentType = "application/json; charset=utf-8";
    app.backend.server.script(Endpoint::getCaseHoraireByToiletteurV4, failing);
    app.tap(refresh);

    QTRY_VERIFY(app.calendar->loadFailed());
    QTRY_VERIFY(!app.shown(QStringLiteral("calendarLoading")));
    QTRY_COMPARE(refresh->property("fill").value<QColor>(), Theme::failure());
    QCOMPARE(app.calendar->calendarItems().size(), shown);
    QVERIFY(!app.drawnEntries().isEmpty());
}

QTEST_MAIN(TestCalendarLoading)
#include "tst_calendar_loading.moc"
