#include "mainCalendarTesting.h"

#include <calendar/calendarFrame.h>
#include <calendar/calendarSearchTabs.h>
#include <core/appSettings.h>
#include <net/webService.h>
#include <ui/uiServices.h>

#include <QSignalSpy>
#include <QTest>

// The main screen's frame alone, beside its search tabs: the search field's text is bound to the
// frame, which must say when the shown tab's text changes, whoever changes it; the tabs and the
// back action say when the calendar is to be shown again.
class TestCalendarFrame : public QObject
{
    Q_OBJECT

private slots:
    void searchTextFollowsTheShownTab();
    void logoutIsLeftToTheScreen();
    void calendarTabsAskForTheCalendar_data();
    void calendarTabsAskForTheCalendar();
    void backActionReturnsToTheCalendarTab();

private:
    AppSettings m_settings = MainCalendarTesting::rigSettings();
    WebService m_webService{m_settings};
    UiServices m_ui;
    MainCalendarTesting::RecordingOpeners m_openers;
};

void TestCalendarFrame::searchTextFollowsTheShownTab()
{
    using Tab = CalendarSearchTabs::Tab;
    CalendarSearchTabs tabs(m_webService, m_openers);
    CalendarFrame frame(m_ui, m_settings, tabs, m_openers);
    QSignalSpy changes(&frame, &CalendarFrame::frameChanged);

    frame.setSelectedIndex(CalendarFrame::Race);
    QCOMPARE(frame.searchText(), QString());
    changes.clear();
    tabs.setFieldText(Tab::Race, u"Cani"_qs);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(frame.searchText(), u"Cani"_qs);
    // The clear button empties the field through the same binding.
    changes.clear();
    tabs.setFieldText(Tab::Race, QString());
    QVERIFY(!changes.isEmpty());
    QCOMPARE(frame.searchText(), QString());

    tabs.setFieldText(Tab::Client, u"Trem"_qs);
    QCOMPARE(frame.searchText(), QString());
    changes.clear();
    frame.setSelectedIndex(CalendarFrame::Client);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(frame.searchText(), u"Trem"_qs);
    frame.setSelectedIndex(CalendarFrame::Rappel);
    QCOMPARE(frame.searchText(), QString());
    QVERIFY(m_openers.calls.isEmpty());
}

void TestCalendarFrame::logoutIsLeftToTheScreen()
{
    CalendarSearchTabs tabs(m_webService, m_openers);
    CalendarFrame frame(m_ui, m_settings, tabs, m_openers);
    QSignalSpy logout(&frame, &CalendarFrame::logoutChosen);
    frame.onDrawerEntryTapped(CalendarFrame::Deconnexion);
    QCOMPARE(logout.size(), 1);
    QVERIFY(m_openers.calls.isEmpty());
    QVERIFY(!m_ui.dialog());
}

void TestCalendarFrame::calendarTabsAskForTheCalendar_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QVariantList>("chosen");
    QTest::newRow("Horaire") << 0 << 0 << QVariantList{CalendarFrame::Horaire};
    QTest::newRow("Client") << 1 << 1 << QVariantList{};
    QTest::newRow("Soins") << 3 << 3 << QVariantList{};
    QTest::newRow("Rappel") << 4 << 4 << QVariantList{CalendarFrame::Rappel};
    QTest::newRow("past the last") << 5 << 2 << QVariantList{};
    QTest::newRow("before the first") << -1 << 2 << QVariantList{};
}

void TestCalendarFrame::calendarTabsAskForTheCalendar()
{
    QFETCH(int, tab);
    QFETCH(int, selected);
    QFETCH(QVariantList, chosen);
    CalendarSearchTabs tabs(m_webService, m_openers);
    CalendarFrame frame(m_ui, m_settings, tabs, m_openers);
    frame.setSelectedIndex(CalendarFrame::Race);
    QSignalSpy calendarTab(&frame, &CalendarFrame::calendarTabChosen);
    frame.onItemTapped(tab);
    QCOMPARE(frame.selectedIndex(), selected);
    QVariantList emitted;
    for (const QVariantList &arguments : calendarTab)
        emitted.append(arguments.first().value<CalendarFrame::Tab>());
    QCOMPARE(emitted, chosen);
}

void TestCalendarFrame::backActionReturnsToTheCalendarTab()
{
    CalendarSearchTabs tabs(m_webService, m_openers);
    CalendarFrame frame(m_ui, m_settings, tabs, m_openers);
    QSignalSpy calendarTab(&frame, &CalendarFrame::calendarTabChosen);
    frame.setSelectedIndex(CalendarFrame::Soins);
    QVERIFY(!m_ui.backHandlers().dispatch());

    frame.listenToBack();
    QVERIFY(m_ui.backHandlers().dispatch());
    QCOMPARE(frame.selectedIndex(), int(CalendarFrame::Horaire));
    QCOMPARE(calendarTab.size(), 1);
    QCOMPARE(calendarTab.first().first().value<CalendarFrame::Tab>(), CalendarFrame::Horaire);
    // On the calendar tab it still keeps the screen, and asks for nothing.
    QVERIFY(m_ui.backHandlers().dispatch());
    QCOMPARE(calendarTab.size(), 1);

    frame.stopListeningToBack();
    frame.setSelectedIndex(CalendarFrame::Client);
    QVERIFY(!m_ui.backHandlers().dispatch());
    QCOMPARE(frame.selectedIndex(), int(CalendarFrame::Client));
}

QTEST_MAIN(TestCalendarFrame)
#include "tst_calendar_frame.moc"
