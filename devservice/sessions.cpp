#include "sessions.h"

#include "salonStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace DevService {

namespace {

QString randomHex(int bytes)
{
    QByteArray noise(bytes, Qt::Uninitialized);
    QRandomGenerator *generator = QRandomGenerator::system();
    for (char &byte : noise)
        byte = static_cast<char>(generator->bounded(256));
    return QString::fromLatin1(noise.toHex());
}

} // namespace

std::optional<Session> findSession(const SalonStore &store, const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    QSqlQuery query =
        store.run(QStringLiteral("SELECT g.idToiletteur, g.typeCompte FROM sessions s "
                                 "JOIN groomers g ON g.idToiletteur = s.idToiletteur "
                                 "WHERE s.licenseKey = ? AND g.actif = '1'"),
                  {key});
    if (!query.next())
        return std::nullopt;
    return Session{query.value(0).toLongLong(), query.value(1).toString()};
}

std::optional<QString> openSession(SalonStore &store, qint64 groomerId)
{
    // Hexadecimal keys can hold neither "~" nor the words that the app looks for in answers.
    const QString key = randomHex(20);
    if (!store.exec(
            QStringLiteral(
                "INSERT INTO sessions (licenseKey, idToiletteur, created) VALUES (?, ?, ?)"),
            {key, groomerId, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}))
        return std::nullopt;
    return key;
}

QString newPasswordSalt()
{
    return randomHex(16);
}

QString passwordHash(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace DevService
