#pragma once

#include "testBackend.h"

#include <salonService.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <optional>

// The seeded salon of the stand-in service on loopback, a key of its administrator, and one
// record screen pushed on the navigator, with the result it closed with.
template <class State> struct OpenedRecordPage
{
    devservice::SalonService salon{QStringLiteral(":memory:"), QDate(2024, 3, 12)};
    TestBackend backend;
    QString key;
    QPointer<State> state;
    bool closed = false;
    std::optional<QString> result;

    OpenedRecordPage()
    {
        if (!salon.seed())
            qFatal("The stand-in salon could not be seeded");
        backend.server.setSalon(&salon);
        const devservice::ServiceAnswer login =
            salon.answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                         {{QStringLiteral("license"), QString()},
                          {QStringLiteral("username"), salon.demoEmail()},
                          {QStringLiteral("password"), salon.demoPassword()}});
        key = QString::fromUtf8(login.body).split(QLatin1Char('~')).value(5);
    }

    [[nodiscard]] AppContext &context() { return *backend.context; }
    [[nodiscard]] UiServices &ui() { return context().ui(); }

    // Pushes the screen made with these arguments after the context; it runs its loads at once.
    template <class... Args> State *open(Args &&...arguments)
    {
        closed = false;
        result.reset();
        state = new State(context(), std::forward<Args>(arguments)...);
        ui().navigator()->push(State::view, state, {},
                               {&ui(), [this](const std::optional<QString> &closedWith) {
                                    closed = true;
                                    result = closedWith;
                                }});
        return state;
    }

    // The forms posted to an endpoint, in order, without "license".
    [[nodiscard]] QList<devservice::FormFields> requestsTo(const QString &endpoint) const
    {
        QList<devservice::FormFields> forms;
        for (const devservice::RecordedRequest &request : backend.server.requests()) {
            if (request.endpoint == endpoint)
                forms.append(request.fields.mid(1));
        }
        return forms;
    }
    [[nodiscard]] qsizetype countOf(const QString &endpoint) const
    {
        return requestsTo(endpoint).size();
    }
    // Every request carries the administrator's key first.
    [[nodiscard]] bool allCarryTheKey() const
    {
        for (const devservice::RecordedRequest &request : backend.server.requests()) {
            if (request.fields.isEmpty() ||
                request.fields.first() != std::pair(QStringLiteral("license"), key))
                return false;
        }
        return true;
    }
    void script(const QString &endpoint, QByteArray body, int status = 200, int delayMs = 0)
    {
        devservice::ScriptedAnswer answer;
        answer.body = std::move(body);
        answer.status = status;
        answer.delayMs = delayMs;
        backend.server.script(endpoint, answer);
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

[[nodiscard]] inline QString valueOf(const devservice::FormFields &fields, const char *name)
{
    return devservice::fieldValue(fields, QString::fromUtf8(name));
}

// A seeded client with at least one animal and `appointments` appointments; empty when none.
[[nodiscard]] inline QString seededClientWithRecords(devservice::SalonService &salon,
                                                     const QString &key, qsizetype appointments)
{
    const auto count = [&](const QString &endpoint, devservice::FormFields fields) {
        fields.prepend({QStringLiteral("license"), key});
        return QJsonDocument::fromJson(salon.answer(endpoint, fields).body).array().size();
    };
    for (int id = 1; id < 200; ++id) {
        const QString idClient = QString::number(id);
        if (count(QStringLiteral("getAnimalFromClientV1.php"),
                  {{QStringLiteral("idClient"), idClient},
                   {QStringLiteral("addNew"), QStringLiteral("0")}}) >= 1 &&
            count(QStringLiteral("getCaseHoraireByClient.php"),
                  {{QStringLiteral("idClient"), idClient}}) >= appointments)
            return idClient;
    }
    return {};
}
