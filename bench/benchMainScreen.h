#pragma once

#include "benchQuick.h"
#include "benchRun.h"
#include "benchService.h"
#include "benchTiming.h"

#include "calendar/mainCalendar.h"
#include "net/endpoints.h"
#include "ui/appContext.h"

#include <QElapsedTimer>
#include <QEvent>
#include <channelNames.h>
#include <functional>
#include <memory>
#include <messageChannel.h>
#include <utility>

// The window's own next frame, as its render loop draws it on a later turn of the event loop:
// from the update request that starts it (the items laid out, synchronised and painted) to its
// end.
class FrameWatch : public QObject
{
public:
    explicit FrameWatch(QQuickWindow &window) : m_window(window)
    {
        window.installEventFilter(this);
        connect(&window, &QQuickWindow::afterFrameEnd, this, [this] {
            if (!m_frame.isValid() || !m_drawn)
                return;
            const double frameMs = double(m_frame.nsecsElapsed()) / 1e6;
            const double frameCpuMs = double(threadCpuNs() - m_frameCpuNs) / 1e6;
            m_frame.invalidate();
            std::exchange(m_drawn, nullptr)(frameMs, frameCpuMs);
        });
    }
    ~FrameWatch() override { m_window.removeEventFilter(this); }
    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    // `drawn` gets the next frame's time on the clock and the UI thread's processor time in it,
    // once it ends.
    void watchNext(std::function<void(double, double)> drawn)
    {
        m_drawn = std::move(drawn);
        m_frame.invalidate();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::UpdateRequest && m_drawn &&
            !m_frame.isValid()) {
            m_frame.start();
            m_frameCpuNs = threadCpuNs();
        }
        return false;
    }

private:
    QQuickWindow &m_window;
    std::function<void(double, double)> m_drawn;
    QElapsedTimer m_frame;
    qint64 m_frameCpuNs = 0;
};

// The main screen as the user has it after login, in its own view: its state opened with a key
// that a service on loopback accepts, whose only groomer is the user, and whose calendar answer
// the benchmark sets. Its loads are timed along the application's own path: the main screen's
// reload, the worker's read of the answer, the main screen's callback with the view attached,
// and the frame that follows.
class BenchMainScreen
{
public:
    struct Load
    {
        // From the load's start to the end of the frame drawn after it.
        double wholeMs = 0;
        // The main screen's callback: the items swapped in, the view's bindings, the overlay
        // lifted.
        double callbackMs = 0;
        // The window's own frame that follows.
        double frameMs = 0;
        // The UI thread's processor time in the callback and in the frame: what they cost without
        // the waits of a loaded machine.
        double callbackCpuMs = 0;
        double frameCpuMs = 0;
    };

    BenchMainScreen(const QByteArray &entries, QSize size)
        : context(startedService(service, entries)), calendar(context, QStringLiteral("K"))
    {
        UiServices::setInstance(&context.ui());
        view = std::make_unique<BenchView>(
            QStringLiteral("calendar/MainCalendar.qml"),
            QVariantMap{{QStringLiteral("pageState"), QVariant::fromValue(&calendar)}}, size);
        m_firstLoad = awaitLoad(QStringLiteral("the main screen's first load"), [] {});
    }
    BenchMainScreen(const BenchMainScreen &) = delete;
    BenchMainScreen &operator=(const BenchMainScreen &) = delete;

    // The answer of the loads that follow.
    void answer(const QByteArray &entries)
    {
        service.answerJson(Endpoint::getCaseHoraireByToiletteurV4, entries);
    }

    [[nodiscard]] const Load &firstLoad() const { return m_firstLoad; }

    // The main screen's reload, as every action of the screen runs it.
    Load reload()
    {
        return awaitLoad(QStringLiteral("a reload of the main screen"),
                         [this] { calendar.loading()->reload(); });
    }

    // `start` makes the main screen load; waits for the window's own frame after its callback.
    Load awaitLoad(const QString &what, const std::function<void()> &start)
    {
        Load load;
        bool drawn = false;
        QElapsedTimer whole;
        QElapsedTimer callback;
        qint64 callbackCpuNs = 0;
        // Everything connected here goes with it.
        FrameWatch frame(view->window);
        QObject::connect(&calendar, &MainCalendarState::calendarItemsChanged, &frame, [&] {
            callback.start();
            callbackCpuNs = threadCpuNs();
        });
        QObject::connect(calendar.loading(), &CalendarLoading::isLoadingChanged, &frame, [&] {
            if (calendar.loading()->isLoading() || !callback.isValid())
                return;
            load.callbackMs = double(callback.nsecsElapsed()) / 1e6;
            load.callbackCpuMs = double(threadCpuNs() - callbackCpuNs) / 1e6;
            frame.watchNext([&](double frameMs, double frameCpuMs) {
                load.frameMs = frameMs;
                load.frameCpuMs = frameCpuMs;
                load.wholeMs = double(whole.nsecsElapsed()) / 1e6;
                drawn = true;
            });
        });
        whole.start();
        start();
        waitFor(what + QStringLiteral(" drawn in the window's next frame"),
                [&] { return drawn || calendar.loading()->loadFailed(); });
        if (calendar.loading()->loadFailed())
            cannotMeasure(what + QStringLiteral(" failed"));
        return load;
    }

    BenchService service;
    AppContext context;
    MainCalendarState calendar;
    std::unique_ptr<BenchView> view;

private:
    // The service's answers to the main screen's start, and the device's preferences, which
    // remember nothing.
    static AppSettings startedService(BenchService &service, const QByteArray &entries)
    {
        MessageChannel::setHandler(Channels::preferences, [](const QString &method,
                                                             const QVariant &,
                                                             const ChannelReply &reply) {
            reply(ChannelResult::success(method == QLatin1String("getString") ? QVariant()
                                                                              : QVariant(true)));
        });
        service.answerText(Endpoint::validateLicenseKeyAndOptions, "valide~1~sms~1~admin~K");
        service.answerJson(Endpoint::getParam_V1, "[]");
        service.answerJson(Endpoint::getStatut, "[]");
        service.answerText(Endpoint::getToiletteurBySession, "1~1;~Marie Roy;");
        service.answerJson(Endpoint::getCaseHoraireByToiletteurV4, entries);
        return service.settings();
    }

    Load m_firstLoad;
};
