#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>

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
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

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

// Turns the event loop for about `ms` milliseconds.
inline void runLoopFor(qint64 ms)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}
