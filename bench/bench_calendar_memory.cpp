// The memory a loaded calendar entry costs: the resident size of the application after the demo
// user's login, over the stand-in's seeded salon grown to 10,000 and then 50,000 entries from 45
// days back, minus the same application over the same salon with an empty calendar; divided by
// the entries. Two figures: steady, once the week is drawn and what the load let go of is gone,
// and the peak during the periodic reload, which holds the items shown and the new ones at once.
// The service runs as a process of its own, so that its store and answers weigh nothing here;
// each application run is a fresh process (the views, offscreen, drawn by the software
// renderer), with entries and without in turn, and the medians are compared. Target: 3 kB an
// entry, steady.
//
// Usage: bench_calendar_memory [pairs of runs | --quick]

#include "benchMemory.h"
#include "benchQuick.h"
#include "benchRun.h"
#include "benchTiming.h"

#include "calendar/mainCalendar.h"
#include "calendarApp.h"
#include "salonService.h"
#include "salonStore.h"
#include "start/loginPage.h"
#include "start/welcomePage.h"
#include "ui/appContext.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <algorithm>
#include <channelNames.h>
#include <chrono>
#include <cstdio>
#include <messageChannel.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double targetKb = 3.0;
constexpr std::chrono::seconds runLimit(120);
// The demo user's own groomer, whose calendar the main screen loads first.
constexpr int demoGroomer = 1;

// Turns the event loop for a moment, so that what a load lets go of has time to go.
void settle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    waitFor(u"half a second to pass"_s, [&] { return elapsed.elapsed() > 500; });
}

// The application, logged in as the demo user against the service at `address`; prints the
// number of items loaded, the peak resident size of the first load, the resident size once the
// week is drawn, and the peak during a periodic reload.
int runApplication(int argc, char **argv, const QString &address, const QString &email,
                   const QString &password)
{
    BenchGuiApplication application(argc, argv);
    // The device's answers: nothing remembered, so the login screen comes up.
    MessageChannel::setHandler(Channels::preferences, [](const QString &method, const QVariant &,
                                                         const ChannelReply &reply) {
        reply(ChannelResult::success(method == "getString"_L1 ? QVariant() : QVariant(true)));
    });
    AppSettings settings;
    settings.serviceBaseAddress = QUrl(address);
    AppContext context(settings);
    UiServices::setInstance(&context.ui());
    QQmlApplicationEngine engine;
    if (!CalendarApp::build(context, engine))
        cannotMeasure(u"the application's shell did not load"_s);
    Navigator &navigator = *context.ui().navigator();
    const QStringList loginViews{WelcomePageState::view, LoginPageState::view};
    waitFor(u"the login screen over the welcome screen (views %1)"_s.arg(loginViews.join(u", "_s)),
            [&] { return navigator.views() == loginViews; });
    auto *login = qobject_cast<LoginPageState *>(navigator.top()->state());
    login->setControllerCourriel(email);
    login->setControllerMotDePasse(password);
    login->getData_validateLicenseKey();
    MainCalendarState *calendar = nullptr;
    waitFor(
        u"the main screen (%1) with its groomers and its first load"_s.arg(MainCalendarState::view),
        [&] {
            calendar = qobject_cast<MainCalendarState *>(navigator.top()->state());
            return calendar && !calendar->groomers()->listToiletteur().isEmpty() &&
                   !calendar->loading()->isLoading();
        });
    if (calendar->loading()->loadFailed())
        cannotMeasure(u"the main screen's first load failed"_s);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->grabWindow();
    const qint64 firstPeakKb = BenchMemory::statusKb("VmHWM");
    settle();
    window->grabWindow();
    const qint64 steadyKb = BenchMemory::statusKb("VmRSS");

    // The reload that the main screen's timer runs every 300 seconds, fired at once.
    if (!BenchMemory::resetPeak())
        cannotMeasure(u"the kernel does not let the peak resident size start anew"_s);
    bool reloaded = false;
    QObject::connect(calendar, &MainCalendarState::calendarItemsChanged, calendar,
                     [&] { reloaded = true; });
    calendar->loading()->periodicReload();
    waitFor(u"the periodic reload's items"_s, [&] {
        return (reloaded && !calendar->loading()->isLoading()) || calendar->loading()->loadFailed();
    });
    if (calendar->loading()->loadFailed())
        cannotMeasure(u"the periodic reload failed"_s);
    window->grabWindow();
    const qint64 reloadPeakKb = BenchMemory::statusKb("VmHWM");
    std::printf("items %lld firstPeak %lld steady %lld reloadPeak %lld\n",
                qint64(calendar->calendarItems().size()), firstPeakKb, steadyKb, reloadPeakKb);
    std::fflush(stdout);
    return 0;
}

