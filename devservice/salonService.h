#pragma once

#include "serviceAnswer.h"

#include <QDate>
#include <QString>
#include <memory>

namespace DevService {

// The salon's data behind all the endpoints of the web service, kept in SQLite.
class SalonService
{
public:
    // Opens (creating when missing) the store at databasePath; ":memory:" keeps it in memory.
    // Dates of the seed are laid out around `today` so that the demo always looks alive.
    SalonService(const QString &databasePath, QDate today);
    ~SalonService();
    SalonService(const SalonService &) = delete;
    SalonService &operator=(const SalonService &) = delete;

    [[nodiscard]] bool isOpen() const;
    // Fills an empty store with a believable salon; a store that has data is left as it is.
    bool seed();
    // The demo login that the seed creates: the salon's administrator.
    [[nodiscard]] QString demoEmail() const;
    [[nodiscard]] QString demoPassword() const;
    // The seed's second login: a groomer who is not an administrator.
    [[nodiscard]] QString groomerEmail() const;
    [[nodiscard]] QString groomerPassword() const;

    // Answers one request to "/webService/kavirelMobile/<endpoint>". A form whose field names
    // or order differ from what the app sends gets an error answer that names the field.
    [[nodiscard]] ServiceAnswer answer(const QString &endpoint, const FormFields &fields);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace DevService
