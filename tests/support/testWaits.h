#pragma once
// How long a test waits for a condition before it gives up.
//
// Every wait in the suite is on a condition; its limit only decides how long a failing test hangs
// before it says so. The limits written in the tests are sized for the normal build on a quiet
// machine: KAVIREL_TEST_TIME_FACTOR, set once by the test environment (larger for the sanitized
// build), stretches every one of them, those of QTRY_* included.
//
// This header is included into every test program by the build (tests/CMakeLists.txt), after
// QtTest, so that no test can forget it.
#include <QtCore/qtestsupport_core.h>
#include <QtTest/qtestcase.h>
#include <memory>

namespace TestWaits {

// The factor read from KAVIREL_TEST_TIME_FACTOR, 1 when it is unset or unreadable.
[[nodiscard]] int factor();

// A limit written for the normal build on a quiet machine, stretched for this run.
[[nodiscard]] int scaled(int milliseconds);

// The limit of a wait that names none (QSignalSpy::wait, QTRY_* without a time-out).
[[nodiscard]] inline int standard()
{
    return scaled(5000);
}

// QTest::qWaitFor with its limit stretched: waits until the predicate holds, or gives up.
template <typename Predicate>
[[nodiscard]] bool waitFor(Predicate predicate, int milliseconds = 5000)
{
    return QTest::qWaitFor(std::move(predicate), scaled(milliseconds));
}

// Waits until every event posted before this call has been handled: what the code under test
// queued by then (a deferred call, a channel's plugin call) has run. A test that expects nothing
// to happen calls this before it looks.
[[nodiscard]] bool postedEventsHandled();

// Tells when a callback handed to the code under test has been let go for good: from then on it
// can no longer be called. Capture token() in the callback, then drop the watch's own hold.
class CallbackWatch
{
public:
    [[nodiscard]] std::shared_ptr<const bool> token() const { return m_token; }
    // Call once the callback holds its token; released() can only turn true afterwards.
    void release() { m_token.reset(); }
    [[nodiscard]] bool released() const { return m_watch.expired(); }

private:
    std::shared_ptr<const bool> m_token = std::make_shared<const bool>(true);
    std::weak_ptr<const bool> m_watch = m_token;
};

} // namespace TestWaits

// Qt's QTRY_* macros all wait through QTRY_IMPL: stretching its limit here stretches them all.
#ifndef QTRY_IMPL
#error "QTRY_IMPL is no longer QtTest's common wait: stretch the QTRY_* limits another way"
#endif
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout)                                                                   \
    const int qt_test_timeoutValue = TestWaits::scaled(timeout);                                   \
    const int qt_test_step = qt_test_timeoutValue < 350 ? qt_test_timeoutValue / 7 + 1 : 50;       \
    {QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step)} QTRY_TIMEOUT_DEBUG_IMPL(            \
        expr, qt_test_timeoutValue, qt_test_step)
