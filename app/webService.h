#pragma once

#include "appSettings.h"
#include "webService_answer.h"
#include "webService_transport.h"

#include <QObject>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

// The fields of one request after "license", in the order the endpoint expects them.
using FormFields = QList<std::pair<QString, QString>>;

// The one way to the salon's web service: POST a form, decode the answer by its charset on a
// worker thread, and deliver the result on the UI thread to a context object. When the context
// is gone by then, the answer is dropped. A request is sent once, never retried or cancelled;
// only a broken exchange is an error (every status comes with its text, unless the caller's
// status rule says otherwise). A request that receives nothing for a minute, that has not
// finished within two minutes, or whose answer passes 100 MB fails like a broken connection.
class WebService : public QObject
{
    Q_OBJECT
public:
    explicit WebService(AppSettings settings, QObject *parent = nullptr);
    ~WebService() override;

    void postText(const QString &endpoint, const QString &license, const FormFields &fields,
                  StatusRule rule, QObject *context, std::function<void(const TextResult &)> done)
    {
        send(endpoint, license, fields, rule,
             std::make_shared<PendingAnswerOf<TextResult>>(
                 context, [](const TextResult &text) { return text; }, std::move(done)));
    }

    template <class Record>
    void readRecords(const QString &endpoint, const QString &license, const FormFields &fields,
                     StatusRule rule, QObject *context,
                     std::function<void(const RecordsResult<Record> &)> done)
    {
        send(endpoint, license, fields, rule,
             std::make_shared<PendingAnswerOf<RecordsResult<Record>>>(
                 context, &readRecordList<Record>, std::move(done)));
    }

    [[nodiscard]] QUrl endpointAddress(const QString &endpoint) const;
    [[nodiscard]] static QByteArray encodeForm(const QString &license, const FormFields &fields);

    // The limits of every request from the next one on, for tests that cannot wait minutes: how
    // long a request may receive nothing, how long it may take in all, and how large its answer's
    // body may grow.
    void setSilenceTimeout(std::chrono::milliseconds timeout);
    void setTotalTimeout(std::chrono::milliseconds timeout);
    void setAnswerSizeLimit(qint64 bytes);

private:
    void send(const QString &endpoint, const QString &license, const FormFields &fields,
              StatusRule rule, std::shared_ptr<PendingAnswer> pending);
    void readOffThread(RawAnswer answer, StatusRule rule, std::shared_ptr<PendingAnswer> pending);

    AppSettings m_settings;
    QString m_addressProblem;
    WebServiceTransport m_transport;
    QThreadPool m_readers;
};
