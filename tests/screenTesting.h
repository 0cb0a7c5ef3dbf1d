#pragma once

#include "testBackend.h"

#include <editingScreen.h>
#include <navigator.h>
#include <salonService.h>
#include <uiServices.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <optional>

// A screen's state pushed on the navigator against the stand-in service, with what it closed
// with, and ways to answer its dialogs and script the service in the user's and the server's
// place.
template <class State> struct OpenedScreen
{
    TestBackend backend;
    QPointer<State> screen;
    bool closed = false;
    std::optional<QString> result;

    [[nodiscard]] AppContext &context() { return *backend.context; }
    [[nodiscard]] UiServices &ui() { return context().ui(); }

    void open(State *state, const QString &locale = {})
    {
        screen = state;
        ui().navigator()->push(State::view, state, locale,
                               {&ui(), [this](const std::optional<QString> &closedWith) {
                                    closed = true;
                                    result = closedWith;
                                }});
    }

    void script(const QString &endpoint, QByteArray body)
    {
        devservice::ScriptedAnswer answer;
        answer.body = std::move(body);
        backend.server.script(endpoint, answer);
    }

    [[nodiscard]] QList<devservice::RecordedRequest> requestsTo(const QString &endpoint) const
    {
        QList<devservice::RecordedRequest> found;
        for (const devservice::RecordedRequest &request : backend.server.requests()) {
            if (request.endpoint == endpoint)
                found.append(request);
        }
        return found;
    }

    // Chooses a button of the open dialog by its text.
    [[nodiscard]] bool choose(const QString &button)
    {
        DialogRequest *dialog = ui().dialog();
        if (!dialog || !dialog->buttons().contains(button))
            return false;
        dialog->choose(static_cast<int>(dialog->buttons().indexOf(button)));
        return true;
    }
};

// The seeded salon behind the stand-in service, and a key that opens its data.
struct SeededSalon
{
    devservice::SalonService service{QStringLiteral(":memory:"), QDate(2024, 5, 15)};
    QString key;

    SeededSalon()
    {
        if (!service.seed())
            qFatal("The test salon could not be seeded");
        const devservice::ServiceAnswer login =
            service.answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                           {{QStringLiteral("license"), QString()},
                            {QStringLiteral("username"), service.demoEmail()},
                            {QStringLiteral("password"), service.demoPassword()}});
        key = QString::fromUtf8(login.body).split(QLatin1Char('~')).value(5);
    }
};

[[nodiscard]] inline QByteArray jsonArray(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
