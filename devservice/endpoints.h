#pragma once

#include "serviceAnswer.h"

#include <QList>
#include <QString>

#include <functional>

namespace DevService {

class SalonStore;

// One request as a handler sees it: the posted fields and who sent them.
struct ServiceRequest
{
    const FormFields &fields;
    qint64 groomerId = 0; // the groomer whose key came with the request; 0 for the login

    [[nodiscard]] QString value(const QString &name) const { return fieldValue(fields, name); }
};

// Handlers that only read take the store as const.
using EndpointHandler =
    std::function<ServiceAnswer(SalonStore &store, const ServiceRequest &request)>;

struct Endpoint
{
    QString name;
    EndpointHandler handler;
    bool keyed = true; // a valid access key must come in "license"
};

// The endpoints, by family.
[[nodiscard]] QList<Endpoint> loginEndpoints();
[[nodiscard]] QList<Endpoint> calendarEndpoints();
[[nodiscard]] QList<Endpoint> daySlotEndpoints();
[[nodiscard]] QList<Endpoint> appointmentEndpoints();
[[nodiscard]] QList<Endpoint> clientEndpoints();
[[nodiscard]] QList<Endpoint> animalEndpoints();
[[nodiscard]] QList<Endpoint> soinsEndpoints();
[[nodiscard]] QList<Endpoint> breedEndpoints();
[[nodiscard]] QList<Endpoint> settingsEndpoints();

} // namespace DevService
