#pragma once

#include "closedPort.h"

#include <standInServer.h>
#include <ui/appContext.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVariantMap>

namespace TestAnswers {

// An answer of the stand-in with this body, `delayMs` after the request, as plain text.
[[nodiscard]] inline DevService::ScriptedAnswer answer(QByteArray body, int delayMs = 0)
{
    DevService::ScriptedAnswer scripted;
    scripted.body = std::move(body);
    scripted.delayMs = delayMs;
    return scripted;
}

} // namespace TestAnswers

// A JSON array of records, as the service writes a record list.
[[nodiscard]] inline QByteArray jsonArray(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

[[nodiscard]] inline QByteArray jsonArray(const QList<QVariantMap> &records)
{
    QList<QJsonObject> objects;
    for (const QVariantMap &record : records)
        objects.append(QJsonObject::fromVariantMap(record));
    return jsonArray(objects);
}

// Waits until the service holds back `count` answers (their requests may still be on their way),
// then sends them all.
[[nodiscard]] inline bool releaseHeldAnswers(DevService::StandInServer &server, qsizetype count = 1)
{
    if (!TestWaits::waitFor([&] { return server.heldCount() >= count; }))
        return false;
    server.releaseHeld();
    return true;
}

// A loopback address where nobody listens.
[[nodiscard]] inline QUrl unreachableServiceAddress()
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
}

// The stand-in web service on loopback and an application context pointed at it.
struct TestBackend
{
    DevService::StandInServer server;
    std::unique_ptr<AppContext> context;

    explicit TestBackend(AppSettings settings = {})
    {
        const quint16 port = server.listen();
        if (port == 0)
            qFatal("The stand-in web service could not listen on loopback");
        settings.serviceBaseAddress = server.baseAddress();
        context = std::make_unique<AppContext>(settings);
    }

    // Waits until every request the app posted before this call has reached the service: a
    // request posted now arrives after them. A test that expects no request calls this first.
    [[nodiscard]] bool requestsPostedSoFarArrived()
    {
        const int reached = server.barriersReached();
        bool answered = false;
        context->webService().postText(DevService::StandInServer::barrierEndpoint.toString(),
                                       QString(), {}, StatusRule::Any, &server,
                                       [&answered](const TextResult &) { answered = true; });
        return TestWaits::waitFor([&] { return answered && server.barriersReached() > reached; });
    }

    [[nodiscard]] QList<DevService::RecordedRequest> requestsTo(const QString &endpoint) const
    {
        QList<DevService::RecordedRequest> found;
        for (const DevService::RecordedRequest &request : server.requests()) {
            if (request.endpoint == endpoint)
                found.append(request);
        }
        return found;
    }
};
