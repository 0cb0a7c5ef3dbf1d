// Times the client search list drawn by the software renderer: an answer of 5,000 clients from
// the moment the request leaves to the list's first frame (answered over loopback by a service
// on a thread of its own, as a remote one would, read off the UI thread, put in the list and
// drawn), against reading the same answer alone; then the frames of the list scrolled from its
// first entry to its last.
//
// Usage: bench_client_search [--quick]

#include "benchQuick.h"
#include "benchRun.h"
#include "benchService.h"
#include "benchTiming.h"

#include "net/endpoints.h"
#include "records/recordList.h"
#include "search/searchTabs.h"
#include "ui/appContext.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A fast finger: about 2,900 pixels a second at 60 frames a second.
constexpr double scrollStep = 48;

// Each value derives from the index, so every run sends the same bytes. Index 7 gives "Léa",
// "Bélanger 7", the cell number "5145550007", the home number "4185550049" (7 × 7 = 49) and an
// actif of "1".
QByteArray clientsAnswer(int clientCount)
{
    const QStringList prenoms{u"Émilie"_s, u"Jean-François"_s, u"Léa"_s, u"Réjean"_s, u"Noémie"_s};
    const QStringList noms{u"Tremblay"_s, u"Gagnon"_s, u"Bélanger"_s, u"Lévesque"_s, u"Côté"_s};
    QJsonArray clients;
    for (int index = 0; index < clientCount; ++index) {
        QJsonObject client;
        client.insert(u"idClient"_s, QString::number(index + 1));
        client.insert(u"prenomClient"_s, prenoms.at(index % prenoms.size()));
        // Both name lists have five entries and advance together, so only five pairs of names
        // exist; the index added here makes each last name different.
        client.insert(u"nomClient"_s, u"%1 %2"_s.arg(noms.at(index % noms.size())).arg(index));
        // Every third client, from the first on, gets an empty string here. The others get the
        // index padded to four digits, which repeats after 10,000 clients.
        client.insert(u"telCell"_s, index % 3 == 0
                                        ? QString()
                                        : u"514555%1"_s.arg(index % 10000, 4, 10, QChar(u'0')));
        client.insert(u"telMaison"_s, u"418555%1"_s.arg((index * 7) % 10000, 4, 10, QChar(u'0')));
        client.insert(u"courriel"_s, u"client%1@exemple.ca"_s.arg(index));
        client.insert(u"actif"_s, index % 11 == 0 ? u"0"_s : u"1"_s);
        client.insert(u"adresseDep"_s, u"%1, rue des Érables, Québec"_s.arg(index));
        client.insert(u"animaux"_s, u"Pistache, Filou"_s);
        client.insert(u"note"_s, u"Préfère les rendez-vous du matin."_s);
        clients.append(client);
    }
    return QJsonDocument(clients).toJson(QJsonDocument::Compact);
}

// Keeps one service, one search and one view for the whole run, so that each round fills again a
// list that has already been drawn. The members are public because main reads the answer's bytes
// and drives the view itself.
class Bench
{
public:
    explicit Bench(int clientCount)
        : body(clientsAnswer(clientCount)), context(serviceFor(body)), tab(context.webService()),
          view(u"search/ClientSearchList.qml"_s, {{u"tab"_s, QVariant::fromValue(&tab)}},
               {400, 800})
    {
        // The key is set and a first frame drawn before any request, so neither falls into a
        // timing.
        tab.setLicenseKey(u"cle"_s);
        view.frame();
    }

    struct Timing
    {
        // Milliseconds from just before the request to the end of the list's first frame; this
        // span contains listToFrame.
        double requestToFrame = 0;
        double listToFrame = 0;
    };

    // From the request leaving to the first frame of the list it answers, and the UI thread's
    // share of it: from the list's reset to that frame.
    Timing requestToFirstFrame()
    {
        QElapsedTimer sinceRequest;
        QElapsedTimer sinceReset;
        Timing timing;
        bool drawn = false;
        // Starts the second clock just before the model drops its old entries, so refilling the
        // model counts as the UI thread's share. Should the model reset again before the frame,
        // the clock starts over.
        const auto reset = QObject::connect(tab.model(), &QAbstractItemModel::modelAboutToBeReset,
                                            [&] { sinceReset.start(); });
        // Other display states are passed over until the list is the one shown. The frame is drawn
        // inside this handler, so both clocks are read right after it, with no wait for a later
        // turn of the event loop.
        const auto shown = QObject::connect(&tab, &SearchTabState::displayChanged, [&] {
            if (tab.display() != SearchTabState::Display::List)
                return;
            view.frame();
            timing.requestToFrame = double(sinceRequest.nsecsElapsed()) / 1e6;
            timing.listToFrame = double(sinceReset.nsecsElapsed()) / 1e6;
            drawn = true;
        });
        // Started before restart(), so preparing the request is counted too.
        sinceRequest.start();
        tab.restart();
        // Draws what the tab shows once the request has been started. This frame's cost is part of
        // requestToFrame.
        view.frame();
        waitFor(QStringLiteral("the client list's first frame"), [&] { return drawn; });
        // Both handlers hold references to this call's local variables, so they must be
        // disconnected before it returns; a later signal would otherwise write to variables that
        // no longer exist.
        QObject::disconnect(reset);
        QObject::disconnect(shown);
        return timing;
    }

