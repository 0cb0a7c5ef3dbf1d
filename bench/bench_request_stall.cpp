// The longest stall of the UI thread's event loop while the main screen reloads a groomer's
// calendar of about 50 MB of valid entries (20 a day from 45 days back) over HTTP on loopback:
// received, read by the worker, swapped in by the main screen's callback and drawn in its view,
// all by the application's own code. Its yardstick is the same loop left idle, in the same
// process and window, before the reloads. The peer answers from a thread of its own, as a remote
// service would. Target: no stall over one 16 ms frame.
//
// Usage: bench_request_stall [--quick]

#include "benchEntries.h"
#include "benchMainScreen.h"
#include "benchStall.h"

#include "core/clock.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr double frameMs = 16.0;

} // namespace

int main(int argc, char **argv)
{
    const BenchRun run(argc, argv);
    const BenchGuiApplication application(argc, argv);
    const int rounds = run.rounds(5);
    const QDate windowStart = Clock::today().addDays(-CalendarLoading::windowDays);
    const QByteArray entries = BenchEntries::answerOfSize(
        windowStart, 20, run.size<qsizetype>(50 * 1024 * 1024, 1024 * 1024));
    BenchMainScreen screen(entries, {450, 780});
    if (screen.calendar.calendarItems().isEmpty())
        cannotMeasure(u"the first load gave no items"_s);
    std::printf("answer: %.1f MB, %lld items from %s; a frame is %.0f ms\n",
                double(entries.size()) / 1048576.0, qint64(screen.calendar.calendarItems().size()),
                qPrintable(windowStart.toString(Qt::ISODate)), frameMs);

    StallMeter meter;
    const qint64 idleMs = qint64(screen.firstLoad().wholeMs) + 1;
    const StallRounds idle = idleStalls(meter, rounds, idleMs);
    StallRounds loaded;
    for (int round = 1; round <= rounds; ++round) {
        meter.start();
        const BenchMainScreen::Load load = screen.reload();
        const StallMeter::Stall stall = meter.stop();
        loaded.add(stall);
        std::printf("round %d: reloaded and drawn in %.0f ms (the main screen's callback %.2f ms, "
                    "UI thread busy %.2f ms; the frame after it %.2f ms, busy %.2f ms); longest "
                    "stall %.2f ms (UI thread busy %.2f ms), idle before the reloads %.2f ms "
                    "(%.2f ms) over %lld ms\n",
                    round, load.wholeMs, load.callbackMs, load.callbackCpuMs, load.frameMs,
                    load.frameCpuMs, stall.wallMs, stall.cpuMs, idle.wallMs.at(round - 1),
                    idle.cpuMs.at(round - 1), idleMs);
    }
    std::printf("%d rounds:\n", rounds);
    printStalls("while reloading", loaded, idle, frameMs);
    return 0;
}
