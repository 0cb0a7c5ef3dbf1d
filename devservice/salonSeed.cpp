#include "salonSeed.h"

#include "salonStore.h"
#include "seedRandom.h"

namespace DevService {

SeedLogin seedDemoLogin()
{
    return {QStringLiteral("demo@toutouchic.example"), QStringLiteral("toilettage-demo")};
}

SeedLogin seedGroomerLogin()
{
    return {QStringLiteral("jerome@toutouchic.example"), QStringLiteral("toilettage-jerome")};
}

bool seedSalon(SalonStore &store)
{
    const std::optional<QVariant> groomers =
        store.scalar(QStringLiteral("SELECT COUNT(*) FROM groomers"));
    if (!groomers)
        return false;
    if (groomers->toInt() > 0)
        return true;
    SeedRandom random;
    StoreTransaction transaction(store);
    return seedReference(store) && seedPeople(store, random) && seedCalendar(store, random) &&
           transaction.commit();
}

} // namespace DevService
