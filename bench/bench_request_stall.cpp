// The longest stall of the UI thread's event loop while the main screen loads a groomer's
// calendar of about 50 MB of valid entries (20 a day from 45 days back) over HTTP on loopback:
// received, decoded, made into items, swapped in, laid out and drawn in the week view, all by
// the calendar's own code, against the same loop left idle for as long, round after round. The
// peer answers from a thread of its own, as a remote service would. Target: no stall over one
// 16 ms frame.

#include "benchEntries.h"
#include "benchQuick.h"
#include "benchStall.h"
#include "benchTiming.h"

#include "appContext.h"
#include "clock.h"
#include "endpoints.h"
#include "mainCalendar.h"
#include "rawHttpPeer.h"

#include <QThread>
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
void scriptService(RawHttpPeer &peer, const QByteArray &entries)
{
    const QList<QByteArray> json{"Content-Type: application/json; charset=utf-8"};
    const QList<QByteArray> text{"Content-Type: text/plain; charset=utf-8"};
    const auto reply = [](const QByteArray &bytes) { return QList<RawHttpPeer::Reply>{{bytes}}; };
    peer.script(Endpoint::validateLicenseKeyAndOptions.toLatin1(),
                reply(RawHttpPeer::answer(200, "valide~1~sms~1~admin~K", text)));
    peer.script(Endpoint::getParam_V1.toLatin1(), reply(RawHttpPeer::answer(200, "[]", json)));
    peer.script(Endpoint::getStatut.toLatin1(), reply(RawHttpPeer::answer(200, "[]", json)));
    peer.script(Endpoint::getToiletteurBySession.toLatin1(),
                reply(RawHttpPeer::answer(200, "1~1;~Marie Roy;", text)));
    peer.script(Endpoint::getCaseHoraireByToiletteurV4.toLatin1(),
                reply(RawHttpPeer::answer(200, entries, json)));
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

    const QDate windowStart = Clock::today().addDays(-MainCalendarState::windowDays);
    const QByteArray entries = benchEntries::answerOfSize(windowStart, 20, answerBytes);
    QThread peerThread;
    auto *peer = new RawHttpPeer;
    peer->moveToThread(&peerThread);
    QObject::connect(&peerThread, &QThread::finished, peer, &QObject::deleteLater);
    peerThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        peer, [&] { port = peer->listen(); }, Qt::BlockingQueuedConnection);
    if (port == 0) {
        std::fprintf(stderr, "The peer could not listen on loopback\n");
        return 1;
    }
    scriptService(*peer, entries);

    AppSettings settings;
    settings.serviceBaseAddress = QUrl(u"http://127.0.0.1:%1"_s.arg(port));
    AppContext context(settings);
    UiServices::setInstance(&context.ui());
    MainCalendarState calendar(context, u"K"_s);
    BenchView view(u"calendar/CalendarView.qml"_s,
                   {{u"state"_s, QVariant::fromValue(calendar.calendar())}}, {450, 780});

    // Each load ends with its week drawn, as the window would draw it: on a later turn of the
    // loop than the one that swapped the items in.
    QObject::connect(&calendar, &MainCalendarState::isLoadingChanged, [&] {
        if (calendar.isLoading())
            return;
        QTimer::singleShot(0, [&] {
            view.frame();
            QCoreApplication::quit();
        });
    });
    QCoreApplication::exec();
    if (calendar.loadFailed() || calendar.calendarItems().isEmpty()) {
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
        calendar.reload();
        QCoreApplication::exec();
        const StallMeter::Stall loaded = meter.stop();
        const qint64 loadMs = elapsed.elapsed();
        if (calendar.loadFailed()) {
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
    peerThread.quit();
    peerThread.wait();
    return 0;
}