// A salon store seeded around today; `entries` of the demo groomer's from 45 days back (copies
// of the seed's, moved on by whole windows of days), or none.
bool prepareSalon(const QString &path, int entries)
{
    const QDate today = QDate::currentDate();
    {
        DevService::SalonService salon(path, today);
        if (!salon.seed())
            return false;
    }
    DevService::SalonStore store(path, today);
    const QString windowStart = today.addDays(-CalendarLoading::windowDays).toString(Qt::ISODate);
    const auto count = [&] {
        return store
            .scalar(u"SELECT COUNT(*) FROM entries WHERE idToiletteur = ? AND dateJour >= ?"_s,
                    {demoGroomer, windowStart})
            .value_or(0)
            .toInt();
    };
    if (entries == 0)
        return store.exec(u"DELETE FROM entries WHERE idToiletteur = ?"_s, {demoGroomer});
    const int seeded = count();
    const QString columns =
        u"typeCase, idToiletteur, idClient, idAnimal, idSoins, idStatut, dateJour, hreDebut, "
        "hreFin, couleur, descCouleur, descFr, descSoins, proprioPresent, noteRDV, prixFinal, "
        "prixAvTx, tauxTPS, tauxTVQ, soinsTempsExtra, tarifExtra"_s;
    const QString shiftedColumns =
        QString(columns).replace(u"dateJour"_s, u"date(dateJour, '+' || ? || ' days')"_s);
    for (int copy = 1; count() < entries; ++copy) {
        if (!store.exec(
                u"INSERT INTO entries (%1) SELECT %2 FROM entries WHERE idToiletteur = ? "
                "AND dateJour >= ? ORDER BY idCaseHoraire LIMIT ?"_s.arg(columns, shiftedColumns),
                {copy * 120, demoGroomer, windowStart, std::min(seeded, entries - count())}))
            return false;
    }
    return count() == entries;
}

// What one application run reports, in kibibytes.
struct Run
{
    qint64 items = -1;
    qint64 firstPeakKb = -1;
    qint64 steadyKb = -1;
    qint64 reloadPeakKb = -1;
};

// One run of the application against a service over the store at `path`.
Run measure(const QString &path, const QString &email, const QString &password)
{
    QProcess service;
    service.setProgram(QStringLiteral(DEVSERVICE_EXECUTABLE));
    service.setArguments({u"--db"_s, path});
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start();
    QString address;
    waitFor(u"the stand-in service's base address on its output"_s, [&] {
        while (service.canReadLine()) {
            const QString line = QString::fromUtf8(service.readLine()).trimmed();
            if (line.startsWith(u"base address: "_s))
                address = line.mid(14);
        }
        if (address.isEmpty() && service.state() == QProcess::NotRunning)
            cannotMeasure(u"the stand-in service ended at its start"_s);
        return !address.isEmpty();
    });
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QCoreApplication::applicationFilePath(), {u"--app"_s, address, email, password});
    const bool finished = app.waitForFinished(int(std::chrono::milliseconds(runLimit).count()));
    service.kill();
    service.waitForFinished();
    if (!finished)
        cannotMeasure(u"the application run did not end within %1 s"_s.arg(runLimit.count()));
    if (app.exitStatus() != QProcess::NormalExit || app.exitCode() != 0)
        cannotMeasure(u"the application run failed (exit code %1)"_s.arg(app.exitCode()));
    const QStringList fields = QString::fromUtf8(app.readAllStandardOutput()).split(u' ');
    const auto field = [&fields](const QString &name) {
        const qsizetype at = fields.indexOf(name);
        return at < 0 ? -1 : fields.value(at + 1).trimmed().toLongLong();
    };
    const Run run{field(u"items"_s), field(u"firstPeak"_s), field(u"steady"_s),
                  field(u"reloadPeak"_s)};
    if (run.items < 0 || run.firstPeakKb <= 0 || run.steadyKb <= 0 || run.reloadPeakKb <= 0)
        cannotMeasure(u"the application run printed no figures"_s);
    return run;
}

