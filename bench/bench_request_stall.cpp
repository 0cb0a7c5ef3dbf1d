// The longest stall of the UI thread's event loop while the main screen loads a groomer's
// calendar of about 50 MB of valid entries (20 a day from 45 days back) over HTTP on loopback:
// received, decoded, made into items, swapped in, laid out and drawn in the week view, all by
// the calendar's own code, against the same loop left idle for as long, round after round. The
// peer answers from a thread of its own, as a remote service would. Target: no stall over one
// 16 ms frame.

#include "benchEntries.h"
#include "benchQuick.h"
#include "benchService.h"
#include "benchStall.h"
#include "benchTiming.h"

#include "calendar/mainCalendar.h"
#include "core/clock.h"
#include "net/endpoints.h"
#include "ui/appContext.h"

#include <channelNames.h>
#include <cstdio>
#include <messageChannel.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 5;
constexpr double frameMs = 16.0;
constexpr qsizetype answerBytes = 50 * 1024 * 1024;

// The service's answers to the main screen's start: the user is groomer 1, the only one.
void scriptService(BenchService &service, const QByteArray &entries)
{
    service.answerText(Endpoint::validateLicenseKeyAndOptions, "valide~1~sms~1~admin~K");
    service.answerJson(Endpoint::getParam_V1, "[]");
    service.answerJson(Endpoint::getStatut, "[]");
    service.answerText(Endpoint::getToiletteurBySession, "1~1;~Marie Roy;");
    service.answerJson(Endpoint::getCaseHoraireByToiletteurV4, entries);
}

double medianOf(std::vector<double> values)
{
    return measureOf(std::move(values)).median;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchGuiApplication application(argc, argv);
    MessageChannel::setHandler(Channels::preferences, [](const QString &method, const QVariant &,
                                                         const ChannelReply &reply) {
        reply(ChannelResult::success(method == "getString"_L1 ? QVariant() : QVariant(true)));
    });

    const QDate windowStart = Clock::today().addDays(-CalendarLoading::windowDays);
    const QByteArray entries = BenchEntries::answerOfSize(windowStart, 20, answerBytes);
    BenchService service;
    scriptService(service, entries);
    AppContext context(service.settings());
    UiServices::setInstance(&context.ui());
    MainCalendarState calendar(context, u"K"_s);
    BenchView view(u"calendar/CalendarView.qml"_s,
                   {{u"state"_s, QVariant::fromValue(calendar.calendar())}}, {450, 780});

    // Each load ends with its week drawn, as the window would draw it: on a later turn of the
    // loop than the one that swapped the items in.
    QObject::connect(calendar.loading(), &CalendarLoading::isLoadingChanged, [&] {
        if (calendar.loading()->isLoading())
            return;
        QTimer::singleShot(0, [&] {
            view.frame();
            QCoreApplication::quit();
        });
    });
    QCoreApplication::exec();
    if (calendar.loading()->loadFailed() || calendar.calendarItems().isEmpty()) {
        std::fprintf(stderr, "The first load failed\n");
        return 1;
    }
    std::printf("answer: %.1f MB, %lld items from %s; a frame is %.0f ms\n",
                double(entries.size()) / 1048576.0, qint64(calendar.calendarItems().size()),
                qPrintable(windowStart.toString(Qt::ISODate)), frameMs);

    StallMeter meter;
    std::vector<double> loadedWall, loadedCpu, idleWall, idleCpu;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer elapsed;
        elapsed.start();
        meter.start();
        calendar.loading()->reload();
        QCoreApplication::exec();
        const StallMeter::Stall loaded = meter.stop();
        const qint64 loadMs = elapsed.elapsed();
        if (calendar.loading()->loadFailed()) {
            std::fprintf(stderr, "A load failed\n");
            return 1;
        }

        meter.start();
        runLoopFor(loadMs);
        const StallMeter::Stall idle = meter.stop();
        loadedWall.push_back(loaded.wallMs);
        loadedCpu.push_back(loaded.cpuMs);
        idleWall.push_back(idle.wallMs);
        idleCpu.push_back(idle.cpuMs);
        std::printf("round %d: loaded and drawn in %lld ms; longest stall %.2f ms (UI thread busy "
                    "%.2f ms) while loading, %.2f ms (%.2f ms) idle\n",
                    round, loadMs, loaded.wallMs, loaded.cpuMs, idle.wallMs, idle.cpuMs);
    }
    const double wall = medianOf(loadedWall);
    const double cpu = medianOf(loadedCpu);
    const double idle = medianOf(idleWall);
    std::printf("median of %d rounds: longest stall %.2f ms while loading against %.2f ms idle, "
                "ratio %.2f; the UI thread's longest busy stretch %.2f ms (%.2f ms idle): %s one "
                "frame\n",
                rounds, wall, idle, wall / idle, cpu, medianOf(idleCpu),
                cpu <= frameMs ? "within" : "beyond");
    return 0;
}
