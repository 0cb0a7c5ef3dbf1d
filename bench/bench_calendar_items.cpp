// Times the calendar items of 5,000 entries at 20 a day, which the entry load builds off the UI
// thread together with the decode of the service's answer, against decoding the same answer
// alone; then what the UI thread does with them (the week laid out into the area models), the
// layout of a week of 300 items against an empty one, and of 16,000 entries overlapping at once.

#include "benchEntries.h"
#include "benchTiming.h"

#include "calendar/calendarLayout.h"
#include "calendar/calendarViewState.h"
#include "calendar/casehoraire_calendar.h"
#include "records/casehoraire.h"
#include "records/recordList.h"

#include <QGuiApplication>
#include <QTextStream>
#include <functional>

using namespace Qt::StringLiterals;
using Calendar::View;

namespace {

constexpr int entryCount = 5'000;
constexpr int entriesPerDay = 20;
constexpr int weekItemCount = 300;
constexpr int crowdCount = 16'000;
constexpr int rounds = 21;
constexpr double itemsTargetMs = 20;
const QDate firstDay(2024, 3, 10);

Measure measure(const std::function<void()> &run)
{
    return measureRounds(rounds, run);
}

// What the entry load's worker thread makes of an answer: the records, their items and the
// items' index.
std::optional<CalendarCaseHoraireDataSource> readLoad(const QByteArray &answer, View view)
{
    const auto records = decodeRecordList<CaseHoraire>(answer);
    auto items = records ? CalendarCaseHoraire::fromRecords(*records, view) : std::nullopt;
    if (!items)
        return std::nullopt;
    return CalendarCaseHoraireDataSource(std::move(*items));
}

} // namespace

int main(int argc, char *argv[])
{
    // The area models hand out colours, which need the GUI types.
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const auto report = [&out](const QString &name, const Measure &m, const Measure &base,
                               const QString &baseName) {
        out << qSetFieldWidth(44) << Qt::left << name << qSetFieldWidth(0) << "best "
            << QString::number(m.best, 'f', 2) << " ms, median "
            << QString::number(m.median, 'f', 2) << " ms, "
            << QString::number(m.median / base.median, 'f', 2) << " x " << baseName << "\n";
    };

    const QByteArray answer = BenchEntries::answer(firstDay, entriesPerDay, entryCount);
    const auto records = decodeRecordList<CaseHoraire>(answer);
    const auto load = readLoad(answer, View::Week);
    if (!records || !load) {
        out << "the generated entries do not give items\n";
        return 1;
    }
    out << entryCount << " entries, " << entriesPerDay << " a day (" << load->count()
        << " items); the entry load builds them off the UI thread with the decode, which the UI "
           "thread never waits for; target: items under "
        << itemsTargetMs << " ms\n";
    const Measure decode = measure([&] { (void)decodeRecordList<CaseHoraire>(answer); });
    report(u"decode the answer (off the UI thread)"_s, decode, decode, u"decode"_s);
    Measure weekItems;
    for (const auto &[name, view] :
         {std::pair(u"items, day view (off the UI thread)"_s, View::Day),
          std::pair(u"items, week view (off the UI thread)"_s, View::Week),
          std::pair(u"items, month view (off the UI thread)"_s, View::Month)}) {
        const Measure build =
            measure([&, view] { (void)CalendarCaseHoraire::fromRecords(*records, view); });
        report(name, build, decode, u"decode"_s);
        if (view == View::Week)
            weekItems = build;
    }
    const Measure whole = measure([&] { (void)readLoad(answer, View::Week); });
    report(u"decode, items and index together"_s, whole, decode, u"decode"_s);
    out << "items " << (weekItems.median < itemsTargetMs ? "within" : "OVER") << " the "
        << itemsTargetMs << " ms target, and off the UI thread\n";

    // What the UI thread does with a load: the week of the loaded items laid out into the area
    // models.
    CalendarViewState swapped;
    swapped.setWidth(450);
    swapped.setHeight(780);
    swapped.controller()->setDisplayDate(firstDay.addDays(30));
    const Measure swapEmpty = measure([&] { swapped.setDataSource({}); });
    const Measure swap = measure([&] { swapped.setDataSource(*load); });
    report(u"UI thread: swap in, lay out the week"_s, swap, swapEmpty, u"an empty swap"_s);

    const auto weekRecords = decodeRecordList<CaseHoraire>(
        BenchEntries::answer(firstDay, weekItemCount / 7, weekItemCount));
    const CalendarCaseHoraireDataSource week(
        *CalendarCaseHoraire::fromRecords(*weekRecords, View::Week));
    const auto layOut = [](const CalendarCaseHoraireDataSource &source) {
        return layoutCalendar({.view = View::Week,
                               .shownDate = firstDay,
                               .selectedDate = {},
                               .today = firstDay,
                               .size = QSizeF(1280, 900),
                               .source = source});
    };
    const CalendarLayout laidOut = layOut(week);
    out << "\na week of " << week.count() << " items (" << laidOut.timedItems.size()
        << " drawn at their hours, " << laidOut.allDayItems.size()
        << " all-day); target: well inside one 16 ms frame\n";
    const Measure empty = measure([&] { (void)layOut({}); });
    const Measure full = measure([&] { (void)layOut(week); });
    report(u"lay out an empty week"_s, empty, empty, u"empty"_s);
    report(u"lay out the week"_s, full, empty, u"empty"_s);

    CalendarViewState state;
    state.setWidth(1280);
    state.setHeight(900);
    state.controller()->setDisplayDate(firstDay);
    const Measure emptyModels = measure([&] { state.setDataSource({}); });
    const Measure fullModels = measure([&] { state.setDataSource(week); });
    report(u"lay out an empty week into models"_s, emptyModels, empty, u"empty layout"_s);
    report(u"lay out the week into models"_s, fullModels, empty, u"empty layout"_s);

    // Every entry of a day overlapping all the others at one moment: one cluster of as many
    // columns as entries.
    QList<CalendarCaseHoraire> crowd;
    for (int index = 0; index < crowdCount; ++index) {
        CalendarCaseHoraire item;
        item.eventName = u"RDV %1"_s.arg(index);
        item.from = QDateTime(firstDay, QTime(8, 0)).addSecs(index % 240);
        item.to = QDateTime(firstDay, QTime(12, 0)).addSecs(index % 180);
        crowd.append(std::move(item));
    }
    const CalendarCaseHoraireDataSource crowded(crowd);
    const CalendarLayout crowdLaidOut = layOut(crowded);
    out << "\n"
        << crowdCount << " entries overlapping at once (" << crowdLaidOut.timedItems.size()
        << " drawn, " << crowdLaidOut.timedItems.first().columnCount
        << " columns); target: under 10 ms\n";
    const Measure crowdTime = measure([&] { (void)layOut(crowded); });
    report(u"lay out the overlapping entries"_s, crowdTime, full, u"the week"_s);
    return 0;
}
