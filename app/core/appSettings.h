#pragma once

#include <QString>
#include <QUrl>

// The application's own settings (the salon's live on the web service). They come from an INI
// file, with one environment variable per key taking precedence; see README.md.
struct AppSettings
{
    QUrl serviceBaseAddress;
    QString smtpHost;
    int smtpPort = 465;
    QString smtpUser;
    QString smtpPassword;
    // Authorities that the SMTP server's certificate must chain to; empty means the system's.
    QString smtpCaFile;
    QString placesApiKey;
    QUrl placesBaseAddress = defaultPlacesBaseAddress();
    QString keyRecheckFiller;
    QString supportEmail;
    QString supportPhone;

    // Reads the file named by KAVIREL_CONFIG, else <config folder>/kavirel/kavirel.conf.
    [[nodiscard]] static AppSettings load();
    [[nodiscard]] static AppSettings loadFrom(const QString &iniPath);

    // The service address must be HTTPS, except on loopback where the stand-in speaks HTTP. A
    // path is kept (requests go under it); a query, a fragment or a login is refused.
    [[nodiscard]] bool hasAcceptableServiceAddress() const;
    // Why the service address cannot be used, naming the setting but never its value; empty
    // when it can.
    [[nodiscard]] QString serviceAddressProblem() const;

    // The same rule for the address autocomplete service, which is sent the Places API key.
    [[nodiscard]] bool hasAcceptablePlacesAddress() const;

    [[nodiscard]] static QUrl defaultPlacesBaseAddress()
    {
        return QUrl(QStringLiteral("https://maps.googleapis.com"));
    }
};
