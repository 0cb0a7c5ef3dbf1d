#pragma once

#include <QString>

namespace DevService {

class SalonStore;
class SeedRandom;

// Fills an empty store with a believable salon around the store's day; a store that
// already has groomers is left as it is. Gives whether the store holds a salon afterwards.
bool seedSalon(SalonStore &store);

struct SeedLogin
{
    QString email;
    QString password;
};

// The administrator of the salon, who sees every groomer.
[[nodiscard]] SeedLogin seedDemoLogin();
// A groomer who is not an administrator and sees only their own calendar.
[[nodiscard]] SeedLogin seedGroomerLogin();

// The steps of the seed, in their order.
bool seedReference(SalonStore &store);
bool seedPeople(SalonStore &store, SeedRandom &random);
bool seedCalendar(SalonStore &store, SeedRandom &random);

} // namespace DevService