    // Called while the members are still being initialised, to build context. It uses service,
    // which therefore has to be declared before context.
    AppSettings serviceFor(const QByteArray &answer)
    {
        service.answerJson(Endpoint::searchClient, answer);
        return service.settings();
    }

    // The order of these members matters, since they are built from top to bottom: the service
    // answers with body, the context takes the service's settings, the tab uses the context's web
    // service and the view holds a pointer to the tab. They are destroyed in reverse, so the view
    // goes before the tab it shows.
    QByteArray body;
    BenchService service;
    AppContext context;
    ClientSearch tab;
    BenchView view;
};

} // namespace

int main(int argc, char *argv[])
{
    const BenchRun run(argc, argv);
    const BenchGuiApplication application(argc, argv);
    const int rounds = run.rounds(15);
    const int clientCount = run.size(5000, 300);
    QTextStream out(stdout);

    Bench bench(clientCount);
    // Converted to text once, outside the timing, so "reading the answer alone" does not include
    // the UTF-8 conversion.
    const QString answerText = QString::fromUtf8(bench.body);
    std::vector<double> decodeTimes;
    std::vector<double> shownTimes;
    std::vector<double> uiThreadTimes;
    // Warm-up: the first delegates' creation and the first exchange.
    bench.requestToFirstFrame();
    for (int round = 0; round < rounds; ++round) {
        // Each round times the decoding and then the display, so a change in the machine's load
        // tends to reach both sides of the ratio. The decoded list is a temporary, so freeing it
        // is timed as well.
        decodeTimes.push_back(millisecondsOf([&] {
            if (decodeRecordList<ClientInfo>(answerText)->size() != clientCount)
                cannotMeasure(u"the answer was not read whole"_s);
        }));
        const Bench::Timing timing = bench.requestToFirstFrame();
        shownTimes.push_back(timing.requestToFrame);
        uiThreadTimes.push_back(timing.listToFrame);
    }
    // Taken with the last answer still in the list: the cost of a frame by itself, to set beside
    // the other figures.
    std::vector<double> idleTimes;
    for (int round = 0; round < rounds; ++round)
        idleTimes.push_back(millisecondsOf([&] { bench.view.frame(); }));
    const Measure idle = measureOf(idleTimes);
    const Measure decode = measureOf(decodeTimes);
    const Measure shown = measureOf(shownTimes);
    const Measure uiThread = measureOf(uiThreadTimes);
    out << u"Client search of %1 clients (%2 kB), software renderer, %3 x %4, median of %5 "
           "(best, worst):\n"_s.arg(clientCount)
               .arg(bench.body.size() / 1024)
               .arg(bench.view.window.width())
               .arg(bench.view.window.height())
               .arg(rounds);
    out << u"  reading the answer alone:             %1\n"_s.arg(spreadText(decode));
    out << u"  request to the list's first frame:    %1  ratio %2\n"_s.arg(spreadText(shown))
               .arg(shown.median / decode.median, 0, 'f', 2);
    out << u"  of which the UI thread, list to frame: %1\n"_s.arg(spreadText(uiThread));
    out << u"  a frame of the list with nothing changed: %1\n"_s.arg(spreadText(idle));
    out << u"  target: under 50 ms from the request to the first frame\n"_s;

    auto *list = bench.view.item->findChild<QQuickItem *>(u"searchList"_s);
    if (!list)
        cannotMeasure(u"the client list (\"searchList\") was not found"_s);
    std::vector<double> scrollTimes;
    // The list itself tells when its end is reached, so no height is computed here. The position
    // is read back before each step, outside the timed part.
    while (!list->property("atYEnd").toBool()) {
        const double y = list->property("contentY").toDouble() + scrollStep;
        scrollTimes.push_back(millisecondsOf([&] {
            // Setting the position directly moves the list by a fixed step per frame, with no
            // flick animation whose speed would vary.
            list->setProperty("contentY", y);
            bench.view.frame();
        }));
    }
    const Measure scrolling = measureOf(scrollTimes);
    // Only frames strictly longer than 16 ms count, in keeping with the target printed below.
    const auto slowFrames = std::ranges::count_if(scrollTimes, [](double ms) { return ms > 16; });
    out << u"The list scrolled end to end in steps of %1 px (%2 frames, %3 px):\n"_s.arg(scrollStep)
               .arg(scrollTimes.size())
               .arg(list->property("contentY").toDouble(), 0, 'f', 0);
    out << u"  longest frame %1 ms, median %2 ms, frames over 16 ms: %3\n"_s
               .arg(scrolling.worst, 0, 'f', 2)
               .arg(scrolling.median, 0, 'f', 2)
               .arg(slowFrames);
    out << u"  target: no frame over 16 ms\n"_s;
    out.flush();
    return 0;
}
