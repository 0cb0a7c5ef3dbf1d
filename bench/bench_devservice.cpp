// Loads 60 days of one groomer's calendar entries from the stand-in service over HTTP on
// loopback, as the calendar does, and prints how long it takes (target: under 50 ms).
#include "salonService.h"
#include "standInServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

using namespace devservice;

namespace {

constexpr int rounds = 40;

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

QByteArray postAndWait(QNetworkAccessManager &network, const QUrl &base, const QString &endpoint,
                       const FormFields &fields)
{
    QUrl address = base;
    address.setPath(QStringLiteral("/webService/kavirelMobile/") + endpoint);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply = network.post(request, formBody(fields));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

struct Timing
{
    double median = 0;
    double fastest = 0;
    double slowest = 0;
    qsizetype records = 0;
    qsizetype bytes = 0;
};

Timing timeLoad(QNetworkAccessManager &network, const QUrl &base, const FormFields &fields)
{
    QList<double> milliseconds;
    QByteArray body;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        body = postAndWait(network, base, QStringLiteral("getCaseHoraireByToiletteurV4.php"), fields);
        milliseconds.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    return Timing{milliseconds.at(rounds / 2), milliseconds.first(), milliseconds.last(),
                  QJsonDocument::fromJson(body).array().size(), body.size()};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);

    const QDate today = QDate::currentDate();
    SalonService salon(QStringLiteral(":memory:"), today);
    if (!salon.seed()) {
        out << "seeding the salon failed\n";
        return 1;
    }
    StandInServer server;
    server.setSalon(&salon);
    if (server.listen() == 0) {
        out << "the stand-in server cannot listen\n";
        return 1;
    }
    QNetworkAccessManager network;
    const QString key = QString::fromUtf8(postAndWait(network, server.baseAddress(),
                                                      QStringLiteral("validateLicenseKeyAndOptions.php"),
                                                      {{QStringLiteral("license"), QString()},
                                                       {QStringLiteral("username"), salon.demoEmail()},
                                                       {QStringLiteral("password"), salon.demoPassword()}}))
                            .section(QLatin1Char('~'), 5, 5);

    // The seed reaches 60 days ahead, so loading from today gives 60 days; the calendar's own
    // window starts 45 days back.
    const auto report = [&](const QString &what, const QDate &from) {
        const Timing timing = timeLoad(network, server.baseAddress(),
                                       {{QStringLiteral("license"), key},
                                        {QStringLiteral("idToiletteur"), QStringLiteral("1")},
                                        {QStringLiteral("dateDebut"), from.toString(Qt::ISODate)}});
        out << what << ": " << timing.records << " entries, " << timing.bytes << " bytes; median "
            << QString::number(timing.median, 'f', 2) << " ms, fastest " << QString::number(timing.fastest, 'f', 2)
            << " ms, slowest " << QString::number(timing.slowest, 'f', 2) << " ms over " << rounds << " loads\n";
        return timing.median;
    };
    const double sixtyDays = report(QStringLiteral("60 days of one groomer"), today);
    report(QStringLiteral("the calendar's window (from 45 days back)"), today.addDays(-45));
    out << (sixtyDays < 50.0 ? "within" : "OVER") << " the 50 ms target for 60 days\n";
    return 0;
}
