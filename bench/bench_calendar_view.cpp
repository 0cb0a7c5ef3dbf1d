// Times the calendar as the main screen shows it, drawn by the software renderer at the
// application's window size: the main screen's reload of realistic entries (20 a day over the
// loaded window, from 45 days back to 60 days ahead; every text laid out afresh, none kept from
// the load before), read by its worker, swapped in by its callback with the view attached and
// drawn in the frame that follows, against the same reload of an empty calendar; then the
// frames of the day view scrolled by one screen.
//
// Usage: bench_calendar_view [--quick]

#include "benchEntries.h"
#include "benchMainScreen.h"

#include "calendarApp.h"
#include "core/clock.h"

#include <QQuickItem>
#include <QTextStream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int windowDays = 45 + 60;
const QDate today(2024, 3, 13);

// The reloads of several rounds, part by part.
struct Reloads
{
    void add(const BenchMainScreen::Load &load)
    {
        whole.push_back(load.wholeMs);
        callback.push_back(load.callbackMs);
        frame.push_back(load.frameMs);
        callbackCpu.push_back(load.callbackCpuMs);
        frameCpu.push_back(load.frameCpuMs);
    }

    std::vector<double> whole;
    std::vector<double> callback;
    std::vector<double> frame;
    std::vector<double> callbackCpu;
    std::vector<double> frameCpu;
};

} // namespace

int main(int argc, char *argv[])
{
    const BenchRun run(argc, argv);
    const BenchGuiApplication application(argc, argv);
    Clock::setForTesting(QDateTime(today, QTime(10, 0)));
    QTextStream out(stdout);
    const int rounds = run.rounds(15);
    const int entriesPerDay = run.size(20, 2);
    // A load's answer over the window; `tag` goes into every text, so that two loads share none.
    const auto answer = [entriesPerDay](const QString &tag) {
        return BenchEntries::answer(today.addDays(-CalendarLoading::windowDays), entriesPerDay,
                                    entriesPerDay * windowDays, tag);
    };
    std::vector<QByteArray> answers;
    for (int load = 0; load < rounds; ++load)
        answers.push_back(answer(u" %1"_s.arg(load)));

    // The start's load is the warm-up: the view's first frame and the font's first use.
    BenchMainScreen screen(answer(u" start"_s), CalendarApp::windowSizeFor(QSize(1280, 1024)));
    Reloads empty;
    Reloads loaded;
    qsizetype items = 0;
    for (int round = 0; round < rounds; ++round) {
        screen.answer("[]");
        empty.add(screen.reload());
        screen.answer(answers.at(round));
        loaded.add(screen.reload());
        items = screen.calendar.calendarItems().size();
    }
    if (items == 0)
        cannotMeasure(u"the reloads gave no items"_s);
    CalendarViewState &week = *screen.calendar.calendar();
    out << u"Week view of the main screen, software renderer, %1 x %2, %3 rounds, median (best, "
           "worst):\n"_s.arg(screen.view->window.width())
               .arg(screen.view->window.height())
               .arg(rounds);
    out << u"  a reload of %1 items (%2 in the week, %3 drawn at their hours), against an empty "
           "calendar's:\n"_s.arg(items)
               .arg(week.timedItems()->count() + week.allDayItems()->count())
               .arg(week.timedItems()->count());
    const auto report = [&out](const QString &name, const std::vector<double> &full,
                               const std::vector<double> &none) {
        const Measure withItems = measureOf(full);
        const Measure without = measureOf(none);
        out << u"  %1 %2; empty %3; ratio %4\n"_s.arg(name, -40)
                   .arg(spreadText(withItems), spreadText(without))
                   .arg(withItems.median / without.median, 0, 'f', 1);
    };
    report(u"reload to the frame drawn:"_s, loaded.whole, empty.whole);
    report(u"  the main screen's callback:"_s, loaded.callback, empty.callback);
    report(u"  the frame after it:"_s, loaded.frame, empty.frame);
    report(u"  the callback, UI thread's processor time:"_s, loaded.callbackCpu, empty.callbackCpu);
    report(u"  the frame, UI thread's processor time:"_s, loaded.frameCpu, empty.frameCpu);
    out << u"  target: the callback and the frame after it each under 16 ms\n"_s;

    // A day of the last load, scrolled by one screen in steps of a fast finger (about 1,000
    // pixels a second at 60 frames a second).
    screen.awaitLoad(u"the day view's load"_s, [&] { screen.calendar.chooseCalendarView(0); });
    auto *grid = screen.view->item->findChild<QQuickItem *>(u"timeGrid"_s);
    if (!grid)
        cannotMeasure(u"the day view's time grid (\"timeGrid\") was not found"_s);
    const double height = grid->height();
    constexpr double step = 16;
    std::vector<double> scrollTimes;
    for (double y = step; y <= height; y += step) {
        scrollTimes.push_back(millisecondsOf([&] {
            grid->setProperty("contentY", y);
            screen.view->frame();
        }));
    }
    if (scrollTimes.empty())
        cannotMeasure(u"the day view's time grid has no height to scroll"_s);
    const Measure scrolling = measureOf(scrollTimes);
    out << u"Day view of %1 items scrolled by one screen (%2 px, %3 frames):\n"_s
               .arg(week.timedItems()->count())
               .arg(height)
               .arg(scrollTimes.size());
    out << u"  longest frame %1 ms, median %2 ms; scrollY reached %3\n"_s
               .arg(scrolling.worst, 0, 'f', 2)
               .arg(scrolling.median, 0, 'f', 2)
               .arg(week.scrollY());
    out << u"  target: no frame over 16 ms\n"_s;
    out.flush();
    Clock::setForTesting({});
    return 0;
}
