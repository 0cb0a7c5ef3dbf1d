// Times the calendar view drawn by the software renderer: the first frame of the week after a
// load of 300 items against the same frame with no item, a reload that changes every item, and
// the frames of the day view scrolled by one screen.

#include "benchQuick.h"
#include "benchTiming.h"

#include "calendarViewState.h"
#include "clock.h"

#include <QQuickItem>
#include <QTextStream>
#include <vector>

using namespace Qt::StringLiterals;
using Calendar::View;

namespace {

constexpr int weekItemCount = 300;
constexpr int rounds = 15;
const QDate sunday(2024, 3, 10);

// Items over the seven days of the week from 07:00 to 19:00, overlapping two or three deep.
QList<CalendarCaseHoraire> weekItems(int count, int shift)
{
    QList<CalendarCaseHoraire> items;
    items.reserve(count);
    for (int index = 0; index < count; ++index) {
        const int startQuarter = 28 + (index * 7 + shift) % 44;
        const QDate day = sunday.addDays(index % 7);
        CalendarCaseHoraire item;
        item.eventName = u"Tremblay Pistache %1\nToilettage complet"_s.arg(index);
        item.from = QDateTime(day, QTime(0, 0)).addSecs(startQuarter * 15 * 60);
        item.to = item.from.addSecs((2 + index % 6) * 15 * 60);
        item.background = QColor::fromHsv((index * 37) % 360, 160, 180);
        items.append(std::move(item));
    }
    return items;
}

class Bench
{
public:
    Bench()
        : view(u"calendar/CalendarView.qml"_s, {{u"state"_s, QVariant::fromValue(&state)}},
               {760, 900})
    {
        state.controller()->setDisplayDate(sunday.addDays(2));
    }

    // The data source set, then everything it changes laid out and drawn.
    double frameAfter(const QList<CalendarCaseHoraire> &items)
    {
        return millisecondsOf([&] {
            state.setDataSource(CalendarCaseHoraireDataSource(items));
            view.frame();
        });
    }

    CalendarViewState state;
    BenchView view;
};

} // namespace

int main(int argc, char *argv[])
{
    const BenchGuiApplication application(argc, argv);
    Clock::setForTesting(QDateTime(sunday.addDays(3), QTime(10, 0)));
    QTextStream out(stdout);

    Bench bench;
    bench.state.controller()->setView(View::Week);
    const QList<CalendarCaseHoraire> busy = weekItems(weekItemCount, 0);
    const QList<CalendarCaseHoraire> busyAgain = weekItems(weekItemCount, 3);
    // Warm-up: the view's first frame and the font's first use.
    bench.frameAfter(busy);
    bench.frameAfter({});

    std::vector<double> emptyTimes;
    std::vector<double> busyTimes;
    std::vector<double> reloadTimes;
    for (int round = 0; round < rounds; ++round) {
        emptyTimes.push_back(bench.frameAfter({}));
        busyTimes.push_back(bench.frameAfter(busy));
        reloadTimes.push_back(bench.frameAfter(busyAgain));
        bench.frameAfter({});
    }
    const Measure empty = measureOf(emptyTimes);
    const Measure loaded = measureOf(busyTimes);
    const Measure reload = measureOf(reloadTimes);
    out << u"Week view, software renderer, %1 x %2, median of %3 (best, worst):\n"_s
               .arg(bench.view.window.width())
               .arg(bench.view.window.height())
               .arg(rounds);
    out << u"  empty week, first frame:                 %1\n"_s.arg(spreadText(empty));
    out << u"  300 items loaded into the empty week:    %1  ratio %2\n"_s.arg(spreadText(loaded))
               .arg(loaded.median / empty.median, 0, 'f', 1);
    out << u"  300 items reloaded over 300 others:      %1  ratio %2\n"_s.arg(spreadText(reload))
               .arg(reload.median / empty.median, 0, 'f', 1);
    out << u"  target: under 16 ms for a frame\n"_s;

    // The day of the busy week with the most items, scrolled by one screen in steps of a fast
    // finger (about 1,000 pixels a second at 60 frames a second).
    bench.state.controller()->setView(View::Day);
    bench.state.controller()->setDisplayDate(sunday.addDays(2));
    bench.frameAfter(busy);
    auto *grid = bench.view.item->findChild<QQuickItem *>(u"timeGrid"_s);
    if (!grid)
        qFatal("the time grid was not found");
    const double screen = grid->height();
    constexpr double step = 16;
    std::vector<double> scrollTimes;
    for (double y = step; y <= screen; y += step) {
        scrollTimes.push_back(millisecondsOf([&] {
            grid->setProperty("contentY", y);
            bench.view.frame();
        }));
    }
    const Measure scrolling = measureOf(scrollTimes);
    out << u"Day view of %1 items scrolled by one screen (%2 px, %3 frames):\n"_s
               .arg(bench.state.timedItems()->count())
               .arg(screen)
               .arg(scrollTimes.size());
    out << u"  longest frame %1 ms, median %2 ms; scrollY reached %3\n"_s
               .arg(scrolling.worst, 0, 'f', 2)
               .arg(scrolling.median, 0, 'f', 2)
               .arg(bench.state.scrollY());
    out << u"  target: no frame over 16 ms\n"_s;
    out.flush();
    Clock::setForTesting({});
    return 0;
}
