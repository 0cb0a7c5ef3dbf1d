// An App library that starts an e-mail sending through the SMTP server named by the
// environment, then ends the event loop when a line arrives on its standard input: the host's
// main must return without waiting for the sending.
#include "core/appSettings.h"
#include "messages/utils_email.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>

extern "C" Q_DECL_EXPORT void kavirelAppMain()
{
    AppSettings settings;
    settings.smtpHost = QStringLiteral("127.0.0.1");
    settings.smtpPort = qEnvironmentVariableIntValue("KAVIREL_TEST_SMTP_PORT");
    settings.smtpUser = QStringLiteral("recus@salon-kavirel.test");
    settings.smtpPassword = QStringLiteral("Kx7#pQ2!mZ9w");
    settings.smtpCaFile = qEnvironmentVariable("KAVIREL_TEST_SMTP_CA");
    QCoreApplication *application = QCoreApplication::instance();
    Utils::sendEmailSmtp(settings, QStringLiteral("Reçu"), QStringLiteral("<p>Reçu</p>"),
                         QStringLiteral("client.test@example.org"), QStringLiteral("Salon"),
                         application);

    auto *quitOrder = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read, application);
    QObject::connect(quitOrder, &QSocketNotifier::activated, application,
                     [] { QCoreApplication::exit(0); });
}
