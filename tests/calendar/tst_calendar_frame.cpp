#include "mainCalendarTesting.h"

#include <calendar/calendarFrame.h>
#include <calendar/calendarSearchTabs.h>
#include <core/appSettings.h>
#include <net/webService.h>
#include <ui/uiServices.h>

#include <QSignalSpy>
#include <QTest>

// The main screen's frame alone, beside its search tabs: the search field's text is bound to the
// frame, which must say when the shown tab's text changes, whoever changes it.
class TestCalendarFrame : public QObject
{
    Q_OBJECT

private slots:
    void searchTextFollowsTheShownTab();
    void logoutIsLeftToTheScreen();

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

QTEST_MAIN(TestCalendarFrame)
#include "tst_calendar_frame.moc"
