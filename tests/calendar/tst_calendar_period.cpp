// The layout of a period among many loaded items: it reads only the items that touch the shown
// days (or the agenda's day), and draws them as if they were the only ones.

#include "calendar/calendarLayout.h"
#include "calendarItemTesting.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Calendar::View;

using CalendarItemTesting::at;
using CalendarItemTesting::item;

namespace {

// An hour's appointment at 10:00 on every day of the year but those of March 2024.
QList<CalendarCaseHoraire> aYearAroundMarch()
{
    QList<CalendarCaseHoraire> items;
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        if (day.month() == 3)
            continue;
        const QString date = day.toString(Qt::ISODate);
        items.append(item(u"RDV "_s + date, date + u" 10:00"_s, date + u" 11:00"_s));
    }
    return items;
}

CalendarLayout layOut(View view, const QList<CalendarCaseHoraire> &items, QDate shown,
                      const QDateTime &selected = {})
{
    return layoutCalendar({
        .view = view,
        .shownDate = shown,
        .selectedDate = selected,
        .today = QDate(2024, 3, 13),
        .size = QSizeF(740, 800),
        .source = CalendarCaseHoraireDataSource(items),
    });
}

QStringList textsOf(const QList<CalendarRow> &rows)
{
    QStringList texts;
    for (const CalendarRow &row : rows)
        texts.append(row.text);
    return texts;
}

} // namespace

class TestCalendarPeriod : public QObject
{
    Q_OBJECT

private slots:
    // The week of Sunday 10 March 2024 among a year of appointments: what reaches into it from
    // before and what ends or starts at its edges.
    void weekAmongAYear()
    {
        QList<CalendarCaseHoraire> items = aYearAroundMarch();
        items.append(item(u"congé"_s, u"2024-02-12 08:00"_s, u"2024-03-11 17:00"_s, true));
        items.append(item(u"jusqu'à minuit"_s, u"2024-03-09 22:00"_s, u"2024-03-10 00:00"_s));
        items.append(item(u"nuit"_s, u"2024-03-09 22:00"_s, u"2024-03-10 07:00"_s));
        items.append(item(u"samedi"_s, u"2024-03-16 23:00"_s, u"2024-03-16 23:45"_s));
        items.append(item(u"dimanche suivant"_s, u"2024-03-17 06:00"_s, u"2024-03-17 07:00"_s));

        const CalendarLayout layout = layOut(View::Week, items, QDate(2024, 3, 12));

        QCOMPARE(textsOf(layout.allDayItems), QStringList{u"congé"_s});
        QVERIFY(layout.allDayItems.first().continuesBefore);
        QCOMPARE(layout.allDayItems.first().itemIndex, items.size() - 5);
        QCOMPARE(textsOf(layout.timedItems), (QStringList{u"nuit"_s, u"samedi"_s}));
        QVERIFY(layout.timedItems.first().continuesBefore);
        QCOMPARE(layout.timedItems.last().itemIndex, items.size() - 2);
    }

    // The month of March shows its six weeks; the agenda lists the selected day's entries, also
    // when that day lies outside them.
    void monthAndAnAgendaDayOutsideIt()
    {
        const QList<CalendarCaseHoraire> items = aYearAroundMarch();

        const CalendarLayout layout =
            layOut(View::Month, items, QDate(2024, 3, 12), at(u"2024-05-02 09:00"_s));

        qsizetype entries = 0;
        for (const CalendarRow &cell : layout.monthCells)
            entries += cell.entries.size();
        // 25 to 29 February and 1 to 6 April.
        QCOMPARE(entries, 5 + 6);
        QCOMPARE(textsOf(layout.agenda), QStringList{u"RDV 2024-05-02"_s});
    }
};

QTEST_MAIN(TestCalendarPeriod)
#include "tst_calendar_period.moc"
