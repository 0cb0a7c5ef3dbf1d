#pragma once

#include "appSettings.h"
#include "recordList.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <expected>
#include <functional>
#include <utility>

// The fields of one request after "license", in the order the endpoint expects them.
using FormFields = QList<std::pair<QString, QString>>;

// The error text that a reader accepting status 200 alone fails with; never shown to the user.
inline const QString failedToLoadInternet = QStringLiteral("Failed to load internet");

enum class StatusRule { Any, Only200 };

// The answer's text, or why the request failed.
using TextResult = std::expected<QString, QString>;
template <class Record>
using RecordsResult = std::expected<QList<Record>, QString>;

// The one way to the salon's web service: POST a form, decode the answer by its charset, and
// deliver the result on the UI thread to a context object. When the context is gone by then,
// the answer is dropped. Requests are never timed out, retried or cancelled.
class WebService : public QObject
{
    Q_OBJECT
public:
    WebService(AppSettings settings, QObject *parent = nullptr);

    void postText(const QString &endpoint, const QString &license, const FormFields &fields,
                  StatusRule rule, QObject *context, std::function<void(const TextResult &)> done);

    template <class Record>
    void readRecords(const QString &endpoint, const QString &license, const FormFields &fields,
                     StatusRule rule, QObject *context,
                     std::function<void(const RecordsResult<Record> &)> done)
    {
        postText(endpoint, license, fields, rule, context,
                 [done = std::move(done)](const TextResult &text) {
                     if (!text) {
                         done(std::unexpected(text.error()));
                         return;
                     }
                     auto records = decodeRecordList<Record>(*text);
                     if (!records)
                         done(std::unexpected(QStringLiteral("Unreadable record list")));
                     else
                         done(std::move(*records));
                 });
    }

    [[nodiscard]] QUrl endpointAddress(const QString &endpoint) const;
    [[nodiscard]] static QByteArray encodeForm(const QString &license, const FormFields &fields);

private:
    AppSettings m_settings;
    QNetworkAccessManager m_network;
};

// Decodes an answer body by the charset its Content-Type names; ISO-8859-1 when it names none
// or one that is not known. Empty when the body is not valid in that charset.
[[nodiscard]] std::optional<QString> decodeAnswerBody(const QByteArray &body,
                                                      const QByteArray &contentType);
