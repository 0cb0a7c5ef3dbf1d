#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

// How much a benchmark measures: everything by default; with `--quick`, a small data set once,
// which shows within seconds that the benchmark still runs (the test run does so). Its timings
// then decide nothing.
class BenchRun
{
public:
    BenchRun(int argc, char **argv)
        : m_quick(std::any_of(argv + std::min(argc, 1), argv + argc, [](const char *argument) {
              return !std::strcmp(argument, "--quick");
          }))
    {
    }

    [[nodiscard]] bool quick() const { return m_quick; }
    [[nodiscard]] int rounds(int full) const { return m_quick ? 1 : full; }
    template <class Size> [[nodiscard]] Size size(Size full, Size quick) const
    {
        return m_quick ? quick : full;
    }

private:
    bool m_quick;
};

// Ends the benchmark with a failure, saying what it could not measure: a benchmark that stops
// running is seen the day it breaks.
[[noreturn]] inline void cannotMeasure(const QString &what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "cannot measure: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(1);
}

// Turns the event loop until `done` holds; ends the benchmark, naming what it waited for, when
// it does not within the limit.
inline void waitFor(const QString &what, const std::function<bool()> &done,
                    std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() > limit.count())
            loop.quit();
    });
    check.start();
    if (!done())
        loop.exec();
    if (!done())
        cannotMeasure(QStringLiteral("gave up after %1 s waiting for %2")
                          .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count())
                          .arg(what));
}
