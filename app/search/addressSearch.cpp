#include "search/addressSearch.h"

#include "ui/uiServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrlQuery>

AddressSearch::AddressSearch(const AppSettings &settings, UiServices &ui, QObject *parent)
    : QObject(parent), m_settings(settings), m_ui(ui)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMilliseconds);
    connect(&m_debounce, &QTimer::timeout, this, &AddressSearch::query);
}

void AddressSearch::open(std::function<void(const QString &)> onPick)
{
    m_onPick = std::move(onPick);
    if (!m_text.isEmpty()) {
        m_text.clear();
        emit textChanged();
    }
    setPredictions({});
    if (!m_active) {
        m_active = true;
        emit activeChanged();
    }
}

void AddressSearch::edit(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    m_debounce.start();
}

void AddressSearch::query()
{
    if (m_pending)
        m_pending->abort();
    if (m_text.trimmed().isEmpty()) {
        setPredictions({});
        return;
    }
    if (m_settings.placesApiKey.isEmpty() || !m_settings.hasAcceptablePlacesAddress()) {
        m_ui.textToast(unavailable);
        return;
    }
    QUrl url = m_settings.placesBaseAddress;
    url.setPath(autocompletePath);
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("input"),
                            QString::fromLatin1(QUrl::toPercentEncoding(m_text)));
    parameters.addQueryItem(QStringLiteral("key"),
                            QString::fromLatin1(QUrl::toPercentEncoding(m_settings.placesApiKey)));
    parameters.addQueryItem(QStringLiteral("language"), QStringLiteral("fr"));
    parameters.addQueryItem(
        QStringLiteral("components"),
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("country:ca"))));
    url.setQuery(parameters.query(QUrl::FullyEncoded), QUrl::StrictMode);
    QNetworkReply *reply = m_network.get(QNetworkRequest(url));
    m_pending = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { answered(reply); });
}

void AddressSearch::answered(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_pending || reply->error() == QNetworkReply::OperationCanceledError)
        return;
    m_pending.clear();
    // The reply's own error text names the address, key included: it is never shown.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    const QString status = answer.value(QLatin1String("status")).toString();
    if (status == QLatin1String("OK") || status == QLatin1String("ZERO_RESULTS")) {
        QStringList descriptions;
        for (const QJsonValue &prediction : answer.value(QLatin1String("predictions")).toArray())
            descriptions.append(
                prediction.toObject().value(QLatin1String("description")).toString());
        setPredictions(descriptions);
        return;
    }
    const QString message = answer.value(QLatin1String("error_message")).toString();
    m_ui.textToast(message.isEmpty() ? unavailable : message);
}

void AddressSearch::pick(int index)
{
    if (index < 0 || index >= m_predictions.size())
        return;
    const QString description = m_predictions.at(index);
    const auto onPick = std::exchange(m_onPick, {});
    close();
    if (onPick)
        onPick(description);
}

void AddressSearch::dismiss()
{
    m_onPick = {};
    close();
}

void AddressSearch::close()
{
    m_debounce.stop();
    if (m_pending)
        m_pending->abort();
    if (m_active) {
        m_active = false;
        emit activeChanged();
    }
    m_ui.closeKeyboard();
}

void AddressSearch::setPredictions(const QStringList &predictions)
{
    if (m_predictions == predictions)
        return;
    m_predictions = predictions;
    emit predictionsChanged();
}
