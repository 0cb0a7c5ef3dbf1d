// Loads one groomer's calendar entries from the stand-in service over HTTP on loopback with the
// request the calendar sends (from 45 days back onward), against the statuses' short answer as
// a yardstick, and prints how long it takes (target: under 50 ms).
//
// Usage: bench_devservice [--quick]
#include "benchRun.h"
#include "salonService.h"
#include "standInServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

using namespace DevService;

namespace {

// Names and values are both percent-encoded, so a '&' or '=' inside a value cannot be taken for a
// separator: a license of "a&b" is sent as "license=a%26b". A space becomes "%20", and no fields
// give an empty body.
QByteArray formBody(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Turns the asynchronous request into a blocking call: it posts the form, waits until the reply
// has finished and returns the whole body. A network or HTTP error goes to cannotMeasure with the
// endpoint's name, so a failed request is not timed as an answer.
QByteArray postAndWait(QNetworkAccessManager &network, const QUrl &base, const QString &endpoint,
                       const FormFields &fields)
{
    QUrl address = base;
    // Replaces only the path; the scheme, host and port of the base address stay.
    address.setPath(QStringLiteral("/webService/kavirelMobile/") + endpoint);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply = network.post(request, formBody(fields));
    waitFor(QStringLiteral("the stand-in's answer to ") + endpoint,
            [reply] { return reply->isFinished(); });
    if (reply->error() != QNetworkReply::NoError)
        cannotMeasure(endpoint + QStringLiteral(" failed: ") + reply->errorString());
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

// The three times are in milliseconds. The records are the elements of the answer's top-level
// array, 0 when the answer is not an array.
struct Timing
{
    double median = 0;
    double fastest = 0;
    double slowest = 0;
    qsizetype records = 0;
    qsizetype bytes = 0;
};

// The requests go out one after the other, each starting once the last answer has been read whole.
// Only the last body is kept, for the counts.
Timing timeLoad(int rounds, QNetworkAccessManager &network, const QUrl &base,
                const QString &endpoint, const FormFields &fields)
{
    QList<double> milliseconds;
    QByteArray body;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        body = postAndWait(network, base, endpoint, fields);
        milliseconds.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // After the sort, the middle index gives the median: with 40 rounds it is index 20, the 21st
    // time. At least one round is needed. The JSON is parsed here, after the timing, so the times
    // cover the exchange alone.
    return Timing{milliseconds.at(rounds / 2), milliseconds.first(), milliseconds.last(),
                  QJsonDocument::fromJson(body).array().size(), body.size()};
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchRun run(argc, argv);
    const int rounds = run.rounds(40);
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);

    // Read once for both the salon and the request's start date, so a run that passes midnight
    // keeps the two in step.
    const QDate today = QDate::currentDate();
    SalonService salon(QStringLiteral(":memory:"), today);
    if (!salon.seed()) {
        cannotMeasure(QStringLiteral("seeding the salon failed"));
    }
    StandInServer server;
    server.setSalon(&salon);
    if (server.listen() == 0) {
        cannotMeasure(QStringLiteral("the stand-in server cannot listen"));
    }
    QNetworkAccessManager network;
    // The login answer is a line of fields separated by '~'; section counts from 0, so this takes
    // the sixth: "a~b~c~d~e~K" gives "K". A shorter answer gives an empty key, which is caught
    // after the timings.
    const QString key =
        QString::fromUtf8(postAndWait(network, server.baseAddress(),
                                      QStringLiteral("validateLicenseKeyAndOptions.php"),
                                      {{QStringLiteral("license"), QString()},
                                       {QStringLiteral("username"), salon.demoEmail()},
                                       {QStringLiteral("password"), salon.demoPassword()}}))
            .section(QLatin1Char('~'), 5, 5);

    // With today at 2024-03-15, dateDebut is "2024-01-30".
    const FormFields request{
        {QStringLiteral("license"), key},
        {QStringLiteral("idToiletteur"), QStringLiteral("1")},
        {QStringLiteral("dateDebut"), today.addDays(-45).toString(Qt::ISODate)}};
    const Timing statuses =
        timeLoad(rounds, network, server.baseAddress(), QStringLiteral("getStatut.php"),
                 {{QStringLiteral("license"), key}});
    const Timing calendar = timeLoad(rounds, network, server.baseAddress(),
                                     QStringLiteral("getCaseHoraireByToiletteurV4.php"), request);
    // An answer can arrive without a network error and still hold no entries; its time would say
    // nothing about loading a calendar, so it is refused before anything is printed.
    if (key.isEmpty() || calendar.records == 0)
        cannotMeasure(QStringLiteral("the demo user's login or calendar gave nothing"));
    out << "the statuses (yardstick): " << statuses.bytes << " bytes; median "
        << QString::number(statuses.median, 'f', 2) << " ms, slowest "
        << QString::number(statuses.slowest, 'f', 2) << " ms over " << rounds << " requests\n";
    out << "the calendar's request (from 45 days back): " << calendar.records << " entries, "
        << calendar.bytes << " bytes; median " << QString::number(calendar.median, 'f', 2)
        << " ms, fastest " << QString::number(calendar.fastest, 'f', 2) << " ms, slowest "
        << QString::number(calendar.slowest, 'f', 2) << " ms; ratio "
        << QString::number(calendar.median / statuses.median, 'f', 1) << " to the yardstick\n";
    // A median of exactly 50 ms counts as over. The verdict is only printed: the exit code stays 0
    // either way.
    out << (calendar.median < 50.0 ? "within" : "OVER") << " the 50 ms target\n";
    return 0;
}
