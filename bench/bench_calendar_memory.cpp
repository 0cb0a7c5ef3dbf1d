// The memory a loaded calendar entry costs: the peak resident size of the application after the
// demo user's login, over the stand-in's seeded salon grown to 10,000 entries from 45 days back,
// minus the same application over the same salon with an empty calendar; divided by the entries.
// The service runs as a process of its own, so that its store and answers weigh nothing here;
// each application run is a fresh process (the views, offscreen, drawn by the software
// renderer), the two salons in turn, and the medians are compared. Target: 3 KB an entry.
//
// Usage: bench_calendar_memory [pairs of runs]

#include "benchQuick.h"

#include "calendar/mainCalendar.h"
#include "calendarApp.h"
#include "salonService.h"
#include "salonStore.h"
#include "start/loginPage.h"
#include "ui/appContext.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <channelNames.h>
#include <cstdio>
#include <functional>
#include <messageChannel.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int grownEntries = 10'000;
constexpr double targetKb = 3.0;
constexpr int waitMs = 60'000;
// The demo user's own groomer, whose calendar the main screen loads first.
constexpr int demoGroomer = 1;

// Turns the event loop until `done` holds; false when it did not within the limit.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > waitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

qint64 statusKb(const QByteArray &field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The application, logged in as the demo user against the service at `address`; prints the
// number of entries loaded and the peak resident size once the week is drawn.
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
        return 2;
    Navigator &navigator = *context.ui().navigator();
    if (!waitFor([&] {
            return navigator.views() == QStringList{u"WelcomePage"_s, u"LoginPage"_s};
        }))
        return 3;
    auto *login = qobject_cast<LoginPageState *>(navigator.top()->state());
    login->setControllerCourriel(email);
    login->setControllerMotDePasse(password);
    login->getData_validateLicenseKey();
    MainCalendarState *calendar = nullptr;
    if (!waitFor([&] {
            calendar = qobject_cast<MainCalendarState *>(navigator.top()->state());
            return calendar && !calendar->groomers()->listToiletteur().isEmpty() &&
                   !calendar->loading()->isLoading();
        }))
        return 4;
    if (calendar->loading()->loadFailed())
        return 5;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->grabWindow();
    // What is released after the hand-over has time to go.
    waitFor([elapsed = QElapsedTimer()]() mutable {
        if (!elapsed.isValid())
            elapsed.start();
        return elapsed.elapsed() > 500;
    });
    window->grabWindow();
    std::printf("entries %lld peak %lld rss %lld\n", qint64(calendar->calendarItems().size()),
                statusKb("VmHWM"), statusKb("VmRSS"));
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

struct Run
{
    qint64 entries = -1;
    qint64 peakKb = -1;
};

// One run of the application against a service over the store at `path`.
std::optional<Run> measure(const QString &path, const QString &email, const QString &password)
{
    QProcess service;
    service.setProgram(QStringLiteral(DEVSERVICE_EXECUTABLE));
    service.setArguments({u"--db"_s, path});
    service.start();
    QString address;
    if (!waitFor([&] {
            while (service.canReadLine()) {
                const QString line = QString::fromUtf8(service.readLine()).trimmed();
                if (line.startsWith(u"base address: "_s))
                    address = line.mid(14);
            }
            return !address.isEmpty() || service.state() == QProcess::NotRunning;
        }) ||
        address.isEmpty())
        return std::nullopt;
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QCoreApplication::applicationFilePath(), {u"--app"_s, address, email, password});
    const bool finished = app.waitForFinished(waitMs);
    service.kill();
    service.waitForFinished();
    if (!finished || app.exitCode() != 0) {
        std::fprintf(stderr, "the application run failed (%d)\n", app.exitCode());
        return std::nullopt;
    }
    Run run;
    const QStringList fields = QString::fromUtf8(app.readAllStandardOutput()).split(u' ');
    run.entries = fields.value(fields.indexOf(u"entries"_s) + 1).toLongLong();
    run.peakKb = fields.value(fields.indexOf(u"peak"_s) + 1).toLongLong();
    return run;
}

qint64 median(std::vector<qint64> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--app")
        return runApplication(argc, argv, QString::fromLocal8Bit(argv[2]),
                              QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    QCoreApplication application(argc, argv);
    const int pairs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir folder;
    const QString grown = folder.filePath(u"grown.sqlite"_s);
    const QString empty = folder.filePath(u"empty.sqlite"_s);
    if (!prepareSalon(grown, grownEntries) || !prepareSalon(empty, 0)) {
        std::fprintf(stderr, "the salons could not be prepared\n");
        return 1;
    }
    const DevService::SalonService names(u":memory:"_s, QDate::currentDate());
    const QString email = names.demoEmail();
    const QString password = names.demoPassword();

    std::vector<qint64> grownPeaks;
    std::vector<qint64> emptyPeaks;
    qint64 loaded = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        const auto withEntries = measure(grown, email, password);
        const auto without = measure(empty, email, password);
        if (!withEntries || !without)
            return 1;
        loaded = withEntries->entries;
        grownPeaks.push_back(withEntries->peakKb);
        emptyPeaks.push_back(without->peakKb);
        std::printf("run %d: %lld items, peak %lld kB; empty calendar (%lld items), peak %lld kB\n",
                    pair + 1, withEntries->entries, withEntries->peakKb, without->entries,
                    without->peakKb);
    }
    const qint64 grownPeak = median(grownPeaks);
    const qint64 emptyPeak = median(emptyPeaks);
    const double perEntry = double(grownPeak - emptyPeak) / grownEntries;
    std::printf("peak resident size, median of %d runs each: %lld kB with %d entries (%lld items), "
                "%lld kB with an empty calendar\n",
                pairs, grownPeak, grownEntries, loaded, emptyPeak);
    std::printf("per loaded entry: %.2f kB, ratio %.2f to the %.1f kB target: %s\n", perEntry,
                perEntry / targetKb, targetKb, perEntry <= targetKb ? "met" : "MISSED");
    return 0;
}
