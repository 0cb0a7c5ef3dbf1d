#include "endpoints.h"
#include "formInput.h"
#include "salonStore.h"
#include "serviceAnswers.h"
#include "sessions.h"

#include <QStringList>

namespace DevService {

namespace {

const QString adminAccount = QStringLiteral("admin");

// Fields 0 to 2 are the salon's licence and options, which the app does not read;
// 3 is the user's groomer id, 4 the account type, 5 the access key.
ServiceAnswer acceptedLogin(const Session &session, const QString &key)
{
    const QStringList fields = {QStringLiteral("valide"), QStringLiteral("1"),
                                QStringLiteral("sms"),    QString::number(session.groomerId),
                                session.accountType,      key};
    return textAnswer(fields.join(QLatin1Char('~')));
}

std::optional<Session> checkCredentials(const SalonStore &store, const QString &email,
                                        const QString &password)
{
    QSqlQuery query = store.run(
        QStringLiteral(
            "SELECT idToiletteur, typeCompte, passwordSalt, passwordHash FROM groomers "
            "WHERE email = ? COLLATE NOCASE AND actif = '1' AND passwordHash IS NOT NULL"),
        {email.trimmed()});
    while (query.next()) {
        if (passwordHash(query.value(2).toString(), password) == query.value(3).toString())
            return Session{query.value(0).toLongLong(), query.value(1).toString()};
    }
    return std::nullopt;
}

ServiceAnswer validateLicenseKeyAndOptions(SalonStore &store, const ServiceRequest &request)
{
    const QString key = request.value(QStringLiteral("license"));
    if (!key.isEmpty()) {
        const std::optional<Session> session = findSession(store, key);
        if (!session)
            return refusal(QStringLiteral("clé d'accès inconnue"));
        return acceptedLogin(*session, key);
    }
    const std::optional<Session> session =
        checkCredentials(store, request.value(QStringLiteral("username")),
                         request.value(QStringLiteral("password")));
    if (!session)
        return refusal(QStringLiteral("courriel ou mot de passe invalide"));
    const std::optional<QString> newKey = openSession(store, session->groomerId);
    if (!newKey)
        return storeFailure();
    return acceptedLogin(*session, *newKey);
}

// The separators of the field answer cannot appear inside a name.
QString listItem(QString text)
{
    return text.remove(QLatin1Char('~')).remove(QLatin1Char(';'));
}

// Field 0 is the number of groomers, 1 their ids and 2 their names, each item followed by ";".
// The app posts the groomer and account type that its login gave: an administrator sees
// every groomer, any other account only the posted one.
ServiceAnswer getToiletteurBySession(const SalonStore &store, const ServiceRequest &request)
{
    const bool admin = request.value(QStringLiteral("typeCompte")) == adminAccount;
    const std::optional<qint64> groomer = readId(request.value(QStringLiteral("idToiletteur")));
    if (!admin && !groomer)
        return refusal(QStringLiteral("idToiletteur invalide"));
    QSqlQuery query = store.run(
        QStringLiteral("SELECT idToiletteur, prenom, nom FROM groomers "
                       "WHERE actif = '1' AND (? OR idToiletteur = ?) ORDER BY idToiletteur"),
        {admin ? 1 : 0, groomer.value_or(0)});
    if (!query.isActive())
        return storeFailure();
    QString ids;
    QString names;
    int count = 0;
    while (query.next()) {
        ids += query.value(0).toString() + QLatin1Char(';');
        names +=
            listItem(query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString()) +
            QLatin1Char(';');
        ++count;
    }
    return textAnswer(QString::number(count) + QLatin1Char('~') + ids + QLatin1Char('~') + names);
}

} // namespace

QList<Endpoint> loginEndpoints()
{
    return {
        {QStringLiteral("validateLicenseKeyAndOptions.php"), validateLicenseKeyAndOptions, false},
        {QStringLiteral("getToiletteurBySession.php"), getToiletteurBySession},
    };
}

} // namespace DevService