qint64 medianOf(std::vector<qint64> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

// One figure of the runs: the median with entries and without, and what an entry costs, by the
// median of the pairs of runs and by the worst pair. Returns the median cost of an entry.
double printFigure(const char *name, qint64 Run::*figure, const std::vector<Run> &withEntries,
                   const std::vector<Run> &without, int entries)
{
    std::vector<qint64> grownKb;
    std::vector<qint64> emptyKb;
    std::vector<double> perEntry;
    for (std::size_t pair = 0; pair < withEntries.size(); ++pair) {
        grownKb.push_back(withEntries.at(pair).*figure);
        emptyKb.push_back(without.at(pair).*figure);
        perEntry.push_back(double(grownKb.back() - emptyKb.back()) / entries);
    }
    const Measure cost = measureOf(perEntry);
    std::printf("  %s: %lld kB against %lld kB; %.2f kB an entry, the worst pair %.2f kB\n", name,
                medianOf(grownKb), medianOf(emptyKb), cost.median, cost.worst);
    return cost.median;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--app")
        return runApplication(argc, argv, QString::fromLocal8Bit(argv[2]),
                              QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    const BenchRun benchRun(argc, argv);
    QCoreApplication application(argc, argv);
    const int pairs = benchRun.rounds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5);
    const std::vector<int> sizes = benchRun.size(std::vector{10'000, 50'000}, std::vector{2'000});
    QTemporaryDir folder;
    const QString empty = folder.filePath(u"empty.sqlite"_s);
    if (!prepareSalon(empty, 0))
        cannotMeasure(u"the salon with an empty calendar could not be prepared"_s);
    const DevService::SalonService names(u":memory:"_s, QDate::currentDate());
    const QString email = names.demoEmail();
    const QString password = names.demoPassword();

    for (const int entries : sizes) {
        const QString grown = folder.filePath(u"grown%1.sqlite"_s.arg(entries));
        if (!prepareSalon(grown, entries))
            cannotMeasure(u"the salon of %1 entries could not be prepared"_s.arg(entries));
        std::vector<Run> withEntries;
        std::vector<Run> without;
        for (int pair = 0; pair < pairs; ++pair) {
            withEntries.push_back(measure(grown, email, password));
            without.push_back(measure(empty, email, password));
            const Run &run = withEntries.back();
            const Run &none = without.back();
            std::printf("%d entries, run %d: %lld items, steady %lld kB, peak of the first load "
                        "%lld kB, of the periodic reload %lld kB; empty calendar (%lld items): "
                        "%lld kB, %lld kB, %lld kB\n",
                        entries, pair + 1, run.items, run.steadyKb, run.firstPeakKb,
                        run.reloadPeakKb, none.items, none.steadyKb, none.firstPeakKb,
                        none.reloadPeakKb);
        }
        std::printf("%d entries, medians of %d runs each, against the empty calendar's:\n", entries,
                    pairs);
        const double steady = printFigure("steady", &Run::steadyKb, withEntries, without, entries);
        printFigure("peak of the first load", &Run::firstPeakKb, withEntries, without, entries);
        printFigure("peak during the periodic reload", &Run::reloadPeakKb, withEntries, without,
                    entries);
        std::printf("  target: %.1f kB an entry, steady: %s\n", targetKb,
                    steady <= targetKb ? "met" : "MISSED");
    }
    return 0;
}
