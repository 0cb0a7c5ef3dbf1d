// Times the calendar view drawn by the software renderer, at the application's window size: the
// first frame of the week after a load of realistic entries (20 a day over the loaded window,
// from 45 days back to 60 days ahead; every text laid out afresh, none kept from the load
// before) against the same frame of an empty week, then the frames of the day view scrolled by
// one screen.

#include "benchEntries.h"
#include "benchQuick.h"
#include "benchTiming.h"

#include "calendar/calendarViewState.h"
#include "calendarApp.h"
#include "core/clock.h"
#include "records/recordList.h"

#include <QQuickItem>
#include <QTextStream>
#include <vector>

using namespace Qt::StringLiterals;
using Calendar::View;

namespace {

constexpr int rounds = 15;
constexpr int entriesPerDay = 20;
constexpr int windowDays = 45 + 60;
const QDate today(2024, 3, 13);

// A load's items over the window, made as the entry load makes them; `tag` goes into every text,
// so that two loads share none.
CalendarCaseHoraireDataSource loadedItems(const QString &tag)
{
    const auto records = decodeRecordList<CaseHoraire>(
        BenchEntries::answer(today.addDays(-45), entriesPerDay, entriesPerDay * windowDays, tag));
    auto items = records ? CalendarCaseHoraire::fromRecords(*records, View::Week) : std::nullopt;
    if (!items)
        qFatal("the generated entries do not give items");
    return CalendarCaseHoraireDataSource(std::move(*items));
}

class Bench
{
public:
    Bench()
        : view(u"calendar/CalendarView.qml"_s, {{u"state"_s, QVariant::fromValue(&state)}},
               CalendarApp::windowSizeFor(QSize(1280, 1024)))
    {
        state.controller()->setDisplayDate(today);
    }

    // The data source set, then everything it changes laid out and drawn.
    double frameAfter(const CalendarCaseHoraireDataSource &items)
    {
        return millisecondsOf([&] {
            state.setDataSource(items);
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
    Clock::setForTesting(QDateTime(today, QTime(10, 0)));
    QTextStream out(stdout);

    Bench bench;
    bench.state.controller()->setView(View::Week);
    std::vector<CalendarCaseHoraireDataSource> loads;
    for (int load = 0; load <= rounds; ++load)
        loads.push_back(loadedItems(u" %1"_s.arg(load)));
    // Warm-up: the view's first frame and the font's first use.
    bench.frameAfter(loads.back());
    bench.frameAfter({});

    std::vector<double> emptyTimes;
    std::vector<double> loadedTimes;
    for (int round = 0; round < rounds; ++round) {
        emptyTimes.push_back(bench.frameAfter({}));
        loadedTimes.push_back(bench.frameAfter(loads.at(round)));
    }
    const Measure empty = measureOf(emptyTimes);
    const Measure loaded = measureOf(loadedTimes);
    out << u"Week view, software renderer, %1 x %2, median of %3 (best, worst):\n"_s
               .arg(bench.view.window.width())
               .arg(bench.view.window.height())
               .arg(rounds);
    out << u"  empty week, first frame:                  %1\n"_s.arg(spreadText(empty));
    out << u"  first frame of the week after a load of %1 items (%2 in the week, %3 drawn at "
           "their hours): %4  ratio %5\n"_s.arg(loads.front().count())
               .arg(bench.state.timedItems()->count() + bench.state.allDayItems()->count())
               .arg(bench.state.timedItems()->count())
               .arg(spreadText(loaded))
               .arg(loaded.median / empty.median, 0, 'f', 1);
    out << u"  target: the median under 16 ms\n"_s;

    // A day of the last load, scrolled by one screen in steps of a fast finger (about 1,000
    // pixels a second at 60 frames a second).
    bench.state.controller()->setView(View::Day);
    bench.frameAfter(loads.front());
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
