#include "calendar/calendarHitTest.h"
#include "calendar/calendarLayout.h"
#include "calendar/calendarViewState.h"
#include "calendarItemTesting.h"
#include "core/clock.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Calendar::Element;
using Calendar::View;

using CalendarItemTesting::at;
using CalendarItemTesting::item;

namespace {

QDate day(const QString &text)
{
    return QDate::fromString(text, u"yyyy-MM-dd"_s);
}

// Items of one day given as "HH:mm-HH:mm".
QList<CalendarCaseHoraire> itemsOn(const QString &date, const QStringList &spans)
{
    QList<CalendarCaseHoraire> items;
    for (const QString &span : spans) {
        const QStringList ends = span.split(u'-');
        items.append(item(span, date + u' ' + ends.at(0), date + u' ' + ends.at(1)));
    }
    return items;
}

// Tuesday 12 March 2024; its week runs from Sunday the 10th, the day the clocks go forward.
const QString tuesday = u"2024-03-12"_s;
constexpr double weekWidth = 40 + 7 * 100;
constexpr double dayWidth = 40 + 300;
constexpr double monthWidth = 7 * 100;
constexpr double height = 800;
// The month grid takes 70 % of the height under the two headers; each of its six rows a sixth.
constexpr double monthGridHeight = (height - 72) * 0.7;
constexpr double monthRowHeight = monthGridHeight / 6;
constexpr double agendaTop = 72 + monthGridHeight;

CalendarLayout layOut(View view, const QList<CalendarCaseHoraire> &items, double width,
                      const QDateTime &selected = {}, QDate shown = day(tuesday))
{
    return layoutCalendar({
        .view = view,
        .shownDate = shown,
        .selectedDate = selected,
        .today = day(u"2024-03-13"_s),
        .size = QSizeF(width, height),
        .source = CalendarCaseHoraireDataSource(items),
    });
}

const CalendarRow &rowOfItem(const QList<CalendarRow> &rows, int itemIndex)
{
    for (const CalendarRow &row : rows) {
        if (row.itemIndex == itemIndex)
            return row;
    }
    qFatal("no row for item %d", itemIndex);
}

QStringList namesOf(const QList<CalendarCaseHoraire> &items)
{
    QStringList names;
    for (const CalendarCaseHoraire &entry : items)
        names.append(entry.eventName);
    return names;
}

} // namespace

class TestCalendarLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::setForTesting(at(u"2024-03-13 10:00"_s)); }
    void cleanupTestCase() { Clock::setForTesting({}); }

    void threeOverlappingItemsSideBySide()
    {
        const CalendarLayout layout = layOut(
            View::Day, itemsOn(tuesday, {u"09:00-10:00"_s, u"09:30-10:30"_s, u"09:45-11:00"_s}),
            dayWidth);

        QCOMPARE(layout.timedItems.size(), 3);
        // From 06:00, 25 pixels per 15 minutes; the 300 pixels of the day split in three.
        QCOMPARE(rowOfItem(layout.timedItems, 0).rect, QRectF(40, 300, 100, 100));
        QCOMPARE(rowOfItem(layout.timedItems, 1).rect, QRectF(140, 350, 100, 100));
        QCOMPARE(rowOfItem(layout.timedItems, 2).rect, QRectF(240, 375, 100, 125));
        QCOMPARE(rowOfItem(layout.timedItems, 2).text, u"09:45-11:00"_s);
        QCOMPARE(rowOfItem(layout.timedItems, 2).day, day(tuesday));
    }

    void overlapColumns_data()
    {
        QTest::addColumn<QStringList>("spans");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("columnCounts");
        QTest::newRow("three overlapping")
            << QStringList{u"09:00-10:00"_s, u"09:30-10:30"_s, u"09:45-11:00"_s}
            << QList<int>{0, 1, 2} << QList<int>{3, 3, 3};
        QTest::newRow("a column freed is taken again")
            << QStringList{u"09:00-10:00"_s, u"09:30-10:30"_s, u"10:00-11:00"_s}
            << QList<int>{0, 1, 0} << QList<int>{2, 2, 2};
        QTest::newRow("touching items do not overlap")
            << QStringList{u"09:00-10:00"_s, u"10:00-11:00"_s} << QList<int>{0, 0}
            << QList<int>{1, 1};
        QTest::newRow("separate groups keep their own widths")
            << QStringList{u"09:00-10:00"_s, u"09:30-10:00"_s, u"13:00-14:00"_s}
            << QList<int>{0, 1, 0} << QList<int>{2, 2, 1};
        QTest::newRow("same start: the longer first")
            << QStringList{u"09:00-09:30"_s, u"09:00-11:00"_s} << QList<int>{1, 0}
            << QList<int>{2, 2};
        QTest::newRow("short items overlap by their drawn length")
            << QStringList{u"09:00-09:05"_s, u"09:10-09:20"_s} << QList<int>{0, 1}
            << QList<int>{2, 2};
    }

    void overlapColumns()
    {
        QFETCH(QStringList, spans);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, columnCounts);

        const CalendarLayout layout = layOut(View::Week, itemsOn(tuesday, spans), weekWidth);

        QCOMPARE(layout.timedItems.size(), spans.size());
        for (int index = 0; index < spans.size(); ++index) {
            const CalendarRow &row = rowOfItem(layout.timedItems, index);
            QCOMPARE(row.column, columns.at(index));
            QCOMPARE(row.columnCount, columnCounts.at(index));
            QCOMPARE(row.rect.width(), 100.0 / columnCounts.at(index));
            QCOMPARE(row.rect.x(), 240 + row.rect.width() * columns.at(index));
        }
    }

    void itemShorterThanASlotDrawnOneSlotLong_data()
    {
        QTest::addColumn<QString>("span");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("ten minutes") << u"14:00-14:10"_s << QRectF(40, 800, 300, 25);
        QTest::newRow("no length") << u"06:00-06:00"_s << QRectF(40, 0, 300, 25);
        QTest::newRow("before midnight, drawn upwards")
            << u"23:55-23:59"_s << QRectF(40, 1775, 300, 25);
        QTest::newRow("fifteen minutes") << u"10:15-10:30"_s << QRectF(40, 425, 300, 25);
        QTest::newRow("end before start") << u"10:15-10:00"_s << QRectF(40, 425, 300, 25);
    }

    void itemShorterThanASlotDrawnOneSlotLong()
    {
        QFETCH(QString, span);
        const CalendarLayout layout = layOut(View::Day, itemsOn(tuesday, {span}), dayWidth);
        QCOMPARE(layout.timedItems.size(), 1);
        QTEST(layout.timedItems.first().rect, "rect");
    }

    void itemsOutsideTheHoursOfTheDay_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::addColumn<QList<bool>>("continuesBefore");
        QTest::addColumn<QList<bool>>("continuesAfter");

        QTest::newRow("over before six") << u"2024-03-12 05:00"_s << u"2024-03-12 05:30"_s
                                         << QList<QRectF>{} << QList<bool>{} << QList<bool>{};
        QTest::newRow("starting before six")
            << u"2024-03-12 05:00"_s << u"2024-03-12 07:00"_s << QList<QRectF>{{240, 0, 100, 100}}
            << QList<bool>{true} << QList<bool>{false};
        QTest::newRow("from six to midnight")
            << u"2024-03-12 06:00"_s << u"2024-03-13 00:00"_s << QList<QRectF>{{240, 0, 100, 1800}}
            << QList<bool>{false} << QList<bool>{false};
        QTest::newRow("past midnight")
            << u"2024-03-12 23:00"_s << u"2024-03-13 01:00"_s
            << QList<QRectF>{{240, 1700, 100, 100}} << QList<bool>{false} << QList<bool>{true};
        QTest::newRow("into the next day's hours")
            << u"2024-03-12 20:00"_s << u"2024-03-13 08:00"_s
            << QList<QRectF>{{240, 1400, 100, 400}, {340, 0, 100, 200}} << QList<bool>{false, true}
            << QList<bool>{true, false};
        QTest::newRow("at midnight, no length")
            << u"2024-03-13 00:00"_s << u"2024-03-13 00:00"_s << QList<QRectF>{} << QList<bool>{}
            << QList<bool>{};
        QTest::newRow("after the week") << u"2024-03-17 09:00"_s << u"2024-03-17 10:00"_s
                                        << QList<QRectF>{} << QList<bool>{} << QList<bool>{};
        QTest::newRow("on the day the clocks go forward")
            << u"2024-03-10 09:00"_s << u"2024-03-10 10:00"_s << QList<QRectF>{{40, 300, 100, 100}}
            << QList<bool>{false} << QList<bool>{false};
    }

    void itemsOutsideTheHoursOfTheDay()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<QRectF>, rects);
        QFETCH(QList<bool>, continuesBefore);
        QFETCH(QList<bool>, continuesAfter);

        const CalendarLayout layout = layOut(View::Week, {item(u"x"_s, from, to)}, weekWidth);

        QCOMPARE(layout.timedItems.size(), rects.size());
        for (qsizetype i = 0; i < rects.size(); ++i) {
            QCOMPARE(layout.timedItems.at(i).rect, rects.at(i));
            QCOMPARE(layout.timedItems.at(i).continuesBefore, continuesBefore.at(i));
            QCOMPARE(layout.timedItems.at(i).continuesAfter, continuesAfter.at(i));
        }
    }

    void allDayItemsOnTheFirstFreeLine()
    {
        const QList<CalendarCaseHoraire> items{
            item(u"from Saturday"_s, u"2024-03-09 08:00"_s, u"2024-03-10 12:00"_s, true),
            item(u"Monday to Wednesday"_s, u"2024-03-11 08:00"_s, u"2024-03-13 17:00"_s, true),
            item(u"Tuesday"_s, u"2024-03-12 09:00"_s, u"2024-03-12 09:30"_s, true),
            item(u"Wednesday"_s, u"2024-03-13 09:00"_s, u"2024-03-13 10:00"_s, true),
            item(u"to midnight"_s, u"2024-03-13 06:00"_s, u"2024-03-14 00:00"_s, true),
            item(u"timed"_s, u"2024-03-13 09:00"_s, u"2024-03-13 10:00"_s),
        };

        const CalendarLayout layout = layOut(View::Week, items, weekWidth);

        QCOMPARE(layout.allDayLines, 3);
        QCOMPARE(layout.gridTop(), 24 + 48 + 3 * 20);
        QCOMPARE(layout.allDayItems.size(), 5);
        QCOMPARE(rowOfItem(layout.allDayItems, 0).rect, QRectF(40, 72, 100, 20));
        QVERIFY(rowOfItem(layout.allDayItems, 0).continuesBefore);
        QCOMPARE(rowOfItem(layout.allDayItems, 1).rect, QRectF(140, 72, 300, 20));
        QCOMPARE(rowOfItem(layout.allDayItems, 2).rect, QRectF(240, 92, 100, 20));
        QCOMPARE(rowOfItem(layout.allDayItems, 3).rect, QRectF(340, 92, 100, 20));
        QCOMPARE(rowOfItem(layout.allDayItems, 4).rect, QRectF(340, 112, 100, 20));
        QVERIFY(!rowOfItem(layout.allDayItems, 4).continuesAfter);
        QCOMPARE(layout.timedItems.size(), 1);
        QCOMPARE(layout.timedItems.first().itemIndex, 5);
    }

    void dayAndWeekHeadersAndRuler()
    {
        const CalendarLayout layout = layOut(View::Week, {}, weekWidth, at(u"2024-03-15 10:20"_s));

        QCOMPARE(layout.dayHeaders.size(), 7);
        const CalendarRow &sunday = layout.dayHeaders.first();
        QCOMPARE(sunday.day, day(u"2024-03-10"_s));
        QCOMPARE(sunday.detail, u"dim."_s);
        QCOMPARE(sunday.text, u"10"_s);
        QCOMPARE(sunday.rect, QRectF(40, 24, 100, 48));
        QVERIFY(layout.dayHeaders.at(3).isToday);
        QVERIFY(layout.dayHeaders.at(5).isSelected);
        QCOMPARE(layout.dayHeaders.at(5).detail, u"ven."_s);
        // The selected slot is the quarter hour of the selected time.
        QCOMPARE(layout.selectedSlot, QRectF(540, 425, 100, 25));

        QCOMPARE(layout.rulerLabels.size(), 18);
        QCOMPARE(layout.rulerLabels.first().text, u"06:00"_s);
        QCOMPARE(layout.rulerLabels.at(3).rect, QRectF(0, 300, 40, 100));
        QCOMPARE(layout.rulerLabels.last().text, u"23:00"_s);
    }

    void monthCells()
    {
        const CalendarLayout layout =
            layOut(View::Month, {}, monthWidth, at(u"2024-03-15 00:00"_s));

        // March 2024 starts on a Friday: the grid starts on Sunday 25 February, six weeks long.
        QCOMPARE(layout.monthCells.size(), 42);
        QCOMPARE(layout.monthCells.first().day, day(u"2024-02-25"_s));
        QCOMPARE(layout.monthCells.last().day, day(u"2024-04-06"_s));
        QVERIFY(!layout.monthCells.first().inPeriod);
        QVERIFY(layout.monthCells.at(5).inPeriod);
        QCOMPARE(layout.monthCells.at(5).text, u"1"_s);
        const CalendarRow &fifteenth = layout.monthCells.at(19);
        QCOMPARE(fifteenth.rect, QRectF(500, 72 + 2 * monthRowHeight, 100, monthRowHeight));
        QVERIFY(fifteenth.isSelected);
        QVERIFY(layout.monthCells.at(17).isToday);
        QCOMPARE(layout.dayHeaders.size(), 7);
        QCOMPARE(layout.dayHeaders.first().detail, u"dim."_s);
        QCOMPARE(layout.dayHeaders.last().detail, u"sam."_s);
    }

    void monthDotsUpToWhatFits_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("dots");
        QTest::addColumn<int>("moreCount");
        QTest::newRow("wide cell, four entries") << monthWidth << 4 << 4 << 0;
        QTest::newRow("wide cell, more than the dots") << monthWidth << 6 << 3 << 3;
        QTest::newRow("narrow cell, three fit") << 7 * 35.0 << 3 << 3 << 0;
        QTest::newRow("narrow cell, more than fit") << 7 * 35.0 << 4 << 2 << 2;
        QTest::newRow("no entry") << monthWidth << 0 << 0 << 0;
    }

    void monthDotsUpToWhatFits()
    {
        QFETCH(double, width);
        QFETCH(int, entries);
        QList<CalendarCaseHoraire> items;
        // Given latest first: the dots follow the order of the start times.
        for (int i = entries; i > 0; --i) {
            items.append(item(u"x"_s, u"2024-03-15 %1:00"_s.arg(8 + i, 2, 10, QChar(u'0')),
                              u"2024-03-15 %1:30"_s.arg(8 + i, 2, 10, QChar(u'0')), false,
                              QColor(i * 10, 0, 0)));
        }

        const CalendarLayout layout = layOut(View::Month, items, width);

        const CalendarRow &cell = layout.monthCells.at(19);
        QCOMPARE(cell.entries.size(), entries);
        QTEST(int(cell.dots.size()), "dots");
        QTEST(cell.moreCount, "moreCount");
        for (qsizetype i = 0; i < cell.dots.size(); ++i)
            QCOMPARE(cell.dots.at(i), QColor(int(i + 1) * 10, 0, 0));
        QCOMPARE(layout.monthCells.at(18).entries.size(), 0);
    }

    void monthEntriesOnEveryDayTheyTouch()
    {
        const CalendarLayout layout =
            layOut(View::Month,
                   {item(u"vacances"_s, u"2024-03-14 08:00"_s, u"2024-03-16 17:00"_s, true),
                    item(u"soir"_s, u"2024-03-20 23:00"_s, u"2024-03-21 00:00"_s)},
                   monthWidth);

        for (const int cell : {18, 19, 20})
            QCOMPARE(layout.monthCells.at(cell).entries, QList<int>{0});
        QVERIFY(layout.monthCells.at(21).entries.isEmpty());
        QCOMPARE(layout.monthCells.at(24).entries, QList<int>{1});
        QVERIFY(layout.monthCells.at(25).entries.isEmpty());
    }

    void agendaOfTheSelectedDay()
    {
        const QList<CalendarCaseHoraire> items{
            item(u"après-midi"_s, u"2024-03-15 14:00"_s, u"2024-03-15 15:30"_s),
            item(u"matin"_s, u"2024-03-15 09:00"_s, u"2024-03-15 10:00"_s),
            item(u"autre jour"_s, u"2024-03-16 09:00"_s, u"2024-03-16 10:00"_s),
            item(u"vacances"_s, u"2024-03-14 08:00"_s, u"2024-03-16 17:00"_s, true),
        };

        const CalendarLayout layout =
            layOut(View::Month, items, monthWidth, at(u"2024-03-15 11:00"_s));

        QCOMPARE(layout.agendaDay, day(u"2024-03-15"_s));
        QCOMPARE(layout.agendaTop(), agendaTop);
        QCOMPARE(layout.agenda.size(), 3);
        QCOMPARE(layout.agenda.at(0).text, u"vacances"_s);
        QCOMPARE(layout.agenda.at(0).detail, u"Toute la journée"_s);
        QCOMPARE(layout.agenda.at(1).text, u"matin"_s);
        QCOMPARE(layout.agenda.at(1).detail, u"09:00 - 10:00"_s);
        QCOMPARE(layout.agenda.at(1).rect, QRectF(0, 48, monthWidth, 48));
        QCOMPARE(layout.agenda.at(2).itemIndex, 0);
        QCOMPARE(layout.agendaContentHeight(), 3 * 48);
    }

    void hitTesting_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<double>("scrollY");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<Element>("element");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("items");

        // Week: one all-day line, so the grid starts at 24 + 48 + 20 = 92; 06:00 is its top,
        // 09:00 300 pixels lower, a minute 25/15 of a pixel.
        const double nine = 92 + 300;
        const double minute = 25.0 / 15;
        const auto week = [](const char *name) -> QTestData & {
            return QTest::newRow(name) << View::Week;
        };
        week("slot at :00") << 0.0 << QPointF(150, nine) << Element::TimeSlot
                            << u"2024-03-11 09:00"_s << QStringList{};
        week("slot at :14") << 0.0 << QPointF(150, nine + 14 * minute + 0.5) << Element::TimeSlot
                            << u"2024-03-11 09:00"_s << QStringList{};
        week("slot at :15") << 0.0 << QPointF(150, nine + 15 * minute) << Element::TimeSlot
                            << u"2024-03-11 09:15"_s << QStringList{};
        week("scrolled grid") << 300.0 << QPointF(150, 92 + 25 * 2) << Element::TimeSlot
                              << u"2024-03-11 09:30"_s << QStringList{};
        week("last slot") << 1083.0 << QPointF(690, height - 1) << Element::TimeSlot
                          << u"2024-03-16 23:45"_s << QStringList{};
        week("past the grid's end")
            << 1100.0 << QPointF(690, height - 1) << Element::None << QString() << QStringList{};
        week("ruler") << 0.0 << QPointF(20, nine + 30) << Element::Ruler << u"2024-03-10 09:15"_s
                      << QStringList{};
        week("header") << 0.0 << QPointF(300, 10) << Element::Header << u"2024-03-12 00:00"_s
                       << QStringList{};
        week("view header") << 0.0 << QPointF(150, 50) << Element::ViewHeader
                            << u"2024-03-11 00:00"_s << QStringList{};
        week("all-day area") << 0.0 << QPointF(150, 80) << Element::AllDayArea
                             << u"2024-03-11 00:00"_s << QStringList{};
        week("all-day item") << 0.0 << QPointF(390, 80) << Element::Item << u"2024-03-13 00:00"_s
                             << QStringList{u"note"_s};
        week("item") << 0.0 << QPointF(290, nine + 30) << Element::Item << u"2024-03-12 09:15"_s
                     << QStringList{u"toilettage"_s};
        week("item's last pixel") << 0.0 << QPointF(339.5, nine + 99.5) << Element::Item
                                  << u"2024-03-12 09:45"_s << QStringList{u"toilettage"_s};
        week("just under the item") << 0.0 << QPointF(290, nine + 100) << Element::TimeSlot
                                    << u"2024-03-12 10:00"_s << QStringList{};
        week("left of the calendar")
            << 0.0 << QPointF(-1, 100) << Element::None << QString() << QStringList{};
        week("right of the calendar")
            << 0.0 << QPointF(weekWidth, 100) << Element::None << QString() << QStringList{};

        // Day: the note is on another day, so no all-day line and the grid starts at 72.
        const auto dayView = [](const char *name) -> QTestData & {
            return QTest::newRow(name) << View::Day;
        };
        dayView("day: item") << 0.0 << QPointF(300, 72 + 300) << Element::Item
                             << u"2024-03-12 09:00"_s << QStringList{u"toilettage"_s};
        dayView("day: slot at :14") << 0.0 << QPointF(60, 72 + 100 + 14 * minute + 0.5)
                                    << Element::TimeSlot << u"2024-03-12 07:00"_s << QStringList{};
        dayView("day: slot at :15") << 0.0 << QPointF(60, 72 + 100 + 15 * minute)
                                    << Element::TimeSlot << u"2024-03-12 07:15"_s << QStringList{};
        dayView("day: ruler") << 0.0 << QPointF(39, 72) << Element::Ruler << u"2024-03-12 06:00"_s
                              << QStringList{};
        dayView("day: all-day area absent") << 0.0 << QPointF(60, 71) << Element::ViewHeader
                                            << u"2024-03-12 00:00"_s << QStringList{};

        // Month: Tuesday 12 March is in the third row, third column.
        const auto month = [](const char *name) -> QTestData & {
            return QTest::newRow(name) << View::Month;
        };
        month("month: cell with its entries")
            << 0.0 << QPointF(250, 72 + 2 * monthRowHeight + 10) << Element::MonthCell
            << u"2024-03-12 00:00"_s << QStringList{u"toilettage"_s};
        month("month: empty cell") << 0.0 << QPointF(50, 72 + 10) << Element::MonthCell
                                   << u"2024-02-25 00:00"_s << QStringList{};
        month("month: day names") << 0.0 << QPointF(650, 50) << Element::ViewHeader
                                  << u"2024-03-02 00:00"_s << QStringList{};
        month("month: header") << 0.0 << QPointF(650, 0) << Element::Header << u"2024-03-12 00:00"_s
                               << QStringList{};
        month("month: agenda line") << 0.0 << QPointF(100, agendaTop + 10) << Element::Item
                                    << u"2024-03-12 00:00"_s << QStringList{u"toilettage"_s};
        month("month: scrolled agenda") << 40.0 << QPointF(100, agendaTop + 10) << Element::Agenda
                                        << u"2024-03-12 00:00"_s << QStringList{};
        month("month: under the agenda") << 0.0 << QPointF(100, agendaTop + 60) << Element::Agenda
                                         << u"2024-03-12 00:00"_s << QStringList{};
    }

    void hitTesting()
    {
        QFETCH(View, view);
        QFETCH(double, scrollY);
        QFETCH(QPointF, point);
        QFETCH(QString, date);
        const QList<CalendarCaseHoraire> items{
            item(u"toilettage"_s, u"2024-03-12 09:00"_s, u"2024-03-12 10:00"_s),
            item(u"note"_s, u"2024-03-13 09:00"_s, u"2024-03-13 09:30"_s, true),
        };
        const double width =
            view == View::Week ? weekWidth : (view == View::Day ? dayWidth : monthWidth);

        const CalendarTapDetails details = hitTest(layOut(view, items, width), point, scrollY);

        QTEST(details.element, "element");
        QCOMPARE(details.date, date.isEmpty() ? QDateTime() : at(date));
        QTEST(namesOf(details.items), "items");
    }

    void controllerSteps_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("title");
        QTest::newRow("day back") << View::Day << day(tuesday) << -1 << day(u"2024-03-11"_s)
                                  << u"lundi 11 mars 2024"_s;
        QTest::newRow("week forward")
            << View::Week << day(tuesday) << 1 << day(u"2024-03-19"_s) << u"mars 2024"_s;
        QTest::newRow("week across two months")
            << View::Week << day(tuesday) << 3 << day(u"2024-04-02"_s) << u"mars – avril 2024"_s;
        QTest::newRow("week across two years")
            << View::Week << day(u"2024-12-31"_s) << 0 << day(u"2024-12-31"_s)
            << u"décembre 2024 – janvier 2025"_s;
        QTest::newRow("month back to a shorter month") << View::Month << day(u"2024-03-31"_s) << -1
                                                       << day(u"2024-02-29"_s) << u"février 2024"_s;
    }

    void controllerSteps()
    {
        QFETCH(View, view);
        QFETCH(QDate, shown);
        QFETCH(int, steps);
        CalendarController controller;
        controller.setView(view);
        controller.setDisplayDate(shown);
        QSignalSpy periodChanged(&controller, &CalendarController::periodChanged);

        for (int i = 0; i < std::abs(steps); ++i)
            steps < 0 ? controller.backward() : controller.forward();

        QTEST(controller.displayDate(), "expected");
        QTEST(controller.title(), "title");
        QCOMPARE(periodChanged.size(), std::abs(steps));
    }

    void controllerShowsTheSelectedDateUntilMoved()
    {
        CalendarController controller;
        QCOMPARE(controller.shownDate(), day(u"2024-03-13"_s));
        QCOMPARE(controller.firstDay(), day(u"2024-03-10"_s));

        controller.setSelectedDate(at(u"2024-05-02 10:00"_s));
        QCOMPARE(controller.firstDay(), day(u"2024-04-28"_s));

        controller.goToToday();
        QCOMPARE(controller.displayDate(), day(u"2024-03-13"_s));
        QCOMPARE(controller.shownDate(), day(u"2024-03-13"_s));
    }

    void viewStateLaysOutAndReportsGestures()
    {
        CalendarViewState state;
        state.setWidth(weekWidth);
        state.setHeight(height);
        state.controller()->setDisplayDate(day(tuesday));
        state.setDataSource(CalendarCaseHoraireDataSource(
            {item(u"toilettage"_s, u"2024-03-12 09:00"_s, u"2024-03-12 10:00"_s)}));
        QSignalSpy tapped(&state, &CalendarViewState::tapped);
        QSignalSpy longPressed(&state, &CalendarViewState::longPressed);
        QSignalSpy pointerWentDown(&state, &CalendarViewState::pointerWentDown);

        CalendarAreaModel *timed = state.timedItems();
        QCOMPARE(timed->rowCount(), 1);
        const QModelIndex first = timed->index(0);
        QCOMPARE(timed->data(first, CalendarAreaModel::XRole).toDouble(), 240.0);
        QCOMPARE(timed->data(first, CalendarAreaModel::YRole).toDouble(), 300.0);
        QCOMPARE(timed->data(first, CalendarAreaModel::HeightRole).toDouble(), 100.0);
        QCOMPARE(timed->data(first, CalendarAreaModel::TextRole).toString(), u"toilettage"_s);
        QCOMPARE(timed->data(first, CalendarAreaModel::ColorRole).value<QColor>(),
                 QColor(u"#3366cc"_s));
        QCOMPARE(timed->data(first, CalendarAreaModel::ItemIndexRole).toInt(), 0);
        QCOMPARE(state.dayHeaders()->rowCount(), 7);
        QCOMPARE(state.rulerLabels()->rowCount(), 18);

        state.pointerDown(QPointF(500, 600));
        QCOMPARE(pointerWentDown.size(), 1);
        QCOMPARE(pointerWentDown.first().first().toPointF(), QPointF(500, 600));

        state.setScrollY(200);
        state.tap(QPointF(290, 72 + 100 + 30));
        QCOMPARE(tapped.size(), 1);
        const auto details = tapped.first().first().value<CalendarTapDetails>();
        QCOMPARE(details.element, Element::Item);
        QCOMPARE(details.date, at(u"2024-03-12 09:15"_s));
        QCOMPARE(state.controller()->selectedDate(), at(u"2024-03-12 09:15"_s));
        QCOMPARE(state.selectedSlot(), QRectF(240, 325, 100, 25));

        state.longPress(QPointF(150, 72 + 10));
        QCOMPARE(longPressed.size(), 1);
        QCOMPARE(longPressed.first().first().value<CalendarTapDetails>().element,
                 Element::TimeSlot);
        state.tap(QPointF(-5, 10));
        QCOMPARE(tapped.size(), 1);
        // The hours ruler is no day's place: a tap or a long press there selects and opens
        // nothing.
        const QDateTime selected = state.controller()->selectedDate();
        state.tap(QPointF(20, 72 + 100 + 30));
        state.longPress(QPointF(20, 72 + 100 + 30));
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(longPressed.size(), 1);
        QCOMPARE(state.controller()->selectedDate(), selected);

        state.controller()->setView(View::Month);
        QCOMPARE(state.timedItems()->rowCount(), 0);
        QCOMPARE(state.monthCells()->rowCount(), 42);
        QCOMPARE(state.agenda()->rowCount(), 0);
    }

    // A view keeps the delegates of the rows that stay, and redraws only the rows that changed.
    void areaModelUpdatesOnlyWhatChanged()
    {
        CalendarViewState state;
        state.setWidth(weekWidth);
        state.setHeight(height);
        state.controller()->setDisplayDate(day(tuesday));
        const QList<CalendarCaseHoraire> items =
            itemsOn(tuesday, {u"08:00-09:00"_s, u"10:00-11:00"_s, u"13:00-14:00"_s});
        state.setDataSource(CalendarCaseHoraireDataSource(items));
        CalendarAreaModel *timed = state.timedItems();
        QSignalSpy resets(timed, &QAbstractItemModel::modelReset);
        QSignalSpy changes(timed, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(timed, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(timed, &QAbstractItemModel::rowsRemoved);
        QSignalSpy counts(timed, &CalendarAreaModel::countChanged);

        // Selecting a slot moves no item.
        state.controller()->setSelectedDate(at(u"2024-03-12 10:15"_s));
        QCOMPARE(changes.size(), 0);

        QList<CalendarCaseHoraire> moved = items;
        moved[1].to = at(u"2024-03-12 12:00"_s);
        state.setDataSource(CalendarCaseHoraireDataSource(moved));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(timed->rows().at(1).rect.height(), 200.0);

        moved.append(item(u"bain"_s, u"2024-03-13 08:00"_s, u"2024-03-13 09:00"_s));
        state.setDataSource(CalendarCaseHoraireDataSource(moved));
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.first().at(1).toInt(), 3);
        QCOMPARE(timed->rows().at(3).text, u"bain"_s);

        state.setDataSource(CalendarCaseHoraireDataSource(moved.mid(0, 1)));
        QCOMPARE(removals.size(), 1);
        QCOMPARE(removals.first().at(1).toInt(), 1);
        QCOMPARE(removals.first().at(2).toInt(), 3);
        QCOMPARE(timed->rowCount(), 1);
        QCOMPARE(counts.size(), 2);
        QCOMPARE(resets.size(), 0);
    }

    // The views are written in QML against these names.
    void typesReachQml()
    {
        CalendarViewState state;
        state.setWidth(weekWidth);
        state.setHeight(height);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        engine.rootContext()->setContextProperty(u"calendarState"_s, &state);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Kavirel
            QtObject {
                property CalendarController controller: calendarState.controller
                property int month: Calendar.Month
                property int item: Calendar.Item
                property int cells: calendarState.monthCells.count
                property string title: controller.title
                Component.onCompleted: {
                    controller.displayDate = new Date(2024, 2, 12)
                    controller.view = Calendar.Month
                    controller.forward()
                }
            })",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QCOMPARE(root->property("month").toInt(), int(View::Month));
        QCOMPARE(root->property("item").toInt(), int(Element::Item));
        QCOMPARE(root->property("cells").toInt(), 42);
        QCOMPARE(root->property("title").toString(), u"avril 2024"_s);
    }
};

QTEST_GUILESS_MAIN(TestCalendarLayout)
#include "tst_calendar_layout.moc"
