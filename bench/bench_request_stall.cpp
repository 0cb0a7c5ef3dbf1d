// The longest stall of the UI thread's event loop while a 50 MB and a 1 MB calendar answer are
// received over HTTP on loopback and read into CaseHoraire records, against the same loop left
// idle for as long. The peer answers from a thread of its own, as a remote service would.

#include "casehoraire.h"
#include "endpoints.h"
#include "rawHttpPeer.h"
#include "webService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 3;
constexpr double frameMs = 16.0;

// A calendar answer of about the given size: every key of an entry, with French texts.
QByteArray calendarAnswer(qsizetype bytes)
{
    const RecordJson layout = CaseHoraire().toJson();
    QByteArray answer = "[";
    for (int index = 0; answer.size() < bytes; ++index) {
        answer += index == 0 ? "{" : ",{";
        bool first = true;
        for (const auto &entry : layout) {
            const QByteArray value = entry.first == "typeCase"_L1
                                         ? "1"
                                         : (u"Élise Côté-Bélanger "_s + QString::number(index))
                                               .toUtf8();
            answer += (first ? "\"" : ",\"") + entry.first.toLatin1() + "\":\"" + value + '"';
            first = false;
        }
        answer += '}';
    }
    return answer + ']';
}

// Ticks as often as the loop lets it and keeps the longest gap between two ticks.
class StallMeter
{
public:
    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed());
            m_sinceTick.restart();
        });
    }

    void start()
    {
        m_longestNs = 0;
        m_sinceTick.start();
        m_ticker.start();
    }

    [[nodiscard]] double stopMs()
    {
        m_ticker.stop();
        m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed());
        return double(m_longestNs) / 1e6;
    }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
};

void runLoopFor(qint64 ms)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);

    const QByteArray large = calendarAnswer(50 * 1024 * 1024);
    const QByteArray small = calendarAnswer(1024 * 1024);
    const QByteArray json = "Content-Type: application/json; charset=utf-8";

    QThread peerThread;
    auto *peer = new RawHttpPeer;
    peer->moveToThread(&peerThread);
    QObject::connect(&peerThread, &QThread::finished, peer, &QObject::deleteLater);
    peerThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(peer, [&] { port = peer->listen(); }, Qt::BlockingQueuedConnection);
    if (port == 0) {
        std::fprintf(stderr, "The peer could not listen on loopback\n");
        return 1;
    }
    peer->script(Endpoint::getCaseHoraireByToiletteurV4.toLatin1(),
                 {{RawHttpPeer::answer(200, large, {json})}});
    peer->script(Endpoint::getRappel.toLatin1(), {{RawHttpPeer::answer(200, small, {json})}});

    AppSettings settings;
    settings.serviceBaseAddress = QUrl(u"http://127.0.0.1:%1"_s.arg(port));
    WebService service(settings);
    StallMeter meter;
    QObject screen;

    std::printf("answers: %.1f MB and %.1f MB; a frame is %.0f ms\n",
                double(large.size()) / 1048576.0, double(small.size()) / 1048576.0, frameMs);
    double worstLoaded = 0;
    double worstIdle = 0;
    for (int round = 1; round <= rounds; ++round) {
        qsizetype largeCount = -1;
        qsizetype smallCount = -1;
        int pending = 2;
        const auto arrived = [&pending](qsizetype &count) {
            return [&pending, &count](const RecordsResult<CaseHoraire> &records) {
                count = records ? records->size() : -1;
                if (--pending == 0)
                    QCoreApplication::quit();
            };
        };
        QElapsedTimer elapsed;
        elapsed.start();
        meter.start();
        service.readRecords<CaseHoraire>(Endpoint::getCaseHoraireByToiletteurV4, u"K"_s, {},
                                         StatusRule::Only200, &screen, arrived(largeCount));
        service.readRecords<CaseHoraire>(Endpoint::getRappel, u"K"_s, {}, StatusRule::Only200,
                                         &screen, arrived(smallCount));
        QCoreApplication::exec();
        const double loadedStall = meter.stopMs();
        const qint64 loadMs = elapsed.elapsed();

        meter.start();
        runLoopFor(loadMs);
        const double idleStall = meter.stopMs();

        worstLoaded = std::max(worstLoaded, loadedStall);
        worstIdle = std::max(worstIdle, idleStall);
        std::printf("round %d: %lld + %lld records in %lld ms; longest stall %.2f ms while "
                    "loading, %.2f ms idle\n",
                    round, qint64(largeCount), qint64(smallCount), loadMs, loadedStall,
                    idleStall);
        if (largeCount < 0 || smallCount < 0) {
            std::fprintf(stderr, "A list failed to load\n");
            return 1;
        }
    }
    std::printf("longest stall over %d rounds: %.2f ms while loading, %.2f ms idle (%s one "
                "frame)\n",
                rounds, worstLoaded, worstIdle, worstLoaded <= frameMs ? "within" : "beyond");
    peerThread.quit();
    peerThread.wait();
    return 0;
}
