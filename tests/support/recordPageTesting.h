#pragma once

#include "openedScreen.h"

#include <QJsonArray>
#include <QJsonDocument>

// A record screen opened against the seeded salon, as it stands in March 2024.
template <class State> struct OpenedRecordPage : SalonScreen<State>
{
    OpenedRecordPage() : SalonScreen<State>(QDate(2024, 3, 12)) {}

    // Pushes the screen made with these arguments after the context; it runs its loads at once.
    template <class... Args> State *open(Args &&...arguments)
    {
        auto *state = new State(this->context(), std::forward<Args>(arguments)...);
        OpenedScreen<State>::open(state);
        return state;
    }
};

[[nodiscard]] inline QString valueOf(const DevService::FormFields &fields, const char *name)
{
    return DevService::fieldValue(fields, QString::fromUtf8(name));
}

// A seeded client with at least one animal and `appointments` appointments; empty when none.
[[nodiscard]] inline QString seededClientWithRecords(DevService::SalonService &salon,
                                                     const QString &key, qsizetype appointments)
{
    const auto count = [&](const QString &endpoint, DevService::FormFields fields) {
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
