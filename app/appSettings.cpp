#include "appSettings.h"

#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>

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

// HTTPS, or plain HTTP on loopback where the stand-in speaks it.
bool isAcceptableAddress(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    if (address.scheme() != QLatin1String("http"))
        return false;
    const QString host = address.host();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress hostAddress(host);
    return !hostAddress.isNull() && hostAddress.isLoopback();
}

QString defaultConfigPath()
{
    const QByteArray named = qgetenv("KAVIREL_CONFIG");
    if (!named.isEmpty())
        return QString::fromLocal8Bit(named);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/kavirel/kavirel.conf");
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
    return isAcceptableAddress(serviceBaseAddress);
}

bool AppSettings::hasAcceptablePlacesAddress() const
{
    return isAcceptableAddress(placesBaseAddress);
}
