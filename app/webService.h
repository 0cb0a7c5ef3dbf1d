#pragma once

#include "appSettings.h"
#include "backgroundWork.h"
#include "requestTransport.h"
#include "webService_answer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

// The fields of one request after "license", in the order the endpoint expects them.
using FormFields = QList<std::pair<QString, QString>>;

// The one way to the salon's web service: POST a form, read the answer on a worker thread (by
// its charset, into records, and into whatever a caller builds from them), and deliver the
// result on the UI thread to a context object. When the context is gone by then, the answer is
// dropped. A request is sent once, never retried or cancelled; only a broken exchange is an
// error (every status comes with its text, unless the caller's status rule says otherwise). A
// request that receives nothing for a minute, that has not finished within two minutes, or whose
// answer passes 100 MB fails like a broken connection.
class WebService : public QObject
{
    Q_OBJECT
public:
    explicit WebService(AppSettings settings, QObject *parent = nullptr);
    ~WebService() override;

    void postText(const QString &endpoint, const QString &license, const FormFields &fields,
                  StatusRule rule, QObject *context, std::function<void(const TextResult &)> done)
    {
        readAnswer<TextResult>(endpoint, license, fields, rule, context, &readAnswerText,
                               std::move(done));
    }

    template <class Record>
    void readRecords(const QString &endpoint, const QString &license, const FormFields &fields,
                     StatusRule rule, QObject *context,
                     std::function<void(const RecordsResult<Record> &)> done)
    {
        readAnswer<RecordsResult<Record>>(endpoint, license, fields, rule, context,
                                          &readRecordList<Record>, std::move(done));
    }

    // The answer read by `read` on a worker thread, which may take the answer's body apart as
    // it goes; `read` must touch nothing that the UI thread owns.
    template <class Result>
    void readAnswer(const QString &endpoint, const QString &license, const FormFields &fields,
                    StatusRule rule, QObject *context,
                    std::function<Result(RawAnswer &, StatusRule)> read,
                    std::function<void(const Result &)> done)
    {
        send(endpoint, license, fields,
             [this, rule, context = QPointer<QObject>(context), read = std::move(read),
              done = std::move(done)](RawAnswer answer) mutable {
                 m_readers.run<Result>(
                     context,
                     [answer = std::move(answer), rule, read = std::move(read)]() mutable {
                         return read(answer, rule);
                     },
                     std::move(done));
             });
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
              std::function<void(RawAnswer)> received);

    struct Waiting
    {
        QByteArray url;
        QByteArray body;
        TransferLimits limits;
        std::function<void(RawAnswer)> received;
    };
    // Made once the transfers library is loaded; the requests sent before wait for it, in order.
    void startTransport();

    AppSettings m_settings;
    QString m_addressProblem;
    TransferLimits m_limits;
    std::unique_ptr<RequestTransport> m_transport;
    QList<Waiting> m_waiting;
    // Answers still being read when the service goes are dropped.
    BackgroundWork m_readers;
};
