#pragma once

#include <salonService.h>

#include <QDate>
#include <QString>

// The key the salon's administrator gets by logging in as the login screen does; empty when the
// salon refuses the login.
[[nodiscard]] inline QString demoLoginKey(DevService::SalonService &salon)
{
    const DevService::ServiceAnswer login =
        salon.answer(QStringLiteral("validateLicenseKeyAndOptions.php"),
                     {{QStringLiteral("license"), QString()},
                      {QStringLiteral("username"), salon.demoEmail()},
                      {QStringLiteral("password"), salon.demoPassword()}});
    return QString::fromUtf8(login.body).split(QLatin1Char('~')).value(5);
}

// The salon of the stand-in service seeded around a day, and a key of its administrator that
// opens its data.
struct SeededSalon
{
    DevService::SalonService service;
    QString key;

    explicit SeededSalon(QDate today = QDate(2024, 5, 15))
        : service(QStringLiteral(":memory:"), today)
    {
        if (!service.seed())
            qFatal("The test salon could not be seeded");
        key = demoLoginKey(service);
    }
};
