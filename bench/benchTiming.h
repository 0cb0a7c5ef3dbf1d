#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

// The spread of a benchmark's rounds, in milliseconds.
struct Measure
{
    double best = 0;
    double median = 0;
    double worst = 0;
};

// A measure as the benchmarks print it: "median ms (best, worst)".
[[nodiscard]] inline QString spreadText(const Measure &measure)
{
    return QStringLiteral("%1 ms (%2, %3)")
        .arg(measure.median, 0, 'f', 2)
        .arg(measure.best, 0, 'f', 2)
        .arg(measure.worst, 0, 'f', 2);
}

[[nodiscard]] inline Measure measureOf(std::vector<double> times)
{
    std::ranges::sort(times);
    return {times.front(), times.at(times.size() / 2), times.back()};
}

// The processor time the calling thread has used, in nanoseconds: on a loaded machine, the
// clock's time also holds the time the thread waited for a processor.
[[nodiscard]] inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[nodiscard]] inline double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs `work` the given number of rounds and measures them.
[[nodiscard]] inline Measure measureRounds(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(millisecondsOf(work));
    return measureOf(std::move(times));
}
