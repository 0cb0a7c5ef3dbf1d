#include "serviceAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace DevService {

ServiceAnswer textAnswer(const QString &text, int status)
{
    return ServiceAnswer{status, text.toUtf8(), "text/plain; charset=utf-8"};
}

ServiceAnswer succesAnswer()
{
    return textAnswer(QStringLiteral("succes"));
}

ServiceAnswer doublonAnswer(const QString &what)
{
    return textAnswer(QStringLiteral("doublon: ") + what);
}

ServiceAnswer refusal(const QString &reason)
{
    return textAnswer(QStringLiteral("error: ") + reason);
}

ServiceAnswer storeFailure()
{
    return textAnswer(QStringLiteral("error: le registre du salon ne répond pas"), 500);
}

ServiceAnswer recordListAnswer(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return ServiceAnswer{200, QJsonDocument(array).toJson(QJsonDocument::Compact),
                         "application/json; charset=utf-8"};
}

} // namespace DevService
