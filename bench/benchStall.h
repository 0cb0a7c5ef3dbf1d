#pragma once

#include "benchTiming.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// The longest stall of the UI thread's event loop: a timer ticks as often as the loop lets it,
// and the meter keeps the longest gap between two ticks, both as time on the clock and as the
// UI thread's own processor time. On a loaded machine the clock's gap also holds the time the
// thread waited for a processor; its processor time is what the application spent without
// turning the loop.
class StallMeter
{
public:
    struct Stall
    {
        double wallMs = 0;
        double cpuMs = 0;
    };

    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_longest = {};
        m_sinceTick.start();
        m_cpuAtTick = threadCpuNs();
        m_ticker.start();
    }

    [[nodiscard]] Stall stop()
    {
        tick();
        m_ticker.stop();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 cpu = threadCpuNs();
        m_longest.wallMs = std::max(m_longest.wallMs, double(m_sinceTick.nsecsElapsed()) / 1e6);
        m_longest.cpuMs = std::max(m_longest.cpuMs, double(cpu - m_cpuAtTick) / 1e6);
        m_sinceTick.restart();
        m_cpuAtTick = cpu;
    }

    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_cpuAtTick = 0;
    Stall m_longest;
};

// The longest stalls of several rounds.
struct StallRounds
{
    void add(const StallMeter::Stall &stall)
    {
        wallMs.push_back(stall.wallMs);
        cpuMs.push_back(stall.cpuMs);
    }

    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

// Turns the event loop for about `ms` milliseconds. A loop of its own: quitting the
// application's would close its windows.
inline void runLoopFor(qint64 ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The yardstick of the stalls: the loop left idle `rounds` times for `ms` each, in the process
// and window that are then measured at work, before any of that work. Measured right after it,
// the loop would still be freeing what the work left and count that as idle.
[[nodiscard]] inline StallRounds idleStalls(StallMeter &meter, int rounds, qint64 ms)
{
    StallRounds idle;
    for (int round = 0; round < rounds; ++round) {
        meter.start();
        runLoopFor(ms);
        idle.add(meter.stop());
    }
    return idle;
}

// The stalls of the rounds at work (`doing`) against the idle loop's, by their medians and
// worst rounds, and whether the UI thread's longest busy stretch fits in one frame.
inline void printStalls(const char *doing, const StallRounds &busy, const StallRounds &idle,
                        double frameMs)
{
    const Measure wall = measureOf(busy.wallMs);
    const Measure cpu = measureOf(busy.cpuMs);
    const Measure idleWall = measureOf(idle.wallMs);
    const Measure idleCpu = measureOf(idle.cpuMs);
    std::printf("  longest UI stall %s: median %.2f ms, worst round %.2f ms; idle: median %.2f "
                "ms, worst %.2f ms; ratio of the medians %.2f\n",
                doing, wall.median, wall.worst, idleWall.median, idleWall.worst,
                wall.median / idleWall.median);
    std::printf("  the UI thread's longest busy stretch: median %.2f ms, worst round %.2f ms "
                "(idle: %.2f ms, %.2f ms): the worst round %s one %.0f ms frame\n",
                cpu.median, cpu.worst, idleCpu.median, idleCpu.worst,
                cpu.worst <= frameMs ? "within" : "BEYOND", frameMs);
}
