// The revenue export of 20,000 entries by the export screen itself, from the button to the file
// written and handed to the file opener, with the service's answer coming over HTTP on loopback
// from a thread of its own: the longest stall of the UI thread meanwhile, against the loop left
// idle as long before the exports, and the whole export's time against decoding the same answer
// alone, each by its median and its worst round (the first export pays for what the later ones
// find ready). Targets: no stall over one 16 ms frame; the whole export under twice the
// decoding.
//
// Usage: bench_export [--quick]

#include "benchRun.h"
#include "benchService.h"
#include "benchStall.h"
#include "benchTiming.h"

#include "net/endpoints.h"
#include "records/casehoraire.h"
#include "records/recordList.h"
#include "settings/exportPage.h"
#include "ui/appContext.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <channelNames.h>
#include <cstdio>
#include <messageChannel.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double frameMs = 16.0;
constexpr double decodeTarget = 2.0;

const QStringList firstNames{u"Élise"_s,  u"François"_s,  u"Geneviève"_s,
                             u"Jérôme"_s, u"Marie-Ève"_s, u"Benoît"_s};
const QStringList lastNames{u"Tremblay"_s, u"Gagnon"_s,   u"Côté"_s,
                            u"Bélanger"_s, u"Lévesque"_s, u"Bouchard"_s};
const QStringList services{u"Toilettage complet"_s, u"Bain et brossage"_s,
                           u"Coupe des griffes; nettoyage des oreilles"_s, u"Tonte \"lion\""_s};

// The keys of every entry in the service's order, with plausible values; prices with taxes
// added for most entries, included for some.
QByteArray statsAnswer(int entryCount)
{
    const RecordJson layout = CaseHoraire().toJson();
    QString answer = u"["_s;
    for (int index = 0; index < entryCount; ++index) {
        const bool included = index % 5 == 0;
        const double price = 20 + (index % 137) * 0.75;
        answer += index == 0 ? u"{"_s : u",{"_s;
        bool first = true;
        for (const auto &entry : layout) {
            const QString &key = entry.first;
            QString value = QString::number(index % 97);
            if (key == u"prenomToiletteur"_s || key == u"prenomClient"_s)
                value = firstNames.at(index % firstNames.size());
            else if (key == u"nomToiletteur"_s || key == u"nomClient"_s)
                value = lastNames.at(index % lastNames.size());
            else if (key == u"descSoins"_s)
                value = services.at(index % services.size());
            else if (key == u"dateJour"_s)
                value = u"2024-03-%1"_s.arg(1 + index % 28, 2, 10, QChar(u'0'));
            else if (key == u"prixFinal"_s)
                value = QString::number(price, 'f', 2);
            else if (key == u"prixAvTx"_s)
                value = QString::number(included ? price / 1.14975 : price * 1.14975, 'f', 2);
            else if (key == u"tauxTPS"_s)
                value = included ? u"-0.05"_s : u"0.05"_s;
            else if (key == u"tauxTVQ"_s)
                value = included ? u"-0.09975"_s : u"0.09975"_s;
            value.replace(u"\""_s, u"\\\""_s);
            answer += (first ? u"\""_s : u",\""_s) + key + u"\":\""_s + value + u'"';
            first = false;
        }
        answer += u'}';
    }
    return (answer + u']').toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchRun run(argc, argv);
    QCoreApplication application(argc, argv);
    const int rounds = run.rounds(7);
    const int entryCount = run.size(20'000, 500);
    const QByteArray answer = statsAnswer(entryCount);
    BenchService service;
    service.answerJson(Endpoint::getStatsCaseHoraire, answer);

    // The device: a documents folder, and a file opener that ends the round.
    QTemporaryDir documents;
    MessageChannel::setHandler(
        Channels::appDirectory,
        [&documents](const QString &, const QVariant &, const ChannelReply &reply) {
            reply(ChannelResult::success(documents.path()));
        });
    QString opened;
    MessageChannel::setHandler(
        Channels::fileOpener,
        [&opened](const QString &, const QVariant &path, const ChannelReply &reply) {
            opened = path.toString();
            reply(ChannelResult::success(true));
        });

    AppContext context(service.settings());
    ExportPageState screen(context, u"K"_s, {u"1"_s}, {u"Marie Roy"_s});

    // The yardstick first: the loop idle for as long as an export's decoding takes, about.
    std::vector<double> decodeTimes;
    for (int round = 0; round < rounds; ++round) {
        decodeTimes.push_back(millisecondsOf([&] {
            if (decodeRecordList<CaseHoraire>(answer).value_or(QList<CaseHoraire>()).size() !=
                entryCount)
                cannotMeasure(u"the generated entries do not decode"_s);
        }));
    }
    const Measure decoding = measureOf(decodeTimes);
    StallMeter meter;
    const StallRounds idle = idleStalls(meter, rounds, qint64(2 * decoding.median) + 1);

    StallRounds exporting;
    std::vector<double> exportTimes;
    for (int round = 1; round <= rounds; ++round) {
        opened.clear();
        QElapsedTimer elapsed;
        elapsed.start();
        meter.start();
        screen.extractToFile();
        waitFor(u"the export's file handed to the file opener"_s,
                [&] { return !opened.isEmpty(); });
        const StallMeter::Stall stall = meter.stop();
        exportTimes.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        if (screen.isLoading())
            cannotMeasure(u"the export screen still shows its overlay after the file opened"_s);
        exporting.add(stall);
        std::printf("round %d: exported in %.0f ms (decoding alone %.0f ms); longest stall %.2f "
                    "ms (UI thread busy %.2f ms) while exporting, %.2f ms (%.2f ms) idle before "
                    "the exports\n",
                    round, exportTimes.back(), decodeTimes.at(round - 1), stall.wallMs, stall.cpuMs,
                    idle.wallMs.at(round - 1), idle.cpuMs.at(round - 1));
    }
    const Measure whole = measureOf(exportTimes);
    std::printf("answer: %d entries, %.1f MB; %d rounds:\n", entryCount,
                double(answer.size()) / 1048576.0, rounds);
    printStalls("while exporting", exporting, idle, frameMs);
    std::printf("  button to file opened: median %.0f ms, worst round %.0f ms; decoding alone: "
                "median %.0f ms, worst %.0f ms; ratio of the medians %.2f (target under %.0f)\n",
                whole.median, whole.worst, decoding.median, decoding.worst,
                whole.median / decoding.median, decodeTarget);
    return 0;
}
