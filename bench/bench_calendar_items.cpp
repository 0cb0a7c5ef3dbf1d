// Times the worker's read of a calendar answer of 5,000 entries at 20 a day, as the main screen's
// entry load runs it off the UI thread (the records decoded, their items for the view and the
// items' index built), against decoding the same answer alone; then the layout of a week of 300
// items against an empty one, and of 16,000 entries overlapping at once. What the UI thread does
// with a load's items is timed by bench_calendar_view, with the view attached.
//
// Usage: bench_calendar_items [--quick]

#include "benchEntries.h"
#include "benchQuick.h"
#include "benchRun.h"
#include "benchTiming.h"

#include "calendar/calendarLayout.h"
#include "calendar/calendarLoad.h"
#include "records/casehoraire.h"
#include "records/recordList.h"

#include <QTextStream>
#include <functional>

using namespace Qt::StringLiterals;
using Calendar::View;

namespace {

constexpr int entriesPerDay = 20;
constexpr int weekItemCount = 300;
constexpr double itemsTargetMs = 20;
const QDate firstDay(2024, 3, 10);

// The answer as the transport hands it to the worker: in blocks of a megabyte, none of them
// shared, so that the read frees them as it goes.
RawAnswer rawAnswer(const QByteArray &body)
{
    constexpr qsizetype blockSize = 1024 * 1024;
    RawAnswer answer;
    answer.status = 200;
    answer.contentType = "application/json; charset=utf-8";
    for (qsizetype at = 0; at < body.size(); at += blockSize)
        answer.body.append(
            QByteArray(body.constData() + at, std::min(blockSize, body.size() - at)));
    return answer;
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchRun run(argc, argv);
    // The items hand out colours, which need the GUI types.
    const BenchGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const int rounds = run.rounds(21);
    const int entryCount = run.size(5'000, 200);
    const int crowdCount = run.size(16'000, 500);
    const auto measure = [rounds](const std::function<void()> &work) {
        return measureRounds(rounds, work);
    };
    const auto report = [&out](const QString &name, const Measure &m, const Measure &base,
                               const QString &baseName) {
        out << qSetFieldWidth(44) << Qt::left << name << qSetFieldWidth(0) << spreadText(m) << ", "
            << QString::number(m.median / base.median, 'f', 2) << " x " << baseName << "\n";
    };

    const QByteArray answer = BenchEntries::answer(firstDay, entriesPerDay, entryCount);
    const auto read = [&answer](View view) {
        RawAnswer raw = rawAnswer(answer);
        return readCalendarLoad(raw, StatusRule::Any, view);
    };
    // The worker's read timed alone: the answer's blocks are made before each round.
    const auto measureRead = [&](View view) {
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            RawAnswer raw = rawAnswer(answer);
            times.push_back(millisecondsOf([&] {
                if (!readCalendarLoad(raw, StatusRule::Any, view))
                    cannotMeasure(u"the worker cannot read the generated entries"_s);
            }));
        }
        return measureOf(std::move(times));
    };
    const auto load = read(View::Week);
    if (!load || !decodeRecordList<CaseHoraire>(answer))
        cannotMeasure(u"the generated entries do not give items"_s);
    out << entryCount << " entries, " << entriesPerDay << " a day (" << load->items.count()
        << " items), " << rounds
        << " rounds, median (best, worst); the worker reads them off the UI thread, which never "
           "waits for it; target: the items, beyond decoding, under "
        << itemsTargetMs << " ms\n";
    const Measure decode = measure([&] { (void)decodeRecordList<CaseHoraire>(answer); });
    report(u"decode alone (yardstick)"_s, decode, decode, u"decode"_s);
    for (const auto &[name, view] : {std::pair(u"the worker's read, day view"_s, View::Day),
                                     std::pair(u"the worker's read, week view"_s, View::Week),
                                     std::pair(u"the worker's read, month view"_s, View::Month)}) {
        const Measure whole = measureRead(view);
        report(name, whole, decode, u"decode"_s);
        out << "  the items beyond decoding: "
            << QString::number(whole.median - decode.median, 'f', 2) << " ms, "
            << (whole.median - decode.median < itemsTargetMs ? "within" : "OVER") << " the "
            << itemsTargetMs << " ms target\n";
    }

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
    if (crowdLaidOut.timedItems.isEmpty())
        cannotMeasure(u"the overlapping entries were not laid out"_s);
    out << "\n"
        << crowdCount << " entries overlapping at once (" << crowdLaidOut.timedItems.size()
        << " drawn, " << crowdLaidOut.timedItems.first().columnCount
        << " columns); target: under 10 ms\n";
    const Measure crowdTime = measure([&] { (void)layOut(crowded); });
    report(u"lay out the overlapping entries"_s, crowdTime, full, u"the week"_s);
    return 0;
}
