#include "core/appSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <arpa/inet.h>

namespace {

struct Key
{
    const char *iniName;
    const char *environmentName;
};

QString valueOf(const QSettings &file, Key key)
{
    const QByteArray fromEnvironment = qgetenv(key.environmentName);
    if (!fromEnvironment.isNull())
        return QString::fromUtf8(fromEnvironment);
    return file.value(QLatin1String(key.iniName)).toString();
}

QString defaultConfigPath()
{
    const QByteArray named = qgetenv("KAVIREL_CONFIG");
    if (!named.isEmpty())
        return QString::fromLocal8Bit(named);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kavirel/kavirel.conf");
}

bool isLoopbackHost(const QString &host)
{
    if (host == QLatin1String("localhost"))
        return true;
    const QByteArray text = host.toLatin1();
    in_addr ipv4{};
    if (inet_pton(AF_INET, text.constData(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    in6_addr ipv6{};
    return inet_pton(AF_INET6, text.constData(), &ipv6) == 1 && IN6_IS_ADDR_LOOPBACK(&ipv6);
}

} // namespace

AppSettings AppSettings::load()
{
    return loadFrom(defaultConfigPath());
}

AppSettings AppSettings::loadFrom(const QString &iniPath)
{
    const QSettings file(iniPath, QSettings::IniFormat);
    AppSettings settings;
    settings.serviceBaseAddress =
        QUrl(valueOf(file, {"serviceBaseAddress", "KAVIREL_SERVICE_BASE_ADDRESS"}));
    settings.smtpHost = valueOf(file, {"smtpHost", "KAVIREL_SMTP_HOST"});
    bool portIsNumber = false;
    const int port = valueOf(file, {"smtpPort", "KAVIREL_SMTP_PORT"}).toInt(&portIsNumber);
    if (portIsNumber && port > 0 && port < 65536)
        settings.smtpPort = port;
    settings.smtpUser = valueOf(file, {"smtpUser", "KAVIREL_SMTP_USER"});
    settings.smtpPassword = valueOf(file, {"smtpPassword", "KAVIREL_SMTP_PASSWORD"});
    settings.smtpCaFile = valueOf(file, {"smtpCaFile", "KAVIREL_SMTP_CA_FILE"});
    settings.placesApiKey = valueOf(file, {"placesApiKey", "KAVIREL_PLACES_API_KEY"});
    const QString places = valueOf(file, {"placesBaseAddress", "KAVIREL_PLACES_BASE_ADDRESS"});
    if (!places.isEmpty())
        settings.placesBaseAddress = QUrl(places);
    settings.keyRecheckFiller = valueOf(file, {"keyRecheckFiller", "KAVIREL_KEY_RECHECK_FILLER"});
    settings.supportEmail = valueOf(file, {"supportEmail", "KAVIREL_SUPPORT_EMAIL"});
    settings.supportPhone = valueOf(file, {"supportPhone", "KAVIREL_SUPPORT_PHONE"});
    return settings;
}

bool AppSettings::hasAcceptableServiceAddress() const
{
    return serviceAddressProblem().isEmpty();
}

QString AppSettings::serviceAddressProblem() const
{
    const QUrl &address = serviceBaseAddress;
    if (address.isEmpty())
        return QStringLiteral("the setting serviceBaseAddress is missing");
    const auto refused = [](const char *reason) {
        return QStringLiteral("the setting serviceBaseAddress is refused: %1")
            .arg(QLatin1String(reason));
    };
    if (!address.isValid() || address.host().isEmpty())
        return refused("it names no host");
    if (address.hasQuery())
        return refused("it has a query");
    if (address.hasFragment())
        return refused("it has a fragment");
    // Sent as an authentication header, and requests carry none.
    if (!address.userInfo().isEmpty())
        return refused("it has a user name or password");
    if (address.scheme() == QLatin1String("https"))
        return {};
    if (address.scheme() == QLatin1String("http") && isLoopbackHost(address.host()))
        return {};
    return refused("it must be https (plain http only on loopback)");
}

bool AppSettings::hasAcceptablePlacesAddress() const
{
    const QUrl &address = placesBaseAddress;
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty())
        return false;
    return address.scheme() == QLatin1String("https") ||
           (address.scheme() == QLatin1String("http") && isLoopbackHost(address.host()));
}
