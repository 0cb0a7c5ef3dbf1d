#include "placesAutocomplete.h"
#include "salonService.h"
#include "standInServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace DevService;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavirel-devservice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in salon web service for local runs of Kavirel."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption databaseOption(
        QStringLiteral("db"), QStringLiteral("SQLite file of the salon."), QStringLiteral("PATH"),
        QDir::temp().filePath(QStringLiteral("kavirel-devservice.sqlite")));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Fill the store with a demo salon when it is empty."));
    const QCommandLineOption placesKeyOption(
        QStringLiteral("places-key"),
        QStringLiteral("Key that the address autocomplete stand-in accepts."),
        QStringLiteral("KEY"), PlacesAutocomplete::defaultKey);
    parser.addOptions({portOption, databaseOption, seedOption, placesKeyOption});
    parser.process(application);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "kavirel-devservice: --port takes a number from 0 to 65535\n";
        return 2;
    }

    SalonService salon(parser.value(databaseOption), QDate::currentDate());
    if (!salon.isOpen()) {
        err << "kavirel-devservice: cannot open the store " << parser.value(databaseOption) << '\n';
        return 1;
    }
    if (parser.isSet(seedOption) && !salon.seed()) {
        err << "kavirel-devservice: seeding the store failed\n";
        return 1;
    }

    StandInServer server;
    server.setSalon(&salon);
    server.setPlacesApiKey(parser.value(placesKeyOption));
    const quint16 boundPort = server.listen(static_cast<quint16>(port));
    if (boundPort == 0) {
        err << "kavirel-devservice: cannot listen on port " << port << '\n';
        return 1;
    }
    out << "port: " << boundPort << '\n'
        << "base address: " << server.baseAddress().toString() << '\n'
        << "demo login (administrator): " << salon.demoEmail() << " / " << salon.demoPassword()
        << '\n'
        << "groomer login (not an administrator): " << salon.groomerEmail() << " / "
        << salon.groomerPassword() << '\n';
    out.flush();
    return QCoreApplication::exec();
}
