// The revenue export of 20,000 entries by the export screen itself, from the button to the file
// written and handed to the file opener, with the service's answer coming over HTTP on loopback
// from a thread of its own: the longest stall of the UI thread meanwhile, against the loop left
// idle as long, and the whole export's time against decoding the same answer alone. Targets: no
// stall over one 16 ms frame; the whole export under twice the decoding.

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

constexpr int entryCount = 20'000;
constexpr int rounds = 7;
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
QByteArray statsAnswer()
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

double medianOf(std::vector<double> values)
{
    return measureOf(std::move(values)).median;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QByteArray answer = statsAnswer();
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
            QCoreApplication::quit();
        });

    AppContext context(service.settings());
    ExportPageState screen(context, u"K"_s, {u"1"_s}, {u"Marie Roy"_s});

    StallMeter meter;
    std::vector<double> exportTimes, decodeTimes, loadedWall, loadedCpu, idleWall, idleCpu;
    qsizetype sink = 0;
    for (int round = 1; round <= rounds; ++round) {
        decodeTimes.push_back(millisecondsOf([&] {
            sink += decodeRecordList<CaseHoraire>(answer).value_or(QList<CaseHoraire>()).size();
        }));

        opened.clear();
        QElapsedTimer elapsed;
        elapsed.start();
        meter.start();
        screen.extractToFile();
        QCoreApplication::exec();
        const StallMeter::Stall loaded = meter.stop();
        const qint64 exportMs = elapsed.elapsed();
        if (opened.isEmpty() || screen.isLoading()) {
            std::fprintf(stderr, "The export did not end with its file opened\n");
            return 1;
        }

        meter.start();
        runLoopFor(exportMs);
        const StallMeter::Stall idle = meter.stop();
        exportTimes.push_back(double(exportMs));
        loadedWall.push_back(loaded.wallMs);
        loadedCpu.push_back(loaded.cpuMs);
        idleWall.push_back(idle.wallMs);
        idleCpu.push_back(idle.cpuMs);
        std::printf("round %d: exported in %lld ms (decoding alone %.0f ms); longest stall %.2f "
                    "ms (UI thread busy %.2f ms) while exporting, %.2f ms (%.2f ms) idle\n",
                    round, exportMs, decodeTimes.back(), loaded.wallMs, loaded.cpuMs, idle.wallMs,
                    idle.cpuMs);
    }
    const double decoding = medianOf(decodeTimes);
    const double exporting = medianOf(exportTimes);
    const double wall = medianOf(loadedWall);
    const double cpu = medianOf(loadedCpu);
    const double idle = medianOf(idleWall);
    std::printf("answer: %d entries, %.1f MB; median of %d rounds:\n", entryCount,
                double(answer.size()) / 1048576.0, rounds);
    std::printf("  longest UI stall while exporting %.2f ms against %.2f ms idle, ratio %.2f; the "
                "UI thread's longest busy stretch %.2f ms (%.2f ms idle): %s one frame\n",
                wall, idle, wall / idle, cpu, medianOf(idleCpu),
                cpu <= frameMs ? "within" : "beyond");
    std::printf("  button to file opened %.0f ms against decoding alone %.0f ms: ratio %.2f "
                "(target under %.0f)\n",
                exporting, decoding, exporting / decoding, decodeTarget);
    return sink > 0 ? 0 : 1;
}
