#include "salonService.h"

#include "endpointFields.h"
#include "endpoints.h"
#include "salonSeed.h"
#include "salonStore.h"
#include "serviceAnswers.h"
#include "sessions.h"

#include <QHash>

namespace DevService {

struct SalonService::Private
{
    Private(const QString &databasePath, QDate today) : store(databasePath, today)
    {
        for (const auto &family : {loginEndpoints(), calendarEndpoints(), daySlotEndpoints(),
                                   appointmentEndpoints(), clientEndpoints(), animalEndpoints(),
                                   soinsEndpoints(), breedEndpoints(), settingsEndpoints()}) {
            for (const Endpoint &endpoint : family)
                endpoints.insert(endpoint.name, endpoint);
        }
    }

    SalonStore store;
    QHash<QString, Endpoint> endpoints;
};

SalonService::SalonService(const QString &databasePath, QDate today)
    : d(std::make_unique<Private>(databasePath, today))
{
}

SalonService::~SalonService() = default;

bool SalonService::isOpen() const
{
    return d->store.isOpen();
}

bool SalonService::seed()
{
    return d->store.isOpen() && seedSalon(d->store);
}

QString SalonService::demoEmail() const
{
    return seedDemoLogin().email;
}

QString SalonService::demoPassword() const
{
    return seedDemoLogin().password;
}

QString SalonService::groomerEmail() const
{
    return seedGroomerLogin().email;
}

QString SalonService::groomerPassword() const
{
    return seedGroomerLogin().password;
}

ServiceAnswer SalonService::answer(const QString &endpoint, const FormFields &fields)
{
    const auto found = d->endpoints.constFind(endpoint);
    const EndpointFields *form = findEndpointFields(endpoint);
    if (found == d->endpoints.cend() || !form)
        return textAnswer(QStringLiteral("error: service inconnu: ") + endpoint, 404);
    if (const std::optional<QString> fault = formFault(form->fields, fields))
        return formFaultAnswer(form->form, *fault);
    if (!d->store.isOpen())
        return storeFailure();
    ServiceRequest request{fields, 0};
    if (found->keyed) {
        const std::optional<Session> session =
            findSession(d->store, fieldValue(fields, QStringLiteral("license")));
        if (!session)
            return refusal(QStringLiteral("clé d'accès inconnue"));
        request.groomerId = session->groomerId;
    }
    return found->handler(d->store, request);
}

} // namespace DevService
