#include "mainCalendarTesting.h"
#include "mainScreenApp.h"
#include "testBackend.h"

#include <calendar/calendarLoading.h>
#include <core/utils.h>
#include <ui/materialIcons.h>
#include <ui/theme.h>

#include <QPointer>
#include <QSignalSpy>

// The main screen's loading alone, driven by a target the test sets; and the entry loads whose
// items are built off the UI thread, with their answer: an answer for a screen that has gone
// meanwhile reaches nothing, and an answer whose items cannot be built ends the load as a
// failure in the window too.
class TestCalendarLoading : public QObject
{
    Q_OBJECT

private slots:
    void recheckHandsOverTheSessionKey();
    void refusedKeyLoadsNothing();
    void loadsAskForTheTargetAsTheyLeave();
    void failedLoadTurnsTheRefreshButtonRed();
    void lateAnswerForAGoneScreenIsDropped();
    void failedBuildLiftsTheOverlayAndTurnsTheRefreshButtonRed();
};

namespace {

using namespace MainCalendarTesting;
using namespace Qt::StringLiterals;

// A loading with no screen around it, against the rig's stand-in service.
struct LoadingRig
{
    CalendarRig rig;
    CalendarLoadTarget target{now, QStringLiteral("3"), false};
    CalendarLoading loading{rig.backend.context->webService(), rig.backend.context->settings(),
                            openingKey, [this] { return target; }};
    QSignalSpy accepted{&loading, &CalendarLoading::keyAccepted};
    QSignalSpy refused{&loading, &CalendarLoading::keyRefused};
    QSignalSpy loaded{&loading, &CalendarLoading::entriesLoaded};

    [[nodiscard]] bool settle() { return rig.backend.requestsPostedSoFarArrived(); }
};

} // namespace

void TestCalendarLoading::recheckHandsOverTheSessionKey()
{
    LoadingRig loading;
    QVERIFY(loading.loading.isLoading());
    loading.loading.getData_validateLicenseKey();
    QTRY_COMPARE(loading.accepted.size(), 1);
    QCOMPARE(loading.accepted.first(), (QVariantList{u"5"_s, u"admin"_s}));
    QCOMPARE(loading.loading.licenseKey(), sessionKey);
    QVERIFY(loading.loading.periodicReloadTimer().isActive());
    // The settings and statuses leave with the key the screen was opened with.
    QTRY_VERIFY(loading.loading.paramApp().has_value());
    QTRY_COMPARE(loading.loading.listStatutInfo().size(), 1);
    QCOMPARE(loading.rig.lastField(Endpoint::getParam_V1, u"license"_s), openingKey);
    // Loading goes on until the screen's first entry load.
    QVERIFY(loading.loading.isLoading());
    QCOMPARE(loading.refused.size(), 0);
}

void TestCalendarLoading::refusedKeyLoadsNothing()
{
    LoadingRig loading;
    loading.rig.script(Endpoint::validateLicenseKeyAndOptions, "error: clé refusée");
    loading.loading.getData_validateLicenseKey();
    QTRY_COMPARE(loading.refused.size(), 1);
    QVERIFY(loading.settle());
    QCOMPARE(loading.rig.endpoints(), QStringList{Endpoint::validateLicenseKeyAndOptions});
    QCOMPARE(loading.accepted.size(), 0);
    QCOMPARE(loading.loading.licenseKey(), openingKey);
}

void TestCalendarLoading::loadsAskForTheTargetAsTheyLeave()
{
    LoadingRig loading;
    const QString windowStart = u"2024-01-30"_s;
    QCOMPARE(Utils::getDatePart(loading.loading.dateDebut()), windowStart);

    // The earlier of the selected date and the window's start, for the target's groomer.
    loading.target.selectedDate = QDateTime(QDate(2024, 1, 2), QTime(9, 0));
    loading.loading.reload();
    QVERIFY(loading.loading.isLoading());
    QTRY_COMPARE(loading.loaded.size(), 1);
    QVERIFY(!loading.loading.isLoading());
    QCOMPARE(loading.rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, u"dateDebut"_s),
             u"2024-01-02"_s);
    QCOMPARE(loading.rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, u"idToiletteur"_s),
             u"3"_s);
    // The periodic reload keeps to the window's start.
    loading.loading.periodicReload();
    QTRY_COMPARE(loading.loaded.size(), 2);
    QCOMPARE(loading.rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, u"dateDebut"_s),
             windowStart);

    // A target on the reminders tab loads the reminders, with the key alone.
    loading.target.reminders = true;
    loading.loading.reload();
    QTRY_COMPARE(loading.loaded.size(), 3);
    QCOMPARE(loading.rig.requestCount(Endpoint::getRappel), 1);
    QCOMPARE(loading.rig.lastFields(Endpoint::getRappel),
             (DevService::FormFields{{u"license"_s, openingKey}}));

    // A selected date before the window widens it back from that date, and loads from there.
    loading.target.reminders = false;
    loading.target.selectedDate = QDateTime(QDate(2023, 12, 30), QTime(9, 0));
    loading.loading.applyLoadedWindow();
    QCOMPARE(loading.loading.dateDebut(), QDateTime(QDate(2023, 11, 15), QTime(9, 0)));
    QTRY_COMPARE(loading.loaded.size(), 4);
    QCOMPARE(loading.rig.lastField(Endpoint::getCaseHoraireByToiletteurV4, u"dateDebut"_s),
             u"2023-11-15"_s);
}

void TestCalendarLoading::failedLoadTurnsTheRefreshButtonRed()
{
    LoadingRig loading;
    loading.rig.backend.server.script(Endpoint::getCaseHoraireByToiletteurV4, droppedConnection());
    loading.loading.reload();
    QTRY_VERIFY(loading.loading.loadFailed());
    QVERIFY(!loading.loading.isLoading());
    QCOMPARE(loading.loading.refreshColor(), Theme::failure());
    QCOMPARE(loading.loading.refreshIcon(), MaterialIcons::text(MaterialIcons::WifiOff));
    QCOMPARE(loading.loaded.size(), 0);

    // The next load clears the failure as it leaves.
    loading.rig.script(Endpoint::getCaseHoraireByToiletteurV4, "[]");
    loading.loading.reload();
    QVERIFY(!loading.loading.loadFailed());
    QVERIFY(loading.loading.isLoading());
    QCOMPARE(loading.loading.refreshColor(), Theme::button());
    QTRY_COMPARE(loading.loaded.size(), 1);
}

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
    gone->loading()->reload();
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QVERIFY(rig.navigator().popPageOf(gone));
    QTRY_VERIFY(!gone);
    QVERIFY(releaseHeldAnswers(rig.backend.server));

    // A screen opened meanwhile shows its own items, never the gone screen's.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({entry("1", "after")}));
    RecordingCalendar *after = rig.open();
    QTRY_COMPARE(ids(after->calendarItems()), QStringLiteral("after"));
    QVERIFY(!after->loading()->loadFailed());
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

    QTRY_VERIFY(app.calendar->loading()->loadFailed());
    QTRY_VERIFY(!app.shown(QStringLiteral("calendarLoading")));
    QTRY_COMPARE(refresh->property("fill").value<QColor>(), Theme::failure());
    QCOMPARE(app.calendar->calendarItems().size(), shown);
    QVERIFY(!app.drawnEntries().isEmpty());
}

QTEST_MAIN(TestCalendarLoading)
#include "tst_calendar_loading.moc"
